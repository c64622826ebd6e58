// Line rules of the control file and the site-switch file.
#include "Settings/CUnitSpecialInfo.h"
#include "Settings/ControlFile.h"
#include "Settings/SpecialInfoFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A global, because RecordMode is handed over as a plain function and has no other place to leave
// its calls.
std::vector<std::pair<std::uint32_t, int>> g_modeCalls;
void RecordMode(std::uint32_t bits, int on) { g_modeCalls.emplace_back(bits, on); }

// Feeds all lines to one parser, as the current section has to carry over from a header to the
// keys after it. The switches and the recorded mode calls start empty on every call, so cases do
// not affect each other.
ControlSwitches Parse(const std::vector<std::string>& lines) {
    ControlSwitches s;
    g_modeCalls.clear();
    ControlFileParser parser(s, RecordMode);
    for (const auto& l : lines) parser.Line(l.c_str());
    return s;
}

struct ControlCase {
    const char* name;
    std::vector<std::string> lines;
    int ControlSwitches::*sw;  // the switch that must be 1 (null: none)
};

TEST(ControlFileTest, SwitchesByLineRules) {
    // A key counts only under its own header, and any other header, even an unknown one, ends that
    // section. Blanks around key and value and the letter case of header and value do not matter.
    // A comment after a value is not cut off: "Yes;off" is compared whole, is not "yes", and
    // leaves the switch at 0.
    const ControlCase cases[] = {
        {"blanks and lower case", {"[RangeCheck]\n", "  IgnoreRangeCheck =  yes \n"}, &ControlSwitches::ignoreRangeCheck},
        {"value with comment stays", {"[RangeCheck]", "IgnoreRangeCheck=Yes;off"}, nullptr},
        {"key before any header", {"IgnoreRangeCheck=Yes", "[RangeCheck]"}, nullptr},
        {"key under other header", {"[VADataCheck]", "IgnoreRangeCheck=Yes"}, nullptr},
        {"unknown header ends section", {"[RangeCheck]", "[Other]", "IgnoreRangeCheck=Yes"}, nullptr},
        {"header case ignored", {"[vadatacheck]", "IgnoreVADataCheck=YES"}, &ControlSwitches::ignoreVADataCheck},
        {"comment line", {"[RangeCheck]", "  ; IgnoreRangeCheck=Yes"}, nullptr},
        {"value No", {"[RangeCheck]", "IgnoreRangeCheck=No"}, nullptr},
        {"4000", {"[WOX4000SeqDataCheck]", "IgnoreWOX4000SeqDataCheck=Yes"}, &ControlSwitches::ignoreWOX4000SeqDataCheck},
        {"3S", {"[WOX3SDataCheck]", "IgnoreWOX3SDataCheck=Yes"}, &ControlSwitches::ignoreWOX3SDataCheck},
        {"feeder size", {"[VAFeederDataCheck]", "IgnoreVAFeederSizeCheck=Yes"}, &ControlSwitches::ignoreVAFeederSizeCheck},
    };
    for (const auto& c : cases) {
        const ControlSwitches s = Parse(c.lines);
        // All five switches are looked at in every case, so a line that sets the wrong one is
        // noticed too. With a null c.sw no switch matches, and each must be 0.
        for (auto sw : {&ControlSwitches::ignoreRangeCheck, &ControlSwitches::ignoreVADataCheck,
                        &ControlSwitches::ignoreWOX4000SeqDataCheck, &ControlSwitches::ignoreWOX3SDataCheck,
                        &ControlSwitches::ignoreVAFeederSizeCheck}) {
            EXPECT_EQ(s.*sw, sw == c.sw ? 1 : 0) << c.name;
        }
    }
}

TEST(ControlFileTest, TraceModeKeysInOrder) {
    // Only the recorded calls matter here, so the returned switches are dropped. The four keys
    // lead to two calls whose order counts: bits 2 and 4 go on together, then bit 4 alone goes
    // off.
    Parse({"[TraceMode]", "GetTrace = Yes", "OnMemory=yes", "Other=Yes", "GetTrace=No"});
    const std::vector<std::pair<std::uint32_t, int>> expected = {{2u | 4u, 1}, {4u, 0}};
    EXPECT_EQ(g_modeCalls, expected);
}

// What one line must give. The index counts from 0 while the file counts from 1, so "SpecialSpec3"
// has index 2; skipped and invalid lines leave index and value at 0, and the reason is empty
// unless the line is invalid.
struct SpecCase {
    const char* line;
    SpecialSpecLine::Kind kind;
    int index;
    std::int32_t value;
    const char* reason;
};

TEST(SpecialSpecFileTest, LineRules) {
    // Numbers 1 to 18 are accepted, giving index 0 to 17; 0 and 19 fall just outside. A value ends
    // at a second equals sign, so "9=1" reads as 9, but other trailing characters make it invalid,
    // as in "1x". 99999999999 is refused because it does not fit 32 bits. A missing equals sign
    // gives the same reason as a missing value.
    const SpecCase cases[] = {
        {"SpecialSpec3 = 5   ; comment\n", SpecialSpecLine::kValue, 2, 5, ""},
        {"SpecialSpec1=7", SpecialSpecLine::kValue, 0, 7, ""},
        {"SpecialSpec18=-4", SpecialSpecLine::kValue, 17, -4, ""},
        {"SpecialSpec2=9=1", SpecialSpecLine::kValue, 1, 9, ""},
        {"   ", SpecialSpecLine::kSkip, 0, 0, ""},
        {"; all comment", SpecialSpecLine::kSkip, 0, 0, ""},
        {"[Configuration]", SpecialSpecLine::kSkip, 0, 0, ""},
        {"=5", SpecialSpecLine::kInvalid, 0, 0, "!!!!prefix not exist"},
        {"Spec3=5", SpecialSpecLine::kInvalid, 0, 0, "!!!!Invalid prefix"},
        {"SpecialSpecX=5", SpecialSpecLine::kInvalid, 0, 0, "!!!!Invalid SpecNum1"},
        {"SpecialSpec0=5", SpecialSpecLine::kInvalid, 0, 0, "!!!!Invalid SpecNum2"},
        {"SpecialSpec19=5", SpecialSpecLine::kInvalid, 0, 0, "!!!!Invalid SpecNum2"},
        {"SpecialSpec4=", SpecialSpecLine::kInvalid, 0, 0, "!!!!SpecValue not exist"},
        {"SpecialSpec4", SpecialSpecLine::kInvalid, 0, 0, "!!!!SpecValue not exist"},
        {"SpecialSpec4=1x", SpecialSpecLine::kInvalid, 0, 0, "!!!!Invalid SpecValue"},
        {"SpecialSpec4=99999999999", SpecialSpecLine::kInvalid, 0, 0, "!!!!Invalid SpecValue"},
    };
    for (const auto& c : cases) {
        const SpecialSpecLine r = ParseSpecialSpecLine(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.index, c.index) << c.line;
        EXPECT_EQ(r.value, c.value) << c.line;
        EXPECT_STREQ(r.reason, c.reason) << c.line;
    }
}

TEST(SpecialSpecFileTest, FileNameFromLibraryPath) {
    char out[40];
    // The name is what follows the last separator, with .dll replaced by .ini; backslash and slash
    // both separate.
    ASSERT_TRUE(SpecialSpecFileName("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.dll", out, sizeof out));
    EXPECT_STREQ(out, "WoxChk0540.ini");
    // The name has 30 characters before its extension and is cut to 28. With ".ini" that makes 32,
    // well below the 40 bytes of the buffer, so the limit is the function's own.
    ASSERT_TRUE(SpecialSpecFileName("a/b/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.dll", out, sizeof out));
    EXPECT_STREQ(out, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01.ini");
    // The extension is compared with its case, so ".DLL" gives no file name.
    EXPECT_FALSE(SpecialSpecFileName("C:\\x\\WoxChk0540.DLL", out, sizeof out));
}

TEST(SpecialSpecFileTest, DefaultsOverridesAndRange) {
    CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    ASSERT_NE(spec, nullptr);
    spec->Read(nullptr);  // no file: defaults
    // Indexes 9 and 10, the file's SpecialSpec10 and SpecialSpec11, start at 1 and the other
    // sixteen at 0.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(spec->Get(i), i == 9 || i == 10 ? 1 : 0) << i;
    // 18 is one past the last index and reads as 0.
    EXPECT_EQ(spec->Get(18), 0);
    // SpecialSpec10=0 shows that a default of 1 can be switched off, and the two lines for
    // SpecialSpec5 show that the later one wins.
    spec->ApplyLine("SpecialSpec10=0", 1);
    spec->ApplyLine("SpecialSpec5=3", 2);
    spec->ApplyLine("SpecialSpec5=4", 3);
    EXPECT_EQ(spec->Get(9), 0);
    EXPECT_EQ(spec->Get(4), 4);
    spec->Read(nullptr);  // every start clears what was set
    EXPECT_EQ(spec->Get(9), 1);
    EXPECT_EQ(spec->Get(4), 0);
}

}  // namespace

// Package messages (0x5A): the warnings chosen by an empty value, the lines of the LCR check, the
// head or stage lines chosen by the code, the swapped limits of a tray feeder adapter, the
// raiser's four lines, the processing error and the codes without a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// The members are filled by position: a row that sets side must write counted as well, as the
// 0x5A5C row does with "1, 1".
struct Case {
    const char* name;
    std::uint32_t errCode;
    std::uint32_t sub;
    std::vector<const char*> args;
    std::vector<std::string> expected;
    // A warning is expected to leave this at 0, so those rows write it out and errors keep the
    // default.
    int counted = 1;
    // 1 gives the heading "Bottom" and 0 gives "Top", in the messages that name a side.
    WORD side = 0;
};

// Rows come in pairs where the input decides. 0x5A0C and 0x5A32 with an empty a2 become warnings
// that print "Null" and one more line, whose trailing blank and line break belong to the expected
// text; with 30.0 or 2 they are errors without it. 0x5A19 also gets an empty a2 but stays an error
// and prints nothing for it. 0x5A2F shows 10.0 to 100.0 as length and 20.0 to 200.0 as width for 0
// and 180, and the reverse for 90 and 270. 0x5A41 receives the packaging type first yet prints it
// after the name.
const Case kCases[] = {
    {"0x5A05 prints SubErrCode", 0x5A05, 7, {},
     {"E|Error : 80005A05", "L|Local PC processing error", "L|    SubError : 00000007"}},
    {"0x5A06", 0x5A06, 0, {"PK1"},
     {"E|Error : 80005A06", "L|Package Data", "L|    PK1", "L|        Package Information",
      "L|            No data section exists."}},
    {"0x5A0C with an empty depth is a warning", 0x5A0C, 0, {"PK1", ""},
     {"W|Warning : 80005A0C", "L|Package Data", "L|    PK1", "L|        Package Information",
      "L|            Tape Depth : Null", "L|            Permissible range : 0.0 to 25.5 mm",
      "L|            Set to \"0.0mm\" if the setting is NULL. \n"},
     0},
    {"0x5A0C with a depth out of range is an error", 0x5A0C, 0, {"PK1", "30.0"},
     {"E|Error : 80005A0C", "L|Package Data", "L|    PK1", "L|        Package Information",
      "L|            Tape Depth : 30.0", "L|            Permissible range : 0.0 to 25.5 mm"}},
    {"0x5A32 with an empty value is a warning of six lines", 0x5A32, 0, {"PK1", ""},
     {"W|Warning : 80005A32", "L|Package Data", "L|    PK1", "L|        Package Process",
      "L|            Do Pair Components: Null", "L|            Permissible range : 0 or 1.  Yes : 1, No : 0",
      "L|            Set to \"No\" if the setting is NULL. \n"},
     0},
    {"0x5A32 with 2 is an error of five lines", 0x5A32, 0, {"PK1", "2"},
     {"E|Error : 80005A32", "L|Package Data", "L|    PK1", "L|        Package Process",
      "L|            Do Pair Components: 2", "L|            Permissible range : 0 or 1.  Yes : 1, No : 0"}},
    {"0x5A19 prints an empty value empty", 0x5A19, 0, {"PK1", ""},
     {"E|Error : 80005A19", "L|Package Data", "L|    PK1", "L|        Package Process",
      "L|            Feeder Options : ", "L|            Permissible range : -1 to 255"}},
    {"0x5A41 shows the name before the packaging type", 0x5A41, 0, {"Bulk", "PK1"},
     {"E|Error : 80005A41", "L|      Package Data", "L|          Part package name (PK1)",
      "L|              Package Process", "L|                  Packaging Type : Bulk",
      "L|                  Package types for which LCR check is not supported."}},
    {"0x5A5B ends with the head lines", 0x5A5B, 0, {"PK1", "ZW(VY)"},
     {"E|Error : 80005A5B", "L|Package Data", "L|    Part Package Name(PK1)", "L|Top",
      "L|    Line name(LINE-NAME)", "L|        Model name(MODEL-NAME)", "L|            Configuration",
      "L|                 Modules", "L|                    Head Type : ZW(VY)",
      "L|                    This head cannot perform pickup position correction using marks on packaging"}},
    {"0x5A5C on a bottom lane ends with the stage lines", 0x5A5C, 0, {"PK1", "S2"},
     {"E|Error : 80005A5C", "L|Package Data", "L|    Part Package Name(PK1)", "L|Bottom",
      "L|    Line name(LINE-NAME)", "L|        Model name(MODEL-NAME)", "L|            Configuration",
      "L|                 Modules", "L|                    Stage Type : S2",
      "L|                    This stage cannot perform pickup position correction using marks on packaging"},
     1, 1},
    {"0x5A2F swaps the limits for 90 and 270", 0x5A2F, 0,
     {"11001", "PK1", "TF1", "AD1", "10.0", "100.0", "20.0", "200.0"},
     {"E|Error : 80005A2F", "L|Package Data", "L|    Slot  No : 11001", "L|    Part Package Name(PK1)",
      "L|        Package Information", "L|            Tray Feeder : TF1", "L|            Adapter : AD1",
      "L|            The size that cannot be installed by this adaptor kind tray is installed.",
      "L|            The size of the tray that can be installed is as follows.", "L|                Direction 0,180",
      "L|                    Length 10.0 to 100.0 mm", "L|                    Width 20.0 to 200.0 mm",
      "L|                Direction 90,270", "L|                    Length 20.0 to 200.0 mm",
      "L|                    Width 10.0 to 100.0 mm"}},
    {"0x5A2C shows a4 behind a2 and a5 behind a3", 0x5A2C, 0, {"PK1", "40.0", "30.0", "50.0", "60.0"},
     {"E|Error : 80005A2C", "L|Package Data", "L|    Part package name(PK1)", "L|        Package Information",
      "L|            Tray remover used: Yes", "L|            Tray Length(X): 40.0",
      "L|            Permissible range: 50.0 or more", "L|            Tray Width (Y) : 30.0",
      "L|            Permissible range: 60.0 or more", "L|            Unanble to use tray remover.",
      "L|            Change to a tray type which cannot be used with the tray remover."}},
    {"0x5A5D prints the raiser's lines", 0x5A5D, 0,
     {"Package Data : PK1", "Packaging Type : Tray", "Trough Type : 9", "Permissible range : 0 to 6"},
     {"E|Error : 80005A5D", "L|Package Data : PK1", "L|    Packaging Type : Tray", "L|        Trough Type : 9",
      "L|        Permissible range : 0 to 6"}},
};

TEST(PackageMessages, LinesChosenByInput) {
    // The checks in the loop are EXPECT, so a failing row does not stop those after it.
    for (const auto& c : kCases) {
        // Adds the row's name to a failure message, since the line number is the same for every
        // row.
        SCOPED_TRACE(c.name);
        // A new host for each row starts with no lines and no count from the row before.
        FakeHost host;
        // The side has to be set before Report, which builds the heading from it.
        host.side = c.side;
        host.Report(c.errCode, c.sub, c.args);
        // The whole message is compared as one text, so a missing, additional or reordered line
        // fails as well as a changed blank.
        EXPECT_EQ(host.Joined(), Join(c.expected));
        // Checked apart from the text, because the letter W in the first line does not show that
        // the count was given back.
        EXPECT_EQ(host.counted, c.counted);
    }
}

TEST(PackageMessages, CodesWithoutMessageSendTheirCodeLineAlone) {
    // These three lie inside or next to the ranges of codes that do have a message, so a range
    // taken too wide would show here.
    for (auto [code, line] : {std::pair{0x5A3Du, "E|Error : 80005A3D"}, std::pair{0x5A49u, "E|Error : 80005A49"},
                              std::pair{0x5A4Au, "E|Error : 80005A4A"}}) {
        FakeHost host;
        // Arguments are passed on purpose of the check: with none of them in the expected text, a
        // message that printed "PK1" would fail.
        host.Report(code, 0, {"PK1", "1"});
        // Joined must equal the bare code line, which leaves no room for a second line or a
        // closing separator.
        EXPECT_EQ(host.Joined(), line);
        EXPECT_EQ(host.counted, 1);
    }
}

}  // namespace

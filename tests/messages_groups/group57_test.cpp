// Feeder set-up messages (group 0x57) whose lines depend on their input: the short slot forms,
// the lines chosen by argument texts, SubErrCode and argument count, the AVL prefix, the fixed
// formats of 0x5754 and 0x5755, and the second error line of 0x5722.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// Checks the exact lines sent for group 0x57 codes, where argument texts, SubErrCode or the
// argument count choose the lines. Lines reports one code to a new fake host, returns the joined
// text and can also hand back the host's count. The expected side is put together with the vector
// operator from a code line, a heading and the lines under test, in sending order. The heading has
// to match the code, because the codes differ in how they write the line and model names. The
// operator copies its left side, so shared headings can be reused from case to case.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keeps deep indents readable as numbers; each nesting level is usually four blanks, so B(24) sits
// one step below B(20).
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Heading 1 of a top-side lane: side, line and model names, "Configuration", "Feeder Setup".
const std::vector<std::string> kHeading1 = {"L|Top", "L|    LINE-NAME", "L|        MODEL-NAME",
                                            "L|            Configuration", "L|                Feeder Setup"};

// Unlike kHeading1, the names stand in brackets after a blank. 0x574F and 0x5755 write the same
// lines without that blank, so they cannot use this heading and spell out their own.
std::vector<std::string> Heading3() {
    return {"L|Top", "L|    Line name (LINE-NAME)", "L|        Model name (MODEL-NAME)", "L|            Configuration",
            "L|                Feeder Setup"};
}

// sub comes before count, so a case that limits the count must also pass sub, usually 0. counted
// may be null; when given, it receives the host's count after the report, which is the one way to
// read it here because the host ends with the call.
std::string Lines(std::uint32_t code, std::vector<const char*> args, std::uint32_t sub = 0, int count = -1,
                int* counted = nullptr) {
    FakeHost host;
    host.Report(code, sub, args, count);
    if (counted) *counted = host.counted;
    return host.Joined();
}

// From five digits up, the last two digits are the slot, without a leading zero: "11005-1" gives 5
// and "21110" gives 10, not 110. A "-2" ending is kept, as in "12-2", but "-1" is dropped. Six
// digits work the same way, "101012" giving 12. Shorter texts such as "1101" are shown whole.
TEST(Group57, SlotLinesShowTheShortSlotForm) {
    struct Row {
        const char* position;
        const char* slot;
    } rows[] = {{"11012-2", "12-2"}, {"11005-1", "5"}, {"11015", "15"}, {"21110", "10"},
                {"1101", "1101"},    {"7", "7"},       {"", ""},
                {"101012", "12"},    {"321012-2", "12-2"}, {"101005-1", "5"}};
    for (const auto& r : rows) {
        // The second argument is empty to fix the part number at "Null"; an empty position, in
        // contrast, leaves the slot text empty.
        EXPECT_EQ(Lines(0x5712, {r.position, ""}),
                  Join(std::vector<std::string>{"E|Error : 80005712"} + kHeading1 +
                       std::vector<std::string>{"L|" + B(20) + "Slot No : " + r.slot, "L|" + B(24) + "Part Number : Null",
                                                "L|" + B(24) + "Permissible range : 1 to 63 characters"}))
            << r.position;
    }
}

TEST(Group57, SharedAndPlainItemLines) {
    // One list for both codes, which differ in their code line alone. "11003" is shown as slot 3,
    // and the skip value 2 is printed although it is outside 0 or 1.
    std::vector<std::string> skip = kHeading1 + std::vector<std::string>{
        "L|" + B(20) + "Slot No : 3", "L|" + B(24) + "Skip : 2",
        "L|" + B(24) + "Permissible range : 0 or 1.  The feeder is skipped when set to 1."};
    EXPECT_EQ(Lines(0x5713, {"11003", "2"}), Join(std::vector<std::string>{"E|Error : 80005713"} + skip));
    EXPECT_EQ(Lines(0x5723, {"11003", "2"}), Join(std::vector<std::string>{"E|Error : 80005723"} + skip));
    // An empty feeder ID still gets its line, ending in the blank after the colon.
    EXPECT_EQ(Lines(0x5711, {""}),
              Join(std::vector<std::string>{"E|Error : 80005711"} + kHeading1 +
                   std::vector<std::string>{"L|" + B(20) + "Feeder ID (internal data) : ",
                                            "L|" + B(20) +
                                                "Permissible range : The ten-thousandths place and greater is the "
                                                "module no., the thousandths place is the stage no., and the "
                                                "hundredths place and less is the unit no."}));
}

// The first argument, "JAV", shows up in none of the expected lines; the head types are the second
// and third.
TEST(Group57, SecondHeadTypeLineUnlessNull) {
    // Passing nullptr means that no second head line is expected, not that an empty one is.
    auto lines = [](const char* head2) {
        std::vector<std::string> out = {"E|Error : 80005720"};
        out = out + kHeading1;
        out.push_back("L|" + B(20) +
                      "When using the ZEJ or ZUV head, the slots at the outer edges of the module cannot be used");
        out.push_back("L|" + B(20) + "Head Type1 : ZEJ");
        if (head2) out.push_back("L|" + B(20) + "Head Type2 : " + head2);
        // Here the slot is shown in full as 11001, not cut to 1 as 0x5712 would show it.
        std::vector<std::string> rest = {"L|" + B(24) + "Feeder Setup", "L|" + B(28) + "Slot No : 11001",
                                         "L|" + B(28) + "Valid Slot Range : 2 to 44",
                                         "L|" + B(28) +
                                             "The feeder has been allocated outside the valid slot range of this "
                                             "module and head type.",
                                         "L|" + B(28) + "Move the feeder to a valid slot range."};
        return Join(out + rest);
    };
    EXPECT_EQ(Lines(0x5720, {"JAV", "ZEJ", "NULL", "11001", "2", "44"}), lines(nullptr));
    // The test for "NULL" is case-sensitive, so "null" counts as a head name and is printed.
    EXPECT_EQ(Lines(0x5720, {"JAV", "ZEJ", "null", "11001", "2", "44"}), lines("null"));
    EXPECT_EQ(Lines(0x5720, {"JAV", "ZEJ", "ZUV", "11001", "2", "44"}), lines("ZUV"));
}

// The third argument picks the explanation and is itself never printed. The second, "3", does not
// reach the expected lines either, and the slot stays in its long form.
TEST(Group57, StackedTraySlotsByTheKindInA3) {
    const std::vector<std::string> head = {"E|Error : 8000572D", "L|Top", "L|    LINE-NAME", "L|        MODEL-NAME",
                                           "L|            Machine Configuration", "L|                FeederSetup",
                                           "L|" + B(20) + "Slot : 11005"};
    const std::string slotsNeeded =
        "L|" + B(20) + "The number of slots required for the specified number of slots when allocating stacked trays.";
    const std::string slotsRealloc = "L|" + B(20) +
                                     "Reallocate slots so that the specified number of slots when allocating stacked "
                                     "trays can be allocated.";
    // ConfNum and PackNum name different settings as the source of the number but end with the
    // same two sentences.
    EXPECT_EQ(Lines(0x572D, {"11005", "3", "ConfNum"}),
              Join(head + std::vector<std::string>{
                              "L|" + B(20) +
                                  "There are not enough slots for the number of specified slots in [Top] - [Machine "
                                  "Configuration] - [General] - [Number of slots occupied by stacked TUK parts].",
                              slotsNeeded, slotsRealloc}));
    EXPECT_EQ(Lines(0x572D, {"11005", "3", "PackNum"}),
              Join(head + std::vector<std::string>{
                              "L|" + B(20) +
                                  "There are not enough slots for the number of slots specified in [Package Data] - "
                                  "[Part Package Name] - [Package Process] - [Number of slots occupied by stacked TUK "
                                  "parts].",
                              slotsNeeded, slotsRealloc}));
    // The thickness case replaces both closing sentences as well, so the shared slot texts must
    // not appear.
    EXPECT_EQ(Lines(0x572D, {"11005", "3", "PackT"}),
              Join(head + std::vector<std::string>{
                              "L|" + B(20) +
                                  "There are not enough slots for the tray thickness specified in [Package Data] - "
                                  "[Part Package Name] - [Package Information] - [Tray Thickness].",
                              "L|" + B(20) + "The number of slots required for the specified [Tray thickness].",
                              "L|" + B(20) + "Reallocate slots so that the specified [Tray thickness] can be allocated."}));
    // The kind must match in full: a near miss such as "PackX", the bare start "Conf" or an empty
    // text sends the heading and slot line with no explanation.
    for (const char* other : {"PackX", "Conf", "", "confN"}) EXPECT_EQ(Lines(0x572D, {"11005", "3", other}), Join(head)) << other;
}

TEST(Group57, TopViewLinesBySubErrCode) {
    // Thirteen arguments in the order slot, tray direction, shape, three Yes/No flags, package,
    // packaging type, columns, rows, inside count, outside count, part number. The values 4, 5, 10
    // and 2 all differ, so swapped numbers would show up.
    std::vector<const char*> args = {"11005", "1", "SHAPE", "Yes", "No", "Yes", "PKG", "Tray", "4", "5",
                                     "10",    "2", "PART-1"};
    const std::vector<std::string> head = std::vector<std::string>{"W|Warning : 80005745"} + Heading3() +
                                          std::vector<std::string>{"L|" + B(20) + "Slot no.: 11005",
                                                                   "L|" + B(20) + "Tray Direction : 1"};
    // SubErrCode 0 sends this block and 1 sends the part block. Both have three lines, so the
    // position of what follows does not depend on the choice.
    const std::vector<std::string> shape = {"L|    Part shape name (SHAPE)", "L|        Shape Process",
                                            "L|            Top View Recognition"};
    const std::vector<std::string> part = {"L|    Part Number : PART-1", "L|        Top View Recognition",
                                           "L|            Data to Use : Part data"};
    const std::vector<std::string> rest = {"L|" + B(16) + "Pick Up Using TVR-Pick Up Using TVR : Yes",
                                           "L|" + B(16) + "Pick Up Using TVR-Place Using TVR : No",
                                           "L|" + B(16) + "Check Direction-Check Direction : Yes",
                                           "L|    Part package name (PKG)",
                                           "L|       Package Information",
                                           "L|" + B(12) + "Packaging Type : Tray",
                                           "L|" + B(12) + "Column Quantity : 4",
                                           "L|" + B(12) + "Row Quantity : 5",
                                           "L|" + B(12) + "Within the TVR movement range : 10",
                                           "L|" + B(12) + "Outside the TVR movement range : 2",
                                           "L|TVR (part top recognition) cannot be performed because this is outside "
                                           "the movement range of the mark camera.",
                                           "L|If production is continued, errors that the axis movement range has "
                                           "been exceeded may occur."};
    // Starts at -1 so that the 0 expected below can only come from the host.
    int counted = -1;
    EXPECT_EQ(Lines(0x5745, args, 0, -1, &counted), Join(head + shape + rest));
    // A warning must leave the error count at 0, whichever block is sent.
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(Lines(0x5745, args, 1, -1, &counted), Join(head + part + rest));
    EXPECT_EQ(counted, 0);

    // The other two codes share the lines of 0x5745 apart from the first closing sentence. The row
    // with SubErrCode 2 shows that the part block is not tied to the value 1.
    struct Closing {
        std::uint32_t code;
        std::uint32_t sub;
        const char* text;
    } closings[] = {
        {0x5746, 0, "TVR (part supply direction check) cannot be performed because this is outside the movement range "
                    "of the mark camera."},
        {0x5747, 2, "TVR placement cannot be performed because this is outside the movement range of the mark camera."},
    };
    for (const auto& c : closings) {
        FakeHost host;
        host.Report(c.code, c.sub, args);
        // The total is 1 code line, 5 heading lines, 2 slot and direction lines, 3 block lines and
        // 12 remaining lines. ASSERT ends the test on a mismatch, which keeps the indexes 10 and
        // 21 below within the list.
        ASSERT_EQ(host.sent.size(), 23u) << std::hex << c.code;
        // Entry 10 is the last of the three block lines, where the shape and part blocks differ.
        EXPECT_EQ(host.sent[10], c.sub == 0 ? "L|            Top View Recognition" : "L|            Data to Use : Part data");
        // Entry 21 is the next to last line, the one sentence that changes with the code.
        EXPECT_EQ(host.sent[21], std::string("L|") + c.text);
        EXPECT_EQ(host.counted, 0);
    }
}

// When an AVL name is supplied, its line comes first and the part and shape lines each move in by
// four blanks.
TEST(Group57, PartLinesMoveInWithAnAvlName) {
    const std::vector<std::string> head = std::vector<std::string>{"E|Error : 8000574F", "L|Top",
                                                                   "L|    Line name(LINE-NAME)",
                                                                   "L|        Model name(MODEL-NAME)",
                                                                   "L|            Configuration",
                                                                   "L|                Feeder Setup",
                                                                   "L|" + B(20) + "Slot No : 11005"};
    const std::string closing = "L|" + B(24) +
                                "Checking the placed part deviations (Recovery) cannot be performed for JEK paired "
                                "module production or JAV-3S paired module production.";
    EXPECT_EQ(Lines(0x574F, {"11005", "AVL-1", "PART", "SHAPE"}),
              Join(head + std::vector<std::string>{"L|AVL name (AVL-1)", "L|    Part number name (PART)",
                                                   "L|        Part shape name (SHAPE)", closing}));
    EXPECT_EQ(Lines(0x574F, {"11005", "", "PART", "SHAPE"}),
              Join(head + std::vector<std::string>{"L|AVL name ()", "L|    Part number name (PART)",
                                                   "L|        Part shape name (SHAPE)", closing}))
        << "an empty AVL name is still given";
    // Null, unlike an empty text, counts as not supplied: the AVL line goes and the part line
    // starts at the left edge.
    EXPECT_EQ(Lines(0x574F, {"11005", nullptr, "PART", "SHAPE"}),
              Join(head + std::vector<std::string>{"L|Part number name (PART)", "L|    Part shape name (SHAPE)", closing}));
    // With count 1 only the slot is supplied. The AVL line is dropped, but the part and shape
    // lines are still sent with empty brackets.
    EXPECT_EQ(Lines(0x574F, {"11005", "AVL-1", "PART", "SHAPE"}, 0, 1),
              Join(head + std::vector<std::string>{"L|Part number name ()", "L|    Part shape name ()", closing}))
        << "an AVL name beyond the count is not given";
}

// Arguments three to eight are flags in the order TVR pick-up, check direction, direction,
// polarized, upside-down, skew. Each gives a line of its own, and the padding before the colon is
// part of the text.
TEST(Group57, VibratoryFeederFlagsByArgumentCount) {
    const std::vector<std::string> fixed = {
        "E|Error : 80005754", "L|Part Number : P1", "L|    Shape name : S1",
        "L|        Functions which cannot be used at the same time as vibratory array feeders are specified."};
    EXPECT_EQ(Lines(0x5754, {"P1", "S1", "Yes", "", "", "Yes", "", ""}),
              Join(fixed + std::vector<std::string>{"L|        Pick Up Using TVR : Yes",
                                                    "L|        Polarized         : Yes"}));
    // Count 2 covers the part and shape names alone, so six "Yes" flags beyond it add nothing.
    EXPECT_EQ(Lines(0x5754, {"P1", "S1", "Yes", "Yes", "Yes", "Yes", "Yes", "Yes"}, 0, 2), Join(fixed));
    // Count 4 lets in the first two flags. The label holds an ideographic space, U+3000, which
    // ordinary blanks would not match.
    EXPECT_EQ(Lines(0x5754, {"P1", "S1", "Yes", "Yes", "Yes", "Yes", "Yes", "Yes"}, 0, 4),
              Join(fixed + std::vector<std::string>{"L|        Pick Up Using TVR : Yes",
                                                    "L|        Check Direction\u3000 : Yes"}));
    // A flag must read exactly "Yes"; "yes" and "No" are passed over just like an empty text.
    EXPECT_EQ(Lines(0x5754, {"P1", "S1", "yes", "No", "", "", "Yes", "Yes"}),
              Join(fixed + std::vector<std::string>{"L|        Upside-down Check : Yes",
                                                    "L|        Skew check        : Yes"}));
    EXPECT_EQ(Lines(0x5754, {"P1", "S1", "", "", "Yes", "", "", ""}),
              Join(fixed + std::vector<std::string>{"L|        Direction     \u3000\u3000: Yes"}));
}

TEST(Group57, FixedFormatsAndSecondErrorLine) {
    // The slot keeps its long form here, and the heading has no blank before the brackets.
    EXPECT_EQ(Lines(0x5755, {"11005", "VAF"}),
              Join({"E|Error : 80005755", "L|Top", "L|    Line name(LINE-NAME)", "L|        Model name(MODEL-NAME)",
                    "L|            Configuration", "L|                Feeder Setup", "L|" + B(20) + "Slot No : 11005",
                    "L|" + B(20) + "Feeder Name : VAF",
                    "L|" + B(20) + "Vibratory array feeders cannot be used on this module."}));
    // The report opens with the code line, yet its third line is again of kind E, with five blanks
    // after the bar. The 0.500 mm limit is fixed text, as the two arguments fill only the minimum
    // and maximum; in this case they lie 0.600 mm apart.
    EXPECT_EQ(Lines(0x5722, {"0.400", "1.000"}),
              Join({"E|Error : 80005722", "L|Machine Configuration check", "E|     Squeegee Height Range Over",
                    "L|      Minimum Height : 0.400 mm", "L|      Maximum Height : 1.000 mm",
                    "L|      within the range of 0.500 mm"}));
}

}  // namespace

// AVL (0x40) and mark (0x5E) messages whose lines depend on their input: "Null" and empty
// values, lines chosen by a leading word, the side heading, warnings, the error-entry line, texts
// beyond the count, and codes without a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// One message with its input and complete expected output. The member order matters, since the
// table fills the members by position.
struct Case {
    const char* name;
    std::uint32_t errCode;
    // Passed on in this order as a1, a2 and so on. The list may be shorter than what the message
    // reads: 0x5E23 gets two texts and shows an empty third one.
    std::vector<const char*> args;
    // Lane side given to the host: 0 leads to the heading Top and 1 to Bottom, in messages that
    // have a side heading.
    WORD side;
    // Lines joined by newlines, without one at the end. A newline may also lie inside a single
    // sent line: in 0x5E1D the second part has no L| in front because it belongs to the same call.
    const char* expected;
    // Most rows leave this out and so expect a counted error, codes without a message included.
    // The two warnings state 0. 0x5E64 sends two E| lines and still expects 1.
    int counted = 1;
};

const std::string kB12(12, ' '), kB16(16, ' '), kB20(20, ' ');

// Treatment of empty input is set per message and even per value: for two empty texts 0x5E0E shows
// Null as the colour but leaves the mark name blank. In 0x5E45 the text already has a fixed "or
// null", so an empty sub mark reads "Null or null". 0x400A prints its values out of argument
// order: the sizes a6 to a13 come first, then the names a4 and a5. For 0x5E1F, LONG and LONGER
// lead to the same text, while lower-case long falls to the other one, as NONE does.
const Case kCases[] = {
    {"0x4005 shows Null for an empty part number", 0x4005, {"AVL1", ""}, 0,
     "E|Error : 80004005\nL|AVL\nL|    AVL1\nL|        Part Number : Null\nL|        Permissible range : 1 to 60 characters"},
    {"0x4003 prints an empty AVL name empty", 0x4003, {""}, 0,
     "E|Error : 80004003\nL|AVL\nL|    \nL|        No INFORMATION data section exists."},
    {"0x400A: the name line after the sizes, an empty a13 stays empty", 0x400A,
     {"AV", "P1", "S1", "N1", "N0", "0.4", "0.5", "0.9", "1.0", "0.2", "0.3", "0.8", ""}, 0,
     "E|Error : 8000400A\nL|AVL\nL|   AVL name (AV)\nL|      Part number name (P1)\nL|         Part shape name (S1)\n"
     "L|            Shape Process\nL|               Process\n"
     "L|                  Minimum Diameter : 0.4 (Minimum Diameter of prioritized part data : 0.5)\n"
     "L|                  Maximum Diameter : 0.9 (Maximum Diameter of prioritized part data : 1.0)\n"
     "L|                  Wide Part Range Nozzle Min Size : 0.2 （Wide Part Range Nozzle Min Size of prioritized part "
     "data : 0.3）\n"
     "L|                  Wide Part Range Nozzle Max Size : 0.8 （Wide Part Range Nozzle Max Size of prioritized part "
     "data : ）\n"
     "L|                  Name : N1 (Name of prioritized part data : N0)\n"
     "L|                  Match the nozzle name, nozzle diameter range, and wide range nozzle size range of the part "
     "data with the priority setting."},
    {"0x4013: four fixed lines, no AVL line", 0x4013, {"AV", "P1", "PK"}, 0,
     "E|Error : 80004013\nL|AVL name (AV)\nL|    Part Number (P1)\nL|        Part Package Name (PK)\n"
     "L|        A part with an unsupported package type is included in the AVL data."},
    {"0x4009 prints SubErrCode", 0x4009, {}, 0, "E|Error : 80004009\nL|Local PC processing error\nL|    SubError : 000012AB"},
    {"0x4006 has no message: its code line alone", 0x4006, {"AV"}, 0, "E|Error : 80004006"},
    {"0x4000 has no message either", 0x4000, {}, 0, "E|Error : 80004000"},
    {"0x5E04 with no fiducial mark sequence", 0x5E04, {"0"}, 0,
     "E|Error : 80005E04\nL|Top\nL|    Coordinate\nL|        Mark\n"
     "L|            0 fiducial mark sequences are used by this placement module.\nL|            Permissible range : 1 or more"},
    {"0x5E05 on a bottom lane, empty name", 0x5E05, {""}, 1,
     "E|Error : 80005E05\nL|Bottom\nL|    Coordinate\nL|        Mark\nL|            Mark Name : Null\n"
     "L|            Permissible range : 1 to 30 characters"},
    {"0x5E0E: Null for the colour, the mark name empty", 0x5E0E, {"", ""}, 0,
     "E|Error : 80005E0E\nL|File\nL|    Open\nL|        Mark\nL|            Skip\nL|                Mark Name : \n"
     "L|                    Color : Null\nL|                    Permissible range : 0 or 1.  Black : 0, White : 1"},
    {"0x5E23 reads a third text its raiser does not give: empty", 0x5E23, {"FM1", "3"}, 0,
     "E|Error : 80005E23\nL|File\nL|    Open\nL|        Mark\nL|            Mark Type : \nL|                Mark Name : FM1\n"
     "L|                    Color : 3\nL|                    Permissible range : 1 to 2.  Red : 1 , Blue : 2"},
    {"0x5E45 shows Null for an empty sub mark", 0x5E45, {"1", "R1", ""}, 0,
     "E|Error : 80005E45\nL|Top\nL|    Coordinate\nL|        Mark\nL|            Board : 1    Ref : R1\n"
     "L|                Sub Mark : Null or null\n"
     "L|                Permissible range : 1 to 29 characters. Must not be the same as Main Mark."},
    {"0x5E1F on the extended conveyor", 0x5E1F, {"LONG"}, 0,
     "E|Error : 80005E1F\nL|Top\nL|    Coordinate\nL|        Mark\nL|            Type : Panel Edge\n"
     "L|            Too many Panel Edge Sequence in the possible range.\nL|            Or\n"
     "L|            Panel Edge Sequence quantity error.\nL|            Permissible range : 2."},
    {"0x5E1F compares four characters only", 0x5E1F, {"LONGER"}, 0,
     "E|Error : 80005E1F\nL|Top\nL|    Coordinate\nL|        Mark\nL|            Type : Panel Edge\n"
     "L|            Too many Panel Edge Sequence in the possible range.\nL|            Or\n"
     "L|            Panel Edge Sequence quantity error.\nL|            Permissible range : 2."},
    {"0x5E1F on the standard conveyor", 0x5E1F, {"NONE"}, 0,
     "E|Error : 80005E1F\nL|Top\nL|    Coordinate\nL|        Mark\nL|            Type : Panel Edge\n"
     "L|            Too many Panel Edge Sequence.\nL|            Permissible range : 1 or less"},
    {"0x5E1F with an empty word and lower case", 0x5E1F, {"long"}, 0,
     "E|Error : 80005E1F\nL|Top\nL|    Coordinate\nL|        Mark\nL|            Type : Panel Edge\n"
     "L|            Too many Panel Edge Sequence.\nL|            Permissible range : 1 or less"},
    {"0x5E1D sends its two text lines in one call", 0x5E1D, {}, 0,
     "E|Error : 80005E1D\nL|Top\nL|    Coordinate\nL|        Mark\n"
     "L|        A fiducial mark for a board other than Board No. 0 is referencing a fiducial\n"
     "mark that is not on Board No. 0."},
    {"0x5E2A ends with a line of one blank", 0x5E2A, {}, 0,
     "E|Error : 80005E2A\nL|Top\nL|    Coordinate\nL|        Mark\n"
     "L|            MarkThe quantity of panel height marks exceeds the maximum of 36.\nL| "},
    {"0x5E33 prints the lane's line and model names", 0x5E33, {"7"}, 0,
     "E|Error : 80005E33\nL|Top\nL|    Line name(LINE-NAME)\nL|        Model name(MODEL-NAME)\nL|            Insert Order\n"
     "L|                Placement\nL|                    Insert Order : 7\n"
     "L|                    The panel ID placing sequence order is not correct.\nL|                    Perform optimization.\n"
     "L|                    Make the panel ID placing sequence the first in the insert order."},
    {"0x5E38 is a warning without side or area", 0x5E38, {}, 0,
     "W|Warning : 80005E38\n"
     "L|It is possible that an L mark (panel ID) placement sequence has not been specified at the paired modules.\n"
     "L|If an L mark (panel ID) placement sequence has been specified at the paired modules, then there is no problem.\n"
     "L|If an L mark (panel ID) placement sequence has not been specified at the paired modules, production is not "
     "possible. Please specify a L mark (panel ID) placement sequence.",
     0},
    {"0x5E40 is a warning on a bottom lane", 0x5E40, {"2", "10.0 to 300.0"}, 1,
     "W|Warning : 80005E40\nL|Bottom\nL|    Coordinate\nL|        Mark\nL|            Board : 2\n"
     "L|                A board height mark sequence is not within the module.\n"
     "L|                Specify board mark sequences in a position that can be read in the module.\n"
     "L|                    Mark coordinate X permitted range :   10.0 to 300.0 [mm]\n"
     "L|                                           (Using the bottom left of the panel as the origin)",
     0},
    {"0x5E64 sends its detail line through the error entry", 0x5E64, {}, 0,
     "E|Error : 80005E64\n"
     "E|There are none at the position where a mark can carry out heightened accuracy placement implementation."},
    {"0x5E62: a single detail line", 0x5E62, {}, 0,
     "E|Error : 80005E62\n"
     "L|    There are types of marks on packages which exceed the specification limits for one job."},
    {"0x5E08 has no message: its code line alone", 0x5E08, {"M"}, 0, "E|Error : 80005E08"},
    {"0x5E65 beyond the last message", 0x5E65, {}, 0, "E|Error : 80005E65"},
};

// Runs the table through one common path; a new message case needs only a new row, unless it
// depends on a host setting other than the side.
TEST(AvlAndMarkMessages, LinesChosenByInput) {
    for (const auto& c : kCases) {
        // Adds the row's name to a failure in this pass, since the comparisons alone would not say
        // which row they belong to.
        SCOPED_TRACE(c.name);
        // Created inside the loop so that lines and counter start afresh for each row.
        FakeHost host;
        // Has to precede Report, because the side heading is part of the lines sent there.
        host.side = c.side;
        // Every row gets the same SubErrCode. Only 0x4009 prints it, padded to eight digits as
        // 000012AB; anywhere else it would show up as a mismatch.
        host.Report(c.errCode, 0x12AB, c.args);
        EXPECT_EQ(host.Joined(), c.expected);
        EXPECT_EQ(host.counted, c.counted);
    }
}

// 0x5E2E: a9 "2nd" (two reading areas) and a10 "MARK" (a Sub Mark2 is set) are tested before any
// line is sent and never printed.
TEST(AvlAndMarkMessages, ReadingAreaLinesByTheirWords) {
    // The part that no row changes, up to and including Sub Mark1. It fixes a1 to a5 as board,
    // reference and the marks M0 to M2; the variable tail starts with Sub Mark2.
    const std::string head =
        "E|Error : 80005E2E\nL|Top\nL|    Coordinate\nL|        Mark\nL|            Board : 1    Ref : F1\n"
        "L|" + kB16 + "The X-position for the fiducial mark to be referenced is outside the possible reading area range.\n"
        "L|" + kB16 + "Allocate a mark that is within the possible reading area range.\n"
        "L|" + kB20 + "Main Mark : M0\nL|" + kB20 + "Sub Mark  : M1\nL|" + kB20 + "Sub Mark1 : M2\n";
    // The range printed when a9 is not exactly "2nd", built from a7 and a8.
    const std::string single = "L|" + kB20 + "Possible X-position range: 10 to 20 [mm]";
    // With two areas the same a7 and a8 become the first range under a different label, and a11
    // and a12 give the second. The label of the single line must therefore not appear as well.
    const std::string two = "L|" + kB20 + "First area possible X-position range: 10 to 20 [mm]\nL|" + kB20 +
                            "Second area possible X-position range: 30 to 40 [mm]";
    // The first four rows combine both words with both alternatives, which shows that neither
    // affects the other's line. The last two check that empty words and a different letter case
    // choose the defaults: "2ND" gives one area and "mark" gives a dash.
    struct Row {
        const char* a9;
        const char* a10;
        // Everything after the common head: the Sub Mark2 line and then one or two range lines.
        std::string tail;
    } rows[] = {
        {"NONE", "NONE", "L|" + kB20 + "Sub Mark2 : -\n" + single},
        {"NONE", "MARK", "L|" + kB20 + "Sub Mark2 : M3\n" + single},
        {"2nd", "NONE", "L|" + kB20 + "Sub Mark2 : -\n" + two},
        {"2nd", "MARK", "L|" + kB20 + "Sub Mark2 : M3\n" + two},
        {"", "", "L|" + kB20 + "Sub Mark2 : -\n" + single},
        {"2ND", "mark", "L|" + kB20 + "Sub Mark2 : -\n" + single},
    };
    for (const auto& r : rows) {
        FakeHost host;
        // M3 and the second range 30 to 40 are passed in all rows, also where they must not be
        // shown. For "NONE" and "NONE" the expected dash and single range thus prove that the
        // words decide, not whether the values are present.
        host.Report(0x5E2E, 0, {"1", "F1", "M0", "M1", "M2", "M3", "10", "20", r.a9, r.a10, "30", "40"});
        // The two words are added to a failure message because they are all that distinguishes the
        // rows' input.
        EXPECT_EQ(host.Joined(), head + r.tail) << r.a9 << "/" << r.a10;
    }
}

}  // namespace

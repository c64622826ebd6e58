// Sequence messages whose lines depend on their input, their code or the lane's names, and the
// texts that stand exactly: odd indents, empty and single-blank lines, the formats of the library
// and the full-width and Japanese texts as the code page 932 bytes the host receives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "w32/module.h"
#include "w32/resource.h"

namespace {

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// The indent counts the blanks behind "L|", so L(4, "Mark") is "L|    Mark".
std::string L(int indent, const std::string& text) { return "L|" + B(indent) + text; }

// Joins two lists of lines. The left one is taken by value, so a chain keeps extending one
// temporary. A bare braced list cannot be an operand of +, which is why the tables spell out
// std::vector<std::string> in front of their lists.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Side, "Coordinate" and the area.
std::vector<std::string> Coordinate(const std::string& area, const std::string& side = "Top") {
    // The side is passed as a word and has to agree with the row's side member: the 0x5C0E row
    // with side 1 asks for "Bottom".
    return {"L|" + side, L(4, "Coordinate"), L(8, area)};
}

// Side, line name, model name, "Insert Order" and the area.
std::vector<std::string> InsertOrder(const std::string& area) {
    // LINE-NAME and MODEL-NAME come from the host and not from the arguments; other tests below
    // replace them through name3 and name2.
    return {"L|Top", L(4, "LINE-NAME"), L(8, "MODEL-NAME"), L(12, "Insert Order"), L(16, area)};
}

// Filled by position, so a row that needs side must first write counted and count: the bottom-lane
// row of 0x5C0E ends in 1, -1, 1.
struct Case {
    const char* name;
    std::uint32_t errCode;
    // Printed by 0x5D07 as eight hexadecimal digits, read as two halves by 0x5C9A, and 0 in the
    // other rows.
    std::uint32_t subCode;
    std::vector<const char*> args;
    std::vector<std::string> expected;
    int counted = 1;  // 0 for a warning, which gives its count back
    int count = -1;   // the argument count, -1 for the number of args
    WORD side = 0;
};

// Holds the code line and five more. The row titles leave the code line out of their number: five
// here and three in the row make the eight lines, and a fourth for the number of holders makes
// nine.
const std::vector<std::string> k5B0AHead = std::vector<std::string>{"E|Error : 80005B0A"} + InsertOrder("Placement");

// Without a code line, because a4 decides whether the message starts with "W|Warning" or
// "E|Error"; each row puts its own in front.
const std::vector<std::string> k5C2BHead =
    std::vector<std::string>{"L|Top", L(4, "Coordinate"), L(8, "BackupPin"), L(12, "Ref : P7")};

// Five lines, again without the code line. With all values empty, "Coordinate", "Glue" and the
// closing line make eight. Each value that is present adds one line, so all five give thirteen.
const std::vector<std::string> k5C6BHead = {"L|Top", L(4, "Line name(LINE-NAME)"), L(8, "Model name(MODEL-NAME)"),
                                            L(12, "Configuration"), L(16, "Head Setup")};
// Kept apart from the head because the optional lines go between them.
const std::string k5C6BLast =
    L(12, "The glue dispensing height is higher than the height at which the glue is transported.");

// Ends with a3 as main mark and a4 as sub mark, which are shown whatever a9 to a11 hold. What
// follows in the rows depends on those three.
const std::vector<std::string> k5C8BHead = std::vector<std::string>{
    "E|Error : 80005C8B",
    "L|Top",
    L(4, "Coordinate"),
    L(8, "Placement"),
    L(12, "Board : 2    Ref : C3"),
    L(16, "The X-position for the fiducial mark to be referenced is outside the possible reading area range."),
    L(16, "Specify a setting that is within the possible range."),
    L(20, "Main Mark : FM1"),
    L(20, "Sub Mark  : FM2")};
// a9 chooses the ranges: "2nd" shows a7 to a8 as the first area and a12 to a13 as the second,
// while "2n" and "1st" show a7 to a8 alone. a10 and a11 decide whether a5 and a6 appear as Sub
// Mark1 and Sub Mark2: "MARK", "MARK1" and "MARK2" show the name, but "mark1", "MAR" and an empty
// text give a dash. The two are judged separately, as the row with one sub mark shows.
std::vector<const char*> k5C8BArgs(const char* a9, const char* a10, const char* a11) {
    return {"2", "C3", "FM1", "FM2", "FM3", "FM4", "10.000", "90.000", a9, a10, a11, "110.000", "190.000"};
}

// Seven lines up to the panel size, which is a3. The offset and the protrusions behind them are
// chosen by SubErrCode.
const std::vector<std::string> k5C9AHead =
    std::vector<std::string>{"E|Error : 80005C9A"} + Coordinate("Placement") +
    std::vector<std::string>{L(12, "Board : 1    Ref : R5"), L(16, "The conveyable panel size has been exceeded."),
                             L(20, "Panel size (width direction): 250.000")};
// The high half of SubErrCode chooses the offset line: 0x0001 shows a4 and 0x0002 shows a5. The
// rows pass "NULL" for the other one, and it is not printed.
const std::string k5C9AOffset1 = L(20, "Panel Stopping Position Offset : 1.500");
const std::string k5C9AOffset2 = L(20, "Panel Stopping Position Offset 2 : 2.500");
// The low half is a set of bits: 1 shows the left protrusion a6, 2 the right one a7, 3 both and 0
// neither. So 0x00020002 gives offset 2 and the right edge alone, although a6 holds 0.300.
const std::string k5C9ALeft = L(20, "Part protrusion amount from left edge of panel: 0.300");
const std::string k5C9ARight = L(20, "Part protrusion amount from right edge of panel: 0.400");

// The sentence behind it depends on a1 being the whole word "LONG"; "LON" gets the other sentence.
const std::vector<std::string> k5D22Head = std::vector<std::string>{"E|Error : 80005D22"} + Coordinate("Mark");

// The code line stands first, so the 0x5C6E row can skip it with begin() + 1 and put its own in
// front of the ten lines both codes share. The head types are a3 and a4.
const std::vector<std::string> k5C6DHead =
    std::vector<std::string>{"E|Error : 80005C6D"} + Coordinate("Placement") +
    std::vector<std::string>{L(12, "Board : 1    Ref : U1"), L(4, "LINE-NAME"), L(8, "MODEL-NAME"),
                             L(12, "Configuration"),         L(16, "Modules"),  L(20, "1 - Head Type : ZUP"),
                             L(20, "2 - Head Type : ZOM")};

// 0x5C71, 0x5C72 and 0x5CC3: head, sizes and offsets, the closing sizes.
std::vector<std::string> k5C71(const char* code, bool optimize, const std::string& reason) {
    // The code is passed as four hexadecimal digits in text form and completes "8000" in the first
    // line.
    std::vector<std::string> v = std::vector<std::string>{std::string("E|Error : 8000") + code} +
                                 Coordinate("Placement") + std::vector<std::string>{L(12, "Board : 1    Ref : U1")};
    // Only 0x5C72 passes true. It gets two additional lines, this one ahead of the sizes and
    // another at the very end, so neither can be moved into the shared part.
    if (optimize)
        v.push_back(L(12,
                      "When using the panel height detection function, a part that has a size that cannot be "
                      "picked up is allocated to a holder(s)."));
    // Shows a3 to a8 in their order: the part size, the pickup offset and, behind the reason, the
    // closing sizes. The spacer is a line of one blank, not an empty one.
    v = v + std::vector<std::string>{L(16, "part size in the X-direction : 30.0 [mm]"),
                                     L(16, "part size in the Y-direction : 31.0 [mm]"),
                                     L(16, "Pickup offset in the X-direction : 1.0 [mm]"),
                                     L(16, "Pickup offset in the Y-direction : 2.0 [mm]"),
                                     L(16, reason),
                                     "L| ",
                                     L(8, "part size in the X-direction : 40.0 [mm]"),
                                     L(8, "part size in the Y-direction : 41.0 [mm]")};
    if (optimize) v.push_back(L(12, "Perform optimization again"));
    return v;
}
// The three codes get the same values, so any difference between their lines comes from the code
// alone.
const std::vector<const char*> k5C71Args = {"1", "U1", "30.0", "31.0", "1.0", "2.0", "40.0", "41.0"};
const std::string kHeightReason =
    "The part size exceeds the range of the panel height detection function when considering the pickup offset and "
    "results of the part size correction.";

// The 0x5B0A row with count 2 passes three texts, yet the line for "16" is missing: the count
// decides, and the empty second text prints as "Null". 0x5C2B and 0x5C2E become warnings through a
// filled a4, while an empty or absent a4 leaves them errors. Empty values differ by code: "Null"
// for the rotation of 0x5C0E, nothing for "Place Before" of 0x5C13. 0x5D12 without arguments
// leaves board and reference empty but shows "Null" for its sequence ID.
const Case kCases[] = {
    {"0x5B0A with two arguments: eight lines",
     0x5B0A,
     0,
     {"12", "0"},
     k5B0AHead + std::vector<std::string>{L(21, "Insert Order : 12"), L(25, "Holder Number : 0"),
                                          L(25, "Permissible range : 1 to number of holders")}},
    {"0x5B0A with three arguments: nine lines",
     0x5B0A,
     0,
     {"12", "17", "16"},
     k5B0AHead + std::vector<std::string>{L(21, "Insert Order : 12"), L(25, "Holder Number : 17"),
                                          L(25, "Permissible range : 1 to number of holders"),
                                          L(25, "Current amount of holders : 16")}},
    {"0x5B0A: the count decides, not the texts",
     0x5B0A,
     0,
     {"12", "", "16"},
     k5B0AHead + std::vector<std::string>{L(21, "Insert Order : 12"), L(25, "Holder Number : Null"),
                                          L(25, "Permissible range : 1 to number of holders")},
     1,
     2},
    {"0x5C2B with a fourth argument is a warning",
     0x5C2B,
     0,
     {"P7", "10.000", "5.000", "warning_WOX2C"},
     std::vector<std::string>{"W|Warning : 80005C2B"} + k5C2BHead +
         std::vector<std::string>{L(16, "XPos : 10.000"), L(16, "Move X Position 5.000 mm")},
     0},
    {"0x5C2B without it is an error",
     0x5C2B,
     0,
     {"P7", "10.000", "5.000", ""},
     std::vector<std::string>{"E|Error : 80005C2B"} + k5C2BHead +
         std::vector<std::string>{L(16, "XPos : 10.000"), L(16, "Move X Position 5.000 mm")}},
    {"0x5C2E as a warning adds its two conveyor lines",
     0x5C2E,
     0,
     {"P7", "20.000", "6.000", "warning_WOX2C"},
     std::vector<std::string>{
         "W|Warning : 80005C2E", "L|Top", L(4, "Coordinate"), L(8, "BackupPin"), L(12, "Ref : P7"),
         L(16, "YPos : 20.000"),
         L(16, "There is no problem if jobs are transmitted to modules that use a single conveyor."),
         L(16, "When jobs are transmitted to double conveyor modules,"), L(16, "Move Y Position 6.000 mm")},
     0},
    {"0x5C2E as an error: six lines",
     0x5C2E,
     0,
     {"P7", "20.000", "6.000"},
     std::vector<std::string>{"E|Error : 80005C2E", "L|Top", L(4, "Coordinate"), L(8, "BackupPin"), L(12, "Ref : P7"),
                              L(16, "YPos : 20.000"), L(16, "Move Y Position 6.000 mm")}},
    {"0x5C6B without its optional values: eight lines",
     0x5C6B,
     0,
     {"", "", "", "", ""},
     std::vector<std::string>{"E|Error : 80005C6B"} + k5C6BHead +
         std::vector<std::string>{L(12, "Coordinate"), L(16, "Glue"), k5C6BLast}},
    {"0x5C6B with all five: thirteen lines",
     0x5C6B,
     0,
     {"12.000", "3", "G7", "0.500", "1.250"},
     std::vector<std::string>{"E|Error : 80005C6B"} + k5C6BHead +
         std::vector<std::string>{L(20, "Stroke Height : 12.000"), L(12, "Coordinate"), L(16, "Glue"),
                                  L(20, "Board(3)"), L(24, "Ref(G7)"), L(28, "Height Offset : 0.500"),
                                  L(12, "Panel Offset : 1.250"), k5C6BLast}},
    {"0x5C8B with MARK sub marks and a second area", 0x5C8B, 0, k5C8BArgs("2nd", "MARK1", "MARK"),
     k5C8BHead + std::vector<std::string>{L(20, "Sub Mark1 : FM3"), L(20, "Sub Mark2 : FM4"),
                                          L(20, "First area possible X-position range: 10.000 to 90.000 [mm]"),
                                          L(20, "Second area possible X-position range: 110.000 to 190.000 [mm]")}},
    {"0x5C8B without them: dashes and one range", 0x5C8B, 0, k5C8BArgs("2n", "mark1", "MAR"),
     k5C8BHead + std::vector<std::string>{L(20, "Sub Mark1 : -"), L(20, "Sub Mark2 : -"),
                                          L(20, "Possible X-position range: 10.000 to 90.000 [mm]")}},
    {"0x5C8B with one sub mark", 0x5C8B, 0, k5C8BArgs("1st", "", "MARK2"),
     k5C8BHead + std::vector<std::string>{L(20, "Sub Mark1 : -"), L(20, "Sub Mark2 : FM4"),
                                          L(20, "Possible X-position range: 10.000 to 90.000 [mm]")}},
    {"0x5C9A: offset 1, both protrusions",
     0x5C9A,
     0x00010003,
     {"1", "R5", "250.000", "1.500", "NULL", "0.300", "0.400"},
     k5C9AHead + std::vector<std::string>{k5C9AOffset1, k5C9ALeft, k5C9ARight}},
    {"0x5C9A: offset 2, the right protrusion",
     0x5C9A,
     0x00020002,
     {"1", "R5", "250.000", "NULL", "2.500", "0.300", "0.400"},
     k5C9AHead + std::vector<std::string>{k5C9AOffset2, k5C9ARight}},
    {"0x5C9A: the left protrusion alone",
     0x5C9A,
     0x00010001,
     {"1", "R5", "250.000", "1.500", "NULL", "0.300", "0.400"},
     k5C9AHead + std::vector<std::string>{k5C9AOffset1, k5C9ALeft}},
    {"0x5C9A: no protrusion bit",
     0x5C9A,
     0x00010000,
     {"1", "R5", "250.000", "1.500", "NULL", "0.300", "0.400"},
     k5C9AHead + std::vector<std::string>{k5C9AOffset1}},
    {"0x5D22 of a long conveyor",
     0x5D22,
     0,
     {"LONG"},
     k5D22Head + std::vector<std::string>{L(8,
                                            "A Board No. 0 fiducial mark that references a fiducial mark whose "
                                            "Board No. is not 0 is not the same aera.")}},
    {"0x5D22 otherwise",
     0x5D22,
     0,
     {"LON"},
     k5D22Head + std::vector<std::string>{L(8,
                                            "A Board No. 0 fiducial mark that references a fiducial mark whose "
                                            "Board No. is not 0 is not the same as in the job.")}},
    {"0x5C6D closes with dipping",
     0x5C6D,
     0,
     {"1", "U1", "ZUP", "ZOM"},
     k5C6DHead + std::vector<std::string>{L(20, "Allocate the parts to a head that can perform dipping.")}},
    {"0x5C6E shares the first ten lines and closes with package-on-package",
     0x5C6E,
     0,
     {"1", "U1", "ZUP", "ZOM"},
     std::vector<std::string>{"E|Error : 80005C6E"} + std::vector<std::string>(k5C6DHead.begin() + 1, k5C6DHead.end()) +
         std::vector<std::string>{L(20, "Allocate the parts to a head that can place Package-On-Package parts.")}},
    {"0x5C71", 0x5C71, 0, k5C71Args, k5C71("5C71", false, kHeightReason)},
    {"0x5C72 adds its optimizer lines", 0x5C72, 0, k5C71Args, k5C71("5C72", true, kHeightReason)},
    {"0x5CC3 gives the 1.5-inch reason", 0x5CC3, 0, k5C71Args,
     k5C71("5CC3", false,
           "The part size exceeds the range of supports 1.5-inch parts when considering the pickup offset and results "
           "of the part size correction.")},
    {"0x5CE6: three blanks before Ref and its sentence through the library's format",
     0x5CE6,
     0,
     {"1", "R2"},
     std::vector<std::string>{"E|Error : 80005CE6"} + Coordinate("Placement") +
         std::vector<std::string>{L(12, "Board : 1   Ref : R2    Placement pitch : Center based"),
                                  L(12,
                                    "Only two fiducial marks can be referenced for placing sequences for which "
                                    "\"Center based\" is selected.")}},
    {"0x5CE8 names the lane",
     0x5CE8,
     0,
     {"1", "R2"},
     {"E|Error : 80005CE8", "L|Top", L(4, "LINE-NAME"), L(8, "MODEL-NAME"), L(12, "Configuration-Process Options"),
      L(16, "Fix Placement Pitch : Yes"), L(8, "Coordinate-Placement"),
      L(12, "Board : 1   Ref : R2    Placement pitch : Center based"),
      L(12,
        "A function which cannot be used together with placement at fixed interval based on the center point of "
        "two fiducial marks (\"Center based\") is specified.")}},
    {"0x5C08 ends with an empty line and shows neither of its values",
     0x5C08,
     0,
     {"1", "R1"},
     std::vector<std::string>{"E|Error : 80005C08"} + Coordinate("Placement") +
         std::vector<std::string>{L(12,
                                    "There is an abnormality with the Main Mark, Sub Mark, Sub Mark 1 or Sub Mark 2 "
                                    "settings. The specified reference for a fiducial mark sequence does not exist."),
                                  "L|"}},
    {"0x5B0C is counted and sends its code line alone", 0x5B0C, 0, {"1", "2"}, {"E|Error : 80005B0C"}},
    {"0x5D12 from the reference-list setter, without arguments",
     0x5D12,
     0,
     {},
     std::vector<std::string>{"E|Error : 80005D12"} + Coordinate("Mark") +
         std::vector<std::string>{L(12, "Board :     Ref : "), L(16, "Sequence ID (internal data) : Null"),
                                  L(16, "Permissible range : 0 or more")}},
    {"0x5C0B for a record without an Id",
     0x5C0B,
     0,
     {"1", "R9"},
     std::vector<std::string>{"E|Error : 80005C0B"} + Coordinate("Placement") +
         std::vector<std::string>{L(12, "Board : 1    Ref : R9"), L(16, "Sequence ID (internal data) : Null"),
                                  L(16, "Permissible range : 0 or more")}},
    {"0x5C0E with an empty rotation on a bottom lane",
     0x5C0E,
     0,
     {"1", "R1", ""},
     std::vector<std::string>{"E|Error : 80005C0E"} + Coordinate("Placement", "Bottom") +
         std::vector<std::string>{L(12, "Board : 1    Ref : R1"), L(16, "Rotation : Null"),
                                  L(16, "Permissible range : 0.00 to 359.99 deg")},
     1,
     -1,
     1},
    {"0x5C0E with a rotation",
     0x5C0E,
     0,
     {"1", "R1", "360.000"},
     std::vector<std::string>{"E|Error : 80005C0E"} + Coordinate("Placement") +
         std::vector<std::string>{L(12, "Board : 1    Ref : R1"), L(16, "Rotation : 360.000"),
                                  L(16, "Permissible range : 0.00 to 359.99 deg")}},
    {"0x5C13 keeps an empty value empty",
     0x5C13,
     0,
     {"1", "R1", ""},
     std::vector<std::string>{"E|Error : 80005C13"} + Coordinate("Placement") +
         std::vector<std::string>{L(12, "Board : 1    Ref : R1"), L(16, "Place Before : "),
                                  L(16, "Permissible range : 29 characters or less")}},
    {"0x5D0D: a two-line range",
     0x5D0D,
     0,
     {"1", "M1", "-3.000"},
     std::vector<std::string>{"E|Error : 80005D0D"} + Coordinate("Mark") +
         std::vector<std::string>{L(12, "Board : 1    Ref : M1"), L(16, "Pos X : -3.000"),
                                  L(16, "Permissible range : Board position X * (-1) mm to"),
                                  L(26, "((Panel size X) - (Board position X coordinate)) mm")}},
    {"0x5C3D and 0x5C2D indent otherwise",
     0x5C3D,
     0,
     {"1", "G1", ""},
     std::vector<std::string>{"E|Error : 80005C3D"} + Coordinate("Glue") +
         std::vector<std::string>{L(12, "Board : 1    Ref : G1"), L(14, "Sequence ID (internal data) : Null"),
                                  L(14, "Permissible range : 0 or more")}},
    {"0x5C2D",
     0x5C2D,
     0,
     {"P1", "P2"},
     std::vector<std::string>{"E|Error : 80005C2D"} + Coordinate("BackupPin") +
         std::vector<std::string>{L(12, "Ref : P1"), L(12, "Ref : P2"),
                                  L(15, "Permissible pin inverval: 20mm or more ")}},
    {"0x5D1E: its lines after Mark at 8",
     0x5D1E,
     0,
     {"3600", "3505"},
     std::vector<std::string>{"E|Error : 80005D1E"} + Coordinate("Mark") +
         std::vector<std::string>{L(8, "There are too many marks."), L(8, "Permissible range : 3505 or less")}},
    {"0x5C51: four lines and no value",
     0x5C51,
     0,
     {"GM1", "X"},
     {"E|Error : 80005C51", "L|Mark Data", L(4, "Glue Mark"), L(8, "GM1"), L(12, "No PROCESS data section exists.")}},
    {"0x5CB1: the solder-inspection insert order",
     0x5CB1,
     0,
     {""},
     {"E|Error : 80005CB1", "L|Top", L(4, "Line name(LINE-NAME)"), L(8, "Model name(MODEL-NAME)"),
      L(13, "Insert Order"), L(17, "SolderInspection"), L(21, "Insert Order: Null"),
      L(21, "Permissible range: 0 or greater")}},
    {"0x5C9D is a warning",
     0x5C9D,
     0,
     {"1", "G1", "1.0", "2.0", "30.0", "1"},
     std::vector<std::string>{"W|Warning : 80005C9D"} + Coordinate("Glue") +
         std::vector<std::string>{
             L(12, "Board : 1    Ref : G1"), L(16, "Pos X : 1.0"), L(16, "Pos Y : 2.0"),
             L(16, "Glue sequence coordinates exist within the panel pusher width area."),
             L(16,
               "Specify the glue sequence coordinates so they are outside the panel pusher width area, or correct "
               "the panel pusher width settings."),
             L(16,
               "Panel pusher width: [Top] - [Machine Configuration] - [Process Options] - [Panel pusher width] : 30.0"),
             L(16, "Panel rotation: [Top] - [Machine Configuration] - [Process Options] - [Rotation] : 1")},
     0},
    {"0x5C95 quotes its No",
     0x5C95,
     0,
     {},
     {"W|Warning : 80005C95", "L|Top", L(4, "Configuration"), L(8, "Process Option"), L(12, "Use Auto Backup Pin : No"),
      L(12, "Even though there are backup pin sequences,\"No\" was specified for the [Use Auto Backup Pin] setting.")},
     0},
    {"0x5D07: processing error",
     0x5D07,
     0xC0000005,
     {},
     {"E|Error : 80005D07", "L|Local PC processing error", "L|    SubError : C0000005"}},
};

TEST(SequenceMessages, LinesChosenByInput) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.side = c.side;
        // A count of -1 stands for the size of args; an explicit count can be smaller than the
        // list, which tells a missing value from one that is passed but not counted.
        host.Report(c.errCode, c.subCode, c.args, c.count);
        EXPECT_EQ(host.Joined(), Join(c.expected));
        // Warnings must end at 0 and everything else at 1, including 0x5B0C, which sends no
        // message lines.
        EXPECT_EQ(host.counted, c.counted);
    }
}

// The names of the lane in heap buffers of their exact size: a read past them is caught.
struct Names {
    // Both buffers belong to this struct, and the host gets plain pointers to them, so a Names
    // object has to outlive every Report that uses it.
    std::unique_ptr<char[]> line, model;
    // One letter for each name, so a cut line shows which name lost characters and how many.
    Names(std::size_t lineLength, std::size_t modelLength)
        : line(Make(lineLength, 'l')), model(Make(modelLength, 'm')) {}
    // One byte more than the name for the terminator and nothing behind it. A larger buffer would
    // hide a read that runs past the end.
    static std::unique_ptr<char[]> Make(std::size_t n, char c) {
        auto p = std::make_unique<char[]>(n + 1);
        std::memset(p.get(), c, n);
        p[n] = '\0';
        return p;
    }
    // The line goes to name3 and the model to name2. Exchanging them would swap the l and m runs
    // in the expected lines.
    void Into(FakeHost& host) const {
        host.name3 = line.get();
        host.name2 = model.get();
    }
};

// These messages put both names into one sentence. When the line would pass 255 characters, the
// fixed words "Line" and "Model" replace both names, instead of the sentence being cut.
TEST(SequenceMessages, LongLineAndModelNamesGiveWayToTheirWords) {
    struct Row {
        std::uint32_t code;
        std::size_t at;  // index of the line in the lines sent
        const char* words;
    } rows[] = {
        {0x5C3E, 4, "The sequence ID does not exist in Top.Line.Model.Insert Order.Glue."},
        {0x5C79, 4, "The sequence ID does not exist in Line name(Line).Model name(Model).Insert Order.Inspection."},
        {0x5CB5, 4,
         "The next sequence ID does not exist in the line name (Line), model name (Model), insert order, "
         "Solder Inspection."},
    };
    for (const auto& r : rows) {
        // Two names of 100 leave only 55 of the 255 characters for indent and sentence, too few
        // for any of the three.
        Names names(100, 100);
        FakeHost host;
        names.Into(host);
        host.Report(r.code, 0, {"17"});
        // ASSERT, because the checks below index the lines; it ends the whole test, so later rows
        // are not tried.
        ASSERT_GT(host.sent.size(), r.at + 1) << std::hex << r.code;
        EXPECT_EQ(host.sent[r.at], L(12, r.words)) << std::hex << r.code;
        // The line behind the sentence must still carry its own indent of twelve. The offset 2
        // skips "L|".
        EXPECT_EQ(host.sent[r.at + 1].substr(2, 12), B(12));
    }
    // 0x5C3E's text is 74 characters: with 100 and 85 the line is 255 and fits, one more does not.
    Names fits(100, 85), over(100, 86);
    // Two hosts, so that both sides of the limit are compared without one report following the
    // other.
    FakeHost a, b;
    fits.Into(a);
    over.Into(b);
    a.Report(0x5C3E, 0, {"17"});
    b.Report(0x5C3E, 0, {"17"});
    // Counted with the indent: 12 + 38 up to "Top." + 100 + 1 + 85 + 19 from ".Insert" on makes
    // 255.
    EXPECT_EQ(a.sent.at(4), L(12, "The sequence ID does not exist in Top." + std::string(100, 'l') + "." +
                                      std::string(85, 'm') + ".Insert Order.Glue."));
    // The limit applies to the text alone; the prefix "L|" adds two characters outside it.
    EXPECT_EQ(a.sent.at(4).size(), 2u + 255u);
    // One more character in the model name makes 256, and both names give way, not just the longer
    // one.
    EXPECT_EQ(b.sent.at(4), L(12, "The sequence ID does not exist in Top.Line.Model.Insert Order.Glue."));
}

// Unlike the messages of the test before, these keep the full names and lose the end of the line.
TEST(SequenceMessages, LinesWithFullNamesAreCutAt255) {
    Names names(127, 127);
    const std::string line(127, 'l'), model(127, 'm');
    FakeHost host;
    names.Into(host);
    host.Report(0x5B09, 0, {});
    // The code line and nine more; checked first because the indexes below go up to 9.
    ASSERT_EQ(host.sent.size(), 10u);
    // A name alone on its line is far from the limit: 4 + 127 is 131 characters.
    EXPECT_EQ(host.sent[2], L(4, line));
    EXPECT_EQ(host.sent[3], L(8, model));
    // 25 blanks, the 7 characters of "in Top.", 127 of the line name and the dot take 160, so 95
    // characters of the model name remain.
    EXPECT_EQ(host.sent[8], L(25, "in Top." + line + "." + model.substr(0, 255 - 25 - 7 - 127 - 1)));
    // The cut does not reach the next line, which arrives complete.
    EXPECT_EQ(host.sent[9], L(25, "Configuration.Feeder Setup."));

    FakeHost seq;
    names.Into(seq);
    seq.Report(0x5C24, 0, {"8"});
    ASSERT_EQ(seq.sent.size(), 6u);
    // 12 blanks, 38 characters up to "Top.", 127 of the line name and the dot take 178, so 77
    // characters of the model name remain; the words behind it are lost.
    EXPECT_EQ(seq.sent[4],
              L(12, "The sequence ID does not exist in Top." + line + "." + model.substr(0, 255 - 12 - 38 - 127 - 1)));
    // The value has a line of its own and so survives the cut.
    EXPECT_EQ(seq.sent[5], L(12, "Sequence ID : 8"));
}

// Loads the texts from the program's own string resources, as the checker library does.
class ResourceHost : public FakeHost {
public:
    // Returns the length of the text, and 0 when there is no buffer, no room or no such text. The
    // buffer is emptied before loading, so a failed load leaves an empty string and no old
    // content.
    int LoadMsgText(unsigned id, char* buf, int size) override {
        if (!buf || size <= 0) return 0;
        buf[0] = '\0';
        int n = LoadStringA(w32::this_module(), id, buf, size);
        return n < 0 ? 0 : n;
    }
};

// Uses the real resources because the point is the bytes: both the texts and their indents contain
// two-byte characters.
TEST(SequenceMessages, FullWidthBlanksAndJapaneseReachTheHostAsCodePage932) {
    // The full-width blank, one character in two bytes. Its second byte equals the ASCII "@", so
    // the bytes may only be handled as a pair.
    const std::string fw = "\x81\x40";
    // Counts characters, not bytes: full(2) is four bytes long.
    auto full = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += fw;
        return s;
    };
    ResourceHost host;
    host.Report(0x5CA3, 0, {"1", "R1", "S1", "FM", "2"});
    ASSERT_EQ(host.sent.size(), 14u);
    EXPECT_EQ(host.sent[7], "L|File");
    // The indent grows by two full-width blanks for each level, from none at "File" to ten at
    // "FiducialMarkType".
    EXPECT_EQ(host.sent[8], "L|" + full(2) + "Open");
    EXPECT_EQ(host.sent[9], "L|" + full(4) + "Mark");
    EXPECT_EQ(host.sent[10], "L|" + full(6) + "Fiducial");
    EXPECT_EQ(host.sent[11], "L|" + full(8) + "Mark Name : FM");
    EXPECT_EQ(host.sent[12], "L|" + full(10) + "FiducialMarkType : 2");
    // The closing line goes back to ordinary blanks.
    EXPECT_EQ(host.sent[13],
              L(20, "Single mark correction cannot be used when the [Fiducial Mark Type] setting is [Solder]."));

    ResourceHost pins;
    pins.Report(0x5CC6, 0, {"5.0", "9.0"});
    ASSERT_EQ(pins.sent.size(), 9u);
    // Eight full-width blanks and then four ordinary ones, 20 bytes in all. The order matters,
    // since the two kinds differ in their bytes even where they look alike.
    EXPECT_EQ(pins.sent[6], "L|" + full(8) + B(4) + "BackupPinProhibitionAreaY1:5.0");
    EXPECT_EQ(pins.sent[7], "L|" + full(8) + B(4) + "BackupPinProhibitionAreaY2:9.0");
    EXPECT_EQ(pins.sent[8], L(25, "Cannot allocate backup pins."));

    // Four characters in eight bytes. The second byte of the second one is 0x5B, the ASCII "[", so
    // a search for that character byte by byte would hit inside the text.
    const std::string tool = "\x83\x63\x81\x5B\x83\x8B\x8E\xED";  // the tool kind
    ResourceHost tools;
    // Two groups of board, reference and tool kind, a1 to a3 and a4 to a6, each give one line; a7
    // is the part number they share.
    tools.Report(0x5B0F, 0, {"1", "R1", "T1", "2", "R2", "T2", "PN"});
    ASSERT_EQ(tools.sent.size(), 10u);
    EXPECT_EQ(tools.sent[6], L(20, "Board : 1    Ref : R1    " + tool + " : T1"));
    EXPECT_EQ(tools.sent[7], L(20, "Board : 2    Ref : R2    " + tool + " : T2"));
    EXPECT_EQ(tools.sent[8], L(20, "PartNumber : PN"));
}

}  // namespace

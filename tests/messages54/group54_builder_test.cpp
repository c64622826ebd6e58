// Group 0x54 messages whose lines depend on their input, their lane or their code, and the
// quirks of single texts (fixed values, doubled percent signs, missing table texts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"

namespace {

// The module heading of a top-side lane: side, line name, model name, "Configuration", area.
std::vector<std::string> Heading(const std::string& area, const std::string& line = "%s",
                                 const std::string& model = "%s") {
    // Puts v in place of the first "%s", whose length is the 2 in the call: "Line(%s)" becomes
    // "Line(LINE-NAME)". The format is taken by value, so the caller's string stays as it is. A
    // format without "%s" makes find return npos, and replace then throws std::out_of_range, so
    // line and model must each contain one.
    auto fill = [](std::string f, const std::string& v) { return f.replace(f.find("%s"), 2, v); };
    // The side is fixed to "Top", so this heading fits only rows with side 0. The two rows with
    // side 1 write their headings out.
    std::vector<std::string> h = {"L|Top", "L|    " + fill(line, "LINE-NAME"), "L|        " + fill(model, "MODEL-NAME"),
                                  "L|            Configuration"};
    // An empty area adds no line at all. The 0x5448 row relies on this: it calls Heading("") and
    // then lists the bare "L|" itself, at the place where the area would stand.
    if (!area.empty()) h.push_back("L|                " + area);
    return h;
}

// Lets the tables chain blocks of lines with +, which std::vector does not offer. A braced list
// cannot be an operand of +, which is why the rows write std::vector<std::string>{...} in front of
// their lines. The left side is taken by value and extended, so shared blocks such as k5450Head
// are not changed by being used.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One message with its input and the complete list of lines expected for it. The last two fields
// have defaults, so most rows stop after the lines. Because the values are given by position, a
// row that needs its own argument count must state the error count as well, as the 0x541C row
// ending in "1, 1" does.
struct Case {
    // Shown when a check fails. Several rows share a code, so the text has to say which input is
    // meant.
    const char* name;
    std::uint32_t errCode;
    // Matters for a few codes. 0x5404 prints it, 0x00120034 as "SubError : 00120034"; 0x5463 and
    // 0x54CB are errors for 0x59E8 and warnings for the other values used here; 0x54C1 reads its
    // lowest two bits to choose lines.
    std::uint32_t subCode;
    std::vector<const char*> args;
    // 1 only for 0x5468 and 0x54FD, to show that neither prints "Bottom": the first has no side
    // line and the second names both sides.
    WORD side;
    // Kept as separate lines, so that rows can be put together from blocks, and joined just before
    // the comparison.
    std::vector<std::string> expected;
    int counted = 1;  // 0 for a warning, which gives its count back
    // Lets a row announce fewer arguments than it supplies. One 0x541C row passes "1" and "ZW(VY)"
    // with a count of 1: the second text would make the message a warning, but it lies beyond the
    // count, so an error is expected.
    int count = -1;   // the argument count, -1 for the number of args
};

// The indent of detail lines, one step of four below the area line with its 16 blanks. The
// parentheses matter: with braces the string would hold two characters, the one with code 20 and a
// blank. It must be defined before the constants below that use it.
const std::string kB20(20, ' ');

// The detail lines of 0x541C, which are the same for error and warning. The head shown is the
// first argument, so "2" gives "Head Type 2"; the second argument decides between W and E and is
// not printed.
std::vector<std::string> k541CLines(const std::string& head) {
    return {"L|" + kB20 + "Head Type " + head + " : Reject parts conveyor not suitable.",
            "L|" + kB20 + "Permissible range : ZUP, ZUPF, ZUPV, ZOM, ZOMF, ZQ, ZW(VK) : L,M  ZUR, ZURS, ZURSF, "
                          "ZEJ, ZUV, ZUVF, ZOKM, ZW(VY) : M"};
}

std::vector<std::string> k54C1Panel = {
    "L|                        The conveyable panel size has been exceeded.",
    "L|                            Panel size (width direction): 250.000",
    "L|                            Panel Stopping Position Offset : 1.000",
    "L|                            Panel Stopping Position Offset 2 : 2.000"};

// 0x5450: panel size 300 mm, both offsets out of their ranges.
std::vector<const char*> k5450Args(const char* a8, const char* a9, const char* a10) {
    // After the panel size come two groups of value, upper limit and lower limit: 10.000 with
    // 5.000 and -5.000, then 20.000 with 6.000 and -6.000. These numbers are the same in each row,
    // so the last three texts alone account for the differences: with "NONE" in a9 the first
    // offset is left out although 10.000 is above 5.000.
    return {"300.000", " 10.000", "  5.000", " -5.000", " 20.000", "  6.000", " -6.000", a8, a9, a10};
}
// The start common to all 0x5450 rows. The panel size in a1 stands under "General", ahead of the
// module heading, and its unit follows without a blank.
const std::vector<std::string> k5450Head = std::vector<std::string>{"E|Error : 80005450", "L|General",
                                                                    "L|    Panel Information",
                                                                    "L|        Size X : 300.000[mm]"} +
                                           Heading("Modules");
// Two blanks follow the colon: one belongs to the line and one to the argument " 10.000", which
// arrives already padded. The same holds for the second offset and for the limits.
const std::vector<std::string> k5450Offset1 = {"L|" + kB20 + "Panel Stopping Position Offset :  10.000"};
// Expected only with "LONG" in a8 and "VIEW2" in a10. Its label has the 2 directly after "Offset",
// unlike the "Offset 2" in the lines of 0x54C1.
const std::vector<std::string> k5450Offset2 = {"L|" + kB20 + "Panel Stopping Position Offset2 :  20.000"};
// Sent once, after the last offset line, also when both offsets are listed.
const std::vector<std::string> k5450Hints = {
    "L|" + kB20 + "The value which cannot be specified for the current panel size.",
    "L|" + kB20 + "Correct the value so that it is within the permissible range."};
// The limits of the first offset, a3 and a4. This block starts again at the left edge and goes
// with the offset line: a row that leaves out k5450Offset1 leaves out this range too.
const std::vector<std::string> k5450Range1 = {"L|Permissible range for the Panel Stopping Position Offset",
                                              "L|    Max. value :   5.000[mm]", "L|    Min. value :  -5.000[mm]"};
// The limits of the second offset, a6 and a7. When both ranges are sent, this one comes last, so
// the order is offset, offset 2, hints, range, range 2.
const std::vector<std::string> k5450Range2 = {"L|Permissible range for the Panel Stopping Position Offset2",
                                              "L|    Max. value :   6.000[mm]", "L|    Min. value :  -6.000[mm]"};

// Many rows come in groups that change one input. For 0x54C1 bit 0 of the sub-code stands for the
// left protrusion and bit 1 for the right: 0x00030003 expects both lines, 0x00010002 the right
// one, 0x00030000 neither. "NULL" in capitals drops the second head of 0x545B, while "null" is
// printed like any other text. 0x5458 shows the diameters for "MinMax" and the nozzle name for
// "Name". When a builder gains a branch, add a row for each side of it.
const Case kCases[] = {
    {"0x541C for the head type with autotool ZW(VY) is a warning", 0x541C, 0, {"2", "ZW(VY)"}, 0,
     std::vector<std::string>{"W|Warning : 8000541C"} + Heading("Process Options") + k541CLines("2"), 0},
    {"0x541C with another head type is an error", 0x541C, 0, {"1", "ZW(VK)"}, 0,
     std::vector<std::string>{"E|Error : 8000541C"} + Heading("Process Options") + k541CLines("1")},
    {"0x541C compares the head type's letter case", 0x541C, 0, {"1", "zw(vy)"}, 0,
     std::vector<std::string>{"E|Error : 8000541C"} + Heading("Process Options") + k541CLines("1")},
    {"0x541C without a second argument is an error", 0x541C, 0, {"1", "ZW(VY)"}, 0,
     std::vector<std::string>{"E|Error : 8000541C"} + Heading("Process Options") + k541CLines("1"), 1, 1},
    {"0x5448 sends an empty line for its missing area text and no range", 0x5448, 0, {}, 0,
     std::vector<std::string>{"E|Error : 80005448"} + Heading("") +
         std::vector<std::string>{"L|", "L|" + kB20 + "Conveyor Type : Null"}},
    {"0x540A prints Null for an empty module count", 0x540A, 0, {""}, 0,
     std::vector<std::string>{"E|Error : 8000540A"} + Heading("General") +
         std::vector<std::string>{"L|" + kB20 + "Modules : Null", "L|" + kB20 + "Permissible range : 1 to 32"}},
    {"0x541D leaves an empty value empty", 0x541D, 0, {}, 0,
     std::vector<std::string>{"E|Error : 8000541D"} + Heading("Process Options") +
         std::vector<std::string>{"L|" + kB20 + "Use Auto Backup Pin : ",
                                  "L|" + kB20 + "Permissible range : 0 or 1.  Yes : 1, No : 0"}},
    {"0x5409 shows the fixed value Null", 0x5409, 0, {"7"}, 0,
     std::vector<std::string>{"E|Error : 80005409"} + Heading("General") +
         std::vector<std::string>{"L|" + kB20 + "MachineType : Null",
                                  "L|" + kB20 + "Permissible range : 1 or 2.  4000 : 1, GANTU : 2"}},
    {"0x5416 sends its doubled percent sign unchanged", 0x5416, 0, {"11.0"}, 0,
     std::vector<std::string>{"E|Error : 80005416"} + Heading("Process Options") +
         std::vector<std::string>{"L|" + kB20 + "Softlanding Speed : 11.0",
                                  "L|" + kB20 + "Permissible range : 0.0 to 10.0%%"}},
    {"0x5466 loads the heading of 0x5440", 0x5466, 0, {"33"}, 0,
     std::vector<std::string>{"E|Error : 80005466"} + Heading("Process Options") +
         std::vector<std::string>{"L|" + kB20 + "Decelerate module No. : 33",
                                  "L|" + kB20 + "Permissible range :  0 to 32.  None:0, Module1 :1 to Module32 :32"}},
    {"0x5468 sends no side line", 0x5468, 0, {}, 1,
     {"E|Error : 80005468", "L|Line name (LINE-NAME)", "L|    Model name (MODEL-NAME)", "L|        Configuration",
      "L|            Modules", "L|                Panel Height Sensor : Null",
      "L|                     Permissible range : 0 to 2. None:0, LED:1, GA2:2"}},
    {"0x54FD names both sides and sends a2 as a line", 0x54FD, 0, {"3", "  whole line"}, 1,
     {"E|Error : 800054FD", "L|Top or Bottom", "L|    Line Name(LINE-NAME)", "L|        Model Name(MODEL-NAME)",
      "L|            Configuration",
      "L|                 Single Stick Feeder cannot be used on module 3 (incompatible module type).",
      "L|  whole line"}},
    {"0x54B3 puts its hint at the level of Configuration", 0x54B3, 0, {"2"}, 0,
     std::vector<std::string>{"E|Error : 800054B3"} + Heading("") +
         std::vector<std::string>{
             "L|            Stacked tray feeders cannot be used on module 2 (incompatible module type)."}},
    {"0x54DB shows the head type of its third text", 0x54DB, 0, {"", "", "ZOK"}, 0,
     std::vector<std::string>{"E|Error : 800054DB"} + Heading("Modules") +
         std::vector<std::string>{"L|" + kB20 + "Head Type : ZOK",
                                  "L|" + kB20 + "This head type cannot be used with the JEK-2SP."}},
    {"0x5476 names the module under Configuration", 0x5476, 0, {"3"}, 0,
     std::vector<std::string>{"E|Error : 80005476"} + Heading("") +
         std::vector<std::string>{"L|" + std::string(16, ' ') +
                                  "The ZOD head cannot be used by the module type of module 3."}},
    {"0x54D9 names no module", 0x54D9, 0, {"3"}, 0,
     std::vector<std::string>{"E|Error : 800054D9"} + Heading("") +
         std::vector<std::string>{"L|" + std::string(16, ' ') +
                                  "ZIV heads can only be used with WOX I modules (JAV, JAVS, JEK, JEKS)."}},
    {"0x54F4 keeps its ideographic spaces, under the wider heading", 0x54F4, 0, {}, 0,
     {"E|Error : 800054F4", "L|Top", "L|    Line name(LINE-NAME)", "L|        Model name(MODEL-NAME)",
      "L|             Configuration", "L|                  Modules",
      "L|\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000      Cannot specify a setting other than \"None\" for "
      "[Stage Type]."}},
    {"0x5446 labels only the line name", 0x5446, 0, {"ZUP", "ZOM", "Standard", "Sidelight"}, 0,
     std::vector<std::string>{"E|Error : 80005446"} + Heading("Modules", "Line(%s)") +
         std::vector<std::string>{"L|" + kB20 + "1 - Head Type : ZUP", "L|" + kB20 + "2 - Head Type : ZOM",
                                  "L|" + kB20 + "1 - Camera Type : Standard", "L|" + kB20 + "2 - Camera Type : Sidelight",
                                  "L|" + kB20 + "The above head and PartsCamera combination cannot be used with KES "
                                                "machines."}},
    {"0x5421 names the nest and the head type", 0x5421, 0, {"NEST-A", "ZUP"}, 0,
     std::vector<std::string>{"E|Error : 80005421"} + Heading("Modules") +
         std::vector<std::string>{"L|" + kB20 + "Nozzle Changer : NEST-A", "L|" + kB20 + "Head Type      : ZUP",
                                  "L|" + kB20 + "This nozzle changer is not suitable for the Head Type."}},
    {"0x5421 prints Null for an empty nest name", 0x5421, 0, {"", "ZIVS"}, 0,
     std::vector<std::string>{"E|Error : 80005421"} + Heading("Modules") +
         std::vector<std::string>{"L|" + kB20 + "Nozzle Changer : Null", "L|" + kB20 + "Head Type      : ZIVS",
                                  "L|" + kB20 + "This nozzle changer is not suitable for the Head Type."}},
    {"0x5404 adds the sub-error line", 0x5404, 0x00120034, {}, 0,
     {"E|Error : 80005404", "L|Local PC processing error", "L|    SubError : 00120034"}},
    {"0x5420 prints the machine-type line", 0x5420, 0, {}, 0,
     {"E|Error : 80005420", "L|Unable to specify machine type."}},
    {"0x54C9 from the item setter shows empty thickness values", 0x54C9, 0, {"2.50"}, 0,
     std::vector<std::string>{"E|Error : 800054C9"} + Heading("Process Options", "Line name (%s)", "Model name (%s)") +
         std::vector<std::string>{
             "L|" + kB20 + "Panel Warp Check - Tolerance Value - Upper Limit : 2.50 [mm]",
             "L|" + kB20 + "The setting exceeds the measurement range of the panel height sensor.",
             "L|                     [General] - [Panel Information] -Thickness :  [mm]",
             "L|                     [General] - [Panel Information] - Pallet Thickness :  [mm]",
             "L|" + kB20 + "Measurement range of panel height sensor: from -2.00 mm to 2.00 mm from Z0 reference."}},
    {"0x54BA sends the module-type line and nothing after it", 0x54BA, 0, {"P1", "S1", "4", "extra"}, 0,
     std::vector<std::string>{"E|Error : 800054BA", "L|Part Data : P1", "L|    Shape Data : S1"} +
         Heading("Modules", "Line name(%s)", "Model name(%s)") +
         std::vector<std::string>{"L|                   The module type of module 4 cannot use the specified vision type."}},
    {"0x54BB sends the head-type line and a4", 0x54BB, 0, {"P1", "S1", "4", "1 - Head Type:ZUP"}, 0,
     std::vector<std::string>{"E|Error : 800054BB", "L|Part Data : P1", "L|    Shape Data : S1"} +
         Heading("Modules", "Line name(%s)", "Model name(%s)") +
         std::vector<std::string>{"L|                   The head type of module 4 cannot use the specified vision type.",
                                  "L|" + kB20 + "1 - Head Type:ZUP"}},
    {"0x54BC sends the camera-type line and a4", 0x54BC, 0, {"P1", "S1", "4", "Camera:HR"}, 0,
     std::vector<std::string>{"E|Error : 800054BC", "L|Part Data : P1", "L|    Shape Data : S1"} +
         Heading("Modules", "Line name(%s)", "Model name(%s)") +
         std::vector<std::string>{"L|                   The camera type of module 4 cannot use the specified vision type.",
                                  "L|" + kB20 + "Camera:HR"}},
    {"0x5458 with a nozzle name sends no diameters", 0x5458, 0, {"SH1", "Name", "0.4", "1.0", "NZ1", " 2.50", "ZUPV"}, 0,
     {"E|Error : 80005458", "L|Shape Data", "L|    Part shape name (SH1)", "L|        Shape Process", "L|            Process",
      "L|                Nozzle Name : NZ1",
      "L|                The part presence check function is enabled. However, when picking up parts using a nozzle "
      "with diameter less than  2.50 mm with a ZUPV heads, it is not possible to detect the presence of parts.",
      "L|                The presence of parts cannot be detected also when using [VUX-AKOR-TEM] and [VUX-AMEL-TEM] "
      "nozzles with ZUPV heads."}},
    {"0x54AD conveying in direction 1 asks for a smaller first offset", 0x54AD, 0, {"1", " 1.000", " 2.000"}, 0,
     std::vector<std::string>{"E|Error : 800054AD"} + Heading("Modules", "Line name(%s)", "Model name(%s)") +
         std::vector<std::string>{
             "L|" + kB20 + "Panel Stopping Position Offset :  1.000 [mm]",
             "L|" + kB20 + "Panel Stopping Position Offset2 :  2.000 [mm]",
             "L|" + kB20 + "The values for the panel stopping position settings cannot be set based on the direction "
                           "that panels are to be conveyed.",
             "L|" + kB20 + "Specify a value for [Panel Stopping Position Offset] that is smaller than the value for "
                           "[Panel Stopping Position Offset 2]."}},
    {"0x5463 with top-view pickup and placement is an error", 0x5463, 0x59E8, {"SH1"}, 0,
     {"E|Error : 80005463", "L|Shape Data : SH1",
      "L|    The part height exceeds that for which the part presence detection function can be used."}},
    {"0x5463 otherwise is a warning", 0x5463, 0x59E9, {"SH1"}, 0,
     {"W|Warning : 80005463", "L|Shape Data : SH1",
      "L|    The part height exceeds that for which the part presence detection function can be used."}, 0},
    {"0x54CB with top-view pickup and placement is an error with its own text", 0x54CB, 0x59E8, {"SH1"}, 0,
     {"E|Error : 800054CB", "L|Shape Data : SH1",
      "L|    The part height exceeds that for which the part presence detection function can be used for "
      "revision 1 of the ZUV head."}},
    {"0x54CB otherwise is a warning", 0x54CB, 0, {"SH1"}, 0,
     {"W|Warning : 800054CB", "L|Shape Data : SH1",
      "L|    The part height exceeds that for which the part presence detection function can be used for "
      "revision 1 of the ZUV head."}, 0},
    {"0x54C1 with neither protrusion bit sends the hint and the panel lines", 0x54C1, 0x00030000,
     {" 1.000", " 2.000", "250.000", "1.000", "2.000"}, 0,
     std::vector<std::string>{"E|Error : 800054C1"} + Heading("Process Options", "Line name (%s)", "Model name (%s)") +
         k54C1Panel},
    {"0x54C1 sends the protrusion lines of its bits", 0x54C1, 0x00030003,
     {" 1.000", " 2.000", "250.000", "1.000", "2.000"}, 0,
     std::vector<std::string>{"E|Error : 800054C1"} + Heading("Process Options", "Line name (%s)", "Model name (%s)") +
         std::vector<std::string>{"L|" + kB20 + "Protrusion Amount (Left) :  1.000",
                                  "L|" + kB20 + "Protrusion Amount (Right) :  2.000"} + k54C1Panel},
    {"0x54C1 bit 1 alone sends the right protrusion", 0x54C1, 0x00010002,
     {" 1.000", " 2.000", "250.000", "1.000", "2.000"}, 0,
     std::vector<std::string>{"E|Error : 800054C1"} + Heading("Process Options", "Line name (%s)", "Model name (%s)") +
         std::vector<std::string>{"L|" + kB20 + "Protrusion Amount (Right) :  2.000"} + k54C1Panel},
    {"0x5450 without an extended conveyor: the first offset and its range", 0x5450, 0,
     k5450Args("NONE", "VIEW1", "NONE"), 0, k5450Head + k5450Offset1 + k5450Hints + k5450Range1},
    {"0x5450 with an extended conveyor and both offsets out of range", 0x5450, 0, k5450Args("LONG", "VIEW1", "VIEW2"), 0,
     k5450Head + k5450Offset1 + k5450Offset2 + k5450Hints + k5450Range1 + k5450Range2},
    {"0x545B leaves out the second head for a single-head module", 0x545B, 0, {"1 - Head Type:ZUP", "NULL"}, 0,
     std::vector<std::string>{"E|Error : 8000545B"} + Heading("Modules") +
         std::vector<std::string>{"L|" + kB20 + "1 - Head Type:ZUP",
                                  "L|                        Head specified that cannot pickup from a tray feeder."}},
    {"0x545B keeps any other second line, also null", 0x545B, 0, {"1 - Head Type:ZUP", "null"}, 0,
     std::vector<std::string>{"E|Error : 8000545B"} + Heading("Modules") +
         std::vector<std::string>{"L|" + kB20 + "1 - Head Type:ZUP", "L|" + kB20 + "null",
                                  "L|                        Head specified that cannot pickup from a tray feeder."}},
    {"0x545A leaves out Head Type2 for NULL", 0x545A, 0, {"ZUP", "NULL", "1", "R1", "P1", "S1", "Yes"}, 0,
     {"E|Error : 8000545A", "L|MissMatch  Do Pair Components", "L|    Head Type1 : ZUP", "L|    Board : 1",
      "L|    Ref : R1", "L|    Part Data : P1", "L|    Shape Data : S1", "L|    Do Coplanarity : Yes"}},
    {"0x5447 leaves out the second camera for NULL", 0x5447, 0, {"Standard", "NULL", "PN1", "SH1"}, 0,
     std::vector<std::string>{"E|Error : 80005447", "L|PartNumber:PN1", "L|    Shape Data:SH1"} +
         std::vector<std::string>{"L|Top", "L|    LINE-NAME", "L|        MODEL-NAME", "L|            Coordinate",
                                  "L|                Modules", "L|" + kB20 + "1 - Camera Type : Standard",
                                  "L|                        Please set side light camera (Sidelight) to the camera type",
                                  "L|                        when you use Pincheck parts. "}},
    {"0x5458 with MinMax sends the diameters and no nozzle name", 0x5458, 0,
     {"SH1", "MinMax", "0.4", "1.0", "NZ1", " 2.50", "ZUPV"}, 0,
     {"E|Error : 80005458", "L|Shape Data", "L|    Part shape name (SH1)", "L|        Shape Process", "L|            Process",
      "L|                Minimum Diameter : 0.4", "L|                Maximum Diameter : 1.0",
      "L|                The part presence check function is enabled. However, when picking up parts using a nozzle "
      "with diameter less than  2.50 mm with a ZUPV heads, it is not possible to detect the presence of parts.",
      "L|                The presence of parts cannot be detected also when using [VUX-AKOR-TEM] and [VUX-AMEL-TEM] "
      "nozzles with ZUPV heads."}},
    {"0x54AD conveying in direction 0 asks for a larger first offset", 0x54AD, 0, {"0", " 1.000", " 2.000"}, 0,
     std::vector<std::string>{"E|Error : 800054AD"} + Heading("Modules", "Line name(%s)", "Model name(%s)") +
         std::vector<std::string>{
             "L|" + kB20 + "Panel Stopping Position Offset :  1.000 [mm]",
             "L|" + kB20 + "Panel Stopping Position Offset2 :  2.000 [mm]",
             "L|" + kB20 + "The values for the panel stopping position settings cannot be set based on the direction "
                           "that panels are to be conveyed.",
             "L|" + kB20 + "Specify a value for [Panel Stopping Position Offset] that is larger than the value for "
                           "[Panel Stopping Position Offset 2]."}},
    {"0x54C1 ends after the first offset off an extended conveyor", 0x54C1, 0x00030001,
     {" 1.000", " 2.000", "250.000", "1.000", "NULL"}, 0,
     std::vector<std::string>{"E|Error : 800054C1"} + Heading("Process Options", "Line name (%s)", "Model name (%s)") +
         std::vector<std::string>{"L|" + kB20 + "Protrusion Amount (Left) :  1.000", k54C1Panel[0], k54C1Panel[1],
                                  k54C1Panel[2]}},
    {"0x5450 with an extended conveyor and only the second offset out of range", 0x5450, 0,
     k5450Args("LONG", "NONE", "VIEW2"), 0, k5450Head + k5450Offset2 + k5450Hints + k5450Range2},
    {"0x54EC goes to the error entry", 0x54EC, 0, {"1", "2"}, 0,
     std::vector<std::string>{"E|Error : 800054EC"} + Heading("Process Options") +
         std::vector<std::string>{
             "L|" + kB20 + "Stage No : 1", "L|" + kB20 + "Slot  No : 2",
             "L|" + kB20 + "Because the part size is small, parts may fall if rejected to the reject",
             "L|" + kB20 + "parts conveyor and cause damage to the conveyor.",
             "L|" + kB20 + "Part size: Combined Length (X), Width (Y), Height is 15 mm or less; or",
             "L|" + kB20 + "individual Length (X) or Width (Y) is less than 5 mm.",
             "L|" + kB20 + "If it is not necessary to reject the part to the reject parts conveyor,",
             "L|" + kB20 + "specify a different reject location."}},
};

TEST(Group54Messages, SendTheirLinesForTheirInput) {
    for (const auto& c : kCases) {
        // A new host per row, because both the lines and the count are checked as the result of a
        // single report.
        FakeHost host;
        host.side = c.side;
        // The count goes along in each call; its default of -1 leaves the number to be taken from
        // args.
        host.Report(c.errCode, c.subCode, c.args, c.count);
        // The expected lines are joined to one text as well, so a failure shows the whole message
        // beside the wanted one. The row's name is added because the text alone does not tell
        // which input led to it.
        EXPECT_EQ(host.Joined(), Join(c.expected)) << c.name;
        // Tells an error from a warning by its effect on the count, in addition to the letter in
        // the first line. The warning rows of 0x541C, 0x5463 and 0x54CB expect 0.
        EXPECT_EQ(host.counted, c.counted) << c.name;
    }
}

// Id 549 has no text: the string table leaves it out, and 0x5448 still sends its empty line.
TEST(Group54Messages, MissingAreaTextIsNotInTheStringTable) {
    // Guards the assumption behind the 0x5448 row, whose bare "L|" stands for this missing text.
    // If the table gained an entry for 549, this check would point to the cause. The literal is
    // unsigned to match the type that count returns.
    EXPECT_EQ(FakeHost().texts.count(549), 0u);
}

// The group 0xAB codes that share a builder of this group print its detail lines.
TEST(Group54Messages, SharedBuildersPrintTheSameLinesForTheOtherGroup) {
    // Two codes that are expected to differ in nothing but their first line.
    struct Pair {
        std::uint32_t own, other;
        std::vector<const char*> args;
    };
    // Both pairs compare with 0x54EE, so 0xAB39 and 0xAB3A are also tied to each other. No text is
    // typed here: the test holds the codes together and leaves the wording itself open.
    for (const Pair& p : {Pair{0x54EE, 0xAB39, {"5"}}, Pair{0x54EE, 0xAB3A, {"5"}}}) {
        // Separate hosts keep the two messages apart in their own sent lists.
        FakeHost a, b;
        a.Report(p.own, 0, p.args);
        b.Report(p.other, 0, p.args);
        // ASSERT ends the test here if the numbers of lines differ, since comparing the lines one
        // against the other would then add nothing.
        ASSERT_EQ(a.sent.size(), b.sent.size());
        // The first line carries the code, 800054EE against 8000AB39, so equal first lines would
        // mean that the same code was reported twice.
        EXPECT_NE(a.sent[0], b.sent[0]);
        // Skips the code line by starting at the second element; everything after it has to match
        // in content and order.
        EXPECT_EQ(std::vector<std::string>(a.sent.begin() + 1, a.sent.end()),
                  std::vector<std::string>(b.sent.begin() + 1, b.sent.end()));
    }
}

// 0xAB13's raising check passes the pickup offsets in a7 and a8; the raising check of 0x544D
// passes other lines there, so only 0xAB13 shows the offset lines.
TEST(Group54Messages, PickupOffsetsOnlyForTheCodeThatSuppliesThem) {
    // The nine arguments go to both codes unchanged. a5, a6 and a9 are finished lines that are
    // only indented, while a7 and a8 are bare numbers that need a label and a unit. With real
    // numbers in a7 and a8, a 0x544D message that printed them would be noticed.
    const std::vector<const char*> args = {"PN1", "SH1", "12.000", "10.000", "1 - HeadType:ZUP", "1 - StageType:SOVE",
                                           "0.50", "-0.25", "Coplanarity:Yes"};
    // Filled from a1 to a4, ahead of the module heading.
    const std::vector<std::string> part = {"L|Part Number : PN1", "L|    Shape Data : SH1",
                                           "L|        Part size in the X-direction : 12.000 [mm]",
                                           "L|        Part size in the Y-direction : 10.000 [mm]"};
    // Filled from a7 and a8, yet placed before the lines of a5 and a6: the order of the lines is
    // not the order of the arguments.
    const std::vector<std::string> offsets = {"L|        Pickup offset in the X-direction : 0.50 [mm]",
                                              "L|        Pickup offset in the Y-direction : -0.25 [mm]"};
    // The module heading with a5, a6 and a9 below it, then the fixed sentence, four blanks further
    // in. Neither host has its side set, and the heading expects "Top" for that default.
    const std::vector<std::string> rest = Heading("Modules") + std::vector<std::string>{
        "L|" + kB20 + "1 - HeadType:ZUP", "L|" + kB20 + "1 - StageType:SOVE", "L|" + kB20 + "Coplanarity:Yes",
        "L|                        Coplanarity check part size is too large."};
    FakeHost own, other;
    // Same sub-code and same arguments as the call below, so a difference between the two texts
    // can come only from the code.
    own.Report(0x544D, 0, args);
    other.Report(0xAB13, 0, args);
    // Here a7 and a8 are passed over without a gap: the part lines run straight into the module
    // heading.
    EXPECT_EQ(own.Joined(), Join(std::vector<std::string>{"E|Error : 8000544D"} + part + rest));
    // The same blocks with the offset lines between them, so the two checks together fix both that
    // the lines are sent and where they stand.
    EXPECT_EQ(other.Joined(), Join(std::vector<std::string>{"E|Error : 8000AB13"} + part + offsets + rest));
}

}  // namespace

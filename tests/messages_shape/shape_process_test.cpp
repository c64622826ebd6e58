// Shape-information and shape-process messages of group 0x59 whose lines depend on their input or
// their code, and the texts that stand exactly as stored.
#include "ShapeCase.h"

namespace {

using namespace shape;

// Objects at namespace scope in one file are initialized in the order of their definition, so
// these headings have to stay above kCases, whose initializers call helpers that read them. A case
// with a different name line, such as 0x59A3 with Part shape name(SH1), calls Head itself.
const Lines kProcess = Head("SH1", "Shape Process", "Process");

// Builds the lines of 0x5928 and 0x5929. It does not judge the value: the case has to give the
// prefix that fits, E|Error or W|Warning, and add kZeroSpeed itself for a warning. With "5928" and
// "W|Warning" the first line is W|Warning : 80005928.
Lines Speed(const char* code, const char* first, const std::string& item, const char* value) {
    // The value goes in unchanged, so the blanks, the sign and the trailing letter of "  -65536x"
    // all show, and an empty speed leaves nothing after the colon where other messages print Null.
    // The doubled percent sign is part of the expected text.
    return Lines{std::string(first) + " : 8000" + code} + kProcess +
           Lines{L(16, item + " : " + value), L(16, "Permissible range : 1 to 100%%.")};
}
// Follows the range line only where the low 16 bits of the speed are 0. 65536 is 0x10000 and
// leaves 0, so the line appears; 65537 leaves 1 and stays an error. A number held at the largest
// int, 0x7FFFFFFF with 32 bits, leaves 0xFFFF and is an error too, while abc and 0x10 read as 0.
const std::string kZeroSpeed = L(16, "In case of 0 %%, it works as 100 %%.");

// Shared by 0x5926 and 0x59F8, which differ only in the code and in the word Place or Pick. The
// pressure is fixed here, so a case that uses this helper has to pass 300 as its second text.
Lines Pressure(const char* code, const char* where) {
    // The pressure stands one level below Place or Pick, at 20 blanks, but the range goes back to
    // 16. 300 lies inside that range: the case is about the text sent for the code, not about a
    // limit.
    return Lines{std::string("E|Error : 8000") + code} + kProcess +
           Lines{L(16, where), L(20, "Pressure : 300"), L(16, "Permissible range : 0 to 5000 gf")};
}

// Written out in full because each line starts with E|, whereas the lines made by L and kProcess
// start with L|. The accuracy 3 is fixed, so the cases of 0x59F9 and 0x59FA pass 3 as their second
// text.
Lines Accuracy(const char* code, const char* where) {
    return {std::string("E|Error : 8000") + code,
            "E|Shape Data",
            "E|    SH1",
            "E|        Shape Process",
            "E|            Process",
            std::string("E|                ") + where,
            "E|                Pressure Accuracy : 3",
            "E|                Permitted range: 0 to 2. Hi : 0, Middle : 1, Low : 2"};
}

// 0x5991 to 0x5993: the header and the reason of the kind.
Lines Protrusion(const char* code, const std::string& reason) {
    // Holds only what the three codes have in common. The cases append the X block, the Y block
    // and the nozzle lines in that order. Each X or Y block ends with an empty L| line, so a case
    // without a Y length drops that separator too.
    return Lines{std::string("E|Error : 8000") + code} + kProcess + Lines{L(16, reason)};
}
// Each code shows as much as its reason is about: 0x5991 the lengths alone, 0x5992 the offsets as
// well, 0x5993 offsets and tolerances.
const std::string kReason1 = "The nozzle is protruding from the part body. Change the nozzle used for pickup.";
// Adjacent literals join into one line, so the blank at the end of a piece is needed; without it
// "does not" would become "doesnot".
const std::string kReason2 =
    "The nozzle is protruding from the part body due to OffsetX and OffsetY. Adjust the offsets so the nozzle does "
    "not protrude.";
const std::string kReason3 =
    "The nozzle may be protruding from the part body due to the tolerance. Adjust the tolerance so the nozzle does "
    "not protrude.";
// The nozzle lines for kAll: a8 gives the name, a10 OffsetQ, a11 the diameter, a12 and a13 the
// sizes, while a9 is left out. With a8 empty, a single Maximum Diameter line with a9 takes their
// place, even if a10 and a11 hold values. An empty a10 drops the OffsetQ line alone, so that case
// spells out its nozzle lines instead of using this list.
const Lines kNozzle = {L(16, "Nozzle Name     : NZ1"), L(16, "OffsetQ         : 90 [deg]"),
                       L(16, "(The following data is based on the Nozzle Spec data.)"),
                       L(16, "Nozzle Diameter : 1.0 [mm]"), L(16, "Nozzle SizeX    : 1.1 [mm]"),
                       L(16, "Nozzle SizeY    : 1.2 [mm]")};
//                                        a1     a2     a3     a4     a5     a6     a7     a8     a9
const std::vector<const char*> kAll = {"SH1", "0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "NZ1", "2.0",
                                       "90",  "1.0",  "1.1",  "1.2"};

// A row holds its name, the code, the SubErrCode, the caller texts and the expected lines. The
// value after the lines is 0 in the rows that expect a warning; 0x59F6 writes 1 there to reach the
// later fields, the last of which is its lane. Empty values are not shown alike: 0x590B and 0x591B
// print Null, 0x5910 prints nothing. 0x5905 shows the SubErrCode as eight hex digits, 0x1234 as
// 00001234.
const Case kCases[] = {
    {"0x5905: processing error", 0x5905, 0x1234, {},
     {"E|Error : 80005905", "L|Local PC processing error", L(4, "SubError : 00001234")}},
    {"0x590B with an empty length shows Null", 0x590B, 0, {"SH1", ""},
     Lines{"E|Error : 8000590B"} + Head("SH1", "Shape Information", "Body") +
         Lines{L(16, "Length (X) : Null"), L(16, "Permissible range : 0.00 to 180.00 mm")}},
    {"0x5910 leaves an empty pitch tolerance empty, its unformatted range keeps %%", 0x5910, 0, {"SH1", ""},
     Lines{"E|Error : 80005910"} + Head("SH1", "Shape Information", "Lead") +
         Lines{L(16, "Pitch Tolerance : "), L(16, "Permissible range : 0 to 100%%")}},
    {"0x59A1: Shape Information", 0x59A1, 0, {"SH1", "2"},
     Lines{"E|Error : 800059A1"} + Head("SH1", "Shape Information", "Body") +
         Lines{L(16, "Protrusion : 2"), L(16, "Permissible range: 0 or 1. Yes: 1, No: 0")}},
    {"0x59B8: Shape Infomation as stored", 0x59B8, 0, {"SH1", "1.0"},
     Lines{"E|Error : 800059B8"} + Head("Part shape name(SH1)", "Shape Infomation", "Body") +
         Lines{L(16, "Height : 1.0"), L(16, "Valid values : 0mm")}},
    {"0x591B: the range from the caller", 0x591B, 0, {"SH1", "", "-5.00", "5.00"},
     Lines{"E|Error : 8000591B"} + kProcess +
         Lines{L(16, "Offset X : Null"), L(16, "Permissible range : -5.00 to 5.00 mm")}},

    // Transport speed: the number in a2, low 16 bits, 0 is a warning with one more line.
    {"0x5928 with 0", 0x5928, 0, {"SH1", "0"}, Speed("5928", "W|Warning", "Transport Speed Z", "0") + Lines{kZeroSpeed}, 0},
    {"0x5928 with 5", 0x5928, 0, {"SH1", "5"}, Speed("5928", "E|Error", "Transport Speed Z", "5")},
    {"0x5928 with abc", 0x5928, 0, {"SH1", "abc"}, Speed("5928", "W|Warning", "Transport Speed Z", "abc") + Lines{kZeroSpeed}, 0},
    {"0x5928 with 65536", 0x5928, 0, {"SH1", "65536"}, Speed("5928", "W|Warning", "Transport Speed Z", "65536") + Lines{kZeroSpeed}, 0},
    {"0x5928 with an empty speed", 0x5928, 0, {"SH1", ""}, Speed("5928", "W|Warning", "Transport Speed Z", "") + Lines{kZeroSpeed}, 0},
    {"0x5928 with blanks and a sign", 0x5928, 0, {"SH1", "  -65536x"}, Speed("5928", "W|Warning", "Transport Speed Z", "  -65536x") + Lines{kZeroSpeed}, 0},
    {"0x5928 with 65537", 0x5928, 0, {"SH1", "+65537"}, Speed("5928", "E|Error", "Transport Speed Z", "+65537")},
    {"0x5928 reads digits only up to the first other character", 0x5928, 0, {"SH1", "0x10"}, Speed("5928", "W|Warning", "Transport Speed Z", "0x10") + Lines{kZeroSpeed}, 0},
    {"0x5928 holds a number too large at the largest int", 0x5928, 0, {"SH1", "99999999999999999999"}, Speed("5928", "E|Error", "Transport Speed Z", "99999999999999999999")},
    {"0x5929 with 0", 0x5929, 0, {"SH1", "0"}, Speed("5929", "W|Warning", "Transport Speed Q", "0") + Lines{kZeroSpeed}, 0},
    {"0x5929 with 100", 0x5929, 0, {"SH1", "100"}, Speed("5929", "E|Error", "Transport Speed Q", "100")},

    {"0x5926: Place", 0x5926, 0, {"SH1", "300"}, Pressure("5926", "Place")},
    {"0x59F8: Pick", 0x59F8, 0, {"SH1", "300"}, Pressure("59F8", "Pick")},
    {"0x59F9: Pick, every line an error line", 0x59F9, 0, {"SH1", "3"}, Accuracy("59F9", "Pick")},
    {"0x59FA: Place, every line an error line", 0x59FA, 0, {"SH1", "3"}, Accuracy("59FA", "Place")},
    {"0x59FB: every line an error line", 0x59FB, 0, {"SH1", "3"},
     {"E|Error : 800059FB", "E|Shape Data", "E|    SH1", "E|        Shape Process", "E|            Process",
      "E|                LHeadPressureControl : 3",
      "E|                Permissible range: 0 to 2. None: 0, Fine: 1, Coarse: 2"}},
    {"0x59BA: the lines of 0x5921", 0x59BA, 0, {"SH1", "9.99"},
     Lines{"E|Error : 800059BA"} + kProcess +
         Lines{L(16, "Tolerance X : 9.99"), L(16, "Permissible range : 0.00 to 9.99 mm")}},
    {"0x59BB: the lines of 0x5922", 0x59BB, 0, {"SH1", "9.99"},
     Lines{"E|Error : 800059BB"} + kProcess +
         Lines{L(16, "Tolerance Y : 9.99"), L(16, "Permissible range : 0.00 to 9.99 mm")}},
    {"0x59BC is a warning", 0x59BC, 0, {"SH1", "3.5"},
     Lines{"W|Warning : 800059BC"} + kProcess +
         Lines{L(16, "Tolerance X : 3.5"),
               L(20, "Parts may be rejected without being placed depending on the placement coordinates when "
                     "performing JAV paired module production."),
               L(20, "Permissible range : 0.00 to 3.00 mm")},
     0},

    // Protrusion: the X, Y and nozzle blocks.
    {"0x5991 with everything given: no offsets, no tolerances", 0x5991, 0, kAll,
     Protrusion("5991", kReason1) +
         Lines{L(16, "Protrusion length in X-direction: 0.10 [mm]"), "L|",
               L(16, "Protrusion length in Y-direction: 0.40 [mm]"), "L|"} + kNozzle},
    {"0x5992 with everything given: offsets, no tolerances", 0x5992, 0, kAll,
     Protrusion("5992", kReason2) +
         Lines{L(16, "Protrusion length in X-direction: 0.10 [mm]"), L(16, "OffsetX            : 0.20 [mm]"), "L|",
               L(16, "Protrusion length in Y-direction: 0.40 [mm]"), L(16, "OffsetY            : 0.50 [mm]"), "L|"} +
         kNozzle},
    {"0x5993 with everything given", 0x5993, 0, kAll,
     Protrusion("5993", kReason3) +
         Lines{L(16, "Protrusion length in X-direction: 0.10 [mm]"), L(16, "OffsetX            : 0.20 [mm]"),
               L(16, "ToleranceX         : 0.30 [mm]"), "L|",
               L(16, "Protrusion length in Y-direction: 0.40 [mm]"), L(16, "OffsetY            : 0.50 [mm]"),
               L(16, "ToleranceY         : 0.60 [mm]"), "L|"} +
         kNozzle},
    {"0x5993 with a2 given and a4 empty: the default tolerance; no Y block", 0x5993, 0,
     {"SH1", "0.10", "0.20", "", "", "", "", "NZ1", "2.0", "", "1.0", "1.1", "1.2"},
     Protrusion("5993", kReason3) +
         Lines{L(16, "Protrusion length in X-direction: 0.10 [mm]"), L(16, "OffsetX            : 0.20 [mm]"),
               L(16, "ToleranceX         :   0.00(Default) [mm]"), "L|", L(16, "Nozzle Name     : NZ1"),
               L(16, "(The following data is based on the Nozzle Spec data.)"),
               L(16, "Nozzle Diameter : 1.0 [mm]"), L(16, "Nozzle SizeX    : 1.1 [mm]"),
               L(16, "Nozzle SizeY    : 1.2 [mm]")}},
    {"0x5993 with only a Y length and no tolerance", 0x5993, 0, {"SH1", "", "", "", "0.40", "0.50", "", "", "2.0"},
     Protrusion("5993", kReason3) +
         Lines{L(16, "Protrusion length in Y-direction: 0.40 [mm]"), L(16, "OffsetY            : 0.50 [mm]"),
               L(16, "ToleranceY         :   0.00(Default) [mm]"), "L|", L(16, "Maximum Diameter: 2.0 [mm]")}},
    {"0x5991 with a2, a5 and a8 empty: the largest diameter alone", 0x5991, 0,
     {"SH1", "", "0.20", "0.30", "", "0.50", "0.60", "", "2.0", "90", "1.0"},
     Protrusion("5991", kReason1) + Lines{L(16, "Maximum Diameter: 2.0 [mm]")}},

    {"0x59A3: two empty lines from the library's own table", 0x59A3, 0, {"SH1", "1", "1", "x"},
     Lines{"E|Error : 800059A3"} + Head("Part shape name(SH1)", "Shape Process", "Process") +
         Lines{L(16, "Place"), L(20, "Do Place Check : 1"), L(20, "Do Scrub : 1"), "L|", "L|",
               L(24, "The specified function cannot be used for a push sequence."), L(24, "Valid value: No: 0")}},
    {"0x59A8: a warning at its own indents", 0x59A8, 0, {"SH1", "300", "2"},
     {"W|Warning : 800059A8", "L|Shape Data", "L|SH1", L(4, "Shape Process"), L(8, "Process"), L(12, "Place"),
      L(16, "Pressure : 300"), L(16, "Place motion selection : 2"),
      L(20, "Values have been specified for both settings.")},
     0},
    {"0x59F6 on a bottom lane: the side heading and the library's formats", 0x59F6, 0,
     {"1", "R1", "PN1", "SH1", "AVL1", "1.0", "0.0", "9.0", "2.0", "0.5", "8.5"},
     {"E|Error : 800059F6", "L|Bottom", L(4, "Coordinate"), L(8, "Placement"), L(12, "1 R1"), L(12, "AVL Name: AVL1"),
      L(12, "Part Number: PN1"), L(4, "Shape Name: SH1"), L(8, "Shape Process"), L(12, "Process"),
      L(16, "Check Placing Mark"), L(21, "Mark is out of the reading range."),
      L(20, "Allocate a mark that is within the possible reading range"),
      L(20, "Mark coordinate X: 1.0, Minimum value: 0.0,  Maximum value: 9.0"),
      L(20, "Mark coordinate Y: 2.0, Minimum value: 0.5,  Maximum value: 8.5 (origin is bottom left of panel)")},
     1, -1, 1},
    {"0x59E7: 19 blanks before its range", 0x59E7, 0, {"SH1", "2"},
     Lines{"E|Error : 800059E7"} + kProcess +
         Lines{L(16, "Indexing Priority(from PAVf) : 2"),
               L(19, "Permissible range : 0 or 1.  Stability : 0, Speed : 1")}},
};

// A new row in kCases is enough to add a case. Odd spellings such as Shape Infomation in 0x59B8
// are the stored texts; putting them right in the row alone would make it disagree with the
// message.
TEST(ShapeProcessMessages, LinesChosenByInput) {
    for (const auto& c : kCases) Check(c);
}

}  // namespace

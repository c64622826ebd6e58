// Shape messages of group 0xB0 whose lines depend on their input, their code or the lane.
#include "ShapeCase.h"

namespace {

using namespace shape;

// Four heading lines at 0, 4, 8 and 12 blanks, so the lines a case adds below them start at 16.
// These constants must stay above kCases: objects of one source file are initialised in the order
// they are defined, and the table copies their contents while it is built.
const Lines kProcess = Head("Part shape name (SH1)", "Shape Process", "Process");
// Differs from kProcess in the last word alone. The ZAN cases of 0xB029 and 0xB02A put their head
// line straight after it, at the same 12 blanks as "Flux".
const Lines kFlux = Head("Part shape name (SH1)", "Shape Process", "Flux");

// Shared by 0xB016 and 0xB02E, whose expected lines differ only in the code line and in the
// closing line after these five.
const Lines kPlaceModes = {L(16, "Soft place mode : Null"), L(16, "0 : Use Soft Place Speed for up and down"),
                           L(16, "1 : Use speed for down only"), L(16, "2 : Use speed for up only"),
                           L(16, "3 : Use separate speeds for up and down")};

// Expected lines of 0xB01B, 0xB01C and 0xB01D, which vary only in the code, the type line and the
// reason. Head cannot build them: "Shape Data" stands at 8 blanks instead of 0, the name has no
// blank before its bracket, and the steps are uneven (16, 19, 20, back to 16, then 22).
Lines Enhanced(const char* code, const std::string& type, const std::string& why) {
    // code holds the last four hex digits, so "B01B" gives "E|Error : 8000B01B". The std::string
    // is needed because a literal and a const char* cannot be added.
    return {std::string("E|Error : 8000") + code, L(8, "Shape Data"), L(12, "Part shape name(SH1)"),
            L(16, "Shape Process"), L(19, "Vision"), L(20, "Enhanced Mode     Yes"), L(16, type), L(22, why)};
}

// One expectation for 0xB022, 0xB023 and 0xB045. The item's name comes from the third argument of
// those cases, so a case with another name needs lines of its own.
Lines Item(const char* code) {
    return {std::string("E|Error : 8000") + code, L(8, "Shape Data"), L(12, "Part shape name(SH1)"),
            L(16, "Shape Process"), L(19, "Process"), L(22, "SoftPickMode : Null")};
}

// Ends at the value line, which is all that 0xB01F expects. 0xB020 and 0xB021 append their
// explanation with the operator+ of the shape namespace.
Lines Speed(const char* code) {
    // The left operand is taken by value, so joining leaves kProcess unchanged for the other
    // cases.
    return Lines{std::string("E|Error : 8000") + code} + kProcess + Lines{L(16, "Transport Speed Type : 3")};
}

// 0xB05E: the opening lines, at 0 blanks with an AVL name, else one level less.
Lines Marks(bool avl, const std::vector<const char*>& functions) {
    // Base indent of everything below the AVL line. With a name the part number, shape name and
    // sentence stand at 4, 8 and 12 blanks; without one they stand at 0, 4 and 8.
    const int in = avl ? 4 : 0;
    Lines v = {"E|Error : 8000B05E"};
    // The name is fixed, so a case that passes true must give "A1" as its first argument; the case
    // with an empty name writes its lines out by hand. A null first argument drops this line
    // altogether.
    if (avl) v.push_back("L|AVL Name : A1");
    v = v + Lines{L(in, "Part Number : PN"), L(in + 4, "Shape Name : SH1"),
                  L(in + 8, "A function that cannot be used when reading 2D marks on packages has been specified.")};
    // Functions stand at the same depth as the sentence above them and in the order given here. An
    // empty list leaves the sentence as the last line.
    for (const char* f : functions) v.push_back(L(in + 8, f));
    return v;
}

// The three texts belong to bits 0, 1 and 2 of the fourth argument, in this order. So 5 (1 + 4)
// expects the pickup and deviation lines, 2 the supply line alone, 15 all three, and 8 none.
const char* const kPickup = "- TVR pickup functions";
const char* const kSupply = "- TVR supply direction check";
const char* const kDeviation = "- Placed part deviation check (recovery)";

// Two heading blocks, the second starting again at 0 blanks. The arguments "ZAN", "2", "SH1" and
// "1" fill the head type, operation type, shape name and pressure control; the line and model
// names are not among them. The bottom-lane case reuses element 0 and everything from element 2
// on, replacing only element 1, so the code line and the side line must remain the first two.
const Lines kB027 = {"E|Error : 8000B027",
                     "L|Top",
                     L(4, "Line name (LINE-NAME)"),
                     L(8, "Model name (MODEL-NAME)"),
                     L(12, "Configuration"),
                     L(16, "Modules"),
                     L(20, "Head Type: ZAN"),
                     L(20, "Operation Type: 2"),
                     "L|Shape Data",
                     L(4, "Part shape name (SH1)"),
                     L(8, "Shape Process"),
                     L(12, "Process"),
                     L(16, "Vacuum Break Pressure Control : 1"),
                     L(16, "This is a head type for which vacuum break pressure control cannot be used.")};

// Each row gives name, code, subcode, arguments and expected lines; members left out keep their
// defaults: counted 1, count -1 and side 0. A row that sets side must therefore spell out the two
// before it, as the bottom-lane row does. The lines are compared as one joined text, so blanks,
// spelling and order all matter. Neighbouring rows often change one input to pin down a choice:
// "SlowDippingDownHeightZAN" expects 0.2 to 2.5mm under 0xB029, while the same name with a "2"
// added, or sent under 0xB02A, expects the general 0.0 to 5.0mm.
const Case kCases[] = {
    {"0xB001", 0xB001, 0, {"SH1", "NZ1"},
     {"E|Error : 8000B001", "L|Shape Data", L(4, "Part shape name : (SH1)"),
      L(4, "A nozzle that supports pressure control isn't designated."), L(8, "Shape Process"), L(12, "Process"),
      L(16, "Nozzle Name : NZ1")}},
    {"0xB016: the head's closing line", 0xB016, 0, {"SH1", ""},
     Lines{"E|Error : 8000B016"} + kProcess + kPlaceModes +
         Lines{L(16, "For the specified head, only \"Use Soft Place Speed for up and down\"can be specified for "
                     "[Soft place mode].")}},
    {"0xB02E: the same lines but the vacuum break closing line", 0xB02E, 0, {"SH1", ""},
     Lines{"E|Error : 8000B02E"} + kProcess + kPlaceModes +
         Lines{L(16, "Only \"Use Soft Place Speed for up and down\" or \"Use speed for down only\" can be specified "
                     "for [Soft place mode] for the specified vacuum break pressure mode.")}},
    {"0xB01B: the head", 0xB01B, 0, {"ignored", "SH1", "ZAN"},
     Enhanced("B01B", "Head Type : ZAN", "[Enhanced Mode] cannot be set for the specified head.")},
    {"0xB01C: the camera", 0xB01C, 0, {"ignored", "SH1", "C2"},
     Enhanced("B01C", "Camera Type : C2", "[Enhanced Mode] cannot be set for the specified camera.")},
    {"0xB01D: the module", 0xB01D, 0, {"ignored", "SH1", "M3"},
     Enhanced("B01D", "Module Type : M3", "[Enhanced Mode] cannot be set for the specified module.")},
    {"0xB01F: no explanation", 0xB01F, 0, {"SH1", "3"}, Speed("B01F")},
    {"0xB020: the module's explanation", 0xB020, 0, {"SH1", "3"},
     Speed("B020") + Lines{L(16, "The specified transport speed type cannot be used on this module.")}},
    {"0xB021: the head's explanation", 0xB021, 0, {"SH1", "3"},
     Speed("B021") + Lines{L(16, "The specified transport speed type cannot be used on this head.")}},
    {"0xB022: the item's name and its value", 0xB022, 0, {"SH1", "", "SoftPickMode"}, Item("B022")},
    {"0xB023: the lines of 0xB022", 0xB023, 0, {"SH1", "", "SoftPickMode"}, Item("B023")},
    {"0xB045: the lines of 0xB022", 0xB045, 0, {"SH1", "", "SoftPickMode"}, Item("B045")},
    {"0xB027 on a top lane", 0xB027, 0, {"ZAN", "2", "SH1", "1"}, kB027},
    {"0xB027 on a bottom lane", 0xB027, 0, {"ZAN", "2", "SH1", "1"},
     Lines{kB027[0], "L|Bottom"} + Lines(kB027.begin() + 2, kB027.end()), 1, -1, 1},
    {"0xB02F: the lane's names alone", 0xB02F, 0, {"T1", "SH1"},
     {"E|Error : 8000B02F", "L|Top", L(4, "LINE-NAME"), L(8, "MODEL-NAME"), L(12, "Insert Order"),
      L(16, "Placement"), L(20, "AutoTool"), L(24, "Tool Type : T1"), L(12, "Shape Data : SH1"),
      L(12, "Dip or Package-On-Package is not possible with the specified auto-tool type.")}},

    // Slow dipping heights: the ZAN head's item has a head line and a range of its own.
    {"0xB029 with the general item", 0xB029, 0, {"SH1", "6.0", "SlowDippingDownHeight"},
     Lines{"E|Error : 8000B029"} + kFlux +
         Lines{L(16, "Slow Dipping Down Height : 6.0"), L(16, "Permissible range : 0.0 to 5.0mm")}},
    {"0xB029 with the ZAN item", 0xB029, 0, {"SH1", "3.0", "SlowDippingDownHeightZAN"},
     Lines{"E|Error : 8000B029"} + kFlux +
         Lines{L(12, "ZAN"), L(16, "Slow Dipping Down Height : 3.0"), L(16, "Permissible range : 0.2 to 2.5mm")}},
    {"0xB029 compares the whole name", 0xB029, 0, {"SH1", "3.0", "SlowDippingDownHeightZAN2"},
     Lines{"E|Error : 8000B029"} + kFlux +
         Lines{L(16, "Slow Dipping Down Height : 3.0"), L(16, "Permissible range : 0.0 to 5.0mm")}},
    {"0xB02A with the ZAN item", 0xB02A, 0, {"SH1", "3.0", "SlowDippingUpHeightZAN"},
     Lines{"E|Error : 8000B02A"} + kFlux +
         Lines{L(12, "ZAN"), L(16, "Slow Dipping Up Height : 3.0"), L(16, "Permissible range : 0.2 to 2.5mm")}},
    {"0xB02A with the down item's name", 0xB02A, 0, {"SH1", "3.0", "SlowDippingDownHeightZAN"},
     Lines{"E|Error : 8000B02A"} + kFlux +
         Lines{L(16, "Slow Dipping Up Height : 3.0"), L(16, "Permissible range : 0.0 to 5.0mm")}},

    {"0xB04B: the top-view table of 0x59D6", 0xB04B, 0, {"SH1", "100"},
     {"E|Error : 8000B04B", "L|Shape Data.", L(4, "Part shape name (SH1)"), L(8, "Shape Process."),
      L(12, "Top View Recognition."), L(16, "Pick Up Using TVR-Vision Error Recovery Times : 100"),
      L(16, "Pemissible range : 0 to 99")}},
    {"0xB05A: the library's formats of 0xB059", 0xB05A, 0, {"SH1", "line 2", "line 3"},
     {"E|Error : 8000B05A", L(4, "SH1"), L(8, "Top View Recognition-Pick Up Using TVR-Top View Info"),
      L(12, "line 2"), L(12, "line 3")}},

    // 2D marks on packages: an AVL name given or not; the bits of a4.
    {"0xB05E with 5: bits 0 and 2", 0xB05E, 0, {"A1", "PN", "SH1", "5"}, Marks(true, {kPickup, kDeviation})},
    {"0xB05E with 0: no function", 0xB05E, 0, {"A1", "PN", "SH1", "0"}, Marks(true, {})},
    {"0xB05E with 15: the higher bits ignored", 0xB05E, 0, {"A1", "PN", "SH1", "15"},
     Marks(true, {kPickup, kSupply, kDeviation})},
    {"0xB05E with 8: none", 0xB05E, 0, {"A1", "PN", "SH1", "8"}, Marks(true, {})},
    {"0xB05E with an empty AVL name", 0xB05E, 0, {"", "PN", "SH1", "2"},
     {"E|Error : 8000B05E", "L|AVL Name : ", L(4, "Part Number : PN"), L(8, "Shape Name : SH1"),
      L(12, "A function that cannot be used when reading 2D marks on packages has been specified."), L(12, kSupply)}},
    {"0xB05E without an AVL name: one level less", 0xB05E, 0, {nullptr, "PN", "SH1", "5"},
     Marks(false, {kPickup, kDeviation})},
    {"0xB05F with an AVL name", 0xB05F, 0, {"A1", "PN", "PK", "Tray"},
     {"E|Error : 8000B05F", "L|AVL Name : A1", L(4, "Part Number : PN"), L(8, "Package Name : PK"),
      L(12, "Packaging Type : Tray"), L(12, "The package type does not support reading 2D marks on packages.")}},
    {"0xB05F without an AVL name", 0xB05F, 0, {nullptr, "PN", "PK", "Tray"},
     {"E|Error : 8000B05F", "L|Part Number : PN", L(4, "Package Name : PK"), L(8, "Packaging Type : Tray"),
      L(8, "The package type does not support reading 2D marks on packages.")}},

    {"0xB048: a9 names the shape", 0xB048, 0, {"1", "2", "3", "4", "-5", "5", "-6", "6", "SH1", "3"},
     {"E|Error : 8000B048", "L|Shape Data", L(4, "Part shape name (SH1)"), L(8, "Shape Process"),
      L(12, "2D Code Check"), L(16, "Upper Left  X: 1 Y:2"), L(16, "LowerRightt  X: 3 Y:4"),
      L(16, "Permissible range X: -5 \xEF\xBD\x9E 5"), L(16, "Permissible range : Y: -6 \xEF\xBD\x9E 6"),
      L(16, "Side position : 3"),
      L(16, "The specified range for reading the side surface barcode is outside the body size.")}},
};

// Runs the whole table in one test. Check builds a new FakeHost for each row, so no sent lines or
// counts carry over and the rows can stand in any order.
TEST(ShapeB0Messages, LinesChosenByInput) {
    // The expectations in Check do not stop the test, so one failing row does not hide the later
    // ones; the trace prints the row's name with each failure.
    for (const auto& c : kCases) Check(c);
}

}  // namespace

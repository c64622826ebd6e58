// Vision, pin check, coplanarity, mark, 2D code check and top-view messages of group 0x59 whose
// lines depend on their input or their code, the table-driven families, and the texts that reach
// the host as code page 932.
#include <cstring>

#include "ShapeCase.h"
#include "w32/module.h"
#include "w32/resource.h"

namespace {

using namespace shape;

// These headings go one level deeper than those the cases build with Head, so the item and range
// lines of the coplanarity editor stand at 20 blanks instead of 16.
const Lines kCoplanarity = {"L|Shape Data", L(4, "SH1"), L(8, "Shape Process"), L(12, "Coplanarity"),
                            L(16, "CoplanarityEditor")};
// The full stops and the blank before the bracket belong to these texts, so Head("Part shape
// name(SH1)", ...) cannot replace this list. The item follows at 16 blanks even where no line at
// 12 comes between, as in 0x59AD.
const Lines k2H = {"L|Shape Data.", L(4, "Part shape name (SH1)"), L(8, "Shape Process.")};
// Has to be defined after k2H, because objects of one file are initialized in the order of their
// definition. A change to k2H shows in both lists.
const Lines kTH = k2H + Lines{L(12, "Top View Recognition.")};

// The cases translate the selector into the two flags: 1 becomes (false, true), 2 becomes (true,
// false), 0 or an empty text (true, true). The values and the name are fixed here, so a case
// passes 3.0, 4.0 and SH1 as its first, second and fourth texts. One coordinate adds three lines
// to the first five, both add six.
Lines Mark59BE(bool x, bool y) {
    Lines v = {"E|Error : 800059BE", "L|Shape Data", L(4, "Part shape name (SH1)"), L(8, "Shape Process"),
               L(12, "Mark")};
    // Both position lines come before any reason, which is why x and y are each tested twice.
    // Joining the tests would put the X reason between the two positions.
    if (x) v.push_back(L(16, "MarkInfo.Position X : 3.0"));
    if (y) v.push_back(L(16, "MarkInfo.Position Y : 4.0"));
    if (x) {
        v.push_back(L(16, "The X-coordinate of the mark exceeds the part size."));
        v.push_back(L(16, "Permissible range: - (Length(X) / 2) or more and (Length(X) / 2) or less"));
    }
    // Y has its own wording, part width (Y) where X says part size. The formulas in the ranges are
    // printed as they stand, not worked out.
    if (y) {
        v.push_back(L(16, "The Y-coordinate of the mark exceeds the part width (Y)."));
        v.push_back(L(16, "Permissible range: - (Width(Y) / 2) or more and (Width(Y) / 2) or less"));
    }
    return v;
}

// With an AVL name the other headings move in by 4 blanks; without one, Part number name starts at
// 0. The case with an empty AVL name puts its own two lines in front of this list from the third
// element on, so the code line and the AVL line must stay the first two.
const Lines k599AWithAvl = {"E|Error : 8000599A",        "L|AVL name (A1)",
                            L(4, "Part number name (PN)"), L(8, "Part shape name (SH1)"),
                            L(12, "Shape Process"),       L(16, "Pin Check"),
                            L(20, "Pin Check Mode : Bump"), L(20, "ZOD and ZODD heads cannot perform bump checks.")};

// The blank at the very end is part of the expected line, although k599BOneImage follows as a line
// of its own; removing it changes what both 0x599B rows expect.
const std::string k599BLighting =
    "Because incident lighting is used when taking images for checking part direction, a setting in which multiple "
    "images are required is specified. ";
const std::string k599BOneImage =
    "The ZOD and ZODD head operates by taking only one image, therefore it is possible that vision processing cannot "
    "be performed.";

// Follows the code line whatever the texts hold, even with a count of 0; the functions set to Yes
// come after it at 4 blanks.
const std::string k59EAFirst = "L|Functions which cannot be used at the same time as TVR placement are specified.";
// Twelve texts with Yes at both ends, so the count shows in the result: the full list gives
// Coplanarity check and Package 2D code reading, a count of 11 stops before the last text and
// gives only the first line, and 0 gives neither.
const std::vector<const char*> k59EAFirstAndLast = {"Yes", "No", "No", "No", "No", "No",
                                                    "No",  "No", "No", "No", "No", "Yes"};

// A nullptr text differs from an empty one: 0x599A drops the AVL line for nullptr but prints AVL
// name () for "". A count of 0 also drops that line and leaves the part number and shape names
// empty. The count comes after the value that is 0 for warnings, so a row that sets a count must
// write that value too, here 1.
const Case kCases[] = {
    // Coplanarity editor: the five heading lines, the item line (Null when empty), its range.
    {"0x5961 with an empty size", 0x5961, 0, {"SH1", ""},
     Lines{"E|Error : 80005961"} + kCoplanarity +
         Lines{L(20, "Overall size(X) : Null [um]"), L(20, "Permissible range : 1 [um] to 100000 [um]")}},
    {"0x5962: no blank after the colon of its range", 0x5962, 0, {"SH1", "7"},
     Lines{"E|Error : 80005962"} + kCoplanarity +
         Lines{L(20, "Overall size(Y) : 7 [um]"), L(20, "Permissible range :1 [um] to 100000 [um]")}},
    {"0x5977 like its neighbours", 0x5977, 0, {"SH1", "5"},
     Lines{"E|Error : 80005977"} + kCoplanarity +
         Lines{L(20, "Number of thick lead(X2) : 5"), L(20, "Permissible range : 1 to 4")}},
    {"0x597F: the item before those of 0x5961", 0x597F, 0, {"SH1", "7"},
     Lines{"E|Error : 8000597F"} + kCoplanarity +
         Lines{L(20, "Part character : 7"), L(20, "Permissible range : 1 to 6")}},
    {"0x598B: the doubled colon", 0x598B, 0, {"SH1", "600"},
     Lines{"E|Error : 8000598B"} + kCoplanarity +
         Lines{L(20, "Permissible height variation from the virtual reference surface: 600"),
               L(20, "Permissible range : :0 to 500[um]")}},
    {"0x5936 and its two blanks", 0x5936, 0, {"SH1", ""},
     Lines{"E|Error : 80005936"} + Head("SH1", "Shape Process", "Pincheck") +
         Lines{L(16, "Lower Right Y : Null"), L(16, "Permissible range : -50.0 to  50.0 mm")}},
    {"0x5939: Permissibler", 0x5939, 0, {"SH1", "2"},
     Lines{"E|Error : 80005939"} + Head("SH1", "Shape Process", "Pincheck") +
         Lines{L(16, "Is Mark Present : 2"), L(16, "Permissibler range : 0 or 1.  No : 0, Yes : 1")}},

    // An AVL name given, even empty, or not at all.
    {"0x599A with an AVL name", 0x599A, 0, {"A1", "PN", "SH1"}, k599AWithAvl},
    {"0x599A with an empty AVL name", 0x599A, 0, {"", "PN", "SH1"},
     Lines{"E|Error : 8000599A", "L|AVL name ()"} + Lines(k599AWithAvl.begin() + 2, k599AWithAvl.end())},
    {"0x599A without an AVL name", 0x599A, 0, {nullptr, "PN", "SH1"},
     {"E|Error : 8000599A", "L|Part number name (PN)", L(4, "Part shape name (SH1)"), L(8, "Shape Process"),
      L(12, "Pin Check"), L(16, "Pin Check Mode : Bump"), L(16, "ZOD and ZODD heads cannot perform bump checks.")}},
    {"0x599A with a count that leaves a1 out", 0x599A, 0, {"A1", "PN", "SH1"},
     {"E|Error : 8000599A", "L|Part number name ()", L(4, "Part shape name ()"), L(8, "Shape Process"),
      L(12, "Pin Check"), L(16, "Pin Check Mode : Bump"), L(16, "ZOD and ZODD heads cannot perform bump checks.")},
     1, 0},
    {"0x599B with an AVL name: a warning", 0x599B, 0, {"A1", "PN", "SH1", "Mark 180"},
     {"W|Warning : 8000599B", "L|AVL name (A1)", L(4, "Part number name (PN)"), L(8, "Part shape name (SH1)"),
      L(12, "Shape Process"), L(16, "Pin Check"), L(20, "Pin Check Mode : Mark 180"), L(20, k599BLighting),
      L(20, k599BOneImage)},
     0},
    {"0x599B without an AVL name: a warning too", 0x599B, 0, {nullptr, "PN", "SH1", "Mark 180"},
     {"W|Warning : 8000599B", "L|Part number name (PN)", L(4, "Part shape name (SH1)"), L(8, "Shape Process"),
      L(12, "Pin Check"), L(16, "Pin Check Mode : Mark 180"), L(16, k599BLighting), L(16, k599BOneImage)},
     0},

    // The mark outside the part body: the selector a3.
    {"0x59BE with 0: both coordinates", 0x59BE, 0, {"3.0", "4.0", "0", "SH1"}, Mark59BE(true, true)},
    {"0x59BE with 1: Y only", 0x59BE, 0, {"3.0", "4.0", "1", "SH1"}, Mark59BE(false, true)},
    {"0x59BE with 2: X only", 0x59BE, 0, {"3.0", "4.0", "2", "SH1"}, Mark59BE(true, false)},
    {"0x59BE looks at the first character only", 0x59BE, 0, {"3.0", "4.0", "12", "SH1"}, Mark59BE(false, true)},
    {"0x59BE with another selector: all", 0x59BE, 0, {"3.0", "4.0", "", "SH1"}, Mark59BE(true, true)},

    // 2D code and top-view families.
    {"0x59AD: no subsection line", 0x59AD, 0, {"SH1", "5"},
     Lines{"E|Error : 800059AD"} + k2H +
         Lines{L(16, "Check Type 5"), L(16, "Permissible value :Verify part:0, Manage part ID:1")}},
    {"0x59B6 through the same table, an empty value stays empty", 0x59B6, 0, {"SH1", ""},
     Lines{"E|Error : 800059B6"} + k2H +
         Lines{L(16, "Lighting Pattern "),
               L(16, "Permissible range : 0 to 3. (M/C default : 0\xE3\x80\x81Incident : 1\xE3\x80\x81Sidelight : "
                     "2\xE3\x80\x81Incident+Sidelight : 3)")}},
    {"0x59B0: 2D Code Check. before the item", 0x59B0, 0, {"SH1", "91.0"},
     Lines{"E|Error : 800059B0"} + k2H +
         Lines{L(12, "2D Code Check."), L(16, "Upper Left X 91.0"), L(16, "Permissible range : -90.000 to 90.000.")}},
    {"0x59E6: top view", 0x59E6, 0, {"SH1", "91.0"},
     Lines{"E|Error : 800059E6"} + kTH +
         Lines{L(16, "Pick Up Using TVR-Recognition Position Y 91.0"),
               L(16, "Permissible range: -90.000 to 90.000 mm")}},
    {"0x59E4: the library's formats of 0x59E3", 0x59E4, 0, {"SH1", "line 2", "line 3"},
     {"E|Error : 800059E4", L(4, "SH1"), L(8, "Top View Recognition-Check Direction-Direction Mark Info"),
      L(12, "line 2"), L(12, "line 3")}},

    // Functions that cannot be used together: the shape's or the part number's settings.
    {"0x59E9 with SubErrCode 0: the shape's settings", 0x59E9, 0, {"SH1", "1", "1", "1", "1", "2", "PN"},
     {"E|Error : 800059E9", "L|Shape Data", L(4, "Part shape name: (SH1)"), L(8, "Shape Process"),
      L(12, "Top View Recognition"), L(16, "Pick Up Using TVR-Pick Up Using TVR: 1"),
      L(16, "Pick Up Using TVR-Place Using TVR: 1"), L(16, "Pick Up Using TVR-Top View Skip Mark Check: 1"),
      L(16, "Pick Up Using TVR-Device pickup compensation: 2"), L(16, "Check Direction-Check Direction: 1"),
      L(16, "Functions which cannot be used at the same time are specified.")}},
    {"0x59E9 with SubErrCode 1: the part number's settings", 0x59E9, 1, {"SH1", "1", "1", "1", "1", "2", "PN"},
     {"E|Error : 800059E9", "L|Part Number : PN", L(4, "Top View Recognition"), L(8, "Data to Use : Part data"),
      L(8, "Pick Up Using TVR-Pick Up Using TVR : 1"), L(8, "Pick Up Using TVR-Place Using TVR : 1"),
      L(8, "Pick Up Using TVR-Device pickup compensation : 2"), L(8, "Check Direction-Check Direction : 1"),
      L(16, "Functions which cannot be used at the same time are specified.")}},

    // The walk over the caller texts up to the count.
    {"0x59EA with the first and the twelfth Yes", 0x59EA, 0, k59EAFirstAndLast,
     {"E|Error : 800059EA", k59EAFirst, L(4, "Coplanarity check: Yes"), L(4, "Package 2D code reading: Yes")}},
    {"0x59EA with a count of 0", 0x59EA, 0, k59EAFirstAndLast, {"E|Error : 800059EA", k59EAFirst}, 1, 0},
    {"0x59EA reads only up to the count", 0x59EA, 0, k59EAFirstAndLast,
     {"E|Error : 800059EA", k59EAFirst, L(4, "Coplanarity check: Yes")}, 1, 11},
    {"0x59EA: only Yes exactly", 0x59EA, 0, {"yes", "Yes ", "YES", "", "Yes"},
     {"E|Error : 800059EA", k59EAFirst, L(4, "Pushing placed parts: Yes")}},
    {"0x59EA: a text beyond the twelfth sends nothing", 0x59EA, 0,
     {"No", "No", "No", "No", "No", "No", "No", "No", "No", "No", "Yes", "No", "Yes", "Yes", "Yes", "Yes"},
     {"E|Error : 800059EA", k59EAFirst, L(4, "marks on packages : Yes")}},
};

// The table lies in an unnamed namespace, so it does not clash with the kCases of the
// shape-process tests when both are linked into one program.
TEST(ShapeVisionMessages, LinesChosenByInput) {
    for (const auto& c : kCases) Check(c);
}

// Loads the texts from the program's own string resources, as the checker library does.
class ResourceHost : public FakeHost {
public:
    int LoadMsgText(unsigned id, char* buf, int size) override {
        // Has to come before the write to buf[0], which needs a buffer of at least one byte.
        if (!buf || size <= 0) return 0;
        // Empties the buffer first, so a load that writes nothing leaves an empty text and not
        // what the buffer held before.
        buf[0] = '\0';
        int n = LoadStringA(w32::this_module(), id, buf, size);
        // A negative result becomes 0, so the caller never gets a negative length.
        return n < 0 ? 0 : n;
    }
};

TEST(ShapeVisionMessages, FullWidthSignsReachTheHostAsCodePage932) {
    // Written as bytes so that the test does not depend on the encoding of the source file. Code
    // page 932 takes two bytes for each of these signs, while the 0x59B6 row in kCases expects the
    // comma as its three UTF-8 bytes.
    const std::string colon = "\x81\x46", wave = "\x81\x60", comma = "\x81\x41";
    ResourceHost area;
    area.Report(0x59AC, 0, {"1", "2", "3", "4", "-5", "5", "-6", "6", "SH1"});
    // ASSERT ends the test on a wrong number of lines, before sent[7] and sent[8] are read; EXPECT
    // would go on and could read past the end.
    ASSERT_EQ(area.sent.size(), 10u);
    // The fifth and sixth texts, -5 and 5, form the X range, the seventh and eighth, -6 and 6, the
    // Y range.
    EXPECT_EQ(area.sent[7], L(16, "Permissible range X" + colon + " -5 " + wave + " 5"));
    EXPECT_EQ(area.sent[8], L(16, "Permissible range Y" + colon + " -6 " + wave + " 6"));

    // A host of its own starts with no lines from the first message, so index 7 is the last of its
    // 8 lines.
    ResourceHost transfer;
    transfer.Report(0x59B7, 0, {"SH1", "2"});
    ASSERT_EQ(transfer.sent.size(), 8u);
    EXPECT_EQ(transfer.sent[7], L(20, "Valid values : Yes :1" + comma + "No :0"));
}

}  // namespace

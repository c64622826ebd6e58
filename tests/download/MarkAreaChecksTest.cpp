// The mark checks after loading that look at the panel as a whole: the reference marks of marks
// and placements on a long conveyor, the height marks that a module of a pair can read, and the
// board fiducials without a mark group; in both job-access modes.
#include "MarkSeqJob.h"

#include <string>
#include <vector>

namespace {

using namespace marktest;

class MarkAreaChecks : public MarkSeq {
protected:
    // A JEK module of a pair on a long conveyor, 1100 mm panel, stop offsets 0 and -300 mm: the
    // module reads the upper halves, product position 1 from 608 to 1100 mm, position 2 from 308
    // to 842 mm.
    static JobParts LongConveyor() {
        JobParts parts;
        parts.moduleType = 2;
        parts.paired = 1;
        parts.panelX = "1100.000";
        parts.moduleGeneral = "item \"ShiftProduction\" \"1\"\n";
        parts.moduleProcess = "item \"PanelStopPosOffsetForPair2\" \"-300.000\"\n";
        return parts;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, MarkAreaChecks, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         [](const auto& info) { return info.param == Mode::HostReader ? "HostReader" : "JobImage"; });

// Panel fiducials G1 .. G8 in area 1 only, H1 and H2 in area 2 only, no three of a board
// fiducial's references on one line; the board fiducials of board 1 (at 10 mm) name four of them
// each.
std::vector<Line> GlobalFiducials() {
    std::vector<Line> lines;
    const char* const names[] = {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "H1", "H2"};
    const char* const xs[] = {"900", "910", "920", "930", "950", "960", "970", "980", "400", "410"};
    const char* const ys[] = {"50", "80", "60", "90", "50", "80", "60", "90", "70", "50"};
    for (int i = 0; i < 10; ++i)
        lines.push_back({std::to_string(i + 1), "0", names[i], "F", xs[i], ys[i], "FM", "3", "", ""});
    return lines;
}

Line BoardFiducial(const char* id, const char* ref, const char* x, const std::vector<std::string>& refs,
                   const char* y = "50") {
    Line l{id, "1", ref, "F", x, y, "FM", "2", "", ""};
    l.mainMark = refs[0];
    l.subMark = refs[1];
    l.subMark1 = refs[2];
    l.subMark2 = refs[3];
    return l;
}

// The board fiducials of a position share its references (0x5D22 "LONG"); one readable at both
// positions whose references lie half in each gives the twelve texts of 0x5E2E.
TEST_P(MarkAreaChecks, ReferencesOfTheMarksOnALongConveyor) {
    std::vector<Line> lines = GlobalFiducials();
    lines.push_back(BoardFiducial("21", "M1", "890", {"G1", "G2", "G3", "G4"}));  // area 1 only
    lines.push_back(BoardFiducial("22", "M2", "895", {"G5", "G6", "G7", "G8"}, "70"));  // another set
    lines.push_back(BoardFiducial("23", "M3", "690", {"G1", "G2", "H1", "H2"}, "60"));  // both areas
    std::vector<std::vector<std::string>> order;
    for (const Line& l : lines) order.push_back({l.id, l.id});
    JobParts parts = LongConveyor();
    parts.coordinate = Marks(order, lines);
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5D22), (std::vector<std::vector<std::string>>{{"LONG"}}));
    EXPECT_EQ(TextsOf(0x5E2E), (std::vector<std::vector<std::string>>{
                                 {"1", "M3", "900.000", "910.000", "400.000", "410.000", "608.000", "1100.000", "2nd",
                                  "MARK", "308.000", "842.000"}}));
    EXPECT_EQ(TextsOf(0x213F), std::vector<std::vector<std::string>>{});
}

// A placement in its product area whose reference marks are not all in it (0x5C8B, with "MARK"
// for each sub mark 1 and 2 it names); one outside the area is not looked at; the references of
// a placement's mark are held against the area too (0x5E2E, as the marks' own arrangement does);
// that mark names two references, too few to correct its position (0x213F 21).
TEST_P(MarkAreaChecks, ReferenceMarksOfThePlacementsOnALongConveyor) {
    std::vector<Line> lines = GlobalFiducials();
    lines.push_back(BoardFiducial("24", "M4", "890", {"G1", "H1", "", ""}));
    std::vector<std::vector<std::string>> order;
    for (const Line& l : lines) order.push_back({l.id, l.id});
    const std::vector<Placement> placements = {
        {"0", {"G1", "H1"}, "900.000"},
        {"0", {"G1", "H1", "G2", "G3"}, "910.000"},
        {"0", {"G4", "H2"}, "300.000"},  // outside position 1
        {"1", {"M4"}, "910.000"},
    };
    JobParts parts = LongConveyor();
    parts.coordinate = Marks(order, lines, &placements);
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5C8B),
              (std::vector<std::vector<std::string>>{
                  {"0", "P9001", "900.000", "400.000", " 0.000", " 0.000", "608.000", "1100.000", "NONE", "NONE",
                   "NONE"},
                  {"0", "P9002", "900.000", "400.000", "910.000", "920.000", "608.000", "1100.000", "NONE", "MARK",
                   "MARK"}}));
    const std::vector<std::string> m4 = {"1",     "M4",      "900.000",  "400.000", " 0.000",
                                         " 0.000", "608.000", "1100.000", "NONE",    "NONE"};
    EXPECT_EQ(TextsOf(0x5E2E), (std::vector<std::vector<std::string>>{m4, m4}));
    std::vector<std::uint32_t> arrangement;
    for (const auto& f : findings)
        if (f.code == 0x213F) arrangement.push_back(f.sub);
    EXPECT_EQ(arrangement, std::vector<std::uint32_t>{21});
}

// The placements of product position 2 (GSQINDEX 2) are held against position 2's area (308 to
// 842 mm): one there whose reference mark lies in position 1 only is reported with that area; one
// outside position 2 is not looked at, though its marks lie outside position 1.
TEST_P(MarkAreaChecks, ReferenceMarksOfTheSecondProductPosition) {
    const std::vector<Line> lines = GlobalFiducials();
    std::vector<std::vector<std::string>> order;
    for (const Line& l : lines) order.push_back({l.id, l.id});
    const std::vector<Placement> placements = {
        {"0", {"H1", "H2"}, "400.000"},
        {"0", {"H1", "G1"}, "400.000"},
        {"0", {"H1", "H2"}, "1000.000"},  // outside position 2
    };
    std::string coordinate = Marks(order, lines, &placements);
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = coordinate.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        coordinate.replace(at, from.size(), to);
    };
    replace("column \"HOLDERNUMBER\"\n", "column \"HOLDERNUMBER\"\ncolumn \"GSQINDEX\"\n");
    for (int i = 1; i <= 3; ++i) {  // the order lines: ID, insert order, holder
        const std::string row =
            "cell \"" + std::to_string(9000 + i) + "\"\ncell \"" + std::to_string(i) + "\"\ncell \"1\"\n";
        replace(row + "endrow\n", row + "cell \"2\"\nendrow\n");
    }
    JobParts parts = LongConveyor();
    parts.coordinate = coordinate;
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5C8B), (std::vector<std::vector<std::string>>{{"0", "P9002", "400.000", "900.000", " 0.000",
                                                                     " 0.000", "308.000", "842.000", "NONE", "NONE",
                                                                     "NONE"}}));
}

// A JAV module of a pair of revision 4 on a long conveyor, 400 mm panel, stop offsets 0 and 200
// mm, odd side value: product position 1 is the lower half, 200 - 295.5 .. 200 - 45.5 clipped to
// 0 .. 154.5 mm. A placement there whose reference mark lies one micrometre beyond is reported; one
// whose marks lie on the bound is not.
TEST_P(MarkAreaChecks, ProductAreaOfAPairedJavModuleOfRevision4) {
    const std::vector<Line> lines = {{"1", "0", "G1", "F", "50", "50", "FM", "3", "", ""},
                                     {"2", "0", "G2", "F", "154.500", "50", "FM", "3", "", ""},
                                     {"3", "0", "G3", "F", "154.501", "50", "FM", "3", "", ""}};
    const std::vector<Placement> placements = {{"0", {"G1", "G2"}, "100.000"}, {"0", {"G1", "G3"}, "100.000"}};
    JobParts parts;
    parts.moduleType = 501;
    parts.paired = 1;
    parts.panelX = "400.000";
    parts.moduleGeneral = "item \"ShiftProduction\" \"1\"\n";
    parts.moduleProcess = "item \"PanelStopPosOffsetForPair2\" \"200.000\"\n";
    parts.coordinate = Marks({{"1", "1"}, {"2", "2"}, {"3", "3"}}, lines, &placements);
    parts.feederSetup = UserFeeders(UserCount(parts.coordinate));
    parts.panelFlow = 1;
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5C8B), (std::vector<std::vector<std::string>>{{"0", "P9002", "50.000", "154.501", " 0.000",
                                                                     " 0.000", " 0.000", "154.500", "NONE", "NONE",
                                                                     "NONE"}}));
}

// A JAV module of a pair (revision 5, odd side value) reads height marks up to 525 mm on a 400 mm
// panel: seven boards with placements whose height marks all lie at 530 mm are listed by the
// first five.
TEST_P(MarkAreaChecks, HeightMarksOutOfThePairModulesReach) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int b = 1; b <= 7; ++b) {
        const std::string board = std::to_string(b);
        lines.push_back({board, board, "F" + board, "F", "5", "5", "FM", "2", "", ""});
        lines.push_back({std::to_string(10 + b), board, "H" + board, "H", "520", "50", "", "2", "", ""});
        order.push_back({board, "1"});
        order.push_back({std::to_string(10 + b), "1"});
    }
    JobParts parts;
    parts.moduleType = 501;
    parts.paired = 1;
    parts.panelX = "400.000";
    parts.boards = Boards(7);
    parts.duplicateSequence = "1";
    parts.coordinate = Marks(order, lines);
    parts.feederSetup = UserFeeders(UserCount(parts.coordinate));
    // The panel flows the other way: the module's pair side value is odd.
    parts.panelFlow = 1;
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5E40), (std::vector<std::vector<std::string>>{{"1,2,3,4,5,...", "max : 525.000"}}));
}

// Every fiducial of a board belongs to a mark group: without one it is reported and the check
// answers 0; the panel's fiducials need none.
TEST_P(MarkAreaChecks, BoardFiducialsWithoutMarkGroup) {
    const std::vector<Line> lines = {{"1", "0", "G1", "F", "5", "5", "FM", "3", "", ""},
                                     {"2", "1", "F1", "F", "6", "6", "FM", "2", "", ""}};
    ASSERT_EQ(Run(Marks({{"1", "1"}, {"2", "2"}}, lines)), 1);
    findings.clear();
    EXPECT_EQ(marks->CheckBoardFMarkGroup(&st), 0);
    EXPECT_EQ(TextsOf(0x5E5C), (std::vector<std::vector<std::string>>{{"1", "F1"}}));
    ASSERT_EQ(marks->SetMarkGroupIndex(IndexOf(2), 0), 1);
    findings.clear();
    EXPECT_EQ(marks->CheckBoardFMarkGroup(&st), 1);
    EXPECT_TRUE(findings.empty());
}

// On an extended conveyor whose product positions differ (1000 mm panel, stop offsets 0 and 100
// mm: 233 .. 767 and 333 .. 867 mm), two edge marks readable only at position 1 are reported
// once with both ranges; a mark readable at neither gives its own finding.
TEST_P(MarkAreaChecks, EdgeMarksOfAnExtendedConveyor) {
    struct Case {
        const char* name;
        const char *x1, *x2;
        std::uint32_t code;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"both only at position 1", "250", "260", 0x5E30, {"233.000", "767.000", "333.000", "867.000"}},
        {"the first at neither", "100", "260", 0x5E31,
         {"233.000", "767.000", "333.000", "867.000", "0", "E1", "100.000"}},
        {"one at each position", "250", "800", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts;
        parts.moduleType = 802;
        parts.panelX = "1000.000";
        parts.moduleGeneral = "item \"ConveyorType\" \"2\"\n";
        parts.moduleProcess = "item \"PanelStopPosOffsetForPair2\" \"100.000\"\n";
        const std::vector<Line> lines = {{"1", "0", "E1", "E", c.x1, "5", "", "", "", ""},
                                         {"2", "0", "E2", "E", c.x2, "5", "", "", "", ""}};
        parts.coordinate = Marks({{"1", "1"}, {"2", "2"}}, lines);
        ASSERT_EQ(Run(parts), 1);
        std::vector<std::vector<std::string>> reports = TextsOf(0x5E30);
        for (const auto& t : TextsOf(0x5E31)) reports.push_back(t);
        const std::vector<std::vector<std::string>> expected =
            c.code == 0 ? std::vector<std::vector<std::string>>{} : std::vector<std::vector<std::string>>{c.texts};
        EXPECT_EQ(reports, expected);
        if (c.code != 0) {
            EXPECT_EQ(TextsOf(c.code).size(), 1u);
        }
    }
}

}  // namespace


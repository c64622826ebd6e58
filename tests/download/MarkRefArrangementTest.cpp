// The arrangement of the reference marks that the marks of a downloaded job name, in both
// job-access modes: a fiducial or solder mark needs three that do not lie on one line, a mark of
// type N two that do not coincide (0x213F with verdict + 10 x count - 1, the first mark of each
// kind reported).
#include "MarkSeqJob.h"

#include <string>
#include <vector>

namespace {

using namespace marktest;

class MarkRefArrangement : public MarkSeq {};

INSTANTIATE_TEST_SUITE_P(BothModes, MarkRefArrangement, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

// A mark of a board of its own and the panel fiducials G1, G2 ... it names.
struct BoardMark {
    std::string type;
    std::vector<std::string> refs;
};

TEST_P(MarkRefArrangement, ArrangementOfTheReferenceMarksOfEachMark) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> panel;  // G1, G2 ... at these positions
        std::vector<BoardMark> marks;
        std::vector<std::uint32_t> subs;
        std::vector<std::uint32_t> markCodes = {};  // of the marks' own checks
    };
    const std::vector<std::pair<const char*, const char*>> triangle = {{"10", "10"}, {"90", "10"}, {"50", "60"}};
    const std::vector<std::pair<const char*, const char*>> line = {{"10", "10"}, {"30", "30"}, {"50", "50"}};
    const std::vector<std::pair<const char*, const char*>> lineAndTwin = {{"10", "10"}, {"30", "30"}, {"50", "50"},
                                                                          {"10", "10"}};
    const std::vector<std::pair<const char*, const char*>> square = {{"10", "10"}, {"90", "20"}, {"80", "70"},
                                                                     {"20", "60"}};
    const std::vector<std::string> three = {"G1", "G2", "G3"}, two = {"G1", "G2"};
    const Case cases[] = {
        {"F mark with three references off one line", triangle, {{"F", three}}, {}},
        {"F mark with three references on one line", line, {{"F", three}}, {32}},
        {"F mark with two distinct references", triangle, {{"F", two}}, {21}},
        {"F mark with one reference", triangle, {{"F", {"G1"}}}, {11}},
        {"F mark with four references", square, {{"F", {"G1", "G2", "G3", "G4"}}}, {}},
        {"F mark with four references, two of them sharing X", {{"10", "10"}, {"90", "20"}, {"80", "70"}, {"10", "60"}},
         {{"F", {"G1", "G2", "G3", "G4"}}}, {41}},
        {"F mark with four references on a slanted line", {{"0", "0"}, {"10", "20"}, {"20", "40"}, {"30", "60"}},
         {{"F", {"G1", "G2", "G3", "G4"}}}, {42}},
        {"solder mark with two references", triangle, {{"Y", two}}, {21}, {0x5E56}},
        {"F mark without references", triangle, {{"F", {}}}, {}},
        {"N mark with two distinct references", triangle, {{"N", two}}, {}},
        {"N mark with one reference", triangle, {{"N", {"G1"}}}, {}},
        {"N mark with two references at one place", {{"40", "40"}, {"40", "40"}}, {{"N", two}}, {21}},
        {"N mark with three references on one line", line, {{"N", three}}, {32}},
        {"the first of two N marks that cannot correct", lineAndTwin, {{"N", {"G1", "G4"}}, {"N", three}}, {21}},
        {"an F mark and an N mark", lineAndTwin, {{"F", three}, {"N", {"G1", "G4"}}}, {32, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Line> lines;
        for (std::size_t i = 0; i < c.panel.size(); ++i)
            lines.push_back({std::to_string(i + 1), "0", "G" + std::to_string(i + 1), "F", c.panel[i].first,
                             c.panel[i].second, "FM", "3", "", ""});
        std::vector<Placement> placements;
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            const std::string ref = "M" + std::to_string(i + 1);
            const std::string board = std::to_string(i + 1);
            Line l{std::to_string(21 + i), board, ref, c.marks[i].type, "5", "5", "FM", "2", "", ""};
            std::vector<std::string> refs = c.marks[i].refs;
            refs.resize(4);
            l.mainMark = refs[0];
            l.subMark = refs[1];
            l.subMark1 = refs[2];
            l.subMark2 = refs[3];
            lines.push_back(l);
            placements.push_back({board, {ref}});
        }
        std::vector<std::vector<std::string>> order;
        for (const Line& l : lines) order.push_back({l.id, l.id});
        JobParts parts;
        parts.coordinate = Marks(order, lines, &placements);
        parts.boards = Boards(static_cast<int>(c.marks.size()));
        ASSERT_EQ(Run(parts), 1);
        std::vector<std::uint32_t> subs;
        for (const auto& f : findings) {
            if (f.code != 0x213F) continue;
            subs.push_back(f.sub);
            EXPECT_EQ(f.texts, std::vector<std::string>{});
        }
        EXPECT_EQ(subs, c.subs);
        EXPECT_EQ(MarkCodes(), c.markCodes);
    }
}

// The positions are those of the panel: a mark of the board (at 10, 10) at 30, 30 lies where a
// panel fiducial at 40, 40 lies.
TEST_P(MarkRefArrangement, ReferenceMarksOfABoardArePlacedOnThePanel) {
    const std::vector<Line> lines = {
        {"1", "0", "G1", "F", "40", "40", "FM", "3", "", ""},
        {"2", "1", "N1", "N", "30", "30", "FM", "2", "", ""},
        {"3", "1", "N2", "N", "5", "5", "FM", "2", "", "", "0", "G1", "", "N1"},
    };
    const std::vector<Placement> placements = {{"1", {"N2"}}};
    JobParts parts;
    parts.coordinate = Marks({{"1", "1"}, {"2", "2"}, {"3", "3"}}, lines, &placements);
    parts.boards = Boards(1);
    ASSERT_EQ(Run(parts), 1);
    std::vector<std::uint32_t> subs;
    for (const auto& f : findings)
        if (f.code == 0x213F) subs.push_back(f.sub);
    EXPECT_EQ(subs, std::vector<std::uint32_t>{21});
}

// A placement's reference mark on a board that the panel has not: its position cannot be had, and
// the download fails.
TEST_P(MarkRefArrangement, AReferenceMarkOnABoardThePanelHasNotEndsTheDownload) {
    const std::vector<Line> lines = {{"1", "2", "M1", "F", "5", "5", "FM", "2", "", ""}};
    for (const int boards : {1, 2}) {
        SCOPED_TRACE(boards);
        JobParts parts;
        parts.coordinate = Marks({{"1", "1"}}, lines);
        parts.boards = Boards(boards);
        parts.duplicateSequence = "1";  // the boards have placements of their own
        EXPECT_EQ(Run(parts), boards == 2 ? 1 : 0);
        EXPECT_EQ(Traced("!!!!! PriCheckFMarkArng PosX"), boards == 1);
        EXPECT_EQ(Traced("PriMarkSeq PrgNG5"), boards == 1);
    }
}

}  // namespace

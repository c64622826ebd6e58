// Marks of duplicated sequences (copied boards, "DuplicateSequence" 0): the job gives the marks
// of board 1, and the program reads a copy of each used board-1 fiducial on every further board
// not skipped, in both job-access modes.
#include "MarkSeqJob.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace marktest;

class MarkDupSeq : public MarkSeq {
protected:
    // Fiducials F1 .. Fn on board 1 (X 10 mm apart), the placement of board 1 that names `used`
    // of them, on a panel of the boards given.
    int RunCopied(int n, int used, const std::vector<int>& skips) {
        std::vector<Line> lines;
        std::vector<std::vector<std::string>> order;
        for (int i = 1; i <= n; ++i) {
            const std::string id = std::to_string(i);
            lines.push_back({id, "1", "F" + id, "F", std::to_string(10 * (i % 20) + 10), "10", "FM", "2", "", ""});
            order.push_back({id, std::to_string(i % 3000 + 1)});
        }
        std::vector<std::string> names;
        for (int i = 1; i <= used; ++i) names.push_back("F" + std::to_string(i));
        const std::vector<Placement> placements = {{"1", names}};
        JobParts parts;
        parts.coordinate = Marks(order, lines, &placements);
        parts.boards = SkippedBoards(skips);
        parts.duplicateSequence = "0";
        return Run(parts);
    }
    std::vector<std::int16_t> BoardsInUse() const {
        std::uint16_t total = 0;
        ErrStatus own{0, 0};
        marks->GetProgTotalMarkSeq(&total, &own);
        std::vector<std::int16_t> boards;
        for (std::uint16_t i = 0; i < total; ++i) boards.push_back(marks->Records()[i].BoardNum);
        return boards;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, MarkDupSeq, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

// Three used fiducials of board 1 on five boards, boards 2 and 4 skipped: twelve records are
// reserved, six filled (boards 3 and 5), the empty ones dropped, the copies grouped by board.
TEST_P(MarkDupSeq, UsedFiducialsAreCopiedToTheBoardsNotSkipped) {
    ASSERT_EQ(RunCopied(3, 3, {0, 1, 0, 1, 0}), 1);
    EXPECT_EQ(MarkCodes(), std::vector<std::uint32_t>{});
    EXPECT_EQ(marks->DupSeqReserved(), 12);
    EXPECT_EQ(marks->DupSeqInUse(), 6);
    EXPECT_EQ(BoardsInUse(), (std::vector<std::int16_t>{1, 1, 1, 3, 3, 3, 5, 5, 5}));
    const MarkSeqRecord* r = marks->Records();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].DupSeqFlag, i < 3 ? 0 : 1);
        EXPECT_EQ(r[i].SeqID, i % 3 + 1);  // each board in the order of board 1
        EXPECT_STREQ(r[i].MarkType, "F");
        EXPECT_EQ(r[i].UseFlag, 1);
    }
    // The copies stand on their own board: board 3 lies where board 1 does.
    double x1 = 0, x3 = 0;
    ASSERT_EQ(marks->GetProgMarkPosX(0, &x1, &st), 1);
    ASSERT_EQ(marks->GetProgMarkPosX(3, &x3, &st), 1);
    EXPECT_DOUBLE_EQ(x1, x3);
}

// The order lines are listed 1000 at a time; the reserve is (boards - 1) records for each
// board-1 fiducial, at most 32000 (0x5D23 with the product), and only the used ones are copied.
TEST_P(MarkDupSeq, ReserveOfTheCountedFiducials) {
    struct Case {
        const char* name;
        int lines, boards;
        int passes;  // order passes before the list is complete
        std::int16_t reserved;
        std::vector<std::vector<std::string>> cut;  // the 0x5D23 texts
    };
    const Case cases[] = {
        {"1500 lines on 2 boards", 1500, 2, 2, 1500, {}},
        // 8001 x 4 is over the limit; the reserve ends where 16-bit record indexes do.
        {"8001 lines on 5 boards", 8001, 5, 9, 32767 - 8001, {{"32004"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RunCopied(c.lines, 1, std::vector<int>(c.boards, 0)), 1);
        const std::vector<std::string> lines = Lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "DupSeqCountMarkSeqDataContinue"), c.passes - 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "DupSeqCountMarkSeqData OK"), 1);
        EXPECT_EQ(marks->DupSeqReserved(), c.reserved);
        EXPECT_EQ(TextsOf(0x5D23), c.cut);
        EXPECT_EQ(marks->DupSeqInUse(), c.boards - 1);
        EXPECT_EQ(BoardsInUse().size(), static_cast<std::size_t>(c.boards));
    }
}

// Of the copies only the four at the far ends are held against the head's reach; each one out of
// reach names its board and the board's location, once per board.
TEST_P(MarkDupSeq, CopiesOutOfReachNameTheirBoardOnce) {
    const std::vector<Line> lines = {{"1", "1", "F1", "F", "20", "10", "FM", "2", "", ""}};
    const std::vector<Placement> placements = {{"1", {"F1"}}};
    JobParts parts;
    parts.coordinate = Marks({{"1", "1"}}, lines, &placements);
    parts.duplicateSequence = "0";
    const char* const xs[] = {"10.000", "100.000", "240.000"};  // board 3's copy lies at 260 mm
    for (int b = 0; b < 3; ++b)
        parts.boards += "cell \"" + std::to_string(b + 1) + "\"\ncell \"" + xs[b] +
                        "\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(marks->DupSeqInUse(), 2);
    EXPECT_EQ(TextsOf(0x5325), (std::vector<std::vector<std::string>>{{"3", "240.000", "10.000"}}));
}

}  // namespace

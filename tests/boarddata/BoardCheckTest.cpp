// The board checks that need no module record: the board-number limit, skipped boards with
// placement sequences and jobs with copied boards without coordinate data.
#include "BoardJob.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "Settings/CUnitControlDataCheck.h"
#include "test_root.h"

#include <cstdlib>

namespace {

using boardtest::Board;

class BoardCheck : public boardtest::BoardUnit {
protected:
    // Loads boards as copied boards (DuplicateSequence 0) with `seqs` placement sequences on the
    // boards given by number.
    void LoadCopied(const std::vector<Board>& boards, const std::map<std::int16_t, int>& seqs,
                    const char* duplicate = "0") {
        ASSERT_EQ(Load({{"DuplicateSequence", duplicate}}, &boards), 1);
        for (const auto& [num, n] : seqs)
            for (int i = 0; i < n; ++i) board().IncrementPlaceSeqCount(num);
        findings.clear();
    }
    // With IgnoreWOX4000SeqDataCheck on, the stored limit 7500 stays and the code is 0x5317.
    bool LenientLimit() {
        woxtest::TestRoot root;
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini",
                        "[WOX4000SeqDataCheck]\nIgnoreWOX4000SeqDataCheck=Yes\n");
        CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
        bool ok = IgnoreWOX4000SeqDataCheck() == 1;
        for (const char* n : {"7500", "7501"}) {
            const std::vector<Board> boards = {{n, "0", "0", "0", "0"}};
            ok = ok && Load({}, &boards) == 1 && board().ChkBoardNumLimit(&st) == 1;
        }
        return ok && findings.size() == 1 && findings[0].code == 0x5317u && findings[0].texts[0] == "7501";
    }
    std::int32_t CheckDuplicate() {
        std::int32_t result = -1;
        EXPECT_EQ(board().CheckDuplicateSeq(&result, &st), 1);
        EXPECT_EQ(st.ErrCode, 0u);
        return result;
    }
};

TEST_F(BoardCheck, BoardNumberLimitWithoutModuleRevision) {
    // An unreadable revision is none of 5 to 9: the limit is 2000.
    const char* nums[] = {"2000", "2001"};
    for (const char* n : nums) {
        SCOPED_TRACE(n);
        const std::vector<Board> boards = {{"1", "0", "0", "0", "0"}, {n, "0", "0", "0", "0"}};
        ASSERT_EQ(Load({}, &boards), 1);
        EXPECT_EQ(board().ChkBoardNumLimit(&st), 1);
        if (std::string(n) == "2000") {
            EXPECT_TRUE(findings.empty());
        } else {
            ASSERT_EQ(findings.size(), 1u);
            EXPECT_EQ(findings[0].code, 0x530Bu);
            EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"2001"}));
        }
        EXPECT_EQ(st.ErrCode, 0u);
    }
}

// The switch is read once per process: the lenient limit runs in a fresh child process.
TEST_F(BoardCheck, BoardNumberLimitWhileSequenceChecksAreIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit: the child ends without the at-exit leak check of the pools it made.
    EXPECT_EXIT(std::_Exit(LenientLimit() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(BoardCheck, SkippedBoardsWithSequences) {
    const std::vector<Board> boards = {{"1", "0", "0", "0", "1"}, {"2", "0", "0", "0", "1"}, {"3", "0", "0", "0", "0"},
                                       {"1", "0", "0", "0", "1"}};
    LoadCopied(boards, {{2, 0}, {1, 3}, {3, 5}}, "1");
    EXPECT_EQ(board().AreThereAnySeqSkip(&st), 0);
    // Board 1 has sequences on its first record only; board 2 has none; board 3 is not skipped.
    EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{0x5313}));
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"1"}));
    std::uint16_t seqs = 0;
    ASSERT_EQ(board().GetProgPlaceSeqCount(3, &seqs, &st), 1);
    EXPECT_EQ(seqs, 5);
    EXPECT_TRUE(Traced("Brd AreThereAnySeqSkip_FALSE"));
}

TEST_F(BoardCheck, CopiedBoardJobs) {
    struct Case {
        const char* label;
        std::vector<Board> boards;
        std::map<std::int16_t, int> seqs;
        std::int32_t result;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {"single board", {{"1", "0", "0", "0", "0"}}, {{1, 4}}, 2, {}},
        {"angles 90.004 match, 90.01 differs",
         {{"1", "0", "0", "90.0", "0"}, {"2", "5", "1", "90.004", "0"}, {"3", "9", "2", "90.01", "0"},
          {"4", "1", "3", "91", "0"}},
         {{1, 10}},
         0,
         {0x531D}},
        {"board 1 skipped, board 2 with sequences",
         {{"1", "0", "0", "0", "1"}, {"2", "0", "0", "0", "0"}},
         {{1, 2}, {2, 1}},
         0,
         {0x531C, 0x5CA8}},
        {"no board 1", {{"2", "0", "0", "0", "0"}, {"3", "0", "0", "0", "0"}}, {}, 3, {0x531B}},
        {"6400 sequences on five boards",
         {{"1", "0", "0", "0", "0"}, {"2", "0", "0", "0", "0"}, {"3", "0", "0", "0", "0"}, {"4", "0", "0", "0", "0"},
          {"5", "0", "0", "0", "0"}},
         {{1, 6400}},
         0,
         {}},
        {"6401 sequences on five boards",
         {{"1", "0", "0", "0", "0"}, {"2", "0", "0", "0", "0"}, {"3", "0", "0", "0", "0"}, {"4", "0", "0", "0", "0"},
          {"5", "0", "0", "0", "0"}, {"6", "0", "0", "0", "1"}},
         {{1, 6401}},
         0,
         {0x5CA9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LoadCopied(c.boards, c.seqs);
        EXPECT_EQ(CheckDuplicate(), c.result);
        EXPECT_EQ(Codes(), c.codes);
        for (const unittest::Finding& f : findings) {
            if (f.code == 0x5CA8) {
                EXPECT_EQ(f.texts, (std::vector<std::string>{"2"}));
            }
            if (f.code == 0x5CA9) {
                EXPECT_EQ(f.texts, (std::vector<std::string>{"32005", "32000"}));
            }
        }
    }
    // A panel whose boards carry their own data is no copied-board job.
    LoadCopied(cases[1].boards, {{1, 10}}, "1");
    EXPECT_EQ(CheckDuplicate(), CUnitCoreBoardData::kDupSeqNone);
}

TEST_F(BoardCheck, CopiedBoardExtremesPreferTheLaterBoard) {
    LoadCopied({{"1", "0", "0", "0", "0"}, {"2", "5", "1", "0", "0"}, {"3", "9", "1", "0", "0"},
                {"4", "9", "7", "0", "0"}, {"5", "1", "7", "0", "0"}},
               {{1, 1}});
    ASSERT_EQ(CheckDuplicate(), 0);
    const CDupSeqBoardInfo* info = CDupSeqBoardInfo::GetInstance();
    // Largest X, smallest X, largest Y, smallest Y; board 1 is not among them.
    EXPECT_EQ(info->GetBoardNum(0), 4);
    EXPECT_EQ(info->GetBoardNum(1), 5);
    EXPECT_EQ(info->GetBoardNum(2), 5);
    EXPECT_EQ(info->GetBoardNum(3), 3);
    EXPECT_TRUE(Traced("***** BoardData DuplicateSeqOK"));
}

}  // namespace

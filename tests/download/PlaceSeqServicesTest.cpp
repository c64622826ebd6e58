// The services of the placement sequence that the sequence download runs on all records, in both
// job-access modes: reference marks resolved, skipped sequences, sequences per board (through the
// duplicated-sequence verdict), duplicated sequences beside glue sequences, label placements.
#include "PlaceSeqJob.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using placejob::Coordinate;
using placejob::kTwoBoards;
using placejob::Module0;
using roadjobs::JobParts;
using seqjob::Mode;

class PlaceSeqServices : public seqjob::Fixture {
protected:
    static CUnitCorePlaceSeq& Places() { return *CUnitCorePlaceSeq::GetInstance(0); }
    // The Ref of the mark record a reference-mark index names, "" for no record.
    static std::string MarkRef(std::int16_t index) {
        CUnitCoreMarkSeq& marks = *CUnitCoreMarkSeq::GetInstance(0);
        return index >= 0 && index < marks.LoadedCount() ? marks.Records()[index].Ref : "";
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceSeqServices, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

TEST_P(PlaceSeqServices, WholeJobResolvesEveryReferenceMark) {
    EXPECT_EQ(Run(Module0()), 1);
    std::vector<std::uint32_t> codes;
    for (const auto& f : findings) codes.push_back(f.code);
    EXPECT_EQ(codes, std::vector<std::uint32_t>{});
    ASSERT_EQ(Places().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::int16_t* m = Places().Records()[i].RefMarkIndex;
        EXPECT_EQ(MarkRef(m[0]), "FID1");
        EXPECT_EQ(MarkRef(m[1]), "FID2");
        EXPECT_EQ(m[2], -1);
        EXPECT_EQ(m[3], -1);
    }
    EXPECT_TRUE(Traced("SetRefMarkIndex PrgOK"));
}

TEST_P(PlaceSeqServices, UnresolvedReferenceMarkIsReportedPerSequence) {
    EXPECT_EQ(Run(Module0(Coordinate({{"cell \"R2\"\ncell \"FID1\"\ncell \"FID2\"",
                                       "cell \"R2\"\ncell \"FID1\"\ncell \"NOFID\""}}))),
              1);
    EXPECT_EQ(TextsOf(0x5C08), (std::vector<std::vector<std::string>>{{"1", "R2"}}));
    EXPECT_TRUE(Traced("SetRefMarkIndex PrgNG"));
    EXPECT_EQ(MarkRef(Places().Records()[1].RefMarkIndex[1]), "FID2");  // R3 is resolved all the same
}

TEST_P(PlaceSeqServices, EverySkippedSequenceIsReportedAndLoadingGoesOn) {
    // R1 and R2 skipped ("GSQSS" is the fourth column of a line).
    EXPECT_EQ(Run(Module0(Coordinate({{"cell \"0\"\ncell \"R1\"", "cell \"1\"\ncell \"R1\""},
                                       {"cell \"0\"\ncell \"R2\"", "cell \"1\"\ncell \"R2\""}}))),
              1);
    EXPECT_EQ(TextsOf(0x5C29), (std::vector<std::vector<std::string>>{{"1", "R1"}, {"1", "R2"}}));
    EXPECT_TRUE(Traced("Seq AreThereAnySeqSkip_FALSE"));
    EXPECT_TRUE(Traced("CreateSeqData PrgOK"));
}

// Every record holds the order data of the entry of its rank, whether it took them as it was made
// (entries of their own rank, as the load leaves them) or from the copy pass (entries sorted by
// sequence ID, where the second entry is of another rank: insert orders 1, 3, 2).
TEST_P(PlaceSeqServices, RecordsHoldTheOrderDataOfTheirEntries) {
    EXPECT_EQ(Run(Module0()), 1);
    CUnitCorePlaceOrderTable& order = *CUnitCorePlaceOrderTable::GetInstance(0);
    const auto expectOrderData = [&](bool fresh) {
        ASSERT_EQ(Places().Count(), 3);
        for (std::uint16_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const PlaceOrderRecord& e = *order.EntryAt(i);
            const PlaceSeqRecord& r = Places().Records()[e.PlaceOdrIdx];
            EXPECT_EQ(r.SeqID, e.SeqID);
            EXPECT_EQ(r.FeederID, e.FeederID);
            EXPECT_EQ(r.UnitPosID, e.UnitPosID);
            EXPECT_EQ(r.FeederSubSlot, e.FeederSubSlot);
            EXPECT_EQ(r.FeederIdx, e.FeederIdx);
            EXPECT_EQ(r.InsertOrder, e.InsertOrder);
            EXPECT_EQ(r.HolderNum, e.HolderNum);
            EXPECT_EQ(r.ToolNum, e.ToolNum);
            EXPECT_EQ(r.ProductIndex, e.ProductIndex);
            EXPECT_EQ(r.XsPosPick, e.XsPosPick);
            EXPECT_EQ(r.XsPosPlace, e.XsPosPlace);
            EXPECT_EQ(r.WaitTimer, e.WaitTimer);
            EXPECT_EQ(r.TerminateSeq, e.TerminateSeq);
            EXPECT_EQ(r.ShuttleNumber, e.ShuttleNumber);
            EXPECT_EQ(r.Priority, e.Priority);
            if (fresh) {
                EXPECT_STREQ(r.Ref, "");
                EXPECT_EQ(r.RefMarkIndex[0], -1);
                EXPECT_EQ(r.PlacePosX, 0.0);
            }
        }
    };
    expectOrderData(false);
    const PlaceOrderRecord& second = *order.EntryAt(1);
    EXPECT_NE(second.PlaceOdrIdx, 1);  // the load left the entries by sequence ID
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Places().CreatePlaceSeq(3, &st), 1);
        EXPECT_EQ(Places().GetDtFromOdrTbl(&st), 1);
        expectOrderData(true);
    }
}

// The load's one walk reports the skipped sequences and counts the placements per board as the
// two passes it stands for: the same findings, trace lines and board counts (a board the board
// data does not know, 3, has its look-ups traced in record order), with skips and boards at the
// first, the last, every and no record.
TEST_P(PlaceSeqServices, SkipsAndBoardCountsAreThoseOfTheirOwnPasses) {
    struct Case {
        const char* boards[3];
        const char* skips[3];
        std::map<std::int16_t, std::uint16_t> counts;  // boards 1 and 2
    };
    const Case cases[] = {
        {{"1", "1", "1"}, {"0", "0", "0"}, {{1, 3}, {2, 0}}},
        {{"1", "2", "2"}, {"1", "0", "0"}, {{1, 1}, {2, 2}}},
        {{"0", "2", "0"}, {"0", "0", "1"}, {{1, 0}, {2, 1}}},
        {{"2", "1", "2"}, {"1", "1", "1"}, {{1, 1}, {2, 2}}},
        {{"0", "0", "0"}, {"0", "1", "0"}, {{1, 0}, {2, 0}}},
        {{"1", "3", "2"}, {"0", "1", "0"}, {{1, 1}, {2, 1}}},
        {{"3", "1", "3"}, {"1", "0", "1"}, {{1, 1}, {2, 0}}},
    };
    CUnitCoreBoardData& boards = *CUnitCoreBoardData::GetInstance(0);
    const auto count = [&](std::int16_t board) {
        std::uint16_t n = 0;
        ERROR_INFO own{0, 0};
        boards.GetProgPlaceSeqCount(board, &n, &own);
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.boards[0]) + c.boards[1] + c.boards[2] + " " + c.skips[0] + c.skips[1] + c.skips[2]);
        std::vector<seqjob::Line> lines;
        for (int i = 0; i < 3; ++i) lines.push_back({{"GSQBN", c.boards[i]}, {"GSQSS", c.skips[i]}});
        JobParts parts = Module0(placejob::PlacementLines(lines));
        parts.boards = kTwoBoards;
        EXPECT_EQ(Run(parts), 1);
        const std::vector<std::string> run = Lines();
        const auto skips = TextsOf(0x5C29);
        std::map<std::int16_t, std::uint16_t> counts;
        for (std::int16_t board : {1, 2}) counts[board] = count(board);
        EXPECT_EQ(counts, c.counts);
        // The two passes themselves on the loaded records: the same lines and findings once more.
        Mark();
        findings.clear();
        EXPECT_EQ(Places().AreThereAnySeqSkip(&st), 0);
        Places().SumUpPlaceSeqPerBoard();
        const std::vector<std::string> own = Lines();
        EXPECT_EQ(TextsOf(0x5C29), skips);
        for (std::int16_t board : {1, 2}) EXPECT_EQ(count(board), 2 * c.counts.at(board)) << board;
        const auto end = std::find(run.begin(), run.end(), "SumUpPlaceSeqPerBoard PrgEnd");
        ASSERT_NE(end, run.end());
        ASSERT_GE(end + 1 - run.begin(), static_cast<std::ptrdiff_t>(own.size()));
        EXPECT_EQ(std::vector<std::string>(end + 1 - static_cast<std::ptrdiff_t>(own.size()), end + 1), own);
        EXPECT_EQ(std::find(own.begin(), own.end(), "   IncrementPlaceSeqCount") != own.end(),
                  std::string(c.boards[1]) == "3" || std::string(c.boards[0]) == "3");
    }
}

// The per-board counts decide the verdict of copied boards: board 1 with placements is a job of
// duplicated sequences, placements on the panel (board 0) are not counted.
TEST_P(PlaceSeqServices, PlacementsPerBoardDecideTheDuplicatedSequenceVerdict) {
    struct Case {
        const char* name;
        std::string coordinate;
        const char* verdict;
        bool moduleCheck;
    };
    const Case cases[] = {
        {"placements on board 1", Coordinate(), "DuplicateSeq verdict 0", true},
        {"placements on the panel", Coordinate({{"cell \"1\"\ncell \"R-10K-0603\"", "cell \"0\"\ncell \"R-10K-0603\""}}),
         "DuplicateSeq verdict 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts = Module0(c.coordinate);
        parts.boards = kTwoBoards;
        EXPECT_EQ(Run(parts), 1);
        EXPECT_TRUE(Traced(c.verdict));
        EXPECT_TRUE(Traced("*** PlaceSeq DuplicateSeqOK"));
        EXPECT_EQ(Traced("*** Module DuplicateSeqOK"), c.moduleCheck);
        EXPECT_TRUE(TextsOf(0x5CAA).empty());
    }
}

TEST_P(PlaceSeqServices, DuplicatedSequencesBesideGlueSequencesAreRefusedOnce) {
    const std::vector<std::string> columns = {"Id", "GSQBN", "GSQSC", "GSQSS", "Type", "GSQX", "GSQY", "GSQZ",
                                              "GSQQ", "GlueTime", "ApplyCheck", "GSQMMSTR", "GSQSMSTR", "GSQCM"};
    std::vector<seqjob::Line> lines;
    std::vector<std::vector<std::string>> order;
    for (const char* id : {"1", "2", "3"}) {
        lines.push_back({{"Id", id},          {"GSQBN", "1"},         {"GSQSC", std::string("G") + id},
                         {"GSQSS", "0"},      {"Type", "D"},          {"GSQX", "10.000"},
                         {"GSQY", "20.000"},  {"GSQZ", "0.000"},      {"GSQQ", "0.00"},
                         {"GlueTime", "10"},  {"ApplyCheck", "0"},    {"GSQMMSTR", "FID1"},
                         {"GSQSMSTR", "FID2"}, {"GSQCM", "1"}});
        order.push_back({id, id, "0"});
    }
    JobParts parts = Module0();
    parts.headType = 101;
    parts.boards = kTwoBoards;
    parts.coordinate = Coordinate({}, seqjob::Coordinate("GLUE", order, columns, lines));
    EXPECT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5CAA).size(), 1u);
    EXPECT_TRUE(Traced("!!!DuplicateSeq NG:GlueSeq"));
    EXPECT_TRUE(TextsOf(0x5CAB).empty());
}

TEST_P(PlaceSeqServices, LabelPlacementBitsEndAt6499) {
    EXPECT_EQ(Run(Module0()), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Places().IsLabelPlaceSeq(i, &st), 0) << i;  // the job has no label marks
    struct Case {
        std::int32_t index;
        std::int32_t flag;
        int read;
    };
    const Case cases[] = {{0, 1, 1}, {6499, 1, 1}, {6500, 1, 0}, {7000, 1, 0}, {6499, 0, 0}, {-1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Places().SetLabelPlaceSeq(c.index, c.flag, &st), 1);
        EXPECT_EQ(Places().IsLabelPlaceSeq(c.index, &st), c.read);
    }
    Places().ClearInsideData();
    EXPECT_EQ(Places().IsLabelPlaceSeq(0, &st), 0);
}

}  // namespace

// The place-order table made from the feeder data of a machine configuration, in both job-access
// modes: one entry per placement sequence, feeder by feeder, and its search and getters.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"
#include "TextEdits.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

CUnitCorePlaceOrderTable& Table() { return *CUnitCorePlaceOrderTable::GetInstance(0); }

// Loads the feeders of the job and makes the table from them: CreatePlaceOrderTable's answer.
int Create(Mode mode, const std::string& job, ERROR_INFO* made) {
    int created = -1;
    const auto r = moduledata::LoadWith(job, mode, [&](std::uint32_t, std::uint32_t machine, ERROR_INFO* st) {
        CUnitCoreFeederData& f = *CUnitCoreFeederData::GetInstance(0);
        f.InitPerJob();
        f.ClearInsideData();
        Table().InitPerJob();
        const int loaded = f.CreateFeederData(machine, st);
        created = Table().CreatePlaceOrderTable(made);
        return loaded;
    });
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, std::vector<Finding>{});
    return created;
}

class PlaceOrderTable : public ::testing::TestWithParam<Mode> {
protected:
    ERROR_INFO st{0, 0};
};

TEST_P(PlaceOrderTable, OneEntryPerSequenceOfEachFeederInFeederOrder) {
    ASSERT_EQ(Create(GetParam(), roadjobs::Job({}), &st), 1);
    std::uint16_t count = 0;
    Table().GetProgTotalPlaceOrder(&count);
    ASSERT_EQ(count, 3);
    struct Want {
        std::int32_t seq, feeder, unitPos;
        std::int16_t feederIdx;
    };
    const Want want[] = {{1, 11001, 0, 0}, {2, 11001, 0, 0}, {3, 11101, 1, 1}};
    for (std::uint16_t i = 0; i < count; ++i) {
        PlaceOrderRecord e;
        ASSERT_EQ(Table().GetProgPlaceOrderData(i, &e, &st), 1);
        EXPECT_EQ(e.SeqID, want[i].seq) << i;
        EXPECT_EQ(e.FeederID, want[i].feeder) << i;
        EXPECT_EQ(e.UnitPosID, want[i].unitPos) << i;
        EXPECT_EQ(e.FeederIdx, want[i].feederIdx) << i;
        EXPECT_EQ(e.ProductIndex, 1) << i;  // the defaults until PLACEMENT is read
        EXPECT_EQ(e.HolderNum, 0) << i;
    }
    // Every index is checked.
    PlaceOrderRecord e;
    EXPECT_EQ(Table().GetProgPlaceOrderData(3, &e, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5B02u);

    std::int32_t rank = -1;
    EXPECT_EQ(Table().SortBySeqId(), 1);
    EXPECT_EQ(Table().SrchSeqIDIdx(3, &rank), 1);
    EXPECT_EQ(Table().SrchSeqIDIdx(4, &rank), 0);
    EXPECT_EQ(Table().SrchSeqIDIdx(0, &rank), 0);
    // The membership test answers as the search, from its ID table, and nothing once emptied.
    for (std::int32_t id : {INT32_MIN, -1, 0, 1, 2, 3, 4, 64, INT32_MAX})
        EXPECT_EQ(Table().HasSeqID(id), Table().SrchSeqIDIdx(id, &rank) == 1) << id;
    Table().ClearInsideData();
    EXPECT_FALSE(Table().HasSeqID(1));
}

// Before the entries are sorted by ID the search meets what its halvings meet (of 5, 2, 9, 1, 7,
// 3 only 9), and the membership test answers as it does; once sorted, every ID.
TEST_P(PlaceOrderTable, MembershipAnswersAsTheSearchBeforeAndAfterTheSort) {
    roadjobs::JobParts parts;
    parts.feederSetup = textedit::Replaced(textedit::Replaced(parts.feederSetup, "1\\x092", "5\\x092\\x099"),
                                           "cell \"3\"", "cell \"1\\x097\\x093\"");
    ASSERT_EQ(Create(GetParam(), roadjobs::Job(parts), &st), 1);
    std::int32_t rank = -1;
    for (const int sorted : {0, 1}) {
        std::vector<std::int32_t> found;
        for (std::int32_t id = -1; id <= 10; ++id) {
            const bool searched = Table().SrchSeqIDIdx(id, &rank) == 1;
            EXPECT_EQ(Table().HasSeqID(id), searched) << sorted << " " << id;
            if (searched) found.push_back(id);
        }
        const std::vector<std::int32_t> all = {1, 2, 3, 5, 7, 9}, met = {9};
        EXPECT_EQ(found, sorted ? all : met);
        Table().SortBySeqId();
    }
}

// The search tries the position after its last find first, in entries sorted by ID only: sorted,
// every ID is found in any order of searches; made again (5, 2, 9, 1, 7, 3, unsorted) the table
// answers as its halvings, the search that ended after 5 (before 7) and the ID table made unsorted
// (its first entry 5) forgotten or not taken, and sorted again by the next sort.
TEST_P(PlaceOrderTable, TheSearchStartsAfterItsLastFindOnlyInEntriesSortedById) {
    roadjobs::JobParts parts;
    parts.feederSetup = textedit::Replaced(textedit::Replaced(parts.feederSetup, "1\\x092", "5\\x092\\x099"),
                                           "cell \"3\"", "cell \"1\\x097\\x093\"");
    ASSERT_EQ(Create(GetParam(), roadjobs::Job(parts), &st), 1);
    Table().SortBySeqId();
    std::int32_t rank = -1;
    const std::vector<std::int32_t> all = {1, 2, 3, 5, 7, 9};
    const std::vector<std::int32_t> orders[] = {
        all, {9, 7, 5, 3, 2, 1}, {1, 1, 2, 2, 9, 9, 3}, {0, 2, 4, 3, 6, 5, 8, 7, 10, 9, -1}, {2, 3, 5}};
    for (const std::vector<std::int32_t>& order : orders) {
        for (const std::int32_t id : order) {
            const bool want = std::find(all.begin(), all.end(), id) != all.end();
            EXPECT_EQ(Table().SrchSeqIDIdx(id, &rank) == 1, want) << id;
        }
    }
    ASSERT_EQ(Create(GetParam(), roadjobs::Job(parts), &st), 1);
    std::vector<std::int32_t> found;
    for (const std::int32_t id : {7, 5, 2, 9, 1, 3}) {
        if (id == 5) {
            EXPECT_FALSE(Table().HasSeqID(1));
        }
        if (Table().SrchSeqIDIdx(id, &rank) == 1) found.push_back(id);
    }
    EXPECT_EQ(found, std::vector<std::int32_t>{9});
    // The remade entries are sorted again: the sort does not take them as sorted as before.
    Table().SortBySeqId();
    found.clear();
    for (const std::int32_t id : {1, 2, 3, 5, 7, 9})
        if (Table().SrchSeqIDIdx(id, &rank) == 1) found.push_back(id);
    EXPECT_EQ(found, all);
}

// The module's sequence limit (2,000 here) bounds the entries read from the feeders: at the
// limit every sequence has its entry; one beyond it the table fails where the feeder's getter
// fails, with its status, after the entries below it.
TEST_P(PlaceOrderTable, TheFeedersSequencesUpToTheModulesLimit) {
    for (const int sequences : {2000, 2001}) {
        SCOPED_TRACE(sequences);
        std::string list;
        for (int id = 1; id <= sequences; ++id) list += (id == 1 ? "" : "\\x09") + std::to_string(id * 3);
        roadjobs::JobParts parts;
        parts.feederSetup = roadjobs::FeederSetupColumns() +
                            "cell \"1\"\ncell \"11001\"\ncell \"0\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\n"
                            "cell \"0\"\ncell \"TAPE8\"\ncell \"\"\ncell:0x41 \"" + list + "\"\ncell \"\"\ncell \"0\"\nendrow\n}\n";
        st = {0, 0};
        EXPECT_EQ(Create(GetParam(), roadjobs::Job(parts), &st), sequences <= 2000 ? 1 : 0);
        EXPECT_EQ(st.ErrCode, sequences <= 2000 ? 0u : 0x5701u);  // the feeder's index range
        for (std::uint16_t i : {0, 1, 1999}) {
            PlaceOrderRecord e;
            ASSERT_EQ(Table().GetProgPlaceOrderData(i, &e, &st), 1);
            EXPECT_EQ(e.SeqID, (i + 1) * 3) << i;
            EXPECT_EQ(e.FeederID, 11001) << i;
        }
    }
}

TEST_P(PlaceOrderTable, AModuleWithoutSequencesHasAnEmptyTable) {
    roadjobs::JobParts parts;
    parts.feederSetup = "";
    ASSERT_EQ(Create(GetParam(), roadjobs::Job(parts), &st), 1);
    std::uint16_t count = 9;
    Table().GetProgTotalPlaceOrder(&count);
    EXPECT_EQ(count, 0);
    std::int32_t rank = -1;
    EXPECT_EQ(Table().SrchSeqIDIdx(1, &rank), 0);
    PlaceOrderRecord e;
    EXPECT_EQ(Table().GetProgPlaceOrderData(0, &e, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5B02u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceOrderTable, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

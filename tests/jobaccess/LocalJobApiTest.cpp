// The local job API over a fake base: the job cache shares one fetch and one decoding per job.
#include <gtest/gtest.h>

#include "FakeBase.h"
#include "JobAccess/JobCache.h"
#include "JobAccess/LocalJobApi.h"
#include "TextJob.h"

namespace {

// Opens jobs through the NcJob calls against a fake data manager and watches how many fetches
// reach it. Open selects a cache slot by core number and then opens by name and revision; a job
// already cached is shared by the slots and not fetched again. The cache lives outside the
// fixture, so it is emptied before and after each test to keep the fetch counts independent. The
// tests also cover refused arguments and fetches that fail at different stages.
class LocalJobApi : public ::testing::Test {
protected:
    void SetUp() override {
        DropJobCache();
        base.jobs["LINE"] = jobtest::FixtureImage("line_job");
    }
    void TearDown() override { DropJobCache(); }
    int Open(int core, const char* name, const char* rev, std::uint32_t& h) {
        jobcache::SelectSlot(core);
        return NcJobOpen(nullptr, 2, 0, name, rev, 0, nullptr, &h, &st);
    }
    jobtest::FakeBase base;
    ERROR_INFO st{};
};

TEST_F(LocalJobApi, SlotsShareOneFetchAndOneDecoding) {
    std::uint32_t a = 0, b = 0;
    ASSERT_EQ(Open(0, "LINE", "1", a), 1);
    ASSERT_EQ(Open(2, "LINE", "1", b), 1);
    EXPECT_EQ(base.reads, 1);
    EXPECT_EQ(a, b);
    // Core 2 fills slot 1, and both slots must hold the same decoded object, not merely an equal
    // one.
    EXPECT_EQ(jobcache::Slot(0).job, jobcache::Slot(1).job);
    EXPECT_EQ(base.closes, 1);  // the data-manager job is open only while fetching

    EXPECT_EQ(NcJobClose(b, &st), 1);  // cached: stays
    ASSERT_EQ(Open(4, "LINE", "1", b), 1);
    EXPECT_EQ(base.reads, 1);
    ASSERT_EQ(Open(2, "LINE", "2", b), 1);  // another revision is another job
    EXPECT_EQ(base.reads, 2);

    // A weak pointer does not keep the job alive, so it expires only if the cache held the last
    // owner.
    std::weak_ptr<CParsedJob> first = jobcache::Slot(0).job;
    DropJobCache();
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(Open(0, "LINE", "1", a), 1);
    EXPECT_EQ(base.reads, 3);
}

TEST_F(LocalJobApi, EntriesWithoutAParsedJobOrArgumentsFail) {
    std::uint32_t h = 0;
    std::int32_t count = 0;
    jobcache::SelectSlot(0);
    EXPECT_EQ(NcJobReadBlock(1, 4, "PN-100", "PARTNO", &h, &st), 0);
    EXPECT_EQ(st.ErrCode, 146u);
    EXPECT_EQ(NcJobClose(1, &st), 0);
    EXPECT_EQ(st.ErrCode, 146u);
    // No job is open yet, still the null name gives 17 and not 146: arguments are checked before
    // the slot.
    EXPECT_EQ(NcJobReadBlock(1, 4, nullptr, "PARTNO", &h, &st), 0);
    EXPECT_EQ(st.ErrCode, 17u);
    EXPECT_EQ(NcJobReadBlock(1, 4, "PN-100", "PARTNO", &h, nullptr), 0);

    ASSERT_EQ(Open(0, "LINE", "1", h), 1);
    const char* glue = "COORDINATE.TOP.GLUE";
    struct Case {
        std::int32_t compare, combine;
        std::uint32_t filterStatus;  // through NcJobCountBlockFilter
        std::uint32_t refStatus;     // through NcJobCountRefListId
    };
    // Both calls refuse compare 0 and 6 and combine 3. Combine 1 and 2 part them: the filter count
    // refuses them with 17, the reference count takes them.
    const Case cases[] = {{0, 0, 17, 17}, {6, 0, 17, 17}, {1, 1, 17, 0}, {1, 2, 17, 0}, {1, 3, 17, 17}};
    for (const Case& c : cases) {
        std::uint32_t filter = 0;
        st.ErrCode = 0;
        NcJobCountBlockFilter(h, 9, "Board1", glue, "ModuleNumber", "2", c.compare, "Id", "7", 1, c.combine, &count,
                              &filter, &st);
        EXPECT_EQ(st.ErrCode, c.filterStatus) << c.compare << " " << c.combine;
        st.ErrCode = 0;
        NcJobCountRefListId(h, 17, "WOX-M1", "MACHINECONFIG.FEEDERSETUP", "Module", "1", c.compare, "Id", "F1", 1,
                            c.combine, 9, "Board1", "COORDINATE.TOP.PLACEMENT", &count, &filter, &st);
        EXPECT_EQ(st.ErrCode, c.refStatus) << c.compare << " " << c.combine;
    }
    EXPECT_EQ(NcJobLocalMoveRecord(1, 2, 5, 1, &st), 0);
    EXPECT_EQ(st.ErrCode, 17u);
}

TEST_F(LocalJobApi, FailedFetchesKeepTheSlotAndPassTheirStatus) {
    std::uint32_t h = 0;
    EXPECT_EQ(Open(0, "MISSING", "", h), 0);
    EXPECT_EQ(st.ErrCode, 0x6E33u);
    // With the tag 0x99 the open and the fetch succeed and the decoding fails, a later stage than
    // for MISSING, which the base refuses at the open.
    base.jobs["BAD"] = {'N', 'C', 0x99};
    EXPECT_EQ(Open(0, "BAD", "", h), 0);
    EXPECT_EQ(st.ErrCode, 22u);
    EXPECT_EQ(base.closes, 1);  // the open that succeeded was closed again
    EXPECT_FALSE(jobcache::Slot(0).job);
    ASSERT_EQ(Open(0, "LINE", "", h), 1);
    EXPECT_EQ(jobcache::Slot(0).key, "LINE");
}

}  // namespace

// The job-image mode of the job-access calls: zero handles, the module-number marker protocol
// and the filtered record moves, with the trace lines of their failed steps and of the timed calls.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "JobAccess/ZibJob.h"
#include "TextJob.h"
#include "Trace/TraceLogger.h"

namespace {

// Each test runs with job area 0 in mode 2 and an open handle to the fixture image that the fake
// base serves as "LINE". The tests then follow the chain of calls from job to block to local data
// to section, down to moves and item reads. The job cache and the context outlive a test, so the
// cache is dropped before the image is registered and again afterwards.
class ImageMode : public ::testing::Test {
protected:
    void SetUp() override {
        DropJobCache();
        base.jobs["LINE"] = jobtest::FixtureImage("line_job");
        jobaccess::SetContext(0, 2, nullptr, &units);
        ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, "LINE", "", 0, nullptr, &job, &st, 0), 1);
    }
    void TearDown() override {
        DropJobCache();
        // The context still points to units, a member that dies with the fixture, so it is cleared
        // here.
        jobaccess::SetContext(0, 0, nullptr, nullptr);
    }
    // Ids of the records a walk with `dataType` passes, from move first to the end.
    std::string Walk(std::uint32_t local, std::uint32_t section, std::int32_t dataType) {
        std::string ids;
        // Move 1 goes to the first record and 3 to the next; an answer of 0 ends the walk and
        // leaves its reason in st for the caller to check. The section handle must not be 0: a
        // move on a zero handle answers 1, so the loop would not end.
        for (int r = JobLocalMoveRecordByMode(local, section, 1, 1, &st, dataType); r;
             r = JobLocalMoveRecordByMode(local, section, 3, 1, &st, dataType)) {
            char buf[16];
            // The length is passed by address, so it starts again at the full buffer size for each
            // record.
            std::uint32_t len = sizeof buf;
            std::int32_t type = 0;
            EXPECT_EQ(JobLocalGetItemValueByMode(local, section, "Id", buf, &len, &type, &st, dataType), 1);
            // Ids are joined without a separator, which stays readable because the ids expected
            // here have one digit: records 7 and 9 give "79".
            ids += buf;
        }
        return ids;
    }
    jobtest::FakeBase base;
    jobtest::FakeUnits units;
    ERROR_INFO st{};
    std::uint32_t job = 0;
};

// The outputs start at values no call would plausibly write, so the checks at the end show that
// success was answered without storing anything, the status included.
TEST_F(ImageMode, ZeroHandlesAnswerOneAndTouchNothing) {
    std::uint32_t out = 77;
    std::int32_t count = 77;
    char buf[4] = "abc";
    std::uint32_t len = 4;
    std::int32_t type = 77;
    st.ErrCode = 0x99;
    EXPECT_EQ(JobCloseByMode(0, &st), 1);
    EXPECT_EQ(JobReadBlockByMode(0, 4, "PN-100", "PARTNO", &out, &st), 1);
    EXPECT_EQ(JobCountBlockFilterByMode(0, 9, "B", "S", "I", "V", 1, "", "", 1, 0, &count, &out, &st), 1);
    // The job handle is real here and only the filter is 0: one zero handle is enough for the
    // early answer. The 5s further down stand beside a zero in the same way.
    EXPECT_EQ(JobReadBlockFilterIdByMode(job, 0, &out, &st), 1);
    EXPECT_EQ(JobFreeFilterIdByMode(0, 5, &st, 1), 1);
    EXPECT_EQ(JobCountRefListIdByMode(0, 9, "B", "S", "I", "V", 1, "", "", 1, 0, 9, "B", "S", &count, &out, &st, 1), 1);
    EXPECT_EQ(JobLocalCreateDataByMode(0, &out, &st), 1);
    EXPECT_EQ(JobLocalCloseDataByMode(0, &st), 1);
    EXPECT_EQ(JobLocalOpenSectionByMode(0, "P", &out, &st, 2), 1);
    EXPECT_EQ(JobLocalCloseSectionByMode(5, 0, &st, 2), 1);
    EXPECT_EQ(JobLocalMoveRecordByMode(5, 0, 1, 1, &st, 2), 1);
    EXPECT_EQ(JobLocalGetItemValueByMode(0, 5, "I", buf, &len, &type, &st, 2), 1);
    EXPECT_EQ(out, 77u);
    EXPECT_EQ(count, 77);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(len, 4u);
    EXPECT_EQ(type, 77);
    EXPECT_EQ(st.ErrCode, 0x99u);
}

TEST_F(ImageMode, ModuleCountMarkersKeepTheLocalDataForTheFilteredWalk) {
    std::int32_t count = 0;
    std::uint32_t filter = 0, block = 0, local = 0, section = 0;
    ASSERT_EQ(JobCountBlockFilterByMode(job, 9, "Board1", "COORDINATE.TOP.GLUE", "ModuleNumber", "2", 1, nullptr,
                                        nullptr, 0, 0, &count, &filter, &st), 1);
    EXPECT_EQ(count, 2);
    // Filter and block are fixed markers here, not handles of the job. The count has already
    // opened the local data and keeps it in the shared state.
    EXPECT_EQ(filter, zibjob::kModuleCountFilter);
    ASSERT_EQ(JobReadBlockFilterIdByMode(job, filter, &block, &st), 1);
    EXPECT_EQ(block, zibjob::kModuleCountBlock);
    ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &st), 1);
    // Given the marker block, the create call hands out the kept local data instead of making new
    // data.
    EXPECT_EQ(local, zibjob::GetState().keptLocalData);
    ASSERT_EQ(JobLocalOpenSectionByMode(local, "GLUE", &section, &st, 5), 1);
    // Data type 5 passes the records of the module counted last: 7 and 9 belong to module 2,
    // matching the count of 2, while 8 belongs to module 1.
    EXPECT_EQ(Walk(local, section, 5), "79");
    // 205 means the walk ran out after passing records; 206 is the code when no record passes at
    // all.
    EXPECT_EQ(st.ErrCode, 205u);
    EXPECT_EQ(JobLocalMoveRecordByMode(local, section, 2, 1, &st, 5), 0);  // no last/previous in a filtered walk
    EXPECT_EQ(JobLocalCloseSectionByMode(local, section, &st, 5), 1);
    EXPECT_EQ(JobLocalCloseDataByMode(local, &st), 1);
    // Closing the local data also forgets the kept handle; the module count stays until the filter
    // is freed.
    EXPECT_EQ(zibjob::GetState().keptLocalData, 0u);
    EXPECT_EQ(JobFreeFilterIdByMode(job, filter, &st, 5), 1);
    EXPECT_EQ(zibjob::GetState().moduleCount, 0);
}

TEST_F(ImageMode, ModuleWithoutRecordsKeepsNoLocalData) {
    std::int32_t count = -1;
    // local starts at 9 to prove that the create call really writes the 0 expected below.
    std::uint32_t filter = 0, block = 0, local = 9;
    ASSERT_EQ(JobCountBlockFilterByMode(job, 9, "Board1", "COORDINATE.TOP.GLUE", "ModuleNumber", "5", 1, nullptr,
                                        nullptr, 0, 0, &count, &filter, &st), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(filter, zibjob::kModuleCountFilter);
    ASSERT_EQ(JobReadBlockFilterIdByMode(job, filter, &block, &st), 1);
    EXPECT_EQ(block, zibjob::kModuleCountBlock);
    // The call succeeds even though there is nothing to walk, so a caller has to look at the
    // handle, not the answer, to learn that no data was kept.
    EXPECT_EQ(JobLocalCreateDataByMode(block, &local, &st), 1);
    EXPECT_EQ(local, 0u);
    // An empty inspection section counts 0 as well.
    ASSERT_EQ(JobCountBlockFilterByMode(job, 9, "Board1", "COORDINATE.TOP.INSPECTION", "ModuleNumber", "1", 1,
                                        nullptr, nullptr, 0, 0, &count, &filter, &st), 1);
    EXPECT_EQ(count, 0);
}

TEST_F(ImageMode, PlacementSectionsAreCountedByTheLocalJobApi) {
    std::int32_t count = 0;
    std::uint32_t filter = 0, block = 0;
    ASSERT_EQ(JobCountBlockFilterByMode(job, 9, "Board1", "COORDINATE.TOP.PLACEMENT", "ModuleNumber", "1", 1, nullptr,
                                        nullptr, 0, 0, &count, &filter, &st), 1);
    EXPECT_EQ(count, 2);
    // Placement records get an ordinary filter id, which the read and free calls below accept like
    // any other.
    EXPECT_NE(filter, zibjob::kModuleCountFilter);
    EXPECT_EQ(JobReadBlockFilterIdByMode(job, filter, &block, &st), 1);
    EXPECT_EQ(JobFreeFilterIdByMode(job, filter, &st, 2), 1);
}

TEST_F(ImageMode, FilteredMovesByDataType) {
    std::uint32_t block = 0, local = 0, section = 0;
    ASSERT_EQ(JobReadBlockByMode(job, 9, "Board1", "COORDINATE", &block, &st), 1);
    ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &st), 1);
    ASSERT_EQ(JobLocalOpenSectionByMode(local, "COORDINATE.TOP.GLUE", &section, &st, 6), 1);
    // The data type given to each move picks the filter, not the one used to open the section, so
    // one open section serves all the walks below. Type 6 passes the glue ids listed by the units,
    // which leaves out record 7.
    units.ids[JobSeqKind::Glue] = {8, 9};
    EXPECT_EQ(Walk(local, section, 6), "89");
    units.ids[JobSeqKind::Glue] = {};
    EXPECT_EQ(JobLocalMoveRecordByMode(local, section, 1, 1, &st, 6), 0);
    EXPECT_EQ(st.ErrCode, 206u);  // no record passes
    // Type 11 takes the inspection ids instead, even on this glue section.
    units.ids[JobSeqKind::Inspection] = {7};
    EXPECT_EQ(Walk(local, section, 11), "7");
    // Type 12 compares with the module number in the shared state, set directly here without a
    // count before it; only record 8 is in module 1.
    zibjob::GetState().moduleNumber = 1;
    EXPECT_EQ(Walk(local, section, 12), "8");
    EXPECT_EQ(Walk(local, section, 2), "789");  // unfiltered
}

// The trace texts of the memory list from line `from` on, without their time stamps and line
// breaks; the microseconds of a timed call's end are given as "N".
std::vector<std::string> TracedSince(std::size_t from) {
    static const std::regex stamp(R"(^\d\d:\d\d:\d\d\.\d{3} \([0-9A-F]{5,}\)  )"), micros(R"( end :\d+$)");
    // `from` is an index into this list, so it must be taken from the same list before the traced
    // call.
    const std::vector<std::string> lines = TraceLogger::process().memory_lines();
    std::vector<std::string> texts;
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::string text = std::regex_replace(lines[i], stamp, "");
        // The line break goes first, so that the digits stand at the very end, where the pattern
        // for the microseconds is anchored: "end :153" becomes "end :N".
        if (!text.empty() && text.back() == '\n') text.pop_back();
        texts.push_back(std::regex_replace(text, micros, " end :N"));
    }
    return texts;
}

TEST_F(ImageMode, FailedStepsAndTimedCallsAreTraced) {
    struct Case {
        const char* name;
        std::int32_t kind;
        const char* block;
        const char* section;  // counted by module number; opened for a walk of data type 5 when null
        const char* item;
        std::vector<std::string> lines;
    };
    const std::string count = "ZibJobCountBlockFilter";
    // Failed steps are traced from the inside out: the failed item read comes before the counting
    // routine that called it. The end line of a timed call appears even when the call fails.
    const Case cases[] = {
        {"a kind of block the job lacks", 10, "Board1", "COORDINATE.TOP.GLUE", "ModuleNumber",
         {count + " start", "!!!!! s_CountGlueOrderRecord", "ZibJobReadBlock Error", count + " end :N"}},
        {"an item the records lack", 9, "Board1", "COORDINATE.TOP.GLUE", "Station",
         {count + " start", "s_CountSameModuleNumRecInGlueOrder", "!!!!! JobLocalGetItemValue",
          "!!!!! s_CountGlueOrderRecord", "s_CountSameModuleNumRecInGlueOrder", count + " end :N"}},
        {"a walk by module number over records without one", 17, "WOX-M1", nullptr, nullptr,
         {"FilteredMoveBegin", "!!!!! JobLocalGetItemValue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t n = 0;
        std::uint32_t filter = 0, block = 0, local = 0, section = 0;
        if (c.section != nullptr) {
            const std::size_t from = TraceLogger::process().memory_lines().size();
            EXPECT_EQ(JobCountBlockFilterByMode(job, c.kind, c.block, c.section, c.item, "2", 1, nullptr, nullptr, 0, 0, &n,
                                                &filter, &st), 0);
            EXPECT_EQ(TracedSince(from), c.lines);
            continue;
        }
        ASSERT_EQ(JobReadBlockByMode(job, c.kind, c.block, "MACHINECONFIG", &block, &st), 1);
        ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &st), 1);
        ASSERT_EQ(JobLocalOpenSectionByMode(local, "MACHINECONFIG.FEEDERSETUP", &section, &st, 5), 1);
        // Taken only after the block, local data and section are open, so that the comparison
        // covers the lines of the move alone.
        const std::size_t from = TraceLogger::process().memory_lines().size();
        EXPECT_EQ(JobLocalMoveRecordByMode(local, section, 1, 1, &st, 5), 0);
        EXPECT_EQ(TracedSince(from), c.lines);  // the local-data calls are not timed
        JobLocalCloseDataByMode(local, &st);
    }
}

}  // namespace

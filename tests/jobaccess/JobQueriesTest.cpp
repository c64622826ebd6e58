// Queries and the handle table of a parsed job.
#include <gtest/gtest.h>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CParsedJob.h"
#include "jobimage/JobQueries.h"
#include "TextJob.h"

namespace {

using namespace jobquery;

// The tests share one decoded job. SetUp fills `job` and its handle, Open goes through ReadBlock,
// CreateLocalData and OpenSection in that order, since each step needs the handle of the one
// before, and Value reads an item through the `local` that Open has set. Queries answer 1 or 0,
// and the tests look up the reason for a 0 in `st`.
class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        const auto image = jobtest::FixtureImage("line_job");
        ASSERT_EQ(CNCDataParser::Decode(image.data(), image.size(), job, &st), 1);
        jh = job.jobHandle;
    }
    // Block, local data and section on (kind, block, section) and `path`.
    std::uint32_t Open(std::int32_t kind, const char* block, const char* section, const char* path) {
        // The checks are EXPECT because ASSERT cannot leave a function that returns a value. Each
        // call replaces `local`, so a section from an earlier call can no longer be read through
        // Value.
        std::uint32_t b = 0, s = 0;
        EXPECT_EQ(ReadBlock(job, jh, {kind, block, section}, b, st), 1);
        EXPECT_EQ(CreateLocalData(job, b, local, st), 1);
        EXPECT_EQ(OpenSection(job, local, path, s, st), 1) << path;
        return s;
    }
    // Folds answer and status into one string, so that one comparison covers both: the item's
    // text, or the code in angle brackets, such as <97> for an unknown item.
    std::string Value(std::uint32_t section, const char* item) {
        char buf[64];
        std::uint32_t len = sizeof buf;
        std::int32_t type = 0;
        return GetItemValue(job, local, section, item, buf, len, type, st) ? std::string(buf) : "<" + std::to_string(st.ErrCode) + ">";
    }

    CParsedJob job;
    ERROR_INFO st{};
    std::uint32_t jh = 0;
    std::uint32_t local = 0;
};

TEST_F(Queries, BlockLookUpStatuses) {
    struct Case {
        std::int32_t kind;
        const char* block;
        const char* section;
        int answer;
        std::uint32_t status;
    };
    // PARTNO.MISSING and COORDINATE.TOP.MISSING differ by the number of children: PARTNO has one,
    // which answers to any name, while TOP has several (PLACEMENT and GLUE among them), so there
    // the name must match. A kind outside the table gives 22, a failed look-up 193.
    const Case cases[] = {
        {4, "pn-100", "partno", 1, 0},             // names match in any case
        {8, "board", "BOARD", 1, 0},               // single file of its group: found by any name
        {17, "any name", "MACHINECONFIG.FEEDERSETUP", 1, 0},
        {4, "PN-300", "PARTNO", 0, 193},
        {4, "PN-100", "PARTNO.MISSING", 1, 0},    // a level with one child answers it by any name
        {9, "Board1", "COORDINATE.TOP.MISSING", 0, 193},
        {9, "Board9", "COORDINATE", 1, 0},         // the one file of its group, whatever its name
        {3, "PN-100", "PARTNO", 0, 22},            // kind outside the table
        {32, "PN-100", "PARTNO", 0, 22},
        {5, "PN-100", "PARTNO", 0, 193},           // kind without a group in the job
    };
    for (const Case& c : cases) {
        std::uint32_t b = 0;
        // Cleared on each pass because a success is expected to show 0: the 193 of the PN-300 row
        // could otherwise still stand when the next row, a success, is checked.
        st.ErrCode = 0;
        EXPECT_EQ(ReadBlock(job, jh, {c.kind, c.block, c.section}, b, st), c.answer) << c.block << " " << c.section;
        EXPECT_EQ(st.ErrCode, c.status) << c.block << " " << c.section;
    }
    std::uint32_t b = 0;
    EXPECT_EQ(ReadBlock(job, jh + 100, {4, "PN-100", "PARTNO"}, b, st), 0);
    EXPECT_EQ(st.ErrCode, 18u);
}

TEST(QueriesBoard, BoardFallsBackToBoardLocation) {
    // Group 8 needs two files here, because a lone file answers to any name and would hide the
    // fallback. No file is called BOARD, so that name has to lead to BoardLocation and not to
    // Other, which stands first.
    const auto image = jobtest::Image(R"(NC
group 3 {
  group 8 {
    file 8 "Other" {
    }
    file 8 "BoardLocation" {
      BLOCK 1 "INFO" {
        item "W" "1"
      }
    }
  }
  group 4 {
  }
}
)");
    CParsedJob job;
    ERROR_INFO st{};
    ASSERT_EQ(CNCDataParser::Decode(image.data(), image.size(), job, &st), 1);
    for (const char* name : {"BOARD", "board", "BoArD", "BoardLocation"}) {
        std::uint32_t b = 0;
        EXPECT_EQ(ReadBlock(job, job.jobHandle, {8, name, "INFO"}, b, st), 1) << name;
    }
    std::uint32_t b = 0;
    EXPECT_EQ(ReadBlock(job, job.jobHandle, {8, "BOARDX", "INFO"}, b, st), 0);
    EXPECT_EQ(st.ErrCode, 193u);
}

TEST_F(Queries, SectionOpenByPath) {
    std::uint32_t b = 0, s = 0;
    ASSERT_EQ(ReadBlock(job, jh, {4, "PN-100", "PARTNO"}, b, st), 1);
    ASSERT_EQ(CreateLocalData(job, b, local, st), 1);
    struct Case {
        const char* path;
        int answer;
    };
    // A path of one part must name the top section, so OTHER fails, yet the first part of a longer
    // path is not held against that name: anything.information opens. PARTNO.NONE opens the only
    // child, and an empty part between two dots fails.
    const Case cases[] = {{"PARTNO", 1}, {"partno", 1}, {"PARTNO.INFORMATION", 1}, {"anything.information", 1},
                          {"OTHER", 0}, {"PARTNO.NONE", 1}, {"PARTNO..INFORMATION", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(OpenSection(job, local, c.path, s, st), c.answer) << c.path;
        if (c.answer) EXPECT_EQ(CloseSection(job, local, s, st), 1);
        else EXPECT_EQ(st.ErrCode, 210u) << c.path;
    }
    std::uint32_t coordinate = 0;
    ASSERT_EQ(ReadBlock(job, jh, {9, "Board1", "COORDINATE"}, b, st), 1);
    ASSERT_EQ(CreateLocalData(job, b, coordinate, st), 1);
    EXPECT_EQ(OpenSection(job, coordinate, "COORDINATE.TOP.NONE", s, st), 0);
    EXPECT_EQ(st.ErrCode, 210u);
    EXPECT_EQ(OpenSection(job, local + 50, "PARTNO", s, st), 0);
    EXPECT_EQ(st.ErrCode, 197u);
}

TEST_F(Queries, RecordMovesAndTheirEnds) {
    const std::uint32_t s = Open(9, "Board1", "COORDINATE", "COORDINATE.TOP.PLACEMENT");
    EXPECT_EQ(Value(s, "id"), "1");
    // The first number picks the move and the second the steps: 1 goes to the first record, 2 to
    // the last, 3 forward and 4 back. No move was needed before the read above, as an opened list
    // stands on its first record.
    EXPECT_EQ(MoveRecord(job, local, s, 2, 0, st), 1);
    EXPECT_EQ(Value(s, "Id"), "4");
    EXPECT_EQ(MoveRecord(job, local, s, 3, 1, st), 0);
    EXPECT_EQ(st.ErrCode, 205u);
    EXPECT_EQ(Value(s, "Id"), "4");  // still on the last record
    EXPECT_EQ(MoveRecord(job, local, s, 1, 0, st), 1);
    EXPECT_EQ(MoveRecord(job, local, s, 3, 1, st), 1);
    EXPECT_EQ(MoveRecord(job, local, s, 4, 3, st), 0);  // one step, then no previous record
    EXPECT_EQ(st.ErrCode, 204u);
    // A move that fails part-way is not undone. Three steps back were asked for from record 2, one
    // was made, and the section stays on record 1, so the two steps forward below reach record 3.
    EXPECT_EQ(Value(s, "Id"), "1");
    EXPECT_EQ(MoveRecord(job, local, s, 3, 2, st), 1);
    EXPECT_EQ(Value(s, "Id"), "3");
    EXPECT_EQ(Value(s, "Missing"), "<97>");
    EXPECT_EQ(MoveRecord(job, local, s + 99, 1, 0, st), 0);
    EXPECT_EQ(st.ErrCode, 198u);
    EXPECT_EQ(MoveRecord(job, local + 99, s, 1, 0, st), 0);
    EXPECT_EQ(st.ErrCode, 197u);
}

TEST_F(Queries, MovesOnSectionsWithoutRecords) {
    std::uint32_t s = Open(9, "Board1", "COORDINATE", "COORDINATE.TOP.INSPECTION");
    EXPECT_EQ(MoveRecord(job, local, s, 1, 0, st), 0);
    EXPECT_EQ(st.ErrCode, 206u);
    EXPECT_EQ(OpenSection(job, local, "COORDINATE.TOP", s, st), 1);
    EXPECT_EQ(MoveRecord(job, local, s, 1, 0, st), 0);
    EXPECT_EQ(st.ErrCode, 202u);
}

TEST_F(Queries, ItemReadAgainstTheBufferLength) {
    const std::uint32_t s = Open(4, "PN-100", "PARTNO", "PARTNO.INFORMATION");  // ShapeName "R0603"
    struct Case {
        std::uint32_t length;
        int answer;
        std::uint32_t lengthAfter;
    };
    // R0603 has 5 characters and needs 6 bytes with its terminator. Length 5 fails and comes back
    // as 6, the size needed; length 6 succeeds and comes back as 5, the text alone. Length 0 fails
    // in the same way, so it can serve to ask for the size.
    const Case cases[] = {{5, 0, 6}, {6, 1, 5}, {64, 1, 5}, {0, 0, 6}};
    for (const Case& c : cases) {
        char buf[64] = "untouched";
        std::uint32_t len = c.length;
        std::int32_t type = 0;
        st.ErrCode = 0;
        EXPECT_EQ(GetItemValue(job, local, s, "shapename", buf, len, type, st), c.answer) << c.length;
        EXPECT_EQ(len, c.lengthAfter) << c.length;
        if (c.answer) {
            EXPECT_STREQ(buf, "R0603");
            EXPECT_EQ(type, 2);
        } else {
            EXPECT_EQ(st.ErrCode, 212u);
            EXPECT_STREQ(buf, "untouched");
        }
    }
}

TEST(QueriesCompare, CompareTypesOrderByLengthThenBytes) {
    // Compare type 5 with "0": every one-digit cell, every longer cell, not the empty one.
    for (const char* cell : {"0", "5", "9", "10", "-1", "abc"}) EXPECT_TRUE(Compare("0", cell, 5)) << cell;
    EXPECT_FALSE(Compare("0", "", 5));
    struct Case {
        const char* v;
        const char* c;
        bool expect[5];
    };
    // The five answers are for types 1 to 5: the cell equals the value, orders before it, after
    // it, not after it, not before it. A shorter text orders first, so for value 5 and cell 10
    // types 3 and 5 hold, as they would for numbers. Texts of one length are compared by their
    // bytes.
    const Case cases[] = {
        {"5", "5", {true, false, false, true, true}},
        {"5", "10", {false, false, true, false, true}},
        {"10", "9", {false, true, false, true, false}},
        {"b", "a", {false, true, false, true, false}},
        {"\x80", "a", {false, false, false, false, false}},
    };
    for (const Case& c : cases)
        for (int t = 1; t <= 5; ++t) {
            if (std::string(c.v) == "\x80") continue;
            EXPECT_EQ(Compare(c.v, c.c, t), c.expect[t - 1]) << c.v << " " << c.c << " " << t;
        }
    // As an unsigned byte 0x80 is 128, above the 97 of "a". Read as a signed char it would be
    // -128, and the answer would turn round.
    EXPECT_TRUE(Compare("\x80", "a", 2));  // bytes compare unsigned: "a" orders first
}

TEST_F(Queries, FilteredCountCopiesMatchingRecords) {
    std::int32_t count = -1;
    std::uint32_t filter = 0;
    const BlockRef placement{9, "Board1", "COORDINATE.TOP.PLACEMENT"};
    // A condition is an item, a value and a compare type. The number after the second condition
    // joins the two: 0 leaves the second out, 1 takes records that meet both, 2 those that meet
    // either.
    ASSERT_EQ(FilteredCount(job, jh, placement, {"ModuleNumber", "1", 1}, {}, 0, count, filter, st), 1);
    EXPECT_EQ(count, 2);
    // Ids 1 and 3 come in by module 1 and ids 2 and 4 by PN-200, so together the conditions take
    // all four.
    ASSERT_EQ(FilteredCount(job, jh, placement, {"ModuleNumber", "1", 1}, {"PartNo", "PN-200", 1}, 2, count, filter, st), 1);
    EXPECT_EQ(count, 4);
    ASSERT_EQ(FilteredCount(job, jh, placement, {"ModuleNumber", "2", 5}, {"PartNo", "PN-200", 1}, 1, count, filter, st), 1);
    EXPECT_EQ(count, 2);  // ids 2 (module 2) and 4 (module 10)

    std::uint32_t b = 0, s = 0;
    ASSERT_EQ(ReadFilteredBlock(job, jh, filter, b, st), 1);
    ASSERT_EQ(CreateLocalData(job, b, local, st), 1);
    ASSERT_EQ(OpenSection(job, local, "PLACEMENT", s, st), 1);
    EXPECT_EQ(MoveRecord(job, local, s, 2, 0, st), 1);
    EXPECT_EQ(Value(s, "Id"), "4");

    struct Case {
        BlockRef ref;
        const char* item;
        std::uint32_t status;
        std::int32_t countAfter;
    };
    const Case cases[] = {
        {{9, "Board1", "COORDINATE.TOP"}, "Id", 22, 0},        // not a record list
        {{9, "Board1", "COORDINATE.TOP.PLACEMENT"}, "X", 97, 0},
        {{9, "Board1", "COORDINATE.TOP.NONE"}, "Id", 193, -7},     // look-up failed: count untouched
    };
    for (const Case& c : cases) {
        // No count can be -7, so the rows can tell a count set to 0 from one left alone.
        count = -7;
        EXPECT_EQ(FilteredCount(job, jh, c.ref, {c.item, "1", 1}, {}, 0, count, filter, st), 0);
        EXPECT_EQ(st.ErrCode, c.status);
        EXPECT_EQ(count, c.countAfter);
    }
}

TEST_F(Queries, ReferenceListKeepsRepeatsInRecordOrder) {
    std::int32_t count = 0;
    std::uint32_t filter = 0;
    const BlockRef feeders{17, "WOX-M1", "MACHINECONFIG.FEEDERSETUP"};
    const BlockRef placement{9, "Board1", "COORDINATE.TOP.PLACEMENT"};
    // Feeders of module 1 name placements 1, 3 and 3 again.
    ASSERT_EQ(RefListCount(job, jh, feeders, {"Module", "1", 1}, {}, 0, placement, count, filter, st), 1);
    EXPECT_EQ(count, 3);
    std::uint32_t b = 0, s = 0;
    ASSERT_EQ(ReadFilteredBlock(job, jh, filter, b, st), 1);
    ASSERT_EQ(CreateLocalData(job, b, local, st), 1);
    ASSERT_EQ(OpenSection(job, local, "PLACEMENT", s, st), 1);
    std::string ids;
    // The value is read before the move because the opened list already stands on its first
    // record; the loop ends when the move past the last one fails.
    do ids += Value(s, "Id");
    while (MoveRecord(job, local, s, 3, 1, st));
    EXPECT_EQ(ids, "133");

    // The reference list is missing in the first block: 97.
    EXPECT_EQ(RefListCount(job, jh, placement, {"Id", "1", 1}, {}, 0, placement, count, filter, st), 0);
    EXPECT_EQ(st.ErrCode, 97u);
}

TEST(QueriesRefList, UnknownReferenceFailsWithoutStatus) {
    // The raw string leaves \x09 to the job text's own escapes, so the RefList cell holds 1, a tab
    // and 9. Section P has a record with Id 1 but none with 9, and one unknown reference fails the
    // whole call.
    const auto image = jobtest::Image(R"(NC
group 3 {
  group 17 {
    file 17 "M" {
      LEVEL1 2 "F" {
        column "Module"
        column "RefList"
        cell "1"
        cell "1\x099"
        endrow
      }
      LEVEL1 2 "P" {
        column "Id"
        cell "1"
        endrow
      }
    }
  }
  group 4 {
  }
}
)");
    CParsedJob job;
    ERROR_INFO st{};
    ASSERT_EQ(CNCDataParser::Decode(image.data(), image.size(), job, &st), 1);
    const std::size_t handles = job.handles.Size();
    std::int32_t count = 0;
    std::uint32_t filter = 0;
    // A value set beforehand shows that this failure leaves the status as it was, so a caller
    // learns of it only from the answer 0.
    st.ErrCode = 0x1234;
    EXPECT_EQ(RefListCount(job, job.jobHandle, {17, "M", "F"}, {"Module", "1", 1}, {}, 0, {17, "M", "P"}, count, filter, st), 0);
    EXPECT_EQ(st.ErrCode, 0x1234u);
    EXPECT_EQ(job.handles.Size(), handles);  // both working lists released
}

TEST_F(Queries, ConnectCountFromARecordAndFromAList) {
    std::int32_t count = 0;
    std::uint32_t filter = 0;
    const BlockRef placement{9, "Board1", "COORDINATE.TOP.PLACEMENT"};
    // The item's value in the first block is looked for in the named column of the target list,
    // and the matching records are counted and copied to a filter.
    ASSERT_EQ(ConnectCount(job, jh, {17, "WOX-M1", "MACHINECONFIG.MODULE"}, "Number", placement, "ModuleNumber",
                           count, filter, st), 1);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(ConnectCount(job, jh, {9, "Board1", "COORDINATE.TOP.GLUE"}, "ModuleNumber", placement, "Id", count,
                           filter, st), 1);
    EXPECT_EQ(count, 3);  // glue modules 2, 1, 2 name placements 2, 1, 2
    EXPECT_EQ(ConnectCount(job, jh, placement, "Id", {9, "Board1", "COORDINATE.TOP"}, "Id", count, filter, st), 0);
    EXPECT_EQ(st.ErrCode, 22u);
    EXPECT_EQ(ConnectCount(job, jh, placement, "None", placement, "Id", count, filter, st), 0);
    EXPECT_EQ(st.ErrCode, 97u);
}

TEST_F(Queries, UseCountsGuardTheCloses) {
    const std::uint32_t s = Open(4, "PN-100", "PARTNO", "PARTNO.INFORMATION");
    // Handles have to be closed from the inside out: an open section holds its local data (213),
    // and the job cannot be closed while these are in use (164).
    EXPECT_EQ(CloseLocalData(job, local, st), 0);
    EXPECT_EQ(st.ErrCode, 213u);
    EXPECT_EQ(Value(s, "PartName"), "Resistor");  // nothing changed
    EXPECT_EQ(CloseJob(job, jh, st), 0);
    EXPECT_EQ(st.ErrCode, 164u);
    EXPECT_EQ(CloseSection(job, local, s, st), 1);
    EXPECT_EQ(CloseSection(job, local, s, st), 0);
    EXPECT_EQ(st.ErrCode, 197u);
    EXPECT_EQ(CloseLocalData(job, local, st), 1);
    EXPECT_EQ(CloseLocalData(job, local, st), 0);
    EXPECT_EQ(st.ErrCode, 197u);
    // The block handle that Open read was not closed, and it does not keep the job from closing.
    EXPECT_EQ(CloseJob(job, jh, st), 1);
    std::uint32_t b = 0;
    EXPECT_EQ(ReadBlock(job, jh, {4, "PN-100", "PARTNO"}, b, st), 0);
    EXPECT_EQ(st.ErrCode, 146u);
}

TEST_F(Queries, ReleasedFilterLeavesItsBlockUsableAndItsIdUnknown) {
    std::int32_t count = 0;
    std::uint32_t filter = 0, b = 0, s = 0;
    ASSERT_EQ(FilteredCount(job, jh, {9, "Board1", "COORDINATE.TOP.GLUE"}, {"ModuleNumber", "2", 1}, {}, 0, count,
                            filter, st), 1);
    ASSERT_EQ(ReadFilteredBlock(job, jh, filter, b, st), 1);
    // The block was read before the release and outlives the filter: local data is still made from
    // it below, while the filter's id gives 23 from here on.
    EXPECT_EQ(ReleaseFilter(job, jh, filter, st), 1);
    EXPECT_EQ(ReleaseFilter(job, jh, filter, st), 0);
    EXPECT_EQ(st.ErrCode, 23u);
    EXPECT_EQ(ReadFilteredBlock(job, jh, filter, b, st), 0);
    EXPECT_EQ(st.ErrCode, 23u);
    ASSERT_EQ(CreateLocalData(job, b, local, st), 1);
    ASSERT_EQ(OpenSection(job, local, "GLUE", s, st), 1);
    EXPECT_EQ(Value(s, "Id"), "7");
    EXPECT_EQ(CreateLocalData(job, local, b, st), 0);  // a local-data handle is not a block
    EXPECT_EQ(st.ErrCode, 17u);
}

}  // namespace

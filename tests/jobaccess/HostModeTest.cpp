// The host-reader mode: section names composed per data type, the host cursor, and a loader's
// walk that gives the same values in both modes over the same job.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "BothModes.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/ColumnRecords.h"
#include "JobAccess/HostReaderMode.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "JobReader.h"
#include "TextJob.h"

namespace {

// The host's reader over the job reader, noting the sections it is asked to open and counting
// the reads of the record filters' "ID" and the moves to a next record (every item read by name).
class RecordingReader : public jobtest::LibraryHostReader {
public:
    RecordingReader() { columns = false; }
    std::vector<std::string> opened;
    int idReads = 0;
    int reads = 0;
    int nexts = 0;
    std::int32_t MNext(std::int32_t cursor) override {
        ++nexts;
        return LibraryHostReader::MNext(cursor);
    }
    std::int32_t MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                       const char* extra) override {
        opened.push_back(std::to_string(kind) + "|" + key + "|" + section);
        return LibraryHostReader::MOpen(kind, key, section, side, extra);
    }
    const char* MGetValue(std::int32_t cursor, const char* item) override {
        idReads += std::string_view(item) == "ID";
        ++reads;
        return LibraryHostReader::MGetValue(cursor, item);
    }
};

class HostMode : public ::testing::Test {
protected:
    void SetUp() override {
        const auto image = jobtest::FixtureImage("line_job");
        ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
        jobaccess::SetContext(1, 1, &reader, &units);
        hostmode::GetState() = hostmode::State{};
    }
    void TearDown() override {
        jobreader::Unload();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
    }
    RecordingReader reader;
    jobtest::FakeUnits units;
    ERROR_INFO st{};
};

TEST_F(HostMode, SectionNamesComposedPerDataType) {
    struct Case {
        const char* blockName;
        const char* base;         // section name of the block read
        const char* composed;     // composed section before the open
        const char* path;
        std::int32_t dataType;
        const char* opened;       // kind|block|section handed to the host, "" when none
    };
    const Case cases[] = {
        {"PN-100", "PARTNO", "", "PARTNO.INFORMATION", 2, "4|PN-100|PARTNO.INFORMATION"},
        {"PN-100", "PARTNO", "", "PARTNO", 2, "4|PN-100|PARTNO"},
        {"Board1", "COORDINATE", "COORDINATE.TOP", "PLACEMENT", 3, "4|Board1|COORDINATE.TOP.PLACEMENT"},
        {"Board1", "COORDINATE", "COORDINATE.TOP.placement", "PLACEMENT", 3, "4|Board1|COORDINATE.TOP.placement"},
        {"Board1", "COORDINATE", "XPLACEMENT", "PLACEMENT", 3, "4|Board1|XPLACEMENT"},
        {"board", "COORDINATE", "", "x", 4, "4|BoardLocation|COORDINATE"},
        {"Board1", "COORDINATE", "COORDINATE.TOP.GLUE", "GLUE", 6, "4|Board1|COORDINATE.TOP.GLUE"},
        {"Board1", "X", "", "", 8, "17|WOX-M1|MACHINECONFIG.FEEDERSETUP"},
    };
    for (const Case& c : cases) {
        reader.opened.clear();
        std::uint32_t h = 0, s = 0;
        JobReadBlockByMode(kHostHandle, 4, c.blockName, c.base, &h, &st);
        EXPECT_EQ(h, kHostHandle);
        hostmode::GetState().composedSection = c.composed;
        JobLocalOpenSectionByMode(kHostHandle, c.path, &s, &st, c.dataType);
        ASSERT_EQ(reader.opened.size(), 1u) << c.path;
        EXPECT_EQ(reader.opened[0], c.opened);
        JobLocalCloseSectionByMode(kHostHandle, kHostHandle, &st, c.dataType);
    }
    // Data type 1 reads simple items: no cursor; a path without a dot gives the base alone.
    reader.opened.clear();
    std::uint32_t h = 0, s = 0;
    JobReadBlockByMode(kHostHandle, 4, "PN-100", "PARTNO", &h, &st);
    EXPECT_EQ(JobLocalOpenSectionByMode(kHostHandle, "PARTNO.INFORMATION", &s, &st, 1), 1);
    EXPECT_EQ(hostmode::GetState().composedSection, "PARTNO.INFORMATION");
    EXPECT_EQ(JobLocalOpenSectionByMode(kHostHandle, "INFORMATION", &s, &st, 1), 1);
    EXPECT_EQ(hostmode::GetState().composedSection, "PARTNO");
    EXPECT_TRUE(reader.opened.empty());
    // Data types 7 and 9 open nothing; a missing section gives handle 0 and 210.
    EXPECT_EQ(JobLocalOpenSectionByMode(kHostHandle, "X", &s, &st, 7), 0);
    st.ErrCode = 0;
    JobReadBlockByMode(kHostHandle, 4, "PN-300", "PARTNO", &h, &st);
    EXPECT_EQ(JobLocalOpenSectionByMode(kHostHandle, "X", &s, &st, 4), 0);
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(st.ErrCode, 210u);
}

// The placement lines that the mark steps read as placement data (data type 3) after a
// reference-list count of `countType`: "count n" and the ids read, with `withEnd` the status of
// the move past the last line and the id of the line the cursor is left on; the filter freed after.
std::vector<std::string> PlacementsAfterCount(std::int32_t countType, bool withEnd = false) {
    ERROR_INFO st{};
    std::int32_t count = 0;
    std::uint32_t filter = 0, section = 0;
    char id[8];
    std::uint32_t len = sizeof id;
    std::int32_t type = 0;
    std::vector<std::string> seen;
    JobCountRefListIdByMode(kHostHandle, 17, "WOX-M1", "MACHINECONFIG.FEEDERSETUP", "FeederID", "21001", 5,
                            "FeederID", "22999", 4, 1, 9, "Board1", "COORDINATE.TOP.PLACEMENT", &count, &filter, &st,
                            countType);
    seen.push_back("count " + std::to_string(count));
    JobLocalOpenSectionByMode(kHostHandle, "PLACEMENT", &section, &st, 3);
    for (int r = JobLocalMoveRecordByMode(kHostHandle, section, 1, 1, &st, 3); r;
         r = JobLocalMoveRecordByMode(kHostHandle, section, 3, 1, &st, 3))
        if (JobLocalGetItemValueByMode(kHostHandle, section, "Id", id, &len, &type, &st, 3)) seen.push_back(id);
    if (withEnd) {
        seen.push_back("end " + std::to_string(st.ErrCode));
        id[0] = '\0';
        JobLocalGetItemValueByMode(kHostHandle, section, "Id", id, &len, &type, &st, 3);
        seen.push_back(std::string("on ") + id);
    }
    JobLocalCloseSectionByMode(kHostHandle, section, &st, 3);
    JobFreeFilterIdByMode(kHostHandle, filter, &st, countType);
    return seen;
}

// A count of the module's own placements (data type 7) selects the lines of the place order; a
// count of the pair module's placements (data type 8) the lines of the feeder data's pair table,
// sorted; after the latter's release a count of data type 7 selects the place order again.
TEST_F(HostMode, PlacementDataFollowsTheReferenceListCount) {
    units.ids[JobSeqKind::PlaceOrder] = {1, 3};
    units.pairIds = {4, 2};
    EXPECT_EQ(PlacementsAfterCount(7), (std::vector<std::string>{"count 2", "1", "3"}));
    EXPECT_EQ(PlacementsAfterCount(8), (std::vector<std::string>{"count 2", "2", "4"}));
    EXPECT_EQ(units.destroyed, 1);
    EXPECT_EQ(PlacementsAfterCount(7), (std::vector<std::string>{"count 2", "1", "3"}));
    units.pairIds = {};
    EXPECT_EQ(PlacementsAfterCount(8), (std::vector<std::string>{"count 0"}));
}

// The "Id" of the line the cursor is on after a read of placement data has moved past its last
// line, with or without a place-order count before.
std::string LineAfterTheRead(bool counted) {
    ERROR_INFO st{};
    std::int32_t count = 0;
    std::uint32_t filter = 0, block = 0, section = 0;
    JobReadBlockByMode(kHostHandle, 9, "Board1", "COORDINATE", &block, &st);
    if (counted)
        JobCountRefListIdByMode(kHostHandle, 17, "WOX-M1", "MACHINECONFIG.FEEDERSETUP", "FeederID", "21001", 5,
                                "FeederID", "22999", 4, 1, 9, "Board1", "COORDINATE.TOP.PLACEMENT", &count, &filter,
                                &st, 7);
    hostmode::GetState().composedSection = "COORDINATE.TOP.PLACEMENT";
    if (!JobLocalOpenSectionByMode(kHostHandle, "PLACEMENT", &section, &st, 3)) return "not opened";
    for (int r = JobLocalMoveRecordByMode(kHostHandle, section, 1, 1, &st, 3); r;
         r = JobLocalMoveRecordByMode(kHostHandle, section, 3, 1, &st, 3)) {
    }
    char id[8] = {};
    std::uint32_t len = sizeof id;
    std::int32_t type = 0;
    JobLocalGetItemValueByMode(kHostHandle, section, "Id", id, &len, &type, &st, 3);
    JobLocalCloseSectionByMode(kHostHandle, section, &st, 3);
    if (counted) JobFreeFilterIdByMode(kHostHandle, filter, &st, 7);
    return id;
}

// A place-order count decides each placement line once: the read of the section that follows
// moves to the lines it passed without reading their ids, and ends on the section's last line as
// a walk that decides each line ends; the other modules' counts of the run use the ids read
// then, until the run ends.
TEST_F(HostMode, APlaceOrderCountDecidesEachLineOnceInARun) {
    units.ids[JobSeqKind::PlaceOrder] = {1, 3};
    EXPECT_EQ(PlacementsAfterCount(7), (std::vector<std::string>{"count 2", "1", "3"}));
    const int lines = reader.idReads;
    EXPECT_GT(lines, 2);
    units.ids[JobSeqKind::PlaceOrder] = {2};
    EXPECT_EQ(PlacementsAfterCount(7), (std::vector<std::string>{"count 1", "2"}));
    EXPECT_EQ(reader.idReads, lines);
    EXPECT_EQ(LineAfterTheRead(true), LineAfterTheRead(false));
    DropJobCache();
    reader.idReads = 0;
    PlacementsAfterCount(7);
    EXPECT_EQ(reader.idReads, lines);
}

// Units that list their place-order ids pass the same lines as units asked id by id (an id
// that no line has passes none).
TEST_F(HostMode, APlaceOrderCountPassesTheSameLinesWhenTheUnitsListTheirIds) {
    for (const bool listed : {false, true}) {
        hostmode::GetState() = hostmode::State{};
        units.listIds = listed;
        units.ids[JobSeqKind::PlaceOrder] = {3, 1, 7};
        EXPECT_EQ(PlacementsAfterCount(7), (std::vector<std::string>{"count 2", "1", "3"})) << listed;
        units.ids[JobSeqKind::PlaceOrder] = {};
        EXPECT_EQ(PlacementsAfterCount(7), (std::vector<std::string>{"count 0"})) << listed;
    }
}

// The same over a longer list: ids out of order and some twice, and the place orders of a
// module of many (every 20th id), the first and last ids, ids that no line has, and all ids;
// with ids close together (found by where each id starts), spread wide (found by a search) and
// consecutive (a line's place its id less the first), from below and above the wanted ids; a list
// without lines, and one with a line without id (after the first block of a column read of many
// lines), where the count and the read end. The lines read, the move past the last and
// the line left on are the same whether the units list their ids or not, the ids are read by
// name, by column or as a column of many lines, and the read moves line by line, through the
// reader's go-to, or through the host's move entries with and without its go-to.
TEST_F(HostMode, AListedPlaceOrderPassesTheSameLinesOfALongList) {
    struct List {
        long scale;
        int lines;
        int withoutId;  // the line without id, -1: none
        long first;     // the first line's id where the ids are consecutive, 0: not
    };
    for (const List& list : {List{1, 400, -1, 0}, List{100003, 400, -1, 0}, List{1, 0, -1, 0}, List{1, 400, 300, 0},
                             List{1, 400, -1, 5}, List{1, 300, -1, -150}}) {
        const long scale = list.scale;
        const int lineCount = list.lines;
        const long first = list.first;
        const auto idOf = [scale, first](int line) {
            return first != 0 ? first + line : (line * 7919 % 397 + 1) * scale;
        };
        // The id is the last cell of a line: the line without id is a short row.
        std::string text = "NC\ngroup 9 {\n file 9 \"Board1\" {\n  BLOCK 0 \"COORDINATE\" {\n   LEVEL1 0 \"TOP\" {\n"
                           "    LEVEL2 2 \"PLACEMENT\" {\n     column \"Note\"\n     column \"Id\"\n";
        for (int line = 0; line < lineCount; ++line)
            text += "     cell \"n\"\n" +
                    (line == list.withoutId ? "" : "     cell \"" + std::to_string(idOf(line)) + "\"\n") +
                    "     endrow\n";
        text += "    }\n   }\n  }\n }\n}\n";
        const auto image = jobtest::Image(text);
        ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
        std::set<long> everyTwentieth, all, none{0, 398 * scale, 5000 * scale};
        for (long id = 1; id <= 397; ++id) {
            if (id % 20 == 3) everyTwentieth.insert(id * scale);
            all.insert(id * scale);
        }
        for (const std::set<long>& ids : {everyTwentieth, std::set<long>{scale, 397 * scale}, none, all}) {
            std::vector<std::vector<std::string>> seen;
            for (const bool listed : {false, true}) {
                for (const int move : {0, 1, 2, 3}) {
                    for (const int read : {0, 1, 2}) {  // by name, by column, as a column of many lines
                        hostmode::GetState() = hostmode::State{};
                        units.listIds = listed;
                        units.ids[JobSeqKind::PlaceOrder] = ids;
                        reader.goTo = move == 1 || move == 2;
                        reader.moveEntry = move >= 2;
                        reader.columns = read >= 1;
                        reader.columnRecords = read == 2;
                        seen.push_back(PlacementsAfterCount(7, true));
                    }
                }
            }
            const int end = list.withoutId >= 0 ? list.withoutId : lineCount;
            int lines = 0;
            for (int line = 0; line < end; ++line) lines += ids.count(idOf(line)) != 0;
            // The walk is left on the list's last line, whatever passed (its id cut to the buffer),
            // or on the line without id.
            const std::string last =
                end > 0 && end == lineCount ? std::to_string(idOf(lineCount - 1)).substr(0, 7) : "";
            SCOPED_TRACE(std::to_string(scale) + "/" + std::to_string(list.withoutId) + "/" + std::to_string(first) +
                         ": " + std::to_string(ids.size()) + " ids");
            EXPECT_EQ(seen[0].front(), "count " + std::to_string(lines));
            EXPECT_EQ(seen[0].back(), "on " + last);
            for (std::size_t way = 1; way < seen.size(); ++way)
                EXPECT_EQ(seen[way], seen[0]) << "way " << way;
        }
    }
}

// A reader that can go to a record is sent straight to each line the count passed: the same
// lines are read and the same line is left at the end as by a reader moved line by line.
// The same through the host's move entries.
TEST_F(HostMode, TheReadGoesStraightToThePassedLinesWhereTheReaderCan) {
    units.ids[JobSeqKind::PlaceOrder] = {1, 3};
    std::vector<int> nexts;
    for (const int move : {0, 1, 2}) {
        hostmode::GetState() = hostmode::State{};
        reader.goTo = move > 0;
        reader.moveEntry = move > 1;
        reader.nexts = 0;
        EXPECT_EQ(PlacementsAfterCount(7), (std::vector<std::string>{"count 2", "1", "3"})) << move;
        nexts.push_back(reader.nexts);
        EXPECT_EQ(LineAfterTheRead(true), LineAfterTheRead(false)) << move;
    }
    EXPECT_LT(nexts[1], nexts[0]);
    EXPECT_LE(nexts[2], nexts[1]);
}

TEST_F(HostMode, ItemsAreCutToTheBufferWhereTheImageModeRefuses) {
    std::uint32_t h = 0, s = 0;
    JobReadBlockByMode(kHostHandle, 4, "PN-100", "PARTNO", &h, &st);
    ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, "PARTNO.INFORMATION", &s, &st, 1), 1);
    char buf[16];
    std::uint32_t len = sizeof buf;
    std::int32_t type = 0;
    ASSERT_EQ(JobLocalGetItemValueByMode(kHostHandle, kHostHandle, "Comment", buf, &len, &type, &st, 1), 1);
    EXPECT_STREQ(buf, "twenty characte");
    EXPECT_EQ(len, 16u);
    EXPECT_EQ(JobLocalGetItemValueByMode(kHostHandle, kHostHandle, "Missing", buf, &len, &type, &st, 1), 0);
    EXPECT_EQ(st.ErrCode, 97u);

    jobtest::FakeBase base;
    base.jobs["LINE"] = jobtest::FixtureImage("line_job");
    DropJobCache();
    jobaccess::SetContext(1, 2, nullptr, &units);
    std::uint32_t job = 0, block = 0, local = 0;
    ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, "LINE", "", 0, nullptr, &job, &st, 2), 1);
    ASSERT_EQ(JobReadBlockByMode(job, 4, "PN-100", "PARTNO", &block, &st), 1);
    ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &st), 1);
    ASSERT_EQ(JobLocalOpenSectionByMode(local, "PARTNO.INFORMATION", &s, &st, 1), 1);
    EXPECT_EQ(JobLocalGetItemValueByMode(local, s, "Comment", buf, &len, &type, &st, 1), 0);
    EXPECT_EQ(st.ErrCode, 212u);
    EXPECT_EQ(len, 21u);
    DropJobCache();
}

// A loader's walk: part-number items, placements of the place-order table, glue of module 2.
std::vector<std::string> LoaderWalk(jobtest::FakeUnits& units) {
    std::vector<std::string> seen;
    ERROR_INFO st{};
    std::uint32_t job = 0, block = 0, local = 0, section = 0;
    char buf[32];
    std::int32_t type = 0;
    auto item = [&](const char* name, std::int32_t dataType) {
        std::uint32_t len = sizeof buf;
        seen.push_back(JobLocalGetItemValueByMode(local, section, name, buf, &len, &type, &st, dataType)
                           ? std::string(name) + "=" + buf
                           : std::string(name) + "!" + std::to_string(st.ErrCode));
    };
    JobOpenByMode(nullptr, 2, 0, "LINE", "", 0, nullptr, &job, &st, 2);
    for (const char* pn : {"PN-100", "PN-200"}) {
        JobReadBlockByMode(job, 4, pn, "PARTNO", &block, &st);
        JobLocalCreateDataByMode(block, &local, &st);
        JobLocalOpenSectionByMode(local, "PARTNO.INFORMATION", &section, &st, 1);
        item("PartName", 1);
        item("ShapeName", 1);
        JobLocalCloseSectionByMode(local, section, &st, 1);
        JobLocalCloseDataByMode(local, &st);
    }
    units.ids[JobSeqKind::PlaceOrder] = {1, 3, 4};
    JobReadBlockByMode(job, 9, "Board1", "COORDINATE", &block, &st);
    JobLocalCreateDataByMode(block, &local, &st);
    JobLocalOpenSectionByMode(local, "COORDINATE.TOP.PLACEMENT", &section, &st, 2);
    for (int r = JobLocalMoveRecordByMode(local, section, 1, 1, &st, 2); r;
         r = JobLocalMoveRecordByMode(local, section, 3, 1, &st, 2)) {
        item("Id", 2);
        item("PartNo", 2);
    }
    seen.push_back("end " + std::to_string(st.ErrCode));
    JobLocalCloseSectionByMode(local, section, &st, 2);
    JobLocalCloseDataByMode(local, &st);

    std::int32_t count = 0;
    std::uint32_t filter = 0;
    JobCountBlockFilterByMode(job, 9, "Board1", "COORDINATE.TOP.GLUE", "ModuleNumber", "2", 1, nullptr, nullptr, 0,
                              0, &count, &filter, &st);
    seen.push_back("glue count " + std::to_string(count));
    JobReadBlockFilterIdByMode(job, filter, &block, &st);
    JobLocalCreateDataByMode(block, &local, &st);
    JobLocalOpenSectionByMode(local, "GLUE", &section, &st, 5);
    for (int r = JobLocalMoveRecordByMode(local, section, 1, 1, &st, 5); r;
         r = JobLocalMoveRecordByMode(local, section, 3, 1, &st, 5))
        item("Id", 5);
    JobLocalCloseSectionByMode(local, section, &st, 5);
    JobLocalCloseDataByMode(local, &st);
    JobFreeFilterIdByMode(job, filter, &st, 5);
    JobCloseByMode(job, &st);
    return seen;
}

TEST_F(HostMode, ALoaderWalkReadsTheSameValuesInBothModes) {
    const std::vector<std::string> host = LoaderWalk(units);
    EXPECT_EQ(host.front(), "PartName=Resistor");
    EXPECT_NE(std::find(host.begin(), host.end(), "glue count 2"), host.end());
    // The same through the reader's own item read, which the cursor's reads then take.
    const int reads = reader.reads;
    reader.reads = 0;
    reader.direct = true;
    hostmode::GetState() = hostmode::State{};
    EXPECT_EQ(LoaderWalk(units), host);
    EXPECT_LT(reader.reads, reads / 2);
    // The same where the counts and record filters read their items by column.
    reader.columns = true;
    hostmode::GetState() = hostmode::State{};
    EXPECT_EQ(LoaderWalk(units), host);
    reader.columns = false;

    jobtest::FakeBase base;
    base.jobs["LINE"] = jobtest::FixtureImage("line_job");
    DropJobCache();
    jobaccess::SetContext(1, 2, nullptr, &units);
    const std::vector<std::string> image = LoaderWalk(units);
    DropJobCache();
    EXPECT_EQ(host, image);
    EXPECT_EQ(base.reads, 1);
}

// A side's PLACEMENT list of three records (a long, a short and a missing cell) and `after`, which
// may add rows, ends the list and may add sections to the side.
std::vector<std::uint8_t> PlacementImage(const std::string& after) {
    return jobtest::Image("NC\ngroup 9 {\n file 9 \"B\" {\n  BLOCK 0 \"COORDINATE\" {\n"
                          "   LEVEL1 0 \"TOP\" {\n    LEVEL2 2 \"PLACEMENT\" {\n"
                          "     column \"Id\"\n     column \"Note\"\n     column \"Flag\"\n"
                          "     cell \"1\"\n     cell \"" + std::string(70, 'n') + "\"\n     cell \"0\"\n     endrow\n"
                          "     cell \"2\"\n     cell \"short\"\n     endrow\n"
                          "     cell \"3\"\n     endrow\n" + after + "   }\n  }\n }\n}\n");
}

// The cursor's column read as a text, "(none)" where it answers nothing.
std::string ColumnText(std::int32_t cursor, std::int32_t column) {
    const char* v = nullptr;
    std::size_t length = 0;
    return jobreader::JeZibMColumnValue(cursor, column, &v, &length) ? std::string(v, length) : "(none)";
}

// The reader hands out each cursor's value until that cursor's next read: short and long values,
// a cell past a short row's end and an absent column are none.
TEST(JobReaderCursor, AValueStaysUntilItsCursorsNextRead) {
    const std::string note(70, 'n');
    const auto image = jobtest::Image("NC\ngroup 9 {\n file 9 \"B\" {\n  BLOCK 0 \"COORDINATE\" {\n"
                                      "   LEVEL1 0 \"TOP\" {\n    LEVEL2 2 \"PLACEMENT\" {\n"
                                      "     column \"Id\"\n     column \"Note\"\n"
                                      "     cell \"1\"\n     cell \"" + note + "\"\n     endrow\n"
                                      "     cell \"2\"\n     cell \"short\"\n     endrow\n"
                                      "     cell \"3\"\n     endrow\n    }\n   }\n  }\n }\n}\n");
    ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
    const std::int32_t one = jobreader::JeZibMOpen(9, "B", "COORDINATE.TOP.PLACEMENT", 0, nullptr);
    const std::int32_t two = jobreader::JeZibMOpen(9, "B", "COORDINATE.TOP.PLACEMENT", 0, nullptr);
    ASSERT_TRUE(one && two);
    ASSERT_EQ(jobreader::JeZibMFirst(one), 1);
    ASSERT_EQ(jobreader::JeZibMGoTo(two, 1), 1);
    const char* longValue = jobreader::JeZibMGetValue(one, "Note");
    const char* shortValue = jobreader::JeZibMGetValue(two, "Note");
    ASSERT_TRUE(longValue && shortValue);
    EXPECT_EQ(std::string(longValue), note);
    EXPECT_STREQ(shortValue, "short");
    EXPECT_STREQ(jobreader::JeZibMGetValue(one, "Id"), "1");
    EXPECT_STREQ(shortValue, "short");
    EXPECT_STREQ(jobreader::JeZibMGetValue(two, "Note"), "short");
    ASSERT_EQ(jobreader::JeZibMGoTo(one, 2), 1);
    EXPECT_EQ(jobreader::JeZibMGetValue(one, "Note"), nullptr);
    EXPECT_STREQ(jobreader::JeZibMGetValue(one, "Id"), "3");
    EXPECT_EQ(jobreader::JeZibMGetValue(one, "Nope"), nullptr);
    EXPECT_EQ(std::string(jobreader::JeZibMGetValue(two, "Note")), "short");
    jobreader::Unload();
}

// A column read answers as the read by name whether it is its record's first read (answered from
// the cell alone), its second (which finds the row's cells) or a later one: on long, short and
// missing cells, an absent column, and past the last record.
TEST(JobReaderCursor, AColumnReadsTheSameAsARecordsFirstSecondOrLaterRead) {
    const auto image = PlacementImage("     endrow\n    }\n");
    ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
    const std::int32_t byName = jobreader::JeZibMOpen(9, "B", "COORDINATE.TOP.PLACEMENT", 0, nullptr);
    const std::int32_t byColumn = jobreader::JeZibMOpen(9, "B", "COORDINATE.TOP.PLACEMENT", 0, nullptr);
    ASSERT_TRUE(byName && byColumn);
    const char* const names[] = {"Id", "Note", "Flag", "Nope"};
    const auto text = [](const char* v) { return v != nullptr ? std::string(v) : std::string("(none)"); };
    for (int record = 0; record < 5; ++record) {  // record 4 is past the last
        for (int first = 0; first < 4; ++first) {
            jobreader::JeZibMGoTo(byName, record);
            jobreader::JeZibMGoTo(byColumn, record);
            // Each column in turn, starting from `first`, each read twice.
            for (int k = 0; k < 8; ++k) {
                const char* name = names[(first + k / 2) % 4];
                EXPECT_EQ(ColumnText(byColumn, jobreader::JeZibMColumn(byColumn, name)),
                          text(jobreader::JeZibMGetValue(byName, name)))
                    << "record " << record << ", " << name << ", read " << k;
            }
        }
    }
    jobreader::Unload();
}

// A column of many records answers for each record as the column read on that record: long,
// short and missing cells, an absent column, blocks that start before, inside and past the
// records or run past their end; the cursor stays on its record. A record of items answers its
// item as its one record.
TEST(JobReaderCursor, AColumnOfManyRecordsReadsAsEachRecordsColumnRead) {
    const auto image = PlacementImage("    }\n    LEVEL2 1 \"HEAD\" {\n     item \"Kind\" \"7\"\n    }\n");
    ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
    for (const char* section : {"COORDINATE.TOP.PLACEMENT", "COORDINATE.TOP.HEAD"}) {
        const std::int32_t many = jobreader::JeZibMOpen(9, "B", section, 0, nullptr);
        const std::int32_t one = jobreader::JeZibMOpen(9, "B", section, 0, nullptr);
        ASSERT_TRUE(many && one);
        const int records = jobreader::JeZibMLast(one);
        ASSERT_EQ(records, std::string_view(section).ends_with("HEAD") ? 1 : 3);
        ASSERT_EQ(jobreader::JeZibMGoTo(many, 1 % records), 1);
        const std::string on = ColumnText(many, 0);
        for (const char* name : {"Id", "Note", "Flag", "Kind", "Nope"}) {
            const std::int32_t column = jobreader::JeZibMColumn(many, name);
            for (int first = -1; first <= records + 1; ++first) {
                for (const int count : {0, 1, 2, 3, 10}) {
                    SCOPED_TRACE(std::string(section) + " " + name + " from " + std::to_string(first) + ", " +
                                 std::to_string(count));
                    const char* texts[10];
                    std::size_t lengths[10];
                    const std::int32_t given = jobreader::JeZibMColumnRecords(many, column, first, count, texts, lengths);
                    EXPECT_EQ(given, first < 0 ? 0 : std::clamp(records - first, 0, count));
                    for (int i = 0; i < given; ++i) {
                        ASSERT_EQ(jobreader::JeZibMGoTo(one, first + i), 1);
                        EXPECT_EQ(texts[i] != nullptr ? std::string(texts[i], lengths[i]) : "(none)",
                                  ColumnText(one, column))
                            << "record " << first + i;
                    }
                    EXPECT_EQ(ColumnText(many, 0), on);
                }
            }
        }
    }
    jobreader::Unload();
}

// A host whose column read of many records answers more records than it was asked for: the walk
// takes no more than each block it asked for (past it lie no texts of its own).
TEST(ColumnRecords, AHostAnsweringMoreThanAskedIsTakenToTheBlock) {
    static const char kText[] = "7";
    IHostJobReader::ColumnEntry entry;
    entry.records = [](std::intptr_t, std::int32_t, std::int32_t first, std::int32_t count, const char** texts,
                       std::size_t* lengths) -> std::int32_t {
        const std::int32_t given = std::min(count, 300 - first);
        for (std::int32_t i = 0; i < given; ++i) {
            texts[i] = kText;
            lengths[i] = 1;
        }
        return given < count ? given : count + 50;  // full blocks claim 50 records more
    };
    std::vector<std::int32_t> records;
    EXPECT_TRUE(hostmode::ForEachRecordOfColumn(entry, 0, [&](std::int32_t record, const char* text, std::size_t) {
        records.push_back(record);
        return text == kText;
    }));
    ASSERT_EQ(records.size(), 300u);
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i], static_cast<std::int32_t>(i));
}

}  // namespace

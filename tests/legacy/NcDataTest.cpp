// The in-library data manager's section and item layer on hand-made block images: analysis,
// sections, item values and the row cursor.
#include "NcImage.h"
#include "legacy/DataManager/NcData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ncfixture;

// Job number handed to the calls under test. With it a failure comes back as 0x6E00 plus the
// reason, so 0x6ECD is 0x6E00 + 205, the decimal number given in the comments below. Job 3 answers
// from 0x6F00 instead, see LineManagerCodes.
constexpr std::uint8_t kJob = 1;

// Holds one data area per test and tidies up after it. Create loads and analyses an image, Open
// finds a section by path, Get and Move work on the index it gave, and the closes run in reverse.
// The helpers answer the bare error code, so a test can expect a failure as easily as a success.
class NcDataTest : public ::testing::Test {
protected:
    // Loads and analyses an image; answers the create's code word (0 on success).
    std::uint32_t Create(const Bytes& image) {
        // Starts from a non-zero code, so a create that succeeds without clearing the error fails
        // the check below: ok would be 1 while ErrCode still read 7.
        ERROR_INFO e{7, 7};
        // Load runs anew for each create and gives the read area a new key, so an image is
        // analysed under its own key.
        const int ok = ZDMAPI_CreateNcData(kJob, Load(image), &key, &e);
        EXPECT_EQ(ok, e.ErrCode == 0 ? 1 : 0);
        // Without a created area there is nothing for TearDown to close.
        if (!ok) key = 0;
        return e.ErrCode;
    }
    std::uint32_t Open(const char* path, std::uint32_t& index) {
        ERROR_INFO e{};
        ZDMAPI_OpenNcSection(kJob, key, path, &index, &e);
        // Remembered for TearDown, because the data cannot be closed while a section is open
        // (213).
        if (e.ErrCode == 0) opened.push_back(index);
        return e.ErrCode;
    }
    std::uint32_t CloseSection(std::uint32_t index) {
        ERROR_INFO e{};
        ZDMAPI_CloseNcSection(kJob, key, index, &e);
        if (e.ErrCode == 0) std::erase(opened, index);
        return e.ErrCode;
    }
    std::uint32_t Get(std::uint32_t index, const char* item, std::string& value, std::int32_t& type) {
        char buf[64];
        // Carries the buffer's capacity in and the value's length out. The string is built from
        // that length, since a value that just fills the buffer gets no closing NUL.
        std::uint32_t size = sizeof buf;
        ERROR_INFO e{};
        ZDMAPI_GetNcItemValue(kJob, key, index, item, buf, &size, &type, &e);
        value = e.ErrCode == 0 ? std::string(buf, size) : "";
        return e.ErrCode;
    }
    std::string Value(std::uint32_t index, const char* item) {
        std::string v;
        std::int32_t t = 0;
        EXPECT_EQ(Get(index, item, v, t), 0u) << item;
        return v;
    }
    // Methods as RowCursor shows them: 1 goes to the first row, 2 to the last, 3 forward and 4
    // back by `count` rows.
    std::uint32_t Move(std::uint32_t index, std::uint32_t method, std::uint32_t count = 1) {
        ERROR_INFO e{};
        ZDMAPI_MoveNcRecord(kJob, key, index, method, count, &e);
        return e.ErrCode;
    }
    // Leaves `key` as it is, which lets a test try the stale key. A test that ends after a
    // successful close must set `key` to 0 itself, or TearDown's own close fails.
    std::uint32_t CloseData() {
        ERROR_INFO e{};
        ZDMAPI_CloseNcData(kJob, key, &e);
        return e.ErrCode;
    }
    void TearDown() override {
        // Walks a copy, because CloseSection erases from `opened` during the loop. Sections go
        // first, as the data close needs them closed.
        for (std::uint32_t i : std::vector<std::uint32_t>(opened)) CloseSection(i);
        if (key != 0) {
            EXPECT_EQ(CloseData(), 0u);
        }
    }

    // Key of the analysed data, 0 while there is none to close.
    std::uint32_t key = 0;
    std::vector<std::uint32_t> opened;
};

// A job block as the host's job server sends one: nested levels, single items, a list.
Bytes Board() {
    // The skipped records stand between items, between columns and between values, so each of
    // these places must step over them. The tags also vary the length field: 0x48 has one byte,
    // 0x29 two and 0x4A four.
    return Rec(0, 0, "MACHINECONFIG",
               Cat({Rec(1, 1, "HEAD", Cat({Item("Type", "12"), Skip(3), Item(0x29, "Name", "Head A")})),
                    Rec(1, 2, "FEEDERSETUP",
                        Cat({Col("FeederID"), Skip(1), Col("Slot"), Val("1001"), Val(0x48, "S1"), Skip(2),
                             Val("1002"), kRowEnd, Val("1003"), Val(0x4A, "S3")}))}));
}

TEST_F(NcDataTest, AnalysesNestedSectionsAndReadsTheirItems) {
    // Skipped records before and after the board check the top level too.
    ASSERT_EQ(Create(Cat({Skip(4), Board(), Skip(2)})), 0u);
    std::uint32_t head = 0, feeders = 0;
    ASSERT_EQ(Open("MACHINECONFIG.HEAD", head), 0u);
    ASSERT_EQ(Open("machineconfig.feedersetup", feeders), 0u);  // letters without regard to case
    // Indices count from 1 over the sections that hold items. MACHINECONFIG comes first in the
    // image but only nests others, so HEAD is 1 and FEEDERSETUP 2.
    EXPECT_EQ(head, 1u);
    EXPECT_EQ(feeders, 2u);
    std::string v;
    std::int32_t type = 0;
    ASSERT_EQ(Get(head, "type", v, type), 0u);
    EXPECT_EQ(v, "12");
    // The type follows the tag: 0x20 gives 1, while 0x29 here and the cell's 0x48 below give 2.
    EXPECT_EQ(type, 1);
    ASSERT_EQ(Get(head, "Name", v, type), 0u);
    EXPECT_EQ(v, "Head A");
    EXPECT_EQ(type, 2);
    EXPECT_EQ(Get(head, "Nam", v, type), 0x6E61u);   // whole names only: 97
    EXPECT_EQ(Get(head, "Names", v, type), 0x6E61u);

    // Rows: {1001, S1}, {1002} closed early by 0x4F, {1003, S3} without one.
    EXPECT_EQ(Value(feeders, "FeederID"), "1001");
    EXPECT_EQ(Get(feeders, "Slot", v, type), 0u);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(Move(feeders, 3), 0u);
    EXPECT_EQ(Value(feeders, "FeederID"), "1002");
    EXPECT_EQ(Get(feeders, "Slot", v, type), 0x6E61u);  // the row lacks the cell
    EXPECT_EQ(Move(feeders, 3), 0u);
    EXPECT_EQ(Value(feeders, "Slot"), "S3");
    EXPECT_EQ(Move(feeders, 3), 0x6ECDu);  // 205: no further row
}

TEST_F(NcDataTest, PathsNameOnlyWholeSections) {
    ASSERT_EQ(Create(Board()), 0u);
    std::uint32_t i = 0;
    EXPECT_EQ(Open("MACHINECONFIG", i), 0x6ED2u);  // 210: a level without items
    EXPECT_EQ(Open("MACHINECONFIG.HEAD.", i), 0x6ED2u);
    EXPECT_EQ(Open("HEAD", i), 0x6ED2u);
    ASSERT_EQ(Open("MACHINECONFIG.HEAD", i), 0u);
    EXPECT_EQ(Open("MACHINECONFIG.HEAD", i), 0x6EC7u);  // 199: already open
    EXPECT_EQ(CloseData(), 0x6ED5u);                    // 213: a section is still open
    ERROR_INFO e{};
    // The new key would go to `i`, not to `key`, so the fixture keeps the key of the open data.
    // Reloading the read area does not disturb that data: section 1 still closes with the old key.
    EXPECT_EQ(ZDMAPI_CreateNcData(kJob, Load(Board()), &i, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6EDEu);  // 222: the data area is in use
    EXPECT_EQ(CloseSection(1), 0u);
    // Index 1 exists but is closed now, which differs from index 3 below: the board has only two
    // sections.
    EXPECT_EQ(CloseSection(1), 0x6EDDu);  // 221
    EXPECT_EQ(CloseSection(3), 0x6EC6u);  // 198
    std::string v;
    std::int32_t t = 0;
    EXPECT_EQ(Get(1, "Type", v, t), 0x6EDDu);
}

TEST_F(NcDataTest, TwoSectionsOfOnePathOpenTheFirst) {
    ASSERT_EQ(Create(Cat({Rec(0, 1, "A", Item("X", "1")), Rec(0, 1, "A", Item("X", "2"))})), 0u);
    std::uint32_t i = 0;
    ASSERT_EQ(Open("A", i), 0u);
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(Value(i, "X"), "1");
    std::uint32_t j = 0;
    // The path still leads to the first section, which is open. The lookup does not go on to the
    // second one.
    EXPECT_EQ(Open("A", j), 0x6EC7u);
}

TEST_F(NcDataTest, EmptyImageHasNoSections) {
    ASSERT_EQ(Create({}), 0u);
    std::uint32_t i = 0;
    EXPECT_EQ(Open("A", i), 0x6ED2u);
}

TEST_F(NcDataTest, MalformedImagesAre194AndLeaveTheAreaFree) {
    // 13 bytes: tag, kind, a four-byte length of 7, the name length, the name and a five-byte
    // item. The length sits at offset 2 and counts from the name length on, so the least for the
    // name "A" is 2.
    const Bytes good = Rec(0, 1, "A", Item("X", "1"));
    Bytes shortLength = good;
    shortLength[2] = 1;  // below name length + 1
    Bytes longLength = good;
    longLength[2] = 40;  // past the image
    Bytes longName = Rec(0, 0, "AB", {});
    // Offset 6 is the name length: it now claims nine bytes where two are left.
    longName[6] = 9;
    struct Case {
        const char* what;
        Bytes image;
    };
    // Each image breaks one bound or tag rule of the format. A length is checked against the
    // enclosing content as well as the image, and an unknown tag is refused even where its bytes
    // would fit.
    const Case cases[] = {
        {"tag outside 0x10-0x1F and 0x50", Cat({good, Bytes{0x20}})},
        {"record head cut", Bytes{0x10, 1, 3, 0}},
        {"name past the image", longName},
        {"length below the name", shortLength},
        {"length past the image", longLength},
        {"content-less record at the end", Rec(0, 0, "A", {})},
        {"content kind 3", Rec(0, 3, "A", Item("X", "1"))},
        {"skipped record past the image", Bytes{0x50, 0, 9, 0, 0, 0, 1}},
        {"skipped record inside items past its content", Rec(0, 1, "A", Bytes{0x50, 0, 9, 0, 0, 0})},
        {"item tag unknown", Rec(0, 1, "A", Cat({Bytes{0x23, 1, 'X', 1, '1'}}))},
        {"item name past the content", Rec(0, 1, "A", Bytes{0x20, 5, 'X'})},
        {"item length field past the content", Rec(0, 1, "A", Bytes{0x21, 1, 'X', 1})},
        {"item value past the content", Rec(0, 1, "A", Bytes{0x20, 1, 'X', 5, '1'})},
        {"column name past the content", Rec(0, 2, "A", Bytes{0x30, 5, 'X'})},
        {"row value tag unknown", Rec(0, 2, "A", Cat({Col("X"), Bytes{0x43, 1, '1'}}))},
        {"row value past the content", Rec(0, 2, "A", Cat({Col("X"), Bytes{0x40, 5, '1'}}))},
        {"row value length field past the content", Rec(0, 2, "A", Cat({Col("X"), Bytes{0x42, 1}}))},
        {"rows without columns", Rec(0, 2, "A", Val("1"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Create(c.image), 0x6EC2u) << c.what;
        EXPECT_EQ(Create(good), 0u) << c.what;  // the failed create freed the area
        EXPECT_EQ(CloseData(), 0u);
        // The area is closed already, so TearDown must not close it again.
        key = 0;
    }
}

TEST_F(NcDataTest, HeapExhaustionIs145) {
    Bytes rows = Col("X");
    // With one column each empty value, two bytes long, completes a row. The image thus asks for
    // about 600000 rows, which the heap cannot hold.
    while (rows.size() < 1200000) {
        const Bytes v = Val("");
        rows.insert(rows.end(), v.begin(), v.end());
    }
    EXPECT_EQ(Create(Rec(0, 2, "A", rows)), 0x6E91u);
    // The failed create gave back what it had taken, or this small image would not fit either.
    EXPECT_EQ(Create(Rec(0, 1, "A", Item("X", "1"))), 0u);
}

TEST_F(NcDataTest, ValueBufferRule) {
    ASSERT_EQ(Create(Rec(0, 1, "A", Item(0x22, "X", "0123456789"))), 0u);
    std::uint32_t i = 0;
    ASSERT_EQ(Open("A", i), 0u);
    struct Case {
        std::uint32_t capacity;
        std::uint32_t code;
        std::uint32_t size;
        bool nul;
    };
    // The value has ten characters. Capacity 10 takes it without a NUL, 11 adds one at buf[10],
    // and 9 fails with 212 but still reports the needed size of 10.
    for (const Case& c : {Case{10, 0, 10, false}, Case{11, 0, 10, true}, Case{9, 0x6ED4, 10, false}}) {
        char buf[12];
        // The filler shows which bytes were written: '#' left in buf[10] proves that nothing went
        // past the ten characters.
        std::memset(buf, '#', sizeof buf);
        std::uint32_t size = c.capacity;
        std::int32_t type = 0;
        ERROR_INFO e{};
        ZDMAPI_GetNcItemValue(kJob, key, i, "X", buf, &size, &type, &e);
        EXPECT_EQ(e.ErrCode, c.code) << c.capacity;
        EXPECT_EQ(size, c.size) << c.capacity;
        EXPECT_EQ(buf[10], c.nul ? '\0' : '#') << c.capacity;
        if (c.code != 0) {
            EXPECT_EQ(buf[0], '#');  // nothing copied
        }
    }
    char buf[4];
    std::uint32_t size = 4;
    std::int32_t type = 0;
    ERROR_INFO e{};
    EXPECT_EQ(ZDMAPI_GetNcItemValue(kJob, key, i, nullptr, buf, &size, &type, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E11u);
    EXPECT_EQ(ZDMAPI_GetNcItemValue(kJob, key, i, "X", buf, &size, nullptr, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E11u);
    // With no place for a code, only the return value tells of the failure.
    EXPECT_EQ(ZDMAPI_GetNcItemValue(kJob, key, i, "X", buf, &size, &type, nullptr), 0);
}

TEST_F(NcDataTest, RowCursor) {
    const Bytes rows = Cat({Col("N"), Val("0"), Val("1"), Val("2")});
    // Section C holds two row ends and no column, which the analysis accepts; only a value without
    // a column makes the image malformed.
    ASSERT_EQ(Create(Cat({Rec(0, 2, "L", rows), Rec(0, 2, "E", Col("N")), Rec(0, 1, "S", Item("X", "1")),
                          Rec(0, 2, "C", Bytes{0x4F, 0x4F})})),
              0u);
    std::uint32_t l = 0, empty = 0, single = 0, noColumns = 0;
    ASSERT_EQ(Open("L", l), 0u);
    ASSERT_EQ(Open("E", empty), 0u);
    ASSERT_EQ(Open("S", single), 0u);
    ASSERT_EQ(Open("C", noColumns), 0u);
    EXPECT_EQ(Move(l, 1), 0u);
    EXPECT_EQ(Move(l, 3), 0u);
    EXPECT_EQ(Move(l, 3), 0u);
    EXPECT_EQ(Value(l, "N"), "2");
    EXPECT_EQ(Move(l, 3), 0x6ECDu);  // 205, still on row 2
    EXPECT_EQ(Value(l, "N"), "2");
    EXPECT_EQ(Move(l, 1), 0u);
    // A move too far stops at the edge instead of staying put: five rows on from row 0 ends on row
    // 2, and five back from there ends on row 0.
    EXPECT_EQ(Move(l, 3, 5), 0x6ECDu);  // 205 on the last row
    EXPECT_EQ(Value(l, "N"), "2");
    EXPECT_EQ(Move(l, 4, 5), 0x6ECCu);  // 204 on the first row
    EXPECT_EQ(Value(l, "N"), "0");
    EXPECT_EQ(Move(l, 3, 0), 0u);       // count 0 moves one row
    EXPECT_EQ(Value(l, "N"), "1");
    EXPECT_EQ(Move(l, 2), 0u);
    EXPECT_EQ(Value(l, "N"), "2");
    EXPECT_EQ(Move(l, 5), 0x6E11u);

    EXPECT_EQ(Move(empty, 1), 0x6ECEu);  // 206: no rows
    EXPECT_EQ(Move(empty, 2), 0x6ECEu);
    // On an empty list the relative moves answer another code than the moves to the first or last
    // row.
    EXPECT_EQ(Move(empty, 3), 0x6ECBu);  // 203
    EXPECT_EQ(Move(empty, 4), 0x6ECBu);
    std::string v;
    std::int32_t t = 0;
    EXPECT_EQ(Get(empty, "N", v, t), 0x6ECEu);
    EXPECT_EQ(Move(single, 1), 0x6ECAu);  // 202
    EXPECT_EQ(Move(noColumns, 1), 0x6ECEu);
    // A list without columns is reported as such before its lack of rows, so the code differs from
    // that of E above.
    EXPECT_EQ(Get(noColumns, "N", v, t), 0x6ECFu);  // 207

    // Closing and opening again puts the cursor back on the first row.
    EXPECT_EQ(CloseSection(l), 0u);
    ASSERT_EQ(Open("L", l), 0u);
    EXPECT_EQ(Value(l, "N"), "0");
}

TEST_F(NcDataTest, KeysAndFlags) {
    const Bytes image = Rec(0, 1, "A", Item("X", "1"));
    ERROR_INFO e{};
    std::uint32_t k = 0;
    EXPECT_EQ(ZDMAPI_CreateNcData(kJob, Load(image) + 1, &k, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E11u);  // not the read area's key
    // The top byte is 2, where the keys made by Load have 1 above a 24-bit generation.
    EXPECT_EQ(ZDMAPI_CreateNcData(kJob, 0x02000001, &k, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E11u);
    EXPECT_EQ(ZDMAPI_CreateNcData(kJob, ZDMAPI_Areas().read->ncDataKey, nullptr, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E11u);
    EXPECT_EQ(ZDMAPI_CreateNcData(9, ZDMAPI_Areas().read->ncDataKey, &k, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E11u);
    EXPECT_EQ(ZDMAPI_CreateNcData(kJob, ZDMAPI_Areas().read->ncDataKey, &k, nullptr), 0);

    ASSERT_EQ(Create(image), 0u);
    EXPECT_EQ(ZDMAPI_Areas().read->building, 1u);  // the job close refuses meanwhile
    const std::uint32_t first = key;
    EXPECT_EQ(first >> 24, 1u);
    ASSERT_EQ(CloseData(), 0u);
    EXPECT_EQ(ZDMAPI_Areas().read->building, 0u);
    std::uint32_t i = 0;
    EXPECT_EQ(Open("A", i), 0x6EC5u);  // 197: the key is stale
    EXPECT_EQ(CloseData(), 0x6EC5u);
    key = 0;
    ASSERT_EQ(Create(image), 0u);
    // The generation goes up by one from area to area, although Load calls ZDMAPI_Init in between.
    EXPECT_EQ(key, first + 1);

    // After generation 0xFFFFFF comes generation 1.
    ASSERT_EQ(CloseData(), 0u);
    // While the area is free, the header holds the key that the next create hands out, so this
    // sets up the last generation without running through all the others.
    legacydm::DataArea(ZDMAPI_Areas().data).Header().dataKey = 0x01FFFFFF;
    ASSERT_EQ(Create(image), 0u);
    EXPECT_EQ(key, 0x01FFFFFFu);
    ASSERT_EQ(CloseData(), 0u);
    ASSERT_EQ(Create(image), 0u);
    // Generation 0 is skipped: 0xFFFFFF + 1 would leave 0x01000000 in 24 bits, and the count goes
    // to 1 instead.
    EXPECT_EQ(key, 0x01000001u);
}

TEST_F(NcDataTest, LineManagerCodes) {
    ASSERT_EQ(Create(Rec(0, 1, "A", Item("X", "1"))), 0u);
    std::uint32_t i = 0;
    ERROR_INFO e{};
    // The key was made under job 1, yet the call gets as far as the path lookup: 0x6FD2 is 0x6F00
    // + 210, the same reason as 0x6ED2.
    EXPECT_EQ(ZDMAPI_OpenNcSection(3, key, "B", &i, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6FD2u);
}

}  // namespace

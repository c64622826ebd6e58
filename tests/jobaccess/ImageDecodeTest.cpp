// Decoding job images into the parse tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <span>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CParsedJob.h"
#include "TextJob.h"

namespace {

// One decode's answer, tree and status together. The status starts with values that no case
// expects as an error, so a test can tell a field the decoder set from one it left alone.
struct Decoded {
    CParsedJob job;
    int answer = 0;
    ERROR_INFO status{0xAAAA, 0x5555};
};

// Several tests pass a temporary image that is gone once this returns, and read the tree
// afterwards, so they rely on the parsed job not pointing into the caller's bytes.
std::unique_ptr<Decoded> Decode(const std::vector<std::uint8_t>& image) {
    auto d = std::make_unique<Decoded>();
    d->answer = CNCDataParser::Decode(image.data(), image.size(), d->job, &d->status);
    return d;
}

// Takes ints so that letters and values up to 0xFF can stand in one list without narrowing errors;
// each keeps its low eight bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> b) {
    std::vector<std::uint8_t> v;
    for (int x : b) v.push_back(static_cast<std::uint8_t>(x));
    return v;
}

TEST(ImageDecode, RejectsEveryMalformedImageWithStatus22) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> image;
    };
    // A length is four bytes, low byte first, and counts what follows it. In "structure length
    // below name" the name needs three bytes (its length byte, A and B) but the length says 1. In
    // "nested length past parent" the outer 6 is just the inner group's head (tag, kind, length),
    // so the 1 byte the inner group claims lies outside its parent. The 0xFFFFFFFF lengths catch a
    // bounds check whose sum wraps around in 32 bits.
    const Case cases[] = {
        {"empty", {}},
        {"NC alone", Bytes({'N', 'C'})},
        {"wrong magic", Bytes({'N', 'D', 0x60, 3, 0, 0, 0, 0})},
        {"unknown tag", Bytes({'N', 'C', 0x23})},
        {"group length past end", Bytes({'N', 'C', 0x60, 3, 1, 0, 0, 0})},
        {"group head cut", Bytes({'N', 'C', 0x60, 3, 0, 0})},
        {"structure length below name", Bytes({'N', 'C', 0x11, 0, 1, 0, 0, 0, 2, 'A', 'B'})},
        {"structure length zero", Bytes({'N', 'C', 0x11, 0, 0, 0, 0, 0, 0})},
        {"nested length past parent", Bytes({'N', 'C', 0x60, 3, 6, 0, 0, 0, 0x60, 3, 1, 0, 0, 0})},
        {"item value past end", Bytes({'N', 'C', 0x20, 1, 'A', 5, 'x'})},
        {"u32 item length huge", Bytes({'N', 'C', 0x22, 1, 'A', 0xFF, 0xFF, 0xFF, 0xFF})},
        {"u32 group length huge", Bytes({'N', 'C', 0x60, 3, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"skip past end", Bytes({'N', 'C', 0x50, 0, 9, 0, 0, 0, 1})},
        {"cell cut", Bytes({'N', 'C', 0x41, 1})},
        {"other tag in a list run", Bytes({'N', 'C', 0x30, 1, 'A', 0x20, 1, 'B', 0})},
    };
    for (const Case& c : cases) {
        auto d = Decode(c.image);
        EXPECT_EQ(d->answer, 0) << c.name;
        EXPECT_EQ(d->status.ErrCode, 22u) << c.name;
        // A failure sets the error code alone; the second field still holds its preset value.
        EXPECT_EQ(d->status.SubErrCode, 0x5555u) << c.name;
        // No partial tree is left, even where the error comes after a valid group head or column.
        EXPECT_FALSE(d->job.root) << c.name;
    }
}

TEST(ImageDecode, GroupKindsNameTheirNodes) {
    struct Case {
        int kind;
        const char* word;
        const char* name;
    };
    // Kinds 1 to 3 have words of their own; the others tried here share TAGTYPE and differ by
    // name. A kind without a name, 0 included, still decodes and carries its number in the name.
    const Case cases[] = {{1, "JOBROOT", "JOB ROOT"}, {2, "JOBGROUP", "JOB GROUP"}, {3, "GROUP", "JOB"},
                          {4, "TAGTYPE", "PART NUMBER"}, {31, "TAGTYPE", "GROUP DEVICE"},
                          {40, "TAGTYPE", "UNKNOWN:40"}, {0, "TAGTYPE", "UNKNOWN:0"}};
    for (const Case& c : cases) {
        auto d = Decode(jobtest::Image("NC\ngroup " + std::to_string(c.kind) + " {\n}\n"));
        ASSERT_EQ(d->answer, 1) << c.kind;
        EXPECT_STREQ(d->job.root->Word(), c.word);
        EXPECT_EQ(d->job.root->Name(), c.name);
        EXPECT_EQ(d->job.jobHandle, 1u);
    }
}

// Each of the three files stands directly in the root group, without a group of its own kind
// around it.
TEST(ImageDecode, FileAtTheTopGetsAWrapperAndTheNextRecordContinuesAtTheRoot) {
    auto d = Decode(jobtest::Image(R"(NC
group 1 {
  file 4 "PN1" {
    BLOCK 1 "Information" {
      item "Name" "first"
      item "NAME" "second"
    }
  }
  file 13 "Bitmap" bytes "\x00\x01\x02"
  file 8 "Board" {
  }
}
)"));
    ASSERT_EQ(d->answer, 1);
    const CNode& root = *d->job.root;
    EXPECT_STREQ(root.Word(), "JOBROOT");
    // Three files give three wrappers side by side; were the decoder to stay inside a wrapper
    // after its file, the later ones would hang below the first.
    ASSERT_EQ(root.Children().size(), 3u);
    const CNode& pn = *root.Children()[0];
    EXPECT_STREQ(pn.Word(), "TAGTYPE");
    EXPECT_EQ(pn.Name(), "PART NUMBER");
    ASSERT_EQ(pn.Children().size(), 1u);
    const CNode& file = *pn.Children()[0];
    EXPECT_STREQ(file.Word(), "TAGFILE");
    EXPECT_EQ(file.Name(), "PN1");
    const CNode& info = *file.Children()[0];
    EXPECT_EQ(info.GetKind(), CNode::kRecord);
    EXPECT_EQ(info.RecordCount(), 1u);
    EXPECT_EQ(*info.Attribute("NAME"), "first");  // a repeated item keeps its first value
    const CNode& bitmap = *root.Children()[1];
    EXPECT_EQ(bitmap.Name(), "PANEL BITMAP_TOP");
    ASSERT_EQ(bitmap.Children().size(), 1u);
    // The bitmap's node is kept for its name and kind, but its bytes are not decoded into
    // children.
    EXPECT_EQ(bitmap.Children()[0]->GetKind(), CNode::kSkipped4);
    EXPECT_TRUE(bitmap.Children()[0]->Children().empty());
    EXPECT_EQ(root.Children()[2]->Name(), "BOARD LOCATION");
}

TEST(ImageDecode, PassedOverFilesGetTheirKindAndKeepTheirSiblings) {
    struct Case {
        int fileKind;
        int nodeKind;
    };
    // Pairs of file kind and expected node kind; 255 is the largest kind that fits its byte.
    const Case cases[] = {{13, 4}, {14, 4}, {21, 3}, {24, 3}, {27, 3}, {28, 3}, {3, 5}, {32, 5}, {255, 5}};
    for (const Case& c : cases) {
        const std::string k = std::to_string(c.fileKind);
        // The first body is 1000 bytes and the second is empty. File B and the group 4 after them
        // are found in their places only if each body is passed over by exactly its length.
        auto d = Decode(jobtest::Image("NC\ngroup 3 {\n  group " + k + " {\n    file " + k +
                                       " \"A\" bytes \"" + std::string(1000, 'z') + "\"\n    file " + k +
                                       " \"B\" bytes \"\"\n  }\n  group 4 {\n  }\n}\n"));
        ASSERT_EQ(d->answer, 1) << k;
        const CNode& group = *d->job.root->Children()[0];
        // These files stand in a group already, so they are its direct children, with no wrapper
        // between.
        ASSERT_EQ(group.Children().size(), 2u) << k;
        EXPECT_EQ(group.Children()[0]->GetKind(), c.nodeKind) << k;
        EXPECT_EQ(group.Children()[1]->Name(), "B") << k;
        EXPECT_EQ(d->job.root->Children().size(), 2u) << k;
    }
}

TEST(ImageDecode, ListRunsBuildRowsAndColumnIndex) {
    struct Case {
        const char* name;
        const char* run;
        std::size_t rows;
        std::size_t records;
    };
    // Rows count the column row, records do not: two closed rows of cells give 3 rows and 2
    // records. Cells still open when the list ends are dropped, so "last row not closed" gives 2
    // and 1. An end of row with no cells before it adds nothing, whether it comes first or last.
    const Case cases[] = {
        {"columns only", "column \"Id\"\ncolumn \"Name\"\n", 1, 0},
        {"two rows", "column \"Id\"\ncell \"1\"\nendrow\ncell \"2\"\nendrow\n", 3, 2},
        {"last row not closed", "column \"Id\"\ncell \"1\"\nendrow\ncell \"2\"\n", 2, 1},
        {"empty row dropped", "column \"Id\"\nendrow\ncell \"1\"\nendrow\nendrow\n", 2, 1},
        {"wide cells", "column \"Id\"\ncell:0x41 \"1\"\ncell:0x4A \"2\"\nendrow\n", 2, 1},
    };
    for (const Case& c : cases) {
        auto d = Decode(jobtest::Image(std::string("NC\nLEVEL1 2 \"List\" {\n") + c.run + "}\n"));
        ASSERT_EQ(d->answer, 1) << c.name;
        const CNode& list = *d->job.root;
        EXPECT_EQ(list.GetKind(), CNode::kRecordList) << c.name;
        EXPECT_EQ(list.RowCount(), c.rows) << c.name;
        EXPECT_EQ(list.RecordCount(), c.records) << c.name;
        // Columns count from 0 and are found whatever the case of the name.
        EXPECT_EQ(list.Column("ID"), 0) << c.name;
    }
}

// Cells are kept as offsets of their records from the list's first record: every text, empty ones
// and those of each length width among them, reads back as written, also from rows copied into
// another node.
TEST(ImageDecode, CellTextsReadBackAlsoFromCopiedRows) {
    // 300 characters do not fit a one-byte length, so this text needs one of the wider cell tags.
    const std::string wide(300, 'w');
    auto d = Decode(jobtest::Image("NC\nLEVEL1 2 \"List\" {\ncolumn \"\"\ncolumn \"Name\"\ncolumn \"X\"\n"
                                   "cell \"\"\ncell \"first\"\ncell \"\"\nendrow\n"
                                   "cell \"2\"\ncell \"\"\ncell \"-1.5\"\nendrow\n"
                                   "cell:0x41 \"" + wide + "\"\ncell:0x4A \"long\"\ncell:0x49 \"\"\nendrow\n}\n"));
    ASSERT_EQ(d->answer, 1);
    const CNode& list = *d->job.root;
    const std::vector<std::vector<std::string_view>> expected = {
        {"", "Name", "X"}, {"", "first", ""}, {"2", "", "-1.5"}, {wide, "long", ""}};
    CNode copy("LEVEL1", "List", CNode::kRecordList);
    // Row 0 is copied too, as it holds the column names that the copy's own column lookup needs.
    for (std::size_t r = 0; r < list.RowCount(); ++r) copy.AddRow(list.Row(r));
    // The cast gives both pointers one type, without which the list's type could not be deduced.
    for (const CNode* n : {&list, static_cast<const CNode*>(&copy)}) {
        ASSERT_EQ(n->RowCount(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r) {
            ASSERT_EQ(n->Row(r).size(), expected[r].size()) << r;
            for (std::size_t c = 0; c < expected[r].size(); ++c) EXPECT_EQ(n->Row(r)[c], expected[r][c]) << r << c;
        }
    }
    EXPECT_EQ(copy.Column("x"), 2);
}

// A walk's read-ahead reads within the rows it asks for, from every row and step to past the end,
// with an empty row among them (ASan would catch a read past the index).
TEST(ImageDecode, ReadAheadStaysWithinTheRows) {
    auto d = Decode(jobtest::Image("NC\nLEVEL1 2 \"List\" {\ncolumn \"Id\"\ncolumn \"X\"\n"
                                   "cell \"1\"\ncell \"a\"\nendrow\ncell \"2\"\nendrow\n}\n"));
    ASSERT_EQ(d->answer, 1);
    CNode list("LEVEL1", "List", CNode::kRecordList);
    list.AddRow(d->job.root->Row(0));
    // Decoding drops empty rows, so one is added by hand; unlike the decoder, AddRow keeps it.
    list.AddRow(std::span<const std::uint8_t* const>{});
    list.AddRow(d->job.root->Row(1));
    list.AddRow(d->job.root->Row(2));
    for (const CNode* n : {static_cast<const CNode*>(d->job.root.get()), static_cast<const CNode*>(&list)})
        for (std::size_t r = 0; r <= n->RowCount() + 1; ++r)
            for (std::size_t step : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, SIZE_MAX})
                n->PrefetchAhead(r, step);
    // The empty row took index 1, which moves the second record from row 2 to row 3.
    EXPECT_EQ(list.Row(3)[0], "2");
}

// The column cache answers as the column row does, whatever the order of the names, and takes a
// name as its text: one buffer whose contents change between reads is a different name each time.
TEST(ImageDecode, TheColumnCacheAnswersAsTheColumnRow) {
    auto da = Decode(jobtest::Image("NC\nLEVEL1 2 \"A\" {\ncolumn \"Id\"\ncolumn \"Name\"\ncolumn \"X\"\n"
                                    "column \"ID\"\ncell \"1\"\ncell \"n\"\nendrow\n}\n"));
    auto db = Decode(jobtest::Image("NC\nLEVEL1 2 \"B\" {\ncolumn \"X\"\ncolumn \"Id\"\ncell \"7\"\nendrow\n}\n"));
    ASSERT_EQ(da->answer, 1);
    ASSERT_EQ(db->answer, 1);
    const CNode& a = *da->job.root;
    const CNode& b = *db->job.root;
    // The first eight names repeat one order, the rest break it. "Nam" and "Names" catch a
    // comparison by prefix, "ID" and "id" one that minds case, and "Missing" a name not found
    // being remembered as a column.
    const char* const reads[] = {"Id", "Name", "X", "Missing", "Id", "Name", "X", "Missing",  // in order
                                 "X", "Id", "Missing", "Name", "ID", "id", "Nam", "Names", "", "X"};
    CColumnCache cache;
    char buffer[16];
    // One cache serves both lists in turn: "Id" is column 0 in A and 1 in B, so an answer kept
    // from the list before would be wrong, also on the return to A.
    for (const CNode* n : {&a, &b, &a}) {
        for (const char* name : reads) {
            EXPECT_EQ(cache.Column(*n, name), n->Column(name)) << n->Name() << " " << name;
            std::snprintf(buffer, sizeof buffer, "%s", name);
            EXPECT_EQ(cache.Column(*n, buffer), n->Column(name)) << n->Name() << " buffer " << name;
        }
    }
    // Cells past a short row's end, and of no column, are none.
    const CRowView row = a.Row(1);
    EXPECT_EQ(row.Cell(a.Column("Name")), std::optional<std::string_view>("n"));
    EXPECT_EQ(row.Cell(a.Column("X")), std::nullopt);
    EXPECT_EQ(row.Cell(-1), std::nullopt);
}

TEST(ImageDecode, StructureTagsGiveRecordWordsAndSkipRecordsArePassedOver) {
    auto d = Decode(jobtest::Image(R"(NC
UNIT 0 "u" {
  skip 7 "\x01\x02"
  BLOCK 0 "b" {
  }
  ELEMENT 0 "e" {
  }
  LEVEL13 1 "l" {
    item:0x2A "Wide" "v"
  }
}
)"));
    ASSERT_EQ(d->answer, 1);
    const auto& c = d->job.root->Children();
    // The skip record leaves no node, so the count is three and BLOCK comes first.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_STREQ(d->job.root->Word(), "UNIT");
    EXPECT_STREQ(c[0]->Word(), "BLOCK");
    EXPECT_STREQ(c[1]->Word(), "ELEMENT");
    EXPECT_STREQ(c[2]->Word(), "LEVEL13");
    EXPECT_EQ(*c[2]->Attribute("WIDE"), "v");
}

TEST(ImageDecode, DeepNestingNeitherOverflowsTheStackNorLeaks) {
    // 100,000 nested empty-named levels: decoded and deleted without recursion.
    constexpr int kDepth = 100000;
    std::vector<std::uint8_t> image{'N', 'C'};
    // Each level takes 7 bytes: tag, a zero byte, four of length and the zero length of its empty
    // name.
    image.resize(2 + 7 * kDepth);
    for (int i = 0; i < kDepth; ++i) {
        std::uint8_t* p = image.data() + 2 + 7 * i;
        // The length covers the level's own name byte and all levels inside it: 1 for the
        // innermost, 1 + 7 * 99,999 = 699,994 for the outermost, which with its 6 bytes before the
        // name fills the 700,000 after "NC".
        const std::uint32_t len = 1 + 7 * (kDepth - 1 - i);
        p[0] = 0x13;
        p[1] = 0;
        for (int b = 0; b < 4; ++b) p[2 + b] = static_cast<std::uint8_t>(len >> (8 * b));
        p[6] = 0;
    }
    auto d = Decode(image);
    // Deleting the tree is tested too: it happens when d goes out of scope, after this check.
    EXPECT_EQ(d->answer, 1);
}

}  // namespace

// The job server's answers to block requests, written by the data manager's request writer and
// analysed by the in-library data manager: a block with the records below it, selections
// by conditions, by connection and by reference list, and the selected rows as one block.
#include "BlockAnswers.h"
#include "NcImage.h"
#include "jobimage/JobText.h"
#include "legacy/DataManager/NcData.h"
#include "legacy/DataManager/RequestWriter.h"
#include "platform/LittleEndian.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The data is chosen for the selections below: the feeders are not in sorted order, the third
// placement has no cell for "Refs", and the setup names 11001 and 13000 but not 12999.
const char kJob[] =
    "NC\n"
    "group 9 {\nfile 9 \"Coordinate\" {\nBLOCK 0 \"COORDINATE\" {\nELEMENT 0 \"TOP\" {\n"
    "LEVEL1 1 \"INFO\" {\nitem \"Name\" \"Top side\"\n}\n"
    "LEVEL1 2 \"PLACEMENT\" {\ncolumn \"ID\"\ncolumn \"FeederID\"\ncolumn \"Refs\"\n"
    "cell \"1\"\ncell \"11001\"\ncell \"7\"\nendrow\n"
    "cell \"2\"\ncell \"13000\"\ncell \"8\"\nendrow\n"
    "cell \"3\"\ncell \"12999\"\nendrow\n"
    "}\n}\n}\n}\n}\n"
    "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\n"
    "LEVEL1 2 \"FEEDERSETUP\" {\ncolumn \"FeederID\"\ncolumn \"Slot\"\n"
    "cell \"11001\"\ncell \"S1\"\nendrow\ncell \"13000\"\ncell \"S2\"\nendrow\n}\n}\n}\n}\n";

class BlockServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> image;
        std::string error;
        // The text is turned into a binary image first, as that is the form the answers are loaded
        // from.
        ASSERT_TRUE(jobtext::TextToImage(kJob, image, error)) << error;
        ASSERT_TRUE(answers.Load(image));
    }

    // Answers a request written by the data manager's writer; the answer's parameters by tag.
    std::map<std::uint8_t, std::vector<std::uint8_t>> Ask(std::uint8_t kind, const legacydm::RequestWriter& w) {
        EXPECT_TRUE(ncfixture::MessagePools());
        CmmBlock* chain = nullptr;
        EXPECT_EQ(CMM_Get_Mem(0, CMM_POOL_LARGE, w.BlockCount(), &chain, nullptr), 1);
        w.Write(chain, 1, kind, 1, 1);
        std::vector<std::uint8_t> payload;
        // Joins the blocks to the plain payload that Answer expects: the 57-byte head is skipped
        // in the first block only. The bytes are copied, so the chain can go back to the pool
        // before the answer is made.
        for (const CmmBlock* b = chain; b != nullptr; b = b->pst_next)
            payload.insert(payload.end(), b->pst_data + (b == chain ? 57 : 0), b->pst_data + b->us_size);
        CMM_Free_Mem(chain, nullptr);
        std::vector<std::uint8_t> out;
        answers.Answer(kind, payload.data(), payload.size(), result, out);
        std::map<std::uint8_t, std::vector<std::uint8_t>> params;
        // Each step moves over a tag, a four-byte length and the value, so a value of 4 bytes
        // moves it by 9. If a tag came twice, the later value would replace the earlier one.
        for (std::size_t at = 0; at + 5 <= out.size();) {
            const std::uint32_t n = GetLe32(out.data() + at + 1);
            params[out[at]].assign(out.begin() + static_cast<long>(at + 5), out.begin() + static_cast<long>(at + 5 + n));
            at += 5 + n;
        }
        return params;
    }
    // The writer is returned unfinished, so that a test can add conditions behind the path.
    static legacydm::RequestWriter Block(std::uint32_t type, const char* name, const char* path) {
        legacydm::RequestWriter w;
        w.Byte(0x84, type);
        w.Text(0x94, name);
        w.Text(0xB3, path);
        return w;
    }
    // Group 0x4E encloses the connector and one or two condition groups. Each GroupEnd closes the
    // innermost open group, so 0x22 must be closed before 0x23 is started. With connector 0 the
    // second condition is left out.
    static void Conditions(legacydm::RequestWriter& w, std::uint32_t connector) {
        w.GroupStart(0x4E);
        w.Byte(0xEE, connector);
        w.GroupStart(0x22);
        w.Text(0xE1, "FeederID");
        w.Text(0xE2, "11001");
        w.Byte(0xEA, 5);  // cell >= value
        w.GroupEnd();
        if (connector != 0) {
            w.GroupStart(0x23);
            w.Text(0xE1, "FeederID");
            w.Text(0xE2, "12999");
            w.Byte(0xEA, 4);  // cell <= value
            w.GroupEnd();
        }
        w.GroupEnd();
    }

    // The rows of the section `path` of a block image, as the in-library data manager reads them.
    std::vector<std::string> Rows(const std::vector<std::uint8_t>& image, const char* path, const char* column) {
        std::vector<std::string> rows;
        ERROR_INFO e{};
        std::uint32_t key = 0, index = 0;
        EXPECT_EQ(ZDMAPI_CreateNcData(1, ncfixture::Load(image), &key, &e), 1) << std::hex << e.ErrCode;
        // If the section does not open, the result is an empty list, and only the data itself is
        // closed.
        if (ZDMAPI_OpenNcSection(1, key, path, &index, &e)) {
            // The first move uses mode 1 and lands on the first record; later ones use mode 3 and
            // go on to the next, until a move fails.
            for (int m = 1; ZDMAPI_MoveNcRecord(1, key, index, static_cast<std::uint32_t>(m), 1, &e); m = 3) {
                char buf[32];
                // Set anew for each record, because the call gets a pointer to it and may change
                // it.
                std::uint32_t size = sizeof buf;
                std::int32_t type = 0;
                // A record whose cell cannot be read counts as "-", so the list keeps one entry
                // per row.
                rows.push_back(ZDMAPI_GetNcItemValue(1, key, index, column, buf, &size, &type, &e) ? buf : "-");
            }
            ZDMAPI_CloseNcSection(1, key, index, &e);
        }
        ZDMAPI_CloseNcData(1, key, &e);
        return rows;
    }

    blockserver::Answers answers;
    // Starts as a value that no test expects, so an answer that never sets it cannot pass for
    // success.
    std::uint8_t result = 0xFF;
};

TEST_F(BlockServerTest, ABlockComesWithTheRecordsBelowIt) {
    auto a = Ask(0x2A, Block(9, "Coordinate", "COORDINATE.TOP.PLACEMENT"));
    ASSERT_EQ(result, 0);
    // Paths begin with the block's own name.
    EXPECT_EQ(Rows(a[0xA1], "PLACEMENT", "FeederID"), (std::vector<std::string>{"11001", "13000", "12999"}));
    EXPECT_EQ(Rows(a[0xA1], "PLACEMENT", "Refs"), (std::vector<std::string>{"7", "8", "-"}));

    // A whole level with its nested sections.
    a = Ask(0x2A, Block(9, "Coordinate", "COORDINATE"));
    ASSERT_EQ(result, 0);
    ERROR_INFO e{};
    std::uint32_t key = 0, index = 0;
    ASSERT_EQ(ZDMAPI_CreateNcData(1, ncfixture::Load(a[0xA1]), &key, &e), 1);
    // The block asked for was COORDINATE itself, so here the path starts with that name, while the
    // block above started at PLACEMENT.
    ASSERT_EQ(ZDMAPI_OpenNcSection(1, key, "COORDINATE.TOP.INFO", &index, &e), 1);
    char buf[16];
    std::uint32_t size = sizeof buf;
    std::int32_t type = 0;
    // The job spells this item "Name"; the lookup finds it in capitals as well.
    ASSERT_EQ(ZDMAPI_GetNcItemValue(1, key, index, "NAME", buf, &size, &type, &e), 1);
    EXPECT_STREQ(buf, "Top side");
    ZDMAPI_CloseNcSection(1, key, index, &e);
    ZDMAPI_CloseNcData(1, key, &e);

    Ask(0x2A, Block(9, "Coordinate", "COORDINATE.TOP.BOTTOM"));
    EXPECT_EQ(result, 193);  // no such block
}

TEST_F(BlockServerTest, SelectionsAndTheirRows) {
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint32_t connector;
        std::vector<std::string> feeders;  // the selected rows, by feeder
    };
    // Only 13000 fails "cell <= 12999", so connector 1 drops that row. With connector 2 all three
    // stay, since each already meets the first condition. The rows keep the order of the job. All
    // feeders have five digits, so these cases do not tell a comparison of numbers from one of
    // texts.
    const Case cases[] = {
        {"cell >= 11001", 0xB1, 0, {"11001", "13000", "12999"}},
        {"11001 <= cell <= 12999", 0xB1, 1, {"11001", "12999"}},
        {"either", 0xB1, 2, {"11001", "13000", "12999"}},
    };
    for (const Case& c : cases) {
        legacydm::RequestWriter w = Block(9, "Coordinate", "COORDINATE.TOP.PLACEMENT");
        Conditions(w, c.connector);
        auto a = Ask(c.kind, w);
        ASSERT_EQ(result, 0) << c.what;
        const std::uint32_t filter = GetLe32(a[0xEB].data());
        EXPECT_EQ(GetLe32(a[0xE7].data()), c.feeders.size()) << c.what;
        // The same writer serves the read and both releases, because writing a request does not
        // use it up.
        legacydm::RequestWriter read;
        read.Word(0xEB, filter);
        a = Ask(0xB5, read);
        ASSERT_EQ(result, 0) << c.what;
        EXPECT_EQ(Rows(a[0xA1], "PLACEMENT", "FeederID"), c.feeders) << c.what;
        Ask(0xB7, read);
        EXPECT_EQ(result, 0) << c.what;
        Ask(0xB7, read);
        EXPECT_NE(result, 0) << c.what;  // released already
    }

    // The placements whose feeder a setup row names.
    legacydm::RequestWriter connect;
    connect.GroupStart(0x4C);
    connect.Byte(0x84, 17);
    connect.Text(0x94, "WOX-M1");
    connect.Text(0xB3, "MACHINECONFIG.FEEDERSETUP");
    connect.Text(0xE1, "FeederID");
    connect.GroupEnd();
    connect.GroupStart(0x4D);
    connect.Byte(0x84, 9);
    connect.Text(0x94, "Coordinate");
    connect.Text(0xB3, "COORDINATE.TOP.PLACEMENT");
    connect.Text(0xE1, "FeederID");
    connect.GroupEnd();
    auto a = Ask(0xB2, connect);
    ASSERT_EQ(result, 0);
    // Feeder 12999 has no setup row, so two of the three placements remain.
    EXPECT_EQ(GetLe32(a[0xE7].data()), 2u);
    legacydm::RequestWriter read;
    read.Word(0xEB, GetLe32(a[0xEB].data()));
    a = Ask(0xB5, read);
    EXPECT_EQ(Rows(a[0xA1], "PLACEMENT", "FeederID"), (std::vector<std::string>{"11001", "13000"}));
}

TEST_F(BlockServerTest, NoJobNoAnswer) {
    // The block asked for exists in the loaded job, so the refusal can only come from the cleared
    // one.
    answers.Clear();
    Ask(0x2A, Block(9, "Coordinate", "COORDINATE"));
    // The data manager reports this result to its caller as 0x6E33.
    EXPECT_EQ(result, 0x33);
}

}  // namespace

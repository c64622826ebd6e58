// The block requests of the in-library data manager against a fake base: request bytes of the
// six kinds, answers, statuses and the read area.
#include "NcImage.h"
#include "RUV/DATAAPI/DataApiChannel.h"
#include "legacy/DataManager/BlockRequests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ncfixture::Bytes;

// Answers every request with the answer it is given, and keeps the requests.
class FakeBase : public IDataApiLink {
public:
    // The channels are initialised before the link is set. The fixture holds this object as a
    // member, so both steps are done before SetUp runs.
    FakeBase() {
        DATAAPI_Init(kDataApiJob);
        DATAAPI_Init(kDataApiLine);
        DATAAPI_SetLink(this);
    }
    // The channel holds a plain pointer to this object, so the link is cleared here; otherwise it
    // would dangle once the test's fixture is gone.
    ~FakeBase() override { DATAAPI_SetLink(nullptr); }

    struct Param {
        std::uint8_t tag;
        Bytes data;
    };
    // The list stays in force for later answers too, until a test assigns a new one. Its order is
    // the order in the payload.
    std::vector<Param> params;  // of the next answer
    // With 0 and 3 the calls go through. The Answers test shows the other side: flags 1 ends a
    // read with 0x6EB1, and result 0x33 becomes 0x6E33.
    std::uint8_t result = 0, flags = 3;
    std::uint32_t error = 0;
    std::size_t shortBy = 0;  // bytes cut off the answer chain
    std::vector<DmChain> requests;

    // The answer is built and handed to the channel inside the caller's own send, before true is
    // returned, so the tests need no second thread and no waiting.
    bool Send(const DmChain& request) override {
        requests.push_back(request);
        Bytes bytes(57, 0);
        // Bytes 12 to 15 go back as they came, so each answer carries the values of the request it
        // belongs to.
        std::memcpy(bytes.data() + 12, request[0].data.data() + 12, 4);
        // Lowest byte first: error 0x6112 is stored as 12 61 00 00.
        for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<std::uint8_t>(error >> (8 * i));
        bytes[33] = flags;
        bytes[52] = result;
        Bytes payload;
        for (const Param& p : params) {
            payload.push_back(p.tag);
            ncfixture::Put(payload, p.data.size(), 4);
            payload.insert(payload.end(), p.data.begin(), p.data.end());
        }
        for (int i = 0; i < 4; ++i) bytes[53 + i] = static_cast<std::uint8_t>(payload.size() >> (8 * i));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        // The cut comes after the length was written, so the head promises more than the chain
        // holds. With one parameter of 100 bytes and shortBy 10, the length says 105 while 95
        // bytes follow the head.
        bytes.resize(bytes.size() - shortBy);
        DmChain chain;
        // The split pays no heed to parameter borders, so a long value runs on over several blocks
        // and the reader has to join them. Requests differ: there a parameter stays whole in one
        // block.
        for (std::size_t off = 0; off < bytes.size(); off += DmBlock::kSize) {
            DmBlock b;
            b.used = std::min(DmBlock::kSize, bytes.size() - off);
            std::memcpy(b.data.data(), bytes.data() + off, b.used);
            chain.push_back(std::move(b));
        }
        // The request's first byte picks the channel of the answer: 0 leads to 4, anything else to
        // 5. Line requests carry a 1 there.
        DATAAPI_ReceiveResponse(request[0].data[0] == 0 ? 4 : 5, std::move(chain));
        return true;
    }
    bool ReadModulePosition(std::uint32_t& position) override {
        position = 1;
        return true;
    }

    // The payload of the last request (the chain's bytes behind the head) and its header fields.
    Bytes Payload() const {
        // Needs at least one request. Only the first block has the 57-byte head, and the copy
        // stops at each block's used count, so unfilled space never gets into the comparison.
        const DmChain& r = requests.back();
        Bytes out;
        for (std::size_t b = 0; b < r.size(); ++b)
            out.insert(out.end(), r[b].data.begin() + (b == 0 ? 57 : 0), r[b].data.begin() + static_cast<long>(r[b].used));
        return out;
    }
    std::uint8_t Kind() const { return requests.back()[0].data[48]; }
    std::uint32_t PayloadLength() const {
        // The top byte is widened before its shift, since a byte of 0x80 or more moved up by 24
        // bits does not fit a signed int.
        const std::uint8_t* h = requests.back()[0].data.data() + 53;
        return h[0] | h[1] << 8 | h[2] << 16 | std::uint32_t{h[3]} << 24;
    }
};

// A parameter is a tag, a four-byte length and the value, so it takes 5 bytes more than its value:
// the text "ID" takes 7, with no terminator counted.
Bytes P(std::uint8_t tag, const Bytes& value) {
    Bytes b{tag};
    ncfixture::Put(b, value.size(), 4);
    b.insert(b.end(), value.begin(), value.end());
    return b;
}
Bytes P(std::uint8_t tag, const char* text) { return P(tag, ncfixture::Text(text)); }
// A group has the same layout, but its content is whole parameters, and its length counts their
// heads as well. Around parameters of 7, 6 and 6 bytes it says 19 and takes 24.
Bytes G(std::uint8_t tag, const Bytes& content) {
    Bytes b{tag};
    ncfixture::Put(b, content.size(), 4);
    b.insert(b.end(), content.begin(), content.end());
    return b;
}
Bytes Word(std::uint32_t v) {
    Bytes b;
    ncfixture::Put(b, v, 4);
    return b;
}
using ncfixture::Cat;

class BlockRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ncfixture::MessagePools());
        // The sizes are set before ZDMAPI_Init, and the control data is filled in only after it,
        // so that the fields below belong to the initialised area.
        ZDMAPI_SetAreaSizes(legacydm::kReadImageSize, legacydm::kDataAreaSize);
        ZDMAPI_Init();
        NcReadArea& a = *ZDMAPI_Areas().read;
        // The job as an open leaves it: data type 3, server type 1, the server's DATAID.
        a.inUse = 1;
        a.serverType = 1;
        a.dataType = 3;
        std::memcpy(a.dataId, "\x01\x02\x03\x04", 4);
        // Taken from the area and not made up: a call is refused when its file ID differs from
        // this one, or when the top byte is not 1.
        file = a.fileId;
    }
    // The areas are reached through a global call and outlive the fixture, so the marks of the
    // open job are taken back here. The file ID is left as it is.
    void TearDown() override {
        NcReadArea& a = *ZDMAPI_Areas().read;
        a.inUse = a.serverType = a.dataType = 0;
        std::memset(a.dataId, 0, 4);
    }
    // The first two parameters of every request.
    static Bytes Job() { return Cat({P(0x81, Bytes{3}), P(0x98, Bytes{1, 2, 3, 4})}); }

    FakeBase base;
    std::uint32_t file = 0;
    ERROR_INFO e{};
};

TEST_F(BlockRequestTest, ReadBlockRequestAndImage) {
    base.params = {{0xA1, ncfixture::Text("IMAGE")}};
    std::uint32_t key = 0;
    // Read before the call, because a successful read replaces the stored key.
    const std::uint32_t before = ZDMAPI_Areas().read->ncDataKey;
    ASSERT_EQ(ZDMAPI_MgrReadBlock(1, file, 9, "Coordinate", "COORDINATE.TOP.B1", &key, &e), 1) << e.ErrCode;
    EXPECT_EQ(base.Kind(), 0x2A);
    // The job parameters take 6 + 9 bytes, the data type 6, the name 5 + 10 and the path 5 + 17,
    // which makes 58.
    EXPECT_EQ(base.PayloadLength(), 58u);
    EXPECT_EQ(base.Payload(), Cat({Job(), P(0x84, Bytes{9}), P(0x94, "Coordinate"), P(0xB3, "COORDINATE.TOP.B1")}));
    // The top byte is 1 and the lower 24 bits count up: 0x01000004 is followed by 0x01000005. The
    // wrap after 0xFFFFFF does not follow this formula; the Answers test covers it.
    EXPECT_EQ(key, ((before & 0xFFFFFF) + 1) | 0x01000000u);
    EXPECT_EQ(ZDMAPI_Areas().read->size, 5u);
    EXPECT_EQ(std::memcmp(ZDMAPI_Areas().image, "IMAGE", 5), 0);

    // Line data: no data type or name; the line manager's code words.
    ASSERT_EQ(ZDMAPI_MgrReadBlock(3, file, 1, nullptr, "LINE", &key, &e), 1);
    // The data type 1 of the call is left out of the request too; the path follows the job
    // parameters directly.
    EXPECT_EQ(base.Payload(), Cat({Job(), P(0xB3, "LINE")}));
    EXPECT_EQ(base.requests.back()[0].data[0], 1);  // sent on the line request channel
    // Data type 0 with no name and no path: empty parameters.
    ASSERT_EQ(ZDMAPI_MgrReadBlock(1, file, 0, nullptr, nullptr, &key, &e), 1);
    // A null text is still sent, as a head of 5 bytes with length 0, so the server finds the same
    // parameters in the same places.
    EXPECT_EQ(base.Payload(), Cat({Job(), P(0x84, Bytes{0}), P(0x94, ""), P(0xB3, "")}));
}

TEST_F(BlockRequestTest, FilterRequestsWithOneAndTwoConditions) {
    // The count comes in a single byte here and in four bytes in the connect test; the data
    // manager has to take both.
    base.params = {{0xEB, Word(0x1234)}, {0xE7, Bytes{7}}};
    std::uint32_t count = 9, filter = 9;
    ASSERT_EQ(ZDMAPI_MgrCountBlockFilter(1, file, 9, "Coordinate", "P", "ID", "0", 5, "X", "Y", 4, 0, &count, &filter, &e), 1);
    EXPECT_EQ(base.Kind(), 0xB1);
    const Bytes first = Cat({P(0xE1, "ID"), P(0xE2, "0"), P(0xEA, Bytes{5})});
    const Bytes head = Cat({Job(), P(0x84, Bytes{9}), P(0x94, "Coordinate"), P(0xB3, "P")});
    // With connector 0 only group 0x22 is written, although the call also passes "X", "Y" and 4
    // for a second condition.
    EXPECT_EQ(base.Payload(), Cat({head, G(0x4E, Cat({P(0xEE, Bytes{0}), G(0x22, first)}))}));
    // 63 bytes do not depend on the texts: job parameters, heads and one-byte values. The texts
    // add 10, 1, 2 and 1, which makes 77.
    EXPECT_EQ(base.PayloadLength(), 63u + 10 + 1 + 2 + 1);
    EXPECT_EQ(filter, 0x1234u);
    EXPECT_EQ(count, 7u);

    ASSERT_EQ(ZDMAPI_MgrCountBlockFilter(1, file, 9, "Coordinate", "P", "ID", "0", 5, "X", "Y", 4, 1, &count, &filter, &e), 1);
    const Bytes second = Cat({P(0xE1, "X"), P(0xE2, "Y"), P(0xEA, Bytes{4})});
    EXPECT_EQ(base.Payload(), Cat({head, G(0x4E, Cat({P(0xEE, Bytes{1}), G(0x22, first), G(0x23, second)}))}));
    // The second condition adds 23 bytes: its group head of 5, two text heads of 5, the comparison
    // of 6 and two texts of one character. The total is 100.
    EXPECT_EQ(base.PayloadLength(), 63u + 10 + 1 + 2 + 1 + 21 + 1 + 1);
}

TEST_F(BlockRequestTest, ConnectRefListAndFilterIdRequests) {
    base.params = {{0xEB, Word(5)}, {0xE7, Word(2)}};
    std::uint32_t count = 0, filter = 0;
    ASSERT_EQ(ZDMAPI_MgrCountBlockConnect(1, file, 9, "Coordinate", "A", "ID", 9, "Coordinate", "B", "ID", &count,
                                          &filter, &e), 1);
    EXPECT_EQ(base.Kind(), 0xB2);
    auto block = [](const char* path) { return Cat({P(0x84, Bytes{9}), P(0x94, "Coordinate"), P(0xB3, path)}); };
    // Each block sits in a group of its own together with its column, 0x4C for the first and 0x4D
    // for the second. That keeps the two apart, since both use the same tags inside.
    EXPECT_EQ(base.Payload(), Cat({Job(), G(0x4C, Cat({block("A"), P(0xE1, "ID")})), G(0x4D, Cat({block("B"), P(0xE1, "ID")}))}));
    // The fixed part is 15 for the job and 26 for each block, so 67; the texts bring it to 93.
    EXPECT_EQ(base.PayloadLength(), 67u + 10 + 1 + 2 + 10 + 1 + 2);

    ASSERT_EQ(ZDMAPI_MgrCountRefListId(1, file, 17, "Machine", "MACHINECONFIG.FEEDERSETUP", "FeederID", "11001", 5,
                                       "FeederID", "12999", 4, 1, 9, "Coordinate", "B", &count, &filter, &e), 1);
    EXPECT_EQ(base.Kind(), 0xB8);
    const Bytes conditions = Cat({P(0xEE, Bytes{1}), G(0x22, Cat({P(0xE1, "FeederID"), P(0xE2, "11001"), P(0xEA, Bytes{5})})),
                                  G(0x23, Cat({P(0xE1, "FeederID"), P(0xE2, "12999"), P(0xEA, Bytes{4})}))});
    // The conditions stand between the two blocks, and neither block group carries a 0xE1 here:
    // the column names appear only inside the conditions.
    EXPECT_EQ(base.Payload(), Cat({Job(), G(0x4C, Cat({P(0x84, Bytes{17}), P(0x94, "Machine"), P(0xB3, "MACHINECONFIG.FEEDERSETUP")})),
                                   G(0x4E, conditions), G(0x4D, block("B"))}));

    base.params = {{0xA1, ncfixture::Text("ROWS")}};
    std::uint32_t key = 0;
    ASSERT_EQ(ZDMAPI_MgrReadBlockFilterId(1, file, 0xABCD, &key, &e), 1);
    EXPECT_EQ(base.Kind(), 0xB5);
    EXPECT_EQ(base.Payload(), Cat({Job(), P(0xEB, Word(0xABCD))}));
    EXPECT_EQ(base.PayloadLength(), 24u);
    // A release succeeds on an answer without any parameter.
    base.params = {};
    ASSERT_EQ(ZDMAPI_MgrFreeFilterId(1, file, 0xABCD, &e), 1);
    EXPECT_EQ(base.Kind(), 0xB7);
    EXPECT_EQ(base.Payload(), Cat({Job(), P(0xEB, Word(0xABCD))}));
}

TEST_F(BlockRequestTest, AParameterThatDoesNotFitStartsTheNextBlock) {
    base.params = {{0xEB, Word(1)}, {0xE7, Word(1)}};
    // The value's parameter takes 4005 bytes. It does not fit behind the 122 bytes already in the
    // first block, but it does fit in a block of its own.
    const std::string value(4000, 'v');
    std::uint32_t count = 0, filter = 0;
    ASSERT_EQ(ZDMAPI_MgrCountBlockFilter(1, file, 9, "Coordinate", "P", "ID", value.c_str(), 5, nullptr, nullptr, 0, 0,
                                         &count, &filter, &e), 1);
    const DmChain& r = base.requests.back();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].data[0], 0xE2);  // the value's parameter begins the second block
    // The value's parameter and the 6 bytes of the comparison; a following block has no head.
    EXPECT_EQ(r[1].used, 5u + 4000 + 6);
    // Head, two job parameters, data type, name, path, head of group 0x4E, connector, head of
    // group 0x22 and the column "ID": 122 bytes. The block ends there, without padding.
    EXPECT_EQ(r[0].used, 57u + 6 + 9 + 6 + 15 + 6 + 5 + 6 + 5 + 7);
    // The group lengths count across the blocks.
    const Bytes payload = base.Payload();
    // Group 0x22 says 7 + 4005 + 6 = 4018 although only 7 of those bytes are in the first block,
    // and group 0x4E says 6 + 5 + 4018 = 4029. The lengths must therefore be known before the
    // first block is complete.
    EXPECT_EQ(payload, Cat({Job(), P(0x84, Bytes{9}), P(0x94, "Coordinate"), P(0xB3, "P"),
                            G(0x4E, Cat({P(0xEE, Bytes{0}), G(0x22, Cat({P(0xE1, "ID"), P(0xE2, value.c_str()), P(0xEA, Bytes{5})}))}))}));

    // A piece that no block holds is refused before anything is sent.
    const std::string huge(5000, 'v');
    const std::size_t sent = base.requests.size();
    EXPECT_EQ(ZDMAPI_MgrCountBlockFilter(1, file, 9, "Coordinate", "P", "ID", huge.c_str(), 5, nullptr, nullptr, 0, 0,
                                         &count, &filter, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E11u);
    EXPECT_EQ(base.requests.size(), sent);
}

// A request takes the blocks that its layout counted from the large-block pool of the calling
// task and gives them back; an empty pool ends the call with the pool's own code.
TEST_F(BlockRequestTest, RequestBlocksComeFromThePool) {
    base.params = {{0xEB, Word(1)}, {0xE7, Word(1)}};
    const std::string value(4000, 'v');
    std::uint32_t count = 0, filter = 0;
    std::uint32_t before[4], after[4];
    CMM_GetCounters(before);
    ASSERT_EQ(ZDMAPI_MgrCountBlockFilter(1, file, 9, "Coordinate", "P", "ID", value.c_str(), 5, nullptr, nullptr, 0, 0,
                                         &count, &filter, &e), 1);
    CMM_GetCounters(after);
    EXPECT_EQ(after[3], before[3]) << "the request's blocks are back in the pool";

    CmmBlock* all = nullptr;
    // Takes as many blocks as the counter showed, so that none is left for the next request.
    ASSERT_EQ(CMM_Get_Mem(0, CMM_POOL_LARGE, static_cast<int>(before[2]), &all, nullptr), 1);
    const std::size_t sent = base.requests.size();
    // The presets differ from the expected values, which proves that the failing call writes both
    // error fields and clears the key.
    e = {7, 7};
    std::uint32_t key = 1;
    // From here on the checks are EXPECT and not ASSERT, so a failed one does not skip the release
    // of the held blocks at the end.
    EXPECT_EQ(ZDMAPI_MgrReadBlock(1, file, 9, "C", "P", &key, &e), 0);
    EXPECT_EQ(e.ErrCode, CMM_E_SHORT);
    EXPECT_EQ(e.SubErrCode, 0u);
    EXPECT_EQ(key, 0u);
    EXPECT_STREQ(ZDMAPI_LastErrorText(), "failed to get MEMORYBLOCK.");
    EXPECT_EQ(base.requests.size(), sent);
    CMM_Free_Mem(all, nullptr);
}

TEST_F(BlockRequestTest, StatusesAndCodeWords) {
    std::uint32_t key = 0, count = 0, filter = 0;
    // Each call breaks one rule only and is otherwise acceptable, so the code can be traced to
    // that rule.
    struct Case {
        const char* what;
        std::function<int()> call;
        // 0x6E11 refuses an argument and 0x6E12 a file ID. Manager type 3 answers a wrong file ID
        // with 0x6F12.
        std::uint32_t code;
    };
    const Case cases[] = {
        {"no key pointer", [&] { return ZDMAPI_MgrReadBlock(1, file, 9, "C", "P", nullptr, &e); }, 0x6E11},
        {"manager type 2", [&] { return ZDMAPI_MgrReadBlock(2, file, 9, "C", "P", &key, &e); }, 0x6E11},
        {"data type 12", [&] { return ZDMAPI_MgrReadBlock(1, file, 12, "C", "P", &key, &e); }, 0x6E11},
        {"data type 3", [&] { return ZDMAPI_MgrReadBlock(1, file, 3, "C", "P", &key, &e); }, 0x6E11},
        {"data type 32", [&] { return ZDMAPI_MgrReadBlock(1, file, 32, "C", "P", &key, &e); }, 0x6E11},
        {"empty name", [&] { return ZDMAPI_MgrReadBlock(1, file, 9, "", "P", &key, &e); }, 0x6E11},
        {"bad path", [&] { return ZDMAPI_MgrReadBlock(1, file, 9, "C", "A|B", &key, &e); }, 0x6E11},
        {"count pointers", [&] { return ZDMAPI_MgrCountBlockFilter(1, file, 9, "C", "P", "I", "V", 5, 0, 0, 0, 0, &count, nullptr, &e); }, 0x6E11},
        {"connect type 2", [&] { return ZDMAPI_MgrCountBlockConnect(1, file, 9, "C", "P", "I", 12, "C", "P", "I", &count, &filter, &e); }, 0x6E11},
        {"USE_COUNT 0", [&] { return ZDMAPI_MgrReadBlock(1, file & 0xFFFFFF, 9, "C", "P", &key, &e); }, 0x6E12},
        {"USE_COUNT 2", [&] { return ZDMAPI_MgrFreeFilterId(1, (file & 0xFFFFFF) | 0x02000000, 1, &e); }, 0x6E12},
        {"another job", [&] { return ZDMAPI_MgrReadBlockFilterId(1, file + 1, 1, &key, &e); }, 0x6E12},
        {"line manager", [&] { return ZDMAPI_MgrReadBlock(3, file + 1, 9, "C", "P", &key, &e); }, 0x6F12},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that the code of the case before cannot pass for this one's.
        e = {7, 7};
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(e.ErrCode, c.code) << c.what;
    }
    EXPECT_EQ(ZDMAPI_MgrReadBlock(1, file, 9, "C", "P", &key, nullptr), 0);
    // Every refusal above, the one with a null error structure included, comes before anything is
    // sent.
    EXPECT_TRUE(base.requests.empty());
}

TEST_F(BlockRequestTest, Answers) {
    std::uint32_t key = 0, count = 0, filter = 0;
    auto read = [&] { return ZDMAPI_MgrReadBlock(1, file, 9, "C", "P", &key, &e); };

    // No parameters are set yet, so this also fixes the order of the checks: an error in the head
    // is reported before missing DATA, which would give 0x6E16.
    base.error = 0x6112;
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(e.ErrCode, 0x6EB1u);
    EXPECT_EQ(e.SubErrCode, 0x6112u);
    base.error = 0;
    base.flags = 1;
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(e.ErrCode, 0x6EB1u);
    base.flags = 3;
    base.result = 0x33;
    EXPECT_EQ(ZDMAPI_MgrFreeFilterId(1, file, 1, &e), 0);
    // The server's result becomes the low byte of the code: 0x33 gives 0x6E33.
    EXPECT_EQ(e.ErrCode, 0x6E33u);
    base.result = 0;

    // No DATA; DATA of the whole image buffer and one byte more; DATA cut short.
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(e.ErrCode, 0x6E16u);
    base.params = {{0xA1, Bytes(legacydm::kReadImageSize, 0x5A)}};
    ASSERT_EQ(read(), 1);
    EXPECT_EQ(ZDMAPI_Areas().read->size, legacydm::kReadImageSize);
    const std::uint32_t stored = key;
    base.params = {{0xA1, Bytes(legacydm::kReadImageSize + 1, 0x5B)}};
    // The size is checked before anything is copied. The image still begins with 0x5A and not
    // 0x5B, and the stored key is that of the last good read, although the caller's key is set to
    // 0.
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(e.ErrCode, 0x6E91u);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(ZDMAPI_Areas().read->ncDataKey, stored);  // the read area is unchanged
    EXPECT_EQ(ZDMAPI_Areas().image[0], 0x5A);
    base.params = {{0xA1, Bytes(100, 1)}};
    base.shortBy = 10;
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(e.ErrCode, 0x6E16u);
    base.shortBy = 0;

    // A count answer without FILTERRESNUM keeps the server's FILTERID.
    base.params = {{0xEB, Word(0x77)}};
    EXPECT_EQ(ZDMAPI_MgrCountBlockFilter(1, file, 9, "C", "P", "I", "V", 5, 0, 0, 0, 0, &count, &filter, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E16u);
    // The call fails, yet the caller holds the ID that ZDMAPI_MgrFreeFilterId takes.
    EXPECT_EQ(filter, 0x77u);
    EXPECT_EQ(count, 0u);

    // The key wraps from generation 0xFFFFFF to 1.
    ZDMAPI_Areas().read->ncDataKey = 0x01FFFFFF;
    base.params = {{0xA1, Bytes{1}}};
    ASSERT_EQ(read(), 1);
    // Generation 0 is skipped. Simply adding 1 to the lower 24 bits would end at 0x01000000.
    EXPECT_EQ(key, 0x01000001u);
}

TEST_F(BlockRequestTest, AClosedJobRefusesEveryCall) {
    // The file ID still matches the area, so the refusal comes from the cleared fields alone. The
    // framework calls TearDown once more afterwards, which only writes the same zeros again.
    TearDown();  // as a close leaves the control data
    std::uint32_t key = 0;
    EXPECT_EQ(ZDMAPI_MgrReadBlock(1, file, 9, "C", "P", &key, &e), 0);
    EXPECT_EQ(e.ErrCode, 0x6E12u);
    EXPECT_STREQ(ZDMAPI_LastErrorText(), ("Invalid Value, FileID[0x" + [&] {
                     char b[9];
                     // Eight digits with leading zeros, and one byte for the terminator.
                     std::snprintf(b, sizeof b, "%08X", file);
                     return std::string(b);
                 }() + "].").c_str());
}

}  // namespace

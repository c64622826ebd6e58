// Frame headers, logon items and the host configuration of the base's host link.
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZumLogon.h"
#include "platform/KwOsInterface.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The receive check, one row per rule.
struct HeaderCase {
    const char* name;
    std::uint8_t code, flags;
    std::uint16_t control;
    std::uint32_t logonId, length;
    bool accepted;
};

// The top two bits of flags are the phase and the low bits the kind, so 0x43 is an online answer
// and 0x83 a logoff answer. The rows come in pairs around each rule: bit 15 of control passes in
// an answer only, bit 14 in an indication only. The logon answer passes with id 0 although 7 is
// expected, whereas online and logoff frames with id 8 are refused.
TEST(ZibpcHeader, ReceiveCheck) {
    const HeaderCase cases[] = {
        {"logon answer", 130, 0x03, 0, 0, 12, true},
        {"other channel", 132, 0x03, 0, 0, 0, false},
        {"phase 11", 130, 0xC3, 0, 7, 0, false},
        {"logon request", 130, 0x01, 0, 0, 0, false},
        {"logoff indication", 130, 0x80, 0, 7, 0, false},
        {"logoff answer", 130, 0x83, 0, 7, 0, true},
        {"bit 15 in indication", 130, 0x40, 0x8000, 7, 0, false},
        {"bit 15 in answer", 130, 0x43, 0x8000, 7, 0, true},
        {"bit 14 in answer", 130, 0x43, 0x4000, 7, 0, false},
        {"bit 14 in indication", 130, 0x40, 0x4000, 7, 0, true},
        {"bit 13", 130, 0x43, 0x2000, 7, 0, false},
        {"length at limit", 130, 0x43, 0, 7, 1572864, true},
        {"length above limit", 130, 0x43, 0, 7, 1572865, false},
        {"foreign logon id", 130, 0x43, 0, 8, 0, false},
        {"foreign id on logoff", 130, 0x82, 0, 8, 0, false},
    };
    for (const HeaderCase& c : cases) {
        ZibpcHeader h;
        h.code = c.code;
        h.flags = c.flags;
        h.control = c.control;
        h.logonId = c.logonId;
        h.length = c.length;
        std::uint8_t wire[16];
        ZibpcEncodeHeader(h, wire);
        // Each header goes through its wire form first, so a field that the encoder and decoder
        // treat differently shows up as a wrong verdict.
        EXPECT_EQ(ZibpcHeaderAcceptable(ZibpcDecodeHeader(wire), 130, 7), c.accepted) << c.name;
    }
}

// Encoding and decoding with the same wrong byte order would cancel out in the test above, so this
// one pins the bytes. The values differ in every byte: 0x0102 must become 02 01. Bytes 10 and 11
// hold 1 although no field is set for them here.
TEST(ZibpcHeader, WireLayoutIsLittleEndian) {
    ZibpcHeader h;
    h.code = 0x82;
    h.flags = 0x41;
    h.control = 0x0102;
    h.logonId = 0x03040506;
    h.requestNo = 0x0708;
    h.length = 0x090A0B0C;
    std::uint8_t wire[16];
    ZibpcEncodeHeader(h, wire);
    const std::uint8_t expected[16] = {0x82, 0x41, 0x02, 0x01, 0x06, 0x05, 0x04, 0x03,
                                       0x08, 0x07, 0x01, 0x00, 0x0C, 0x0B, 0x0A, 0x09};
    EXPECT_EQ(std::memcmp(wire, expected, 16), 0);
}

// An answer frame in a chain of blocks whose first holds `split` item bytes.
class Answer {
public:
    // A length of ~0u means the true size of the items; any other value lets the header claim more
    // than the blocks hold. Only the first block has a header, so its items begin 16 bytes into
    // the frame area, while the second block's begin at its data area.
    Answer(std::uint8_t flags, const std::vector<std::uint8_t>& items, std::size_t split, std::uint32_t length = ~0u) {
        first_.resize(sizeof(CmmBlock) + 4096);
        second_.resize(sizeof(CmmBlock) + 4096);
        CmmBlock* a = First();
        CmmBlock* b = reinterpret_cast<CmmBlock*>(second_.data());
        *a = CmmBlock{};
        *b = CmmBlock{};
        ZibpcHeader h;
        h.code = 128;
        h.flags = flags;
        h.logonId = 0x55;
        h.length = length == ~0u ? static_cast<std::uint32_t>(items.size()) : length;
        a->pst_data = ZibpcFrameArea(a);
        ZibpcEncodeHeader(h, a->pst_data);
        // Callers pass 100 to mean one block; without this limit the copy below would run past the
        // end of the items.
        split = std::min(split, items.size());
        std::copy(items.begin(), items.begin() + split, a->pst_data + 16);
        a->us_size = static_cast<std::uint16_t>(16 + split);
        if (split < items.size()) {
            a->pst_next = b;
            b->pst_data = CmmDataArea(b);
            std::copy(items.begin() + split, items.end(), b->pst_data);
            b->us_size = static_cast<std::uint16_t>(items.size() - split);
        }
    }
    CmmBlock* First() { return reinterpret_cast<CmmBlock*>(first_.data()); }

private:
    // The blocks hold pointers into these vectors, so a copied Answer would still point at the
    // bytes of the one it was copied from.
    std::vector<std::uint8_t> first_, second_;
};

// Tag 0x70 has a two-byte length, 02 00, and the others a single byte. Addresses are
// little-endian, so 01 00 00 0A is 0x0A000001. The whole is 28 bytes long.
const std::vector<std::uint8_t> kUserAnswer = {
    0x70, 0x02, 0x00, 0xAA, 0xBB,           // a wide item, skipped
    0x51, 0x04, 0x01, 0x00, 0x00, 0x0A,     // Q 10.0.0.1
    0x45, 0x03, 'e', 'e', 'e',              // E
    0x53, 0x04, 0x02, 0x00, 0x00, 0x0A,     // S 10.0.0.2
    0x46, 0x02, 'f', 'f',                   // F after E
    0x4F, 0x00,                             // O
};

TEST(ZumLogon, UserAnswerReadAcrossBlocksAtEverySplit) {
    // Split 0 leaves the header alone in the first block and split 28 needs no second block. Those
    // between cut through tags, lengths and values; split 2, for example, parts the two length
    // bytes of the wide item.
    for (std::size_t split = 0; split <= kUserAnswer.size(); ++split) {
        Answer answer(0x03, kUserAnswer, split);
        LogonData d;
        d.userPort = 4000;
        ASSERT_EQ(ZUM_ParseUserLogonAnswer(d, answer.First(), 0, nullptr), 1) << split;
        EXPECT_EQ(d.user.logonId, 0x55u);
        EXPECT_EQ(d.job.address, 0x0A000001u);
        EXPECT_EQ(d.line.address, 0x0A000002u);
        // The answer carries addresses only; the port is the one the user server was reached on.
        EXPECT_EQ(d.job.port, 4000);
        EXPECT_EQ(d.handOverTag, kItemHandOverF);
        // The later hand-over item wins. It is shorter than the one before, so a text that was not
        // ended anew would read "ffe".
        EXPECT_STREQ(d.handOverText, "ff");
        EXPECT_TRUE(d.handOverFlag);
    }
}

// A refusal takes its sub code from item 0x60, so 07 01 00 00 becomes 0x107, and has 0 when there
// are no items. An item cut off before its length counts as missing, whether the frame's length
// admits it or claims 9 bytes. For a channel failure the sub code is the channel's result.
TEST(ZumLogon, AnswerFaults) {
    struct Case {
        const char* name;
        std::uint8_t flags;
        std::uint32_t result;
        std::vector<std::uint8_t> items;
        std::uint32_t length;  // ~0: the items' length
        std::uint32_t error, sub;
    } cases[] = {
        {"no line server", 0x03, 0, {0x51, 0x04, 1, 0, 0, 10}, ~0u, kLogonItemMissing, 0},
        {"refused with reason", 0x02, 24925, {0x60, 0x04, 0x07, 0x01, 0, 0}, ~0u, kLogonRefusedByServer, 0x107},
        {"refused without reason", 0x02, 24925, {}, ~0u, kLogonRefusedByServer, 0},
        {"frame ends in the length", 0x02, 24925, {0x60}, ~0u, kLogonItemMissing, 0},
        {"frame shorter than its length", 0x02, 24925, {0x60}, 9, kLogonItemMissing, 0},
        {"channel failure", 0x02, 24931, {}, ~0u, kLogonChannelFailed, 24931},
    };
    for (const Case& c : cases) {
        Answer answer(c.flags, c.items, 100, c.length);
        LogonData d;
        EXPECT_EQ(ZUM_ParseUserLogonAnswer(d, answer.First(), c.result, nullptr), 0) << c.name;
        EXPECT_EQ(d.user.error, c.error) << c.name;
        EXPECT_EQ(d.user.subCode, c.sub) << c.name;
    }
    Answer partial(0x03, {0x51, 0x04, 1, 0, 0, 10}, 100);
    LogonData d;
    ZUM_ParseUserLogonAnswer(d, partial.First(), 0, nullptr);
    EXPECT_EQ(d.job.address, 0x0A000001u) << "the job-server address stays";
}

TEST(ZumLogon, EmptyUserIdStillSentEmptyPasswordNot) {
    std::vector<std::uint8_t> mem(sizeof(CmmBlock) + 4096);
    CmmBlock* b = reinterpret_cast<CmmBlock*>(mem.data());
    *b = CmmBlock{};
    LogonData d;
    ZUM_MakeUserLogon(d, b);
    // 16 header bytes, then the user item's tag and a zero length. An empty password item would
    // make it 20.
    EXPECT_EQ(b->us_size, 18);
    EXPECT_EQ(b->pst_data[16], kItemUserId);
    EXPECT_EQ(b->pst_data[17], 0);
    EXPECT_EQ(b->us_msg_kind, 1);
    ERROR_INFO st{};
    // Channel 128 is the user server's, which has its own logon frame, so it is refused here.
    EXPECT_EQ(ZUM_MakeServerLogon(d, b, 128, &st), 0);
    EXPECT_EQ(st.ErrCode, kLogonBadChannel);
}

class HostConfig : public woxtest::RootTest {
protected:
    static void SetUpTestSuite() {
        Kw_Init(nullptr, 0);
        Kw_CreateSem(kHostConfigSemaphore, kHostConfigSemaphore, nullptr, 0);
    }
    void Write(const std::string& text) { root.write_file("C:\\QeltTamlo\\Client\\Ini\\Zibcfclt.ini", text); }
};

// A missing port key gives 53344, but a port that is present and wrong is an error and does not
// fall back to it. The text 53a is not read as 53, and 70000 is not cut down to 16 bits, which
// would give 4464.
TEST_F(HostConfig, ReadsAddressAndPortAndFailsByCause) {
    struct Case {
        const char* name;
        std::string file;
        std::uint32_t code;
        std::uint16_t port;
    } cases[] = {
        {"default port", "[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\n", 0, 53344},
        {"given port", "[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\nUserPortNumber=65535\r\n", 0, 65535},
        {"no host", "[ZIBCFCLT]\r\nUserPortNumber=1\r\n", 4100, 0},
        {"empty host", "[ZIBCFCLT]\r\nUserHostName=\r\n", 4100, 0},
        {"letter behind", "[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\nUserPortNumber=53a\r\n", 0x2001, 0},
        {"above 65535", "[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\nUserPortNumber=70000\r\n", 0x2001, 0},
    };
    for (const Case& c : cases) {
        Write(c.file);
        std::uint32_t address = 0;
        std::uint16_t port = 0;
        ERROR_INFO st{};
        EXPECT_EQ(ZUM_ReadHostConfig(&address, &port, &st), c.code == 0 ? 1 : 0) << c.name;
        EXPECT_EQ(st.ErrCode, c.code) << c.name;
        if (c.code == 0) {
            EXPECT_EQ(address, 0x7F000001u) << c.name;
            EXPECT_EQ(port, c.port) << c.name;
        }
    }
}

TEST_F(HostConfig, ChangedWhenAnotherServerOrUnreadable) {
    Write("[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\nUserPortNumber=2000\r\n");
    // Starts as true so that the first check fails unless the call writes false.
    bool changed = true;
    EXPECT_EQ(ZUM_HostConfigChanged(0x7F000001u, 2000, &changed, nullptr), 1);
    EXPECT_FALSE(changed);
    ZUM_HostConfigChanged(0x7F000001u, 2001, &changed, nullptr);
    EXPECT_TRUE(changed);
    Write("[ZIBCFCLT]\r\n");
    ZUM_HostConfigChanged(0x7F000001u, 2000, &changed, nullptr);
    EXPECT_TRUE(changed);
}

TEST_F(HostConfig, LogonSettingsOnlyFromAnOwnerOnlyFile) {
    const std::string file = root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxBaseLogon.ini",
                                             "[LOGON]\r\nUserId=someone\r\nPassword=secret\r\n");
    ::chmod(file.c_str(), 0644);
    LogonData open;
    // With mode 0644 others can read the file, so both of its values are ignored and the built-in
    // ones stay.
    ZUM_LoadLogonSettings(open);
    EXPECT_STREQ(open.userId, "woxbaseuser");
    EXPECT_STREQ(open.password, "woxbaselogonpw");
    ::chmod(file.c_str(), 0600);
    LogonData own;
    ZUM_LoadLogonSettings(own);
    EXPECT_STREQ(own.userId, "someone");
    EXPECT_STREQ(own.password, "secret");
}

}  // namespace

// The module links against the scripted base: the ports of WoxBase.ini, link-up frames, the
// keep-alive and its echo, reconnection after a broken frame or a missed echo, refused sends, and
// the command layer's handling of the base's commands.
#include "VirtualBaseFixture.h"

#include "RUV/BMCC/Bmcc.h"
#include "RUV/BMCC/BmccLinkTypes.h"
#include "RUV/BMCP/BmcpLink.h"
#include "RUV/BMCP/BmcpStateMachine.h"
#include "RUV/COMAPI/Comapi.h"
#include "RUV/DATAAPI/DataApiChannel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::uint32_t TypeBits(std::uint32_t type) {
    std::uint32_t bits = 0xDEAD;
    BMCC_ReadLinkStatusBits(0, type, 0, &bits, nullptr);
    return bits;
}

// Both links connect to the ports of WoxBase.ini, and every connect tells the base the module's
// position and group on port 0.
TEST_F(VirtualBaseTest, LinksConnectAndSendLinkUp) {
    ERROR_INFO st{};
    ASSERT_EQ(Start("serve", &st), 1);
    ASSERT_TRUE(LinksUp());
    // The base logs each accept in its port's listener thread: the second may come after the link-ups.
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) {
        return LinesWith(l, "linkup").size() >= 2 && LinesWith(l, "accept").size() >= 2;
    }));
    const auto lines = ReadLog(log_);
    EXPECT_THAT(LinesWith(lines, "accept"), UnorderedElementsAre("accept 0 1", "accept 1 1"));
    EXPECT_THAT(LinesWith(lines, "linkup"), ElementsAre("linkup 0 1 1", "linkup 0 1 1"));
    for (std::uint32_t type = 0; type < 6; ++type) EXPECT_EQ(TypeBits(type), 0u) << "type " << type;
}

// The keep-alive alternates between the ports with a rising sequence number; the base echoes it
// and the links stay as they are.
TEST_F(VirtualBaseTest, KeepAliveIsEchoed) {
    ERROR_INFO st{};
    ASSERT_EQ(Start("serve", &st), 1);
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) { return LinesWith(l, "ka ").size() >= 4; }));
    const auto ka = LinesWith(ReadLog(log_), "ka ");
    int previous = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::istringstream in(ka[i].substr(3));
        int port = -1, seq = -1;
        in >> port >> seq;
        EXPECT_EQ(port, static_cast<int>(i % 2)) << ka[i];
        EXPECT_GT(seq, previous) << ka[i];
        previous = seq;
    }
    EXPECT_TRUE(LinesWith(ReadLog(log_), "closed").empty());
    EXPECT_EQ(BMCP_LinkState(0, 0), bmcp::S_SEND_OK);
    EXPECT_EQ(BMCP_LinkState(0, 1), bmcp::S_SEND_OK);
}

// A keep-alive without echo fails the health check of that port only: it reconnects, sends a
// new link-up, and its link types are up again.
TEST_F(VirtualBaseTest, MissedEchoReconnectsThatPort) {
    ERROR_INFO st{};
    ASSERT_EQ(Start("noecho1", &st), 1);
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) { return Has(l, "accept 1 2"); }));
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) { return LinesWith(l, "linkup").size() >= 3; }));
    ASSERT_TRUE(LinksUp());
    const auto lines = ReadLog(log_);
    EXPECT_EQ(LinesWith(lines, "ka-dropped").size(), 1u);
    EXPECT_FALSE(Has(lines, "accept 0 2")) << "port 0 stays connected";
    EXPECT_TRUE(WaitUntil([] { return TypeBits(4) == 0 && TypeBits(1) == 0; }));
}

// A frame with a wrong end word breaks the receive side; the link reconnects about a second
// later and announces itself again. No health check runs meanwhile: a late echo on a loaded
// machine would reconnect the port sooner, for another reason.
TEST_F(VirtualBaseTest, BadEndWordReconnectsAfterASecond) {
    vmodule::Settings().keepAliveMs = 3000;
    ERROR_INFO st{};
    ASSERT_EQ(Start("badend", &st), 1);
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) { return Has(l, "sent-badend"); }));
    // The base measures the gap itself: the test sees the log lines only when it next reads them.
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) { return Has(l, "accept 0 2") && !LinesWith(l, "badend-gap").empty(); }));
    EXPECT_GE(std::stoll(LinesWith(ReadLog(log_), "badend-gap")[0].substr(11)), 900);
    // The link-up after the reconnect (one on its way when the link broke is lost with it).
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) {
        const auto again = std::find(l.begin(), l.end(), "accept 0 2");
        return std::any_of(again, l.end(), [](const std::string& line) { return line.rfind("linkup 0 ", 0) == 0; });
    }));
    EXPECT_TRUE(LinksUp());
    EXPECT_TRUE(WaitUntil([] { return TypeBits(3) == 0; }));
}

// Port 1 never connects: sends on its types are refused at once, and its failures are no
// first failure (the types keep their never-connected bits).
TEST_F(VirtualBaseTest, SendsOnALinkThatIsNotUpAreRefused) {
    ERROR_INFO st{};
    ASSERT_EQ(Start("only0", &st), 1);
    ASSERT_TRUE(WaitUntil([] {
        return BMCP_LinkState(0, 0) == bmcp::S_SEND_OK && BMCP_LinkState(0, 1) == bmcp::S_OBSTACLE;
    }));
    EXPECT_EQ(TypeBits(4), bmcc::kNeverConnected);
    EXPECT_EQ(TypeBits(5), bmcc::kNeverConnected);

    CmmBlock* chain = TestChain(CMM_POOL_SMALL, 1, 8);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(BMCC_SendData(0, chain, 8, 0, 4, 1, &st), 0);
    EXPECT_EQ(st.ErrCode, kBmccLinkDown);
    EXPECT_EQ(BMCP_Post(chain, 0, 1, 0, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, kBmcpNotUp);
    EXPECT_EQ(BMCC_SendData(0, chain, 9, 0, 3, 0, &st), 0) << "length one off";
    EXPECT_EQ(st.ErrCode, kBmccBadArgument);
    EXPECT_EQ(BMCC_SendData(0, chain, 8, 0, 6, 0, &st), 0) << "no link type 6";
    EXPECT_EQ(st.ErrCode, kBmccBadArgument);

    // Port 0 carries its types: the base gets this one.
    chain->us_size = 60;
    std::fill(chain->pst_data, chain->pst_data + 60, 0);
    chain->pst_data[0] = 0x40;
    chain->pst_data[1] = 130;
    EXPECT_EQ(BMCC_SendData(0, chain, 60, 0, 3, 0, &st), 1);
    EXPECT_TRUE(WaitForLog(log_, [](auto& l) { return !LinesWith(l, "comapi 0 82").empty(); }));
}

// A synchronous send that cannot be handed to the link within the reply time limit (the link
// is busy with a base that does not read) answers 0x618A; once the base drops that connection
// the link reconnects and every block has come back to its pool.
TEST_F(VirtualBaseTest, SynchronousSendNotSentInTime) {
    vmodule::Settings().replyWaitMs = 300;
    vmodule::Settings().keepAliveMs = 3000;  // no health check before the base drops the link
    ERROR_INFO st{};
    ASSERT_EQ(Start("deaf1", &st), 1);
    ASSERT_TRUE(LinksUp());

    for (int i = 0; i < 3; ++i) {
        CmmBlock* big = TestChain(CMM_POOL_LARGE, 1000, 4096);
        ASSERT_NE(big, nullptr);
        ASSERT_EQ(BMCC_SendData(0, big, 1000 * 4096, 0, 4, 0, &st), 1);
    }
    CmmBlock* request = TestChain(CMM_POOL_SMALL, 1, 16);
    ASSERT_NE(request, nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(BMCC_SendData(0, request, 16, 0, 4, 1, &st), 0);
    EXPECT_EQ(st.ErrCode, kBmccSyncNotSent);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    CMM_Free_Mem(request, nullptr);

    ASSERT_TRUE(WaitForLog(log_, [](auto& l) { return Has(l, "accept 1 2"); }));
    EXPECT_TRUE(LinksUp());
    // Read once every task has ended: the counters are kept without a lock.
    ASSERT_EQ(StopVirtualBase(&st), 1);
    std::uint32_t counters[4];
    CMM_GetCounters(counters);
    EXPECT_EQ(counters[3], 0u) << "large blocks still in use";
}

// Module information is taken without a reply; an unknown command expecting a reply comes back
// as an error reply; an unknown command without reply and a reply nobody waits for are dropped.
TEST_F(VirtualBaseTest, CommandsOfTheBase) {
    ERROR_INFO st{};
    std::uint32_t value = 0;
    ASSERT_EQ(Start("comapi", &st), 1);
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) { return !LinesWith(l, "comapi").empty(); }));
    // Two more keep-alives on port 0 pass after the commands: everything sent before is handled.
    ASSERT_TRUE(WaitForLog(log_, [](auto& l) {
        const auto it = std::find(l.begin(), l.end(), "sent-commands");
        return it != l.end() && LinesWith({it, l.end()}, "ka 0").size() >= 2;
    }));
    const auto lines = ReadLog(log_);
    EXPECT_THAT(LinesWith(lines, "comapi"), ElementsAre("comapi 0 81 1235 70002 7025 0 0 1"));

    std::uint8_t info[kModuleInfoSize] = {};
    ASSERT_EQ(COMAPI_ReadModuleInfo(info, &st), 1);
    EXPECT_EQ(info[0], 0x88) << "the second record replaced the first";
    EXPECT_EQ(info[40], 0xA0 + 40);
    ASSERT_EQ(COMAPI_ReadLocalValue(1, &value, &st), 1);
    EXPECT_EQ(value, 0x11223344u) << "the first word stays that of the first record";
    ASSERT_EQ(COMAPI_ReadLocalValue(2, &value, &st), 1);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(COMAPI_ReadLocalValue(3, &value, &st), 0);
    EXPECT_EQ(st.ErrCode, kComapiBadLocalValue);
}

DmChain Request(std::uint32_t stamp) {
    DmChain chain(1);
    chain[0].used = 32;
    for (int i = 0; i < 4; ++i) chain[0].data[12 + i] = static_cast<std::uint8_t>(stamp >> (8 * i));
    chain[0].data[31] = 0x5A;
    return chain;
}

// A data-manager request goes out synchronously on link type 4 and its response comes back to
// the waiting caller; a base that drops the link instead aborts the wait with the failure bits.
TEST_F(VirtualBaseTest, DataManagerRequestAndAbort) {
    const struct {
        const char* scenario;
        int answer;
        std::uint32_t code;
    } rows[] = {{"dm-echo", 1, 0}, {"dm-drop", 0, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scenario);
        woxtest::TestRoot rowRoot;
        log_ = InstallScriptedBase(rowRoot, r.scenario);
        ERROR_INFO st{};
        ASSERT_EQ(StartVirtualBase(&st), 1);
        ASSERT_TRUE(LinksUp());
        DmChain response;
        std::uint32_t code = 0;
        EXPECT_EQ(DATAAPI_SendAndWait(kDataApiJob, Request(0x12345678), 0x12345678, response, code), r.answer);
        if (r.answer == 1) {
            ASSERT_EQ(response.size(), 1u);
            EXPECT_EQ(response[0].used, 32u);
            EXPECT_EQ(response[0].data[31], 0x5A);
        } else {
            EXPECT_EQ(code, r.code);
        }
        EXPECT_TRUE(Has(ReadLog(log_), "dm 1 32"));
        EXPECT_EQ(StopVirtualBase(&st), 1);
    }
}

}  // namespace
}  // namespace vmtest

// The module-link server and BMCC against a scripted module: link states and the users' callbacks,
// the health-check echo, the supervision, the link reset, the send codes and bad frames.
#include "BaseFixture.h"

#include "base/BMCC/BMCC.h"
#include "base/BMCP/BMCP.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace baselinks {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::uint32_t Bits(std::uint32_t type) {
    std::uint32_t bits = 0xDEAD;
    BMCC_ReadPresentErr(0, type, 1, &bits, nullptr);
    return bits;
}

bool HasRecorded(const std::string& line) {
    const auto r = Recorded();
    return std::find(r.begin(), r.end(), line) != r.end();
}

// A connect clears the bits of the port's data types and calls their ready callbacks; a module
// that goes away is reported to the port's users with the receive-failure bits, and the link
// listens again.
TEST_F(BaseLinksTest, LinkStatesAndCallbacks) {
    ConnectBoth();
    // The link state turns to sending before the connect's task has cleared the bits and called
    // back: wait for both.
    ASSERT_TRUE(WaitUntil([] {
        for (std::uint32_t type = 0; type < 6; ++type)
            if (Bits(type) != 0) return false;
        return HasRecorded("ready 5 1");
    }));
    EXPECT_THAT(Recorded(), ElementsAre("ready 5 1"));
    port1.Close();
    ASSERT_TRUE(WaitUntil([] { return HasRecorded("error 4 1 2"); }));
    EXPECT_EQ(Bits(1), 2u);
    EXPECT_EQ(Bits(4), 2u);
    EXPECT_EQ(Bits(0), 0u);
    ASSERT_TRUE(port1.Connect(LinkPort(1)));
    ASSERT_TRUE(WaitUntil([] { return Bits(4) == 0; }));
    port0.Close();
    ASSERT_TRUE(WaitUntil([] { return HasRecorded("error 5 1 2"); }));
    ASSERT_TRUE(port0.Connect(LinkPort(0)));
    ASSERT_TRUE(WaitUntil([] { return Recorded().back() == "ready 5 1"; }));
}

// Health checks come back on their own port and data type, addressed to the module; the module
// IO and the data-manager requests reach their receivers.
TEST_F(BaseLinksTest, EchoAndReceivers) {
    ConnectBoth();
    for (std::uint32_t port : {0u, 1u}) {
        ModuleLink& link = port == 0 ? port0 : port1;
        const Bytes seq = {7, 0, 0, static_cast<std::uint8_t>(port)};
        ASSERT_TRUE(link.Send(port, seq));
        const auto echo = link.Receive();
        ASSERT_TRUE(echo) << port;
        EXPECT_EQ(echo->payload, seq);
        EXPECT_THAT(echo->words, ElementsAre(4u, 1u, port, 0u, 2u));
    }
    ASSERT_TRUE(port0.Send(2, {3, 0, 0, 0, 9, 0, 0, 0}));
    ASSERT_TRUE(port1.Send(4, Bytes(100, 1)));
    ASSERT_TRUE(WaitUntil([] { return Recorded().size() >= 3; }));
    EXPECT_THAT(Recorded(), Contains("modinfo 3 9"));
    EXPECT_THAT(Recorded(), Contains("zdm 100"));
}

// A link without health checks is closed after the supervision time and listens anew; the link
// kept alive by health checks stays up.
TEST_F(BaseLinksTest, SupervisionClosesASilentLink) {
    ConnectBoth();
    const auto start = std::chrono::steady_clock::now();
    auto closedAt = start;
    bool closed = false;
    while (!(closed && HasRecorded("error 4 1 4")) && std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
        ASSERT_TRUE(port0.Send(0, {1, 0, 0, 0}));
        ASSERT_TRUE(port0.Receive());
        if (!closed && (closed = port1.WaitClosed(200))) closedAt = std::chrono::steady_clock::now();
    }
    ASSERT_TRUE(closed);
    EXPECT_GT(closedAt - start, std::chrono::milliseconds(1500));
    EXPECT_TRUE(HasRecorded("error 4 1 4")) << ::testing::PrintToString(Recorded());
    EXPECT_EQ(BMCP_LinkState(1, 0), S_SEND_OK);
    EXPECT_FALSE(HasRecorded("error 5 1 4"));
    ASSERT_TRUE(port1.Connect(LinkPort(1)));
    ASSERT_TRUE(port1.Send(1, {2, 0, 0, 0}));
    EXPECT_TRUE(port1.Receive());
}

// The reset after a run closes every supervised link; the links are not ready until they listen
// again, and then take a new module.
TEST_F(BaseLinksTest, ResetLinksBetweenRuns) {
    ConnectBoth();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past one supervision tick
    BMCC_ResetLinks();
    EXPECT_EQ(IsConnectionReady(), 0);
    EXPECT_TRUE(port0.WaitClosed(3000));
    EXPECT_TRUE(port1.WaitClosed(3000));
    EXPECT_TRUE(WaitUntil([] { return IsConnectionReady() == 1; }));
    EXPECT_TRUE(WaitUntil([] { return HasRecorded("error 4 1 4") && HasRecorded("error 5 1 4"); }));
    ConnectBoth();
    ASSERT_TRUE(port0.Send(0, {3, 0, 0, 0}));
    EXPECT_TRUE(port0.Receive());
}

// Sends refused before anything is queued, a synchronous send that went out, and one that was
// queued while the link was up but never sent.
TEST_F(BaseLinksTest, SendCodes) {
    ERROR_INFO st{};
    CmmBlock* chain = Chain(Bytes(10, 5));
    EXPECT_EQ(BMCP_SendData(chain, 1, 0, 0, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, BMCP_E_NOT_SEND_OK);
    EXPECT_EQ(BMCC_SendData(0, chain, 10, 1, 3, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, BMCC_E_NOT_CONNECTED);
    ConnectBoth();
    struct Bad {
        std::uint32_t size, module, type, sync;
    };
    for (const Bad& b : {Bad{11, 1, 3, 0}, Bad{10, 0, 3, 0}, Bad{10, 9, 3, 0}, Bad{10, 1, 6, 0}, Bad{10, 1, 3, 2}}) {
        EXPECT_EQ(BMCC_SendData(0, chain, b.size, b.module, b.type, b.sync, &st), 0);
        EXPECT_EQ(st.ErrCode, BMCC_E_PARAM) << b.size << " " << b.module << " " << b.type << " " << b.sync;
    }
    ASSERT_EQ(BMCC_SendData(0, chain, 10, 1, 4, 1, &st), 1);
    const auto got = port1.Receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->payload, Bytes(10, 5));
    EXPECT_THAT(got->words, ElementsAre(10u, 1u, 4u, 0u, 0u));
    CMM_Free_Mem(chain, nullptr);

    // A module that reads nothing: the link's send task blocks in a large frame, a synchronous
    // send queues behind it, and the module then resets the connection.
    ASSERT_TRUE(port1.Connect(LinkPort(1), 4096));
    ASSERT_TRUE(WaitUntil([] { return BMCP_LinkState(1, 1) == S_SEND_OK; }));
    for (int i = 0; i < 8; ++i) ASSERT_EQ(BMCC_SendData(0, Chain(Bytes(1048576, 1)), 1048576, 1, 4, 0, &st), 1);
    CmmBlock* sync = Chain(Bytes(8, 2));
    ERROR_INFO syncStatus{};
    int syncResult = -1;
    std::thread sender([&] { syncResult = BMCP_SendData(sync, 1, 1, 1, 0, &syncStatus); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    port1.Close(true);
    sender.join();
    EXPECT_EQ(syncResult, 0);
    EXPECT_EQ(syncStatus.ErrCode, BMCP_E_SYNC_FAILED);
    CMM_Free_Mem(sync, nullptr);
}

// Every malformed frame breaks the link; the module then connects again and the link works.
TEST_F(BaseLinksTest, BadFrameThenGoodRun) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"wrong end word", EncodeFrame(0, {1, 0, 0, 0}, 0x12345678)},
        {"payload above the limit", EncodeFrame(0, {}, 0xFFFFFFFF, 1048577)},
        {"bad data type", EncodeFrame(6, {1, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(port0.Connect(LinkPort(0))) << c.name;
        ASSERT_TRUE(port0.SendBytes(c.bytes)) << c.name;
        EXPECT_TRUE(port0.WaitClosed(3000)) << c.name;
        ASSERT_TRUE(port0.Connect(LinkPort(0))) << c.name;
        ASSERT_TRUE(port0.Send(0, {9, 0, 0, 0})) << c.name;
        const auto echo = port0.Receive();
        ASSERT_TRUE(echo) << c.name;
        EXPECT_EQ(echo->payload, Bytes({9, 0, 0, 0})) << c.name;
        port0.Close();
        ASSERT_TRUE(WaitUntil([] { return BMCP_LinkState(1, 0) != S_SEND_OK; })) << c.name;
    }
}

// The status table for the maintenance report.
TEST_F(BaseLinksTest, LinkStatusTable) {
    std::uint8_t buffer[256];
    std::uint32_t length = 255;
    EXPECT_EQ(BMCP_ReadLinkStatus(buffer, &length), 0);
    ConnectBoth();
    length = 256;
    ASSERT_EQ(BMCP_ReadLinkStatus(buffer, &length), 1);
    auto word = [&](std::size_t i) {
        std::uint32_t v;
        std::memcpy(&v, buffer + 4 * i, 4);
        return v;
    };
    EXPECT_EQ(word(0), 1u);
    EXPECT_EQ(word(2) >> 16, static_cast<std::uint32_t>(S_SEND_OK));
    EXPECT_EQ(word(2) & 0xFFFF, 1u);
    EXPECT_EQ(word(4), 0u);  // port 0 connected
    EXPECT_EQ(word(8), 2u);  // module 2
    EXPECT_EQ(word(10), 0u);
    EXPECT_EQ(word(12), kBmccNeverConnected);
}

}  // namespace
}  // namespace baselinks

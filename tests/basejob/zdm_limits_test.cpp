// The data-request manager at its limits: a full close table, the wrap of the request numbers,
// and a lost logon with more outstanding requests than the base has small blocks for answers.
#include "ZdmRig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace basejob {
namespace {

// The close request the base builds for the server's file n (data type 3), as hex.
std::string CloseOfFile(int n) {
    char hex[64];
    std::snprintf(hex, sizeof hex, "12000000000F0000008101000000039804000000%02X000000", n);
    return hex;
}

std::uint16_t RequestNoOf(const Answer& a) { return static_cast<std::uint16_t>(a.payload[40] | a.payload[41] << 8); }

TEST(DataRequestManagerLimits, TheOpenBeyondTheCloseTableIsRefusedAndClosedOnTheServer) {
    Rig rig({});
    ASSERT_TRUE(rig.Ready());
    for (std::uint32_t n = 1; n <= 8; ++n) {
        ASSERT_TRUE(rig.module->Send(4, OpenRequest(n)));
        const auto a = NextAnswer(*rig.module);
        ASSERT_TRUE(a) << n;
        EXPECT_EQ(a->stamp, n);
        EXPECT_EQ(a->result, 0u) << n;
        EXPECT_EQ(a->payload[62], n) << "file id";
    }
    ASSERT_TRUE(rig.module->Send(4, OpenRequest(9)));
    const auto refused = NextAnswer(*rig.module);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->stamp, 9u);
    EXPECT_EQ(refused->result, kTableFull);
    EXPECT_EQ(refused->payload.size(), 32u);
    EXPECT_TRUE(rig.ServerSaw(CloseOfFile(9)));
    EXPECT_FALSE(NextAnswer(*rig.module, 1000)) << "the refused open is answered once";

    // The manager keeps serving: the module's close frees its entries, and the next open is kept
    // and closed on the server when the module's link fails.
    ASSERT_TRUE(rig.module->Send(4, Request(10, 18, {{0x81, {3}}, {0x98, {1, 0, 0, 0}}})));
    const auto closed = NextAnswer(*rig.module);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->stamp, 10u);
    EXPECT_EQ(closed->result, 0u);
    ASSERT_TRUE(rig.module->Send(4, OpenRequest(11)));
    const auto reopened = NextAnswer(*rig.module);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->result, 0u);
    EXPECT_EQ(reopened->payload[62], 10) << "file id";
    rig.module->Drop();
    EXPECT_TRUE(rig.ServerSaw(CloseOfFile(10)));
}

TEST(DataRequestManagerLimits, SmallRequestsBeforeTheFirstLogonCannotStarveTheLogon) {
    // The server answers late and refuses the job logon, so that more small job requests than the
    // base has small blocks arrive while the first job logon is outstanding. They wait for its
    // answer without starving it: the refusal comes through, and each is answered once as not
    // online.
    Rig rig({"--delay", "1500", "--refuse", "job"});
    ASSERT_TRUE(rig.Ready());
    constexpr std::uint32_t kRequests = 250;
    ASSERT_LE(Request(0, 0x50, {}).size(), 64u) << "a request of a small block";
    for (std::uint32_t stamp = 1; stamp <= kRequests; ++stamp) ASSERT_TRUE(rig.module->Send(4, Request(stamp, 0x50, {})));
    std::map<std::uint32_t, int> answers;
    for (std::uint32_t n = 0; n < kRequests; ++n) {
        const auto a = NextAnswer(*rig.module);
        ASSERT_TRUE(a) << n << " answers";
        EXPECT_EQ(a->result, kNotOnline) << a->stamp;
        ++answers[a->stamp];
    }
    EXPECT_EQ(answers.size(), kRequests);
    EXPECT_FALSE(NextAnswer(*rig.module, 1000)) << "every request is answered once";
}

// Also guards the block pools: a sent answer must go back to its pool (a block taken from a
// message queue used to stay linked and was refused when freed, so the host link ran short of
// large blocks after some 25,000 answers and an answer was lost).
TEST(DataRequestManagerLimits, RequestNumbersRunToTheirEndAndStartAgainAtOne) {
    Rig rig({});
    ASSERT_TRUE(rig.Ready());
    // Requests the server answers at once (a code it does not serve), kept 200 in flight; each
    // carries a parameter that makes it longer than a small block, as a module's opens are.
    constexpr std::uint32_t kRequests = 65535 + 5, kWindow = 200;
    std::uint32_t sent = 0;
    for (std::uint32_t got = 0; got < kRequests; ++got) {
        for (; sent < kRequests && sent < got + kWindow; ++sent)
            ASSERT_TRUE(rig.module->Send(4, Request(sent + 1, 0x50, {{0x91, Bytes(16, 0)}})));
        const auto a = NextAnswer(*rig.module);
        ASSERT_TRUE(a) << got << " answers";
        ASSERT_EQ(a->stamp, got + 1);
        ASSERT_EQ(a->result, 0u) << got;
        ASSERT_EQ(RequestNoOf(*a), got % 65535 + 1);
    }
    EXPECT_FALSE(NextAnswer(*rig.module, 1000)) << "every request is answered once";
}

TEST(DataRequestManagerLimits, ALostLogonAnswersEveryOutstandingRequestOnceAndTheContextLogsOnAgain) {
    // Answers the server sends never match, so the requests stay outstanding until its end. The
    // 255 answers need more small blocks than the base has at once: the rest follow on the retry.
    Rig rig({"--wrong-reqno"}, "5");
    ASSERT_TRUE(rig.Ready());
    constexpr std::uint32_t kRequests = 255;
    for (std::uint32_t stamp = 1; stamp <= kRequests; ++stamp) ASSERT_TRUE(rig.module->Send(4, OpenRequest(stamp)));
    // All of them have reached the server before it ends.
    const auto atServer = [&rig] {
        std::uint32_t opens = 0;
        for (const std::string& f : rig.server->Frames("job")) opens += f.rfind("11", 0) == 0;
        return opens;
    };
    // A bounded wait on what the server saw: a loaded machine may take well over ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (atServer() < kRequests && rig.server->Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_EQ(atServer(), kRequests);
    rig.server.reset();
    std::map<std::uint32_t, int> answers;
    for (std::uint32_t n = 0; n < kRequests; ++n) {
        const auto a = NextAnswer(*rig.module, 30000);
        ASSERT_TRUE(a) << n << " answers";
        EXPECT_EQ(a->result, kLogonLost) << a->stamp;
        ++answers[a->stamp];
    }
    EXPECT_EQ(answers.size(), kRequests);
    EXPECT_FALSE(NextAnswer(*rig.module, 1000)) << "every request is answered once";

    // A server again: the context logs on anew and serves.
    rig.server = std::make_unique<JobServer>(rig.root, rig.root.host("C:\\Jobs"));
    ASSERT_TRUE(rig.server->Running());
    std::uint32_t result = kNotOnline;
    for (std::uint32_t stamp = 1000; stamp < 1030 && result != 0; ++stamp) {
        ASSERT_TRUE(rig.module->Send(4, OpenRequest(stamp)));
        const auto a = NextAnswer(*rig.module);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->stamp, stamp);
        result = a->result;
        if (result != 0) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    EXPECT_EQ(result, 0u);
}

}  // namespace
}  // namespace basejob

// Tables of the virtual module: link state machine, link-type status merging, module identity,
// link-port rules and the start-status details.
#include "RUV/BMCC/BmccLinkTypes.h"
#include "RUV/BMCP/BmcpStateMachine.h"
#include "VirtualModule/LinkPorts.h"
#include "VirtualModule/ModuleIdentity.h"
#include "VirtualModule/StartStatus.h"
#include "platform/ErrorInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace bmcp;

// Feeds one state and event per row to LinkTransition and compares the answer. An event with no
// meaning in a state, such as S_SND_EVENT_RECONNECT in S_SEND_OK, must give no actions and keep
// the state. Sends depend on the state: S_SEND_OK answers both kinds with kActSend, while the
// other two states release S_SND_EVENT_SND_ASYNC and complete S_SND_EVENT_SND_SYNC, with 1 in
// S_INIT and 2 in S_OBSTACLE.
TEST(LinkStateMachine, RowsOfTheTable) {
    // Actions of a failing link, shared by the rows that end in S_OBSTACLE with a report of 2 or
    // 4. A further S_SND_EVENT_RECOBS in S_OBSTACLE gives kActRetry alone, so it is not reported
    // again.
    constexpr std::uint16_t kFail = kActClose | kActReport | kActRetry;
    const struct {
        LinkState state;
        LinkEvent event;
        // Bit mask compared as a whole: an extra action fails the row just as a lacking one does.
        std::uint16_t actions;
        // Compared only when actions holds kActReport, as complete is only with kActComplete; the
        // 0 in the other rows is a filler.
        std::uint32_t report;
        std::uint32_t complete;
        LinkState next;
    } rows[] = {
        {S_INIT, S_SND_EVENT_DEVINS, kActConnect, 0, 0, S_SEND_OK},
        {S_INIT, S_SND_EVENT_SND_ASYNC, kActRelease, 0, 0, S_INIT},
        {S_INIT, S_SND_EVENT_SND_SYNC, kActComplete, 0, 1, S_INIT},
        {S_INIT, S_SND_EVENT_HLTCHK_NG, 0, 0, 0, S_INIT},
        {S_INIT, S_SND_EVENT_RECONNECT, 0, 0, 0, S_INIT},
        {S_SEND_OK, S_SND_EVENT_DEVOUS, kActClose | kActReport | kActRecvReset, 8, 0, S_INIT},
        {S_SEND_OK, S_SND_EVENT_SND_ASYNC, kActSend, 0, 0, S_SEND_OK},
        {S_SEND_OK, S_SND_EVENT_SND_SYNC, kActSend, 0, 0, S_SEND_OK},
        {S_SEND_OK, S_SND_EVENT_RECOBS, kFail, 2, 0, S_OBSTACLE},
        {S_SEND_OK, S_SND_EVENT_HLTCHK_NG, kFail, 4, 0, S_OBSTACLE},
        {S_SEND_OK, S_SND_EVENT_DEVINS, 0, 0, 0, S_SEND_OK},
        {S_SEND_OK, S_SND_EVENT_RECONNECT, 0, 0, 0, S_SEND_OK},
        {S_OBSTACLE, S_SND_EVENT_DEVOUS, kActReport, 8, 0, S_INIT},
        {S_OBSTACLE, S_SND_EVENT_SND_ASYNC, kActRelease, 0, 0, S_OBSTACLE},
        {S_OBSTACLE, S_SND_EVENT_SND_SYNC, kActComplete, 0, 2, S_OBSTACLE},
        {S_OBSTACLE, S_SND_EVENT_RECOBS, kActRetry, 0, 0, S_OBSTACLE},
        {S_OBSTACLE, S_SND_EVENT_RECONNECT, kActConnect, 0, 0, S_SEND_OK},
        {S_OBSTACLE, S_SND_EVENT_HLTCHK_NG, kFail, 4, 0, S_OBSTACLE},
        {S_OBSTACLE, S_SND_EVENT_DEVINS, 0, 0, 0, S_OBSTACLE},
    };
    for (const auto& r : rows) {
        const auto& t = LinkTransition(r.state, r.event);
        // The checks print bare numbers, so the trace names the row's state and event in a failure
        // message.
        SCOPED_TRACE(std::string(LinkStateName(r.state)) + " " + LinkEventName(r.event));
        EXPECT_EQ(t.actions, r.actions);
        if (r.actions & kActReport) {
            EXPECT_EQ(t.report, r.report);
        }
        if (r.actions & kActComplete) {
            EXPECT_EQ(t.complete, r.complete);
        }
        EXPECT_EQ(t.next, r.next);
    }
}

// Walks one status object through connect, failure and report. A merged 0 stands for a connected
// link, and the first non-zero status after it is the one that makes Merge return true.
TEST(LinkTypeStatus, FirstFailureAfterAConnectIsNoticedOnce) {
    bmcc::LinkTypeStatus s;
    EXPECT_FALSE(s.Merge(4, true)) << "never connected: no notice";
    // A failure before the first connect is not recorded: bits holds kNeverConnected here, not 4.
    EXPECT_EQ(s.bits, bmcc::kNeverConnected);
    EXPECT_FALSE(s.Merge(0, true));
    EXPECT_EQ(s.bits, 0u);
    EXPECT_TRUE(s.Merge(4, true));
    EXPECT_EQ(s.bits, 4u);
    EXPECT_FALSE(s.Merge(2, true)) << "second failure before a reconnect";
    // The first failure stays: 2 neither replaces the 4 nor is combined with it, which would give
    // 6.
    EXPECT_EQ(s.bits, 4u);
    EXPECT_EQ(s.Consume(), 4u);
    EXPECT_EQ(s.reported, 4u) << "kept while the link is down";
    s.Merge(0, true);
    // The link is up again, yet the held 4 is handed out once more; this Consume then clears
    // reported, whereas the one made while the link was down kept it.
    EXPECT_EQ(s.Consume(), 4u);
    EXPECT_EQ(s.reported, 0u);
    EXPECT_TRUE(s.Merge(16, true)) << "re-armed by the consume";
}

// With the second argument false, Merge returns false even for the first failure after a connect,
// but still updates bits and notified.
TEST(LinkTypeStatus, TypesWithoutNoticeOnlyKeepBits) {
    bmcc::LinkTypeStatus s;
    s.Merge(0, false);
    EXPECT_FALSE(s.Merge(1, false));
    EXPECT_EQ(s.bits, 1u);
    EXPECT_EQ(s.notified, 1u);
}

// The row index is the link type. Type 5 is the one whose send port (0) and status port (1)
// differ, so mixing up the two fields shows there.
TEST(LinkTypes, PortsAndQueues) {
    const struct { std::uint16_t send, status; bool prio, notice; } rows[] = {
        {0, 0, true, false}, {1, 1, true, false}, {0, 0, false, false},
        {0, 0, false, true}, {1, 1, false, true}, {0, 1, false, true},
    };
    for (std::uint32_t t = 0; t < 6; ++t) {
        const auto& r = bmcc::LinkTypeInfo(t);
        EXPECT_EQ(r.sendPort, rows[t].send) << t;
        EXPECT_EQ(r.statusPort, rows[t].status) << t;
        EXPECT_EQ(r.priority, rows[t].prio) << t;
        EXPECT_EQ(r.hasNotice, rows[t].notice) << t;
    }
}

// The group sits in bits 31 to 29 and the position in bits 25 to 22, both with the lowest value in
// the highest bit. Position 5 is 1 + 4, bits 25 and 23, and group 2 is bit 30, which together give
// 0x42800000.
TEST(ModuleIdentity, EncodeAndDecode) {
    EXPECT_EQ(vmodule::EncodeModuleIdentity(1, 1), 0x82000000u);
    EXPECT_EQ(vmodule::EncodeModuleIdentity(5, 2), 0x42800000u);
    EXPECT_EQ(vmodule::EncodeModuleIdentity(8, 7), 0xE0400000u);
    for (std::uint32_t p = 1; p <= 8; ++p)
        for (std::uint32_t g = 1; g <= 7; ++g) {
            const auto place = vmodule::DecodeModuleIdentity(vmodule::EncodeModuleIdentity(p, g));
            // Must stop the test on failure, because the next lines dereference place.
            ASSERT_TRUE(place) << p << "/" << g;
            EXPECT_EQ(place->position, p);
            EXPECT_EQ(place->group, g);
        }
    // Words that must be refused. The position is still delivered when it is valid by itself, as
    // in the rows with bit 28 set or without group bits.
    const struct { std::uint32_t word; std::uint32_t position; } bad[] = {
        {0x82000000u | 0x10000000u, 1},  // bit 28 set
        {0x80000000u, 0},                // no position bits
        {0x02000000u, 1},                // no group bits
        {0x82400000u, 0},                // position 9 (bits 25 and 22)
    };
    for (const auto& b : bad) {
        // Reset for each word, so an expected 0 cannot hide a position left by the row before.
        std::uint32_t pos = 0;
        EXPECT_FALSE(vmodule::DecodeModuleIdentity(b.word, &pos)) << std::hex << b.word;
        EXPECT_EQ(pos, b.position) << std::hex << b.word;
    }
}

// The identity set here is read back twice: decoded by BMCC_ReadModuleIO and as the raw word by
// ReadModuleIO.
TEST(ModuleIdentity, ReadModuleIoDecodesTheLibraryWord) {
    vmodule::SetModuleIdentity(5, 2);
    std::uint32_t pos = 0, group = 0;
    ERROR_INFO st{1, 1};
    EXPECT_EQ(BMCC_ReadModuleIO(0, &pos, &group, &st), 1);
    EXPECT_EQ(pos, 5u);
    EXPECT_EQ(group, 2u);
    std::uint32_t word = 0;
    EXPECT_EQ(ReadModuleIO(80, 0, 4, &word, &st), 1);
    EXPECT_EQ(word, 0x42800000u);
    // A read at 81 also returns 1 but leaves the buffer alone; the start value 7 makes that
    // visible.
    std::uint32_t other = 7;
    EXPECT_EQ(ReadModuleIO(81, 0, 4, &other, &st), 1);
    EXPECT_EQ(other, 7u);
    // The identity outlives this test, so later tests in the same process find (1, 1). With only
    // EXPECT checks above, this line is reached even after a failure.
    vmodule::SetModuleIdentity(1, 1);
}

// Both keys must be plain decimal digits, at most 65535, and differ from each other. Leading zeros
// do not count against the range, so the 17-digit text still gives 53010.
TEST(LinkPorts, RulesOfTheTwoKeys) {
    const struct {
        const char* name;
        const char* v0;
        const char* v1;
        std::uint32_t cause;
        std::uint16_t p0, p1;
    } cases[] = {
        {"both valid", "53010", "53011", 0, 53010, 53011},
        {"equal", "53010", "53010", vmodule::kCausePortInvalid, 1, 2},
        {"letter after digits", "53010a", "53011", vmodule::kCausePortInvalid, 1, 2},
        {"above 0xFFFF", "65536", "53011", vmodule::kCausePortInvalid, 1, 2},
        {"at 0xFFFF", "65535", "0", 0, 65535, 0},
        {"zero accepted", "0", "53001", 0, 0, 53001},
        {"first missing", nullptr, "53011", vmodule::kCauseKeyEmpty, 1, 2},
        {"second empty", "53010", "", vmodule::kCauseKeyEmpty, 1, 2},
        {"sign", "+53010", "53011", vmodule::kCausePortInvalid, 1, 2},
        {"long digits", "00000000000053010", "53011", 0, 53010, 53011},
    };
    for (const auto& c : cases) {
        // Start values that no valid row yields: finding 1 and 2 afterwards proves that a refused
        // pair writes neither port, even when one key was good.
        std::uint16_t ports[2] = {1, 2};
        EXPECT_EQ(vmodule::ParseLinkPorts(c.v0, c.v1, ports), c.cause) << c.name;
        EXPECT_EQ(ports[0], c.p0) << c.name;
        EXPECT_EQ(ports[1], c.p1) << c.name;
    }
}

// Several causes share a detail: 0x1001 and 0x1002 both give 3, while 1 and 7 give 2. Causes 8 and
// 259 give 0x9000.
TEST(StartStatus, DetailByCause) {
    const struct { std::uint32_t cause, detail; } rows[] = {
        {0, 0},      {0x1001, 3}, {0x1002, 3}, {0x1003, 4}, {0x3001, 1}, {0x3002, 1},
        {0x3003, 1}, {0x4001, 5}, {0x4002, 6}, {0x5001, 7}, {1, 2},      {7, 2},
        {2, 1},      {6, 1},      {8, 0x9000}, {259, 0x9000},
    };
    // The cause is printed in hex, so a failure of the row 259 shows as 103.
    for (const auto& r : rows) EXPECT_EQ(vmodule::CauseDetail(r.cause), r.detail) << std::hex << r.cause;
}

}  // namespace

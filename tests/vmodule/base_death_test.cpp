// A base that dies at any stage of the set-up: the start ends at once when the base is gone
// before it answered, and a data-manager request ends within the links' own timers (the keep-alive
// cycle and the one-second reconnect) with a failure, whatever link was up when the base died.
#include "VirtualBaseFixture.h"

#include "RUV/DATAAPI/DataApiChannel.h"
#include "VirtualModule/StartStatus.h"

#include <chrono>
#include <thread>

namespace vmtest {
namespace {

using Clock = std::chrono::steady_clock;

TEST_F(VirtualBaseTest, ABaseKilledBeforeItAnswersEndsTheStartAtOnce) {
    ERROR_INFO st{};
    const auto t0 = Clock::now();
    EXPECT_EQ(Start("die=start", &st), 0);
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3)) << "not the start wait of 10 s";
    EXPECT_EQ(st.ErrCode, vmodule::kStageBaseFailed);
    EXPECT_EQ(st.SubErrCode, 0x9000u) << "exit code 137 of the kill";
}

// The stages after the start event: the module's port 1 alone up (the base listens on it only),
// port 0 alone up, both links up, and a request on its way.
TEST_F(VirtualBaseTest, ABaseKilledWhileTheLinksComeUpFailsTheNextRequestInTime) {
    const struct {
        const char* scenario;
        const char* reached;  // log line after which the request is made
    } rows[] = {
        {"only1,die=accept1", "die accept1"},
        {"die=accept0", "die accept0"},
        {"die=linkup", "die linkup"},
        {"die=dm", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scenario);
        woxtest::TestRoot rowRoot;
        log_ = InstallScriptedBase(rowRoot, r.scenario);
        ERROR_INFO st{};
        ASSERT_EQ(StartVirtualBase(&st), 1);
        if (r.reached) ASSERT_TRUE(WaitForLog(log_, [&r](auto& l) { return !LinesWith(l, r.reached).empty(); }));
        else ASSERT_TRUE(LinksUp());
        // Let the module meet the dead base first (a refused reconnect, a broken receive).
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        DmChain response;
        std::uint32_t code = 0;
        DmChain request(1);
        request[0].used = 32;
        const auto t0 = Clock::now();
        EXPECT_EQ(DATAAPI_SendAndWait(kDataApiJob, request, 0, response, code), 0);
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3)) << "not the reply wait of 60 s";
        // The failure can come as soon as the base's connection breaks, while its kill still ends it.
        const pid_t base = BasePid(log_);
        EXPECT_TRUE(WaitUntil([base] { return !ProcessAlive(base); })) << "base still alive";
        const auto s0 = Clock::now();
        EXPECT_EQ(StopVirtualBase(&st), 1);
        EXPECT_LT(Clock::now() - s0, std::chrono::seconds(3));
    }
}

}  // namespace
}  // namespace vmtest

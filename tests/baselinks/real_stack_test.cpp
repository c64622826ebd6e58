// The checker's own module side of the links against the real base program: a run starts the
// base, both links come up and stay up on the keep-alive and its echo, and the run stops the
// base again; twice in one process.
#include "RUV/BMCC/Bmcc.h"
#include "RUV/BMCP/BmcpLink.h"
#include "RUV/BMCP/BmcpStateMachine.h"
#include "VirtualModule/VirtualBase.h"
#include "VirtualModule/VirtualModuleSettings.h"
#include "platform/KwOsInterface.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

bool LinksUp() {
    return BMCP_LinkState(0, 0) == bmcp::S_SEND_OK && BMCP_LinkState(0, 1) == bmcp::S_SEND_OK;
}

bool WaitLinksUp() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!LinksUp()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::uint32_t TypeBits(std::uint32_t type) {
    std::uint32_t bits = 0xDEAD;
    BMCC_ReadLinkStatusBits(0, type, 0, &bits, nullptr);
    return bits;
}

TEST(RealStack, RunsAgainstTheBaseProgram) {
    static const bool initialised = (Kw_Init(nullptr, 0), true);
    (void)initialised;
    vmodule::VirtualModuleSettings& s = vmodule::Settings();
    const vmodule::VirtualModuleSettings saved = s;
    s.startWaitMs = 60000;
    s.pollCount = 300;
    s.pollMs = 100;
    // The echo must come within one half cycle: long enough for a base program under the
    // sanitizers on a loaded machine.
    s.keepAliveMs = 800;
    // One installation for both runs: the module side reads the link ports once per process.
    woxtest::TestRoot root;
    root.install_binary("WoxBase", "C:\\QeltTamlo\\Client\\DataChk");
    root.write_file(std::string(woxtest::TestRoot::kInstall) + "\\module.ini",
                    "[Data Check]\r\nWOXBASE=Client\\DataChk\\WoxBase.exe\r\n[System]\r\n");
    for (int run = 0; run < 2; ++run) {
        ERROR_INFO st{};
        // The base is stopped on every way out of a run, so that no base program outlives the test.
        const std::unique_ptr<void, void (*)(void*)> stop(&st, [](void*) {
            ERROR_INFO ignored{};
            StopVirtualBase(&ignored);
        });
        ASSERT_EQ(StartVirtualBase(&st), 1) << run << " " << std::hex << st.ErrCode << " " << st.SubErrCode;
        ASSERT_TRUE(WaitLinksUp()) << run;
        // Some keep-alive cycles, at least one on each port: a missed echo would take a link down.
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_TRUE(LinksUp()) << run << " " << i;
        }
        for (std::uint32_t type = 0; type < 6; ++type) EXPECT_EQ(TypeBits(type), 0u) << run << " type " << type;
        EXPECT_EQ(StopVirtualBase(&st), 1) << run << " " << std::hex << st.ErrCode;
        EXPECT_FALSE(LinksUp()) << run;
    }
    s = saved;
}

}  // namespace

/*
 * Runs the base's communication tasks inside the test process and lets tests drive them from
 * outside: a test puts blocks on a queue, then polls until the log or a table shows the effect.
 * StartBase has to come first, since it picks the port and starts the platform the other helpers
 * use. The tasks keep running between tests, so their state and the log carry over.
 */
#include "ComcRig.h"

#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"
#include "base/Main/ApEntries.h"
#include "base/Platform/PlatformStart.h"
#include "base/Platform/TrsControl.h"
#include "platform/KwOsInterface.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace basecomc {

namespace {
woxtest::TestRoot* g_root = nullptr;  // kept for the process: the base's tasks run until it ends
int g_servicePort = 0;
}  // namespace

void StartBase() {
    static const bool started = [] {
        ::setenv("WOX_HOST_TIME_SCALE", "100", 1);
        g_root = new woxtest::TestRoot;
        g_servicePort = woxtest::free_tcp_port();
        // Written before the parts below start, so that they can find the port.
        g_root->write_file(std::string(woxtest::TestRoot::kInstall) + "\\Client\\Ini\\WoxBase.ini",
                           "[COMP]\r\nServicePort=" + std::to_string(g_servicePort) + "\r\nListenPorts=" +
                               std::to_string(g_servicePort) + "\r\nKeepAliveA=100\r\n");
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        BasePlatformStart();
        // On before the tasks exist, so that their first lines reach the ring that LogHolds
        // searches.
        TRS_SetMode(TRS_LOG_ON);
        BIR_Init(&st);
        COMC_Root(&st);
        COMP_CmmRoot(&st);
        std::uint16_t task = 0;
        Kw_CreateTask(1, COMC_CntMain, nullptr, 98, 8192, &task, &st, 0);
        Kw_CreateTask(1, CompCmmMain, nullptr, 98, 8192, &task, &st, 0);
        return true;
    }();
    (void)started;
}

int ServicePort() { return g_servicePort; }

// The size must fit the block's data area and 16 bits.
void PostControl(std::uint16_t type, const void* data, std::size_t size) {
    CmmBlock* b = nullptr;
    ASSERT_TRUE(CMM_Get_Mem(0, CMM_POOL_LARGE, 1, &b, nullptr));
    std::memcpy(b->pst_data, data, size);
    b->us_size = static_cast<std::uint16_t>(size);
    b->us_msg_type = type;
    const ComcQueueInfo q = COMC_Queue(COMC_CONTROL_QUEUE);
    ASSERT_TRUE(COMC_TryPostQueue(q.queue, b, 7, q.sem, q.flag, 0, nullptr));
}

// Also finds lines left by earlier tests.
bool LogHolds(const std::string& text) {
    std::vector<char> ring(kTrsRingBytes);
    const std::size_t n = TRS_ReadRing(0, ring.data(), ring.size());
    return std::string(ring.data(), n).find(text) != std::string::npos;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the clock, so it runs at least once, even with a limit of 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace basecomc

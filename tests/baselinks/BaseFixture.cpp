/*
 * Runs the base side of the module links inside the test process and gives each test a fresh
 * start. The first LinkPort call builds the one Base object, which initialises the base modules
 * and starts the command task; later calls only look up a port. The ZDM and BIR functions at the
 * end receive the base's callbacks and append a text line for each to one mutex-guarded list,
 * which tests read through Recorded. SetUp waits until neither link is connected and then empties
 * the list, so it relies on the previous TearDown having closed the module ends.
 */
#include "BaseFixture.h"

#include "base/BIR/BIR.h"
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccUsers.h"
#include "base/BMCP/BMCP.h"
#include "base/COMAPI/COMAPIB.h"
#include "base/COMC/COMC.h"
#include "base/Platform/PlatformStart.h"
#include "platform/KwOsInterface.h"
#include "platform/Socket/CommSocket.h"
#include "test_root.h"

#include <cstdlib>
#include <mutex>
#include <thread>

namespace baselinks {
namespace {

// Never destroyed: the base's tasks run until the process ends and may still record.
struct Recorder {
    // Guards lines, which base tasks append to while the test thread copies or clears it.
    std::mutex mutex;
    std::vector<std::string> lines;
};
Recorder& TheRecorder() {
    static Recorder* r = new Recorder;
    return *r;
}

void Record(const std::string& line) {
    std::lock_guard<std::mutex> lock(TheRecorder().mutex);
    TheRecorder().lines.push_back(line);
}

struct Base {
    woxtest::TestRoot* root = new woxtest::TestRoot;  // kept for the process: the ports are read once
    // The time scale enters the environment before any base module starts, because a value read
    // during start-up would miss a later change.
    Base() {
        ::setenv("WOX_LINK_TIME_SCALE", "10", 1);
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        CommInit(&st);
        BasePlatformStart();
        COMAPI_Init(&st);
        BIR_Init(&st);
        COMC_Root(&st);
        BMCC_Init(&st);
        std::uint16_t task = 0;
        Kw_CreateTask(1, COMC_CmdMain, nullptr, 98, 4096, &task, &st, 0);
    }
};

// The function-local static runs the start-up sequence on the first call only; a second thread
// arriving meanwhile waits until it is complete.
const Base& TheBase() {
    static const Base base;
    return base;
}

// Before the process ends, the links are left listening, so that no base task is in a socket call
// while the process's objects go.
class QuietLinks : public ::testing::Environment {
    void TearDown() override {
        WaitUntil([] {
            return IsConnectionReady() == 1 && BMCP_LinkState(1, 0) != S_SEND_OK && BMCP_LinkState(1, 1) != S_SEND_OK;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
};
// Registered during static initialisation, ahead of the test run. GoogleTest owns the environment
// and deletes it, hence no delete here.
[[maybe_unused]] ::testing::Environment* const g_quiet = ::testing::AddGlobalTestEnvironment(new QuietLinks);

}  // namespace

int LinkPort(int port) { return TheBase().root->link_port(port); }

// Returns a copy made under the lock, so a test can walk it while base tasks go on recording.
std::vector<std::string> Recorded() {
    std::lock_guard<std::mutex> lock(TheRecorder().mutex);
    return TheRecorder().lines;
}

void ClearRecorded() {
    std::lock_guard<std::mutex> lock(TheRecorder().mutex);
    TheRecorder().lines.clear();
}

// The condition is tested before the clock, so one that already holds returns without sleeping,
// and it is tested once more after the last sleep.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

CmmBlock* Chain(const Bytes& bytes) {
    // Rounds up to whole 4096-byte blocks: 5000 bytes give 9095 / 4096 = 2 blocks, filled with
    // 4096 and 904. Empty input still takes one block, of size 0, so that there is a chain to
    // return.
    const int count = static_cast<int>(bytes.empty() ? 1 : (bytes.size() + 4095) / 4096);
    CmmBlock* chain = nullptr;
    if (!CMM_Get_Mem(0, CMM_POOL_LARGE, count, &chain, nullptr)) return nullptr;
    std::size_t at = 0;
    for (CmmBlock* b = chain; b; b = b->pst_next) {
        const std::size_t take = std::min<std::size_t>(4096, bytes.size() - at);
        std::copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + take), b->pst_data);
        b->us_size = static_cast<std::uint16_t>(take);
        at += take;
    }
    return chain;
}

void BaseLinksTest::SetUp() {
    // Called for its side effect: the base must be running before its link states are asked for.
    LinkPort(0);
    ASSERT_TRUE(WaitUntil([] {
        return IsConnectionReady() == 1 && BMCP_LinkState(1, 0) != S_SEND_OK && BMCP_LinkState(1, 1) != S_SEND_OK;
    }));
    // Clearing after the wait also drops what the previous test's disconnects recorded in the
    // meantime.
    ClearRecorded();
}

void BaseLinksTest::TearDown() {
    port0.Close();
    port1.Close();
}

void BaseLinksTest::ConnectBoth() {
    ASSERT_TRUE(port0.Connect(LinkPort(0)));
    ASSERT_TRUE(port1.Connect(LinkPort(1)));
    // A successful TCP connect does not show that the base has taken the link into use, so its own
    // state is polled too.
    ASSERT_TRUE(WaitUntil([] { return BMCP_LinkState(1, 0) == S_SEND_OK && BMCP_LinkState(1, 1) == S_SEND_OK; }));
}

}  // namespace baselinks

using baselinks::Record;

// Recorders in place of the data-request manager's and the base-information service's entries.
int ZDM_SendMsgFromBMCC(std::uint32_t, CmmBlock* chain, ERROR_INFO*) {
    Record("zdm " + std::to_string(chain->ul_link_hdr[0]));
    // The chain ends here, so it goes back to the pool, after its length has been read.
    CMM_Free_Mem(chain, nullptr);
    return 1;
}

int ZDM_NotifyLinkError(std::uint32_t, std::uint32_t module, ERROR_INFO*) {
    std::uint32_t bits = 0;
    // The acknowledge call supplies the error bits; bits 2 for module 1 are recorded as "error 4 1
    // 2".
    BMCC_AckLinkErr(2, 4, module, &bits, nullptr);
    Record("error 4 " + std::to_string(module) + " " + std::to_string(bits));
    return 1;
}

int BIR_ModuleLinkError(std::uint32_t, std::uint32_t module, ERROR_INFO*) {
    std::uint32_t bits = 0;
    BMCC_AckLinkErr(2, 5, module, &bits, nullptr);
    Record("error 5 " + std::to_string(module) + " " + std::to_string(bits));
    return 1;
}

int BIR_ModuleLinkReady(std::uint32_t, std::uint32_t module, ERROR_INFO*) {
    Record("ready 5 " + std::to_string(module));
    return 1;
}

int BIR_SetModInfo(std::uint32_t module, std::uint32_t type, ERROR_INFO*) {
    Record("modinfo " + std::to_string(module) + " " + std::to_string(type));
    return 1;
}

/*
 * Gives the tests a running virtual base and the probes to check what it leaves behind. SetUp
 * swaps short limits into the module's shared settings, Start installs a scenario and remembers
 * its log path in log_, and TearDown stops the base and puts the settings back. The process,
 * thread and socket probes read /proc, so they work on Linux only.
 */
#include "VirtualBaseFixture.h"

#include "RUV/BMCP/BmcpLink.h"
#include "RUV/BMCP/BmcpStateMachine.h"
#include "platform/KwOsInterface.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace vmtest {

vmodule::VirtualModuleSettings TestSettings() {
    vmodule::VirtualModuleSettings s;
    s.startWaitMs = 10000;
    s.pollCount = 40;
    s.pollMs = 50;
    s.replyWaitMs = 60000;
    s.keepAliveMs = 400;
    return s;
}

pid_t BasePid(const std::string& log) {
    for (const auto& l : LinesWith(ReadLog(log), "start "))
        return static_cast<pid_t>(std::stol(l.substr(6)));
    return 0;
}

// A killed child that its parent has not reaped yet is gone too: it runs no more.
bool ProcessAlive(pid_t pid) {
    if (pid <= 0 || ::kill(pid, 0) != 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may itself hold one, so the last is searched: in
    // "12 (a) b) Z" the state is two characters after it.
    const std::size_t end = line.rfind(')');  // the state follows the command name
    return end == std::string::npos || end + 2 >= line.size() || line[end + 2] != 'Z';
}

int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

int SocketCount() {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const auto target = std::filesystem::read_symlink(e.path(), ec);
        // Links of socket descriptors read "socket:[inode]"; entries that cannot be read are not
        // counted.
        if (!ec && target.string().rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

CmmBlock* TestChain(std::uint16_t pool, int count, std::uint16_t used) {
    std::uint16_t task = 0;
    Kw_GetTaskId(&task, nullptr, 0);
    CmmBlock* chain = nullptr;
    // Null tells the caller that the pool did not give the blocks.
    if (!CMM_Get_Mem(task, pool, count, &chain, nullptr)) return nullptr;
    for (CmmBlock* b = chain; b; b = b->pst_next) b->us_size = used;
    return chain;
}

void VirtualBaseTest::SetUp() {
    // A static local runs Kw_Init once per process, however many tests follow.
    static const bool initialised = (Kw_Init(nullptr, 0), true);
    (void)initialised;
    saved_ = vmodule::Settings();
    vmodule::Settings() = TestSettings();
}

void VirtualBaseTest::TearDown() {
    // Stopping comes before the restore, so the stop still runs under the test's limits.
    ERROR_INFO st{};
    StopVirtualBase(&st);
    vmodule::Settings() = saved_;
}

int VirtualBaseTest::Start(const std::string& scenario, ERROR_INFO* status) {
    log_ = InstallScriptedBase(root, scenario);
    return StartVirtualBase(status);
}

bool VirtualBaseTest::LinksUp() {
    return WaitUntil([] {
        return BMCP_LinkState(0, 0) == bmcp::S_SEND_OK && BMCP_LinkState(0, 1) == bmcp::S_SEND_OK;
    });
}

}  // namespace vmtest

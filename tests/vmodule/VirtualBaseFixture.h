#pragma once
// A fresh root per test with the scripted base installed, shortened time limits, and the virtual
// base stopped again at the end.
#include "ScriptedBase.h"

#include "VirtualModule/VirtualBase.h"
#include "VirtualModule/VirtualModuleSettings.h"
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <gtest/gtest.h>

#include <sys/types.h>

namespace vmtest {

// Time limits short enough for tests, long enough for a loaded machine.
vmodule::VirtualModuleSettings TestSettings();

// The process id that the base wrote into its log ("start PID"), 0 when none.
pid_t BasePid(const std::string& log);
// Whether a process with this id still runs (a zombie does not).
bool ProcessAlive(pid_t pid);

// Threads and sockets of this process, to see that a stop leaves none behind.
int ThreadCount();
int SocketCount();

// A chain of `count` blocks of the pool with `used` bytes in each, for sends of the test.
CmmBlock* TestChain(std::uint16_t pool, int count, std::uint16_t used);

class VirtualBaseTest : public woxtest::RootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the scenario and starts the virtual base; answers StartVirtualBase's result.
    int Start(const std::string& scenario, ERROR_INFO* status);
    // Waits until both links are up.
    bool LinksUp();

    std::string log_;
    vmodule::VirtualModuleSettings saved_;
};

}  // namespace vmtest

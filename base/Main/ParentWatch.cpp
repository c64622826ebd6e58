#include "base/Main/ParentWatch.h"

#include "base/Main/BaseEvents.h"
#include "platform/Trace.h"
#include "w32/handle.h"
#include "w32/process.h"
#include "w32/sync.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr auto kPollEvery = std::chrono::milliseconds(200);
constexpr auto kEndWithin = std::chrono::seconds(10);
constexpr DWORD kForcedEnd = 9;  // read by nobody: the checker is gone

void Watch(pid_t parent) {
    while (::getppid() == parent) std::this_thread::sleep_for(kPollEvery);
    Trace("Parent process gone: exit");
    if (HANDLE exit = OpenEventA(EVENT_ALL_ACCESS, FALSE, baseev::kLocalExitEvent)) {
        SetEvent(exit);
        CloseHandle(exit);
        std::this_thread::sleep_for(kEndWithin);
    }
    ExitProcess(kForcedEnd);
}

}  // namespace

void WatchParent() {
    // A launcher whose parent is gone already has been taken over by the init process.
    const pid_t parent = ::getppid();
    std::thread(Watch, parent == 1 ? 0 : parent).detach();
}

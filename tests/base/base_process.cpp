/*
 * Starts a base program as a child process and watches it from outside, through its exit code and
 * the named objects it shares with the checker. A test creates the checker's events before it
 * starts the program, so that they can be found by name, then waits on them or on the program's
 * end. EventExists and MutexExists look once without waiting; WaitUntil can repeat such a look up
 * to a deadline.
 */
#include "base_process.h"

#include "base/Main/BaseEvents.h"
#include "w32/handle.h"
#include "w32/sync.h"

#include <chrono>
#include <thread>

namespace basetest {

Program::~Program() {
    if (pi_.hProcess == nullptr) return;
    if (Running()) {
        // Termination may still be under way when this call returns, so up to 5 seconds are
        // allowed for it to finish.
        TerminateProcess(pi_.hProcess, 99);
        WaitForSingleObject(pi_.hProcess, 5000);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
}

bool Program::Start(const std::string& hostPath) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    return CreateProcessA(hostPath.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != 0;
}

DWORD Program::Wait(DWORD ms) {
    if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi_.hProcess, &code);
    return code;
}

bool Program::Running() { return Wait(0) == STILL_ACTIVE; }

bool WaitUntil(const std::function<bool()>& condition, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        // The deadline is looked at only after a failed test, so even 0 ms tests the condition
        // once; 50 ms gives tests near 0, 20, 40 and 60.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool EventExists(const char* name) {
    HANDLE h = OpenEventA(SYNCHRONIZE, FALSE, name);
    if (h) CloseHandle(h);
    return h != nullptr;
}

bool MutexExists(const char* name) {
    HANDLE h = OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (h) CloseHandle(h);
    return h != nullptr;
}

bool SetNamedEvent(const char* name) {
    HANDLE h = OpenEventA(EVENT_ALL_ACCESS, FALSE, name);
    if (!h) return false;
    SetEvent(h);
    CloseHandle(h);
    return true;
}

// The events are auto-reset and start unset, so a successful wait takes the signal: ErrExitSet
// answers true once per setting.
CheckerEvents::CheckerEvents(bool withExit)
    : start_(CreateEventA(nullptr, FALSE, FALSE, baseev::kLocalStartEvent)),
      errExit_(CreateEventA(nullptr, FALSE, FALSE, baseev::kLocalErrExitEvent)),
      exit_(withExit ? CreateEventA(nullptr, FALSE, FALSE, baseev::kLocalExitEvent) : nullptr) {}

CheckerEvents::~CheckerEvents() {
    for (HANDLE h : {start_, errExit_, exit_})
        if (h) CloseHandle(h);
}

int CheckerEvents::WaitStartOrError(DWORD ms) {
    const HANDLE both[2] = {start_, errExit_};
    const DWORD r = WaitForMultipleObjects(2, both, FALSE, ms);
    return r == WAIT_OBJECT_0 ? 0 : r == WAIT_OBJECT_0 + 1 ? 1 : -1;
}

bool CheckerEvents::ErrExitSet() { return WaitForSingleObject(errExit_, 0) == WAIT_OBJECT_0; }
void CheckerEvents::SetExit() { SetEvent(exit_); }

void BaseRootTest::SetUp() {
    resident_ = root.install_binary("WoxBaseEx", kFolder);
    launcher_ = root.install_binary("WoxBase", kFolder);
    root.write_file(std::string(woxtest::TestRoot::kInstall) + "\\module.ini",
                    "[Data Check]\r\nWOXBASE=Client\\DataChk\\WoxBase.exe\r\n[System]\r\n");
}

}  // namespace basetest

#include "base/Main/LauncherMain.h"

#include "base/Main/BaseEvents.h"
#include "base/Main/ParentWatch.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
#include "w32/handle.h"
#include "w32/process.h"
#include "w32/sync.h"

namespace {

constexpr const char* kTraceStem = "WoxBaseTrace";

[[noreturn]] void End(HANDLE mutex, DWORD code) {
    if (mutex != nullptr) CloseHandle(mutex);
    ExitProcess(code);
}

// Hands the run to the resident base: passes of start tries, re-checking between the passes that
// the resident base still exists. Answers false when it ended meanwhile (the local exit event is
// then closed again and the mutex handle empty); ends the process in every other case.
bool Relay(HANDLE* mutex, HANDLE* localExit) {
    for (int pass = 0;;) {
        TraceStrL1("Try get Start Event. Retry:", pass);
        for (int attempt = 0; attempt < kStartTries; ++attempt) {
            if (SendGlobalStartEvent() == 1) {
                SignalLocalEvent(1);
                WaitLocalExitEvent(localExit);
                SendGlobalExitEvent();
                SignalLocalEvent(0);
                End(*mutex, BASE_EXIT_NORMAL);
            }
            Kw_Sleep(kStartTrySleepMs, nullptr, 0);
        }
        CloseHandle(*mutex);
        *mutex = OpenSingleExecMutex();
        if (*mutex == nullptr) {
            CloseHandle(*localExit);
            *localExit = nullptr;
            return false;
        }
        if (++pass == kStartPasses) {
            SignalLocalEvent(0);
            End(*mutex, BASE_EXIT_NORMAL);
        }
    }
}

}  // namespace

HANDLE OpenSingleExecMutex() { return OpenMutexA(MUTEX_ALL_ACCESS, FALSE, baseev::kSingleExecMutex); }

DWORD RunBaseOnce(const BaseSteps& steps) {
    if (steps.createPool() != 1) {
        SignalLocalEvent(0);
        return BASE_EXIT_POOL;
    }
    HANDLE localExit = nullptr;
    if (OpenLocalExitEvent(&localExit) == 0) {
        SignalLocalEvent(0);
        return BASE_EXIT_EVENTS;
    }
    // The checker's virtual module connects now; the links are not awaited first.
    SignalLocalEvent(1);
    return WaitLocalExitEvent(&localExit) == 1 ? BASE_EXIT_NORMAL : BASE_EXIT_EVENTS;
}

void LauncherMain(const BaseSteps& steps) {
    StartTrace(kTraceStem);
    WatchParent();
    HANDLE mutex = OpenSingleExecMutex();
    if (mutex != nullptr) {
        TracePrintf("Got WoxBaseEx MutexHandle. %p", mutex);
        HANDLE localExit = nullptr;
        if (OpenLocalExitEvent(&localExit) == 0) {
            SignalLocalEvent(0);
            End(mutex, BASE_EXIT_NORMAL);
        }
        Relay(&mutex, &localExit);  // returns only when the resident base has gone
    }
    const DWORD startCode = StartModules(steps);
    if (startCode != BASE_EXIT_NORMAL) ExitProcess(startCode);
    const DWORD code = RunBaseOnce(steps);
    EndBase(code);
    ExitProcess(code);
}

#include "base/Main/BaseMain.h"

#include "base/Main/ApEntries.h"
#include "base/Main/BaseEvents.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
#include "w32/handle.h"
#include "w32/message_box.h"
#include "w32/module.h"
#include "w32/process.h"
#include "w32/sync.h"

#include <cstring>

namespace {

constexpr const char* kTraceStem = "WoxBaseExTrace";

[[noreturn]] void End(HANDLE mutex, DWORD code) {
    if (mutex != nullptr) CloseHandle(mutex);
    ExitProcess(code);
}

void CloseEvent(HANDLE* slot) {
    if (*slot != nullptr) CloseHandle(*slot);
    *slot = nullptr;
}

// Up to 31 tests 100 ms apart, about 3 s.
bool WaitLinksReady() {
    Trace("Wait connection ready.");
    for (int sleeps = 0; IsConnectionReady() == 0; ++sleeps) {
        if (sleeps == kLinkReadySleeps) return false;
        Kw_Sleep(kLinkReadySleepMs, nullptr, 0);
    }
    Trace("Connection ready.");
    return true;
}

}  // namespace

int IsLauncherPresent() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return 0;
    // The program's folder: a Windows path below the root, or a host path outside it.
    char* cut = std::strrchr(path, '\\');
    if (cut == nullptr) cut = std::strrchr(path, '/');
    if (cut == nullptr) return 0;
    cut[1] = '\0';
    if (std::strlen(path) + std::strlen(kLauncherFile) >= sizeof path) return 0;
    std::strcat(path, kLauncherFile);
    if (w32::module_file(path).empty()) return 0;  // ".exe" names the program without it
    DWORD handle = 0;
    return GetFileVersionInfoSizeA(path, &handle) > 0 ? 1 : 0;
}

HANDLE CreateSingleExecMutex() {
    SECURITY_DESCRIPTOR sd{};
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);
    SECURITY_ATTRIBUTES sa{sizeof sa, &sd, TRUE};
    return CreateMutexA(&sa, FALSE, baseev::kSingleExecMutex);
}

DWORD BaseRunLoop(const BaseSteps& steps) {
    if (steps.createPool() != 1) {
        SignalLocalEvent(0);
        return BASE_EXIT_POOL;
    }
    HANDLE handlingExit = OpenHandlingExitEvent();  // kept for the life of the process
    for (;;) {
        if (!WaitLinksReady()) return BASE_EXIT_LINKS;
        // The exit event first, so that both exist before a launcher can see the start event.
        HANDLE exitEvent = OpenGlobalExitEvent();
        if (exitEvent == nullptr) return BASE_EXIT_EVENTS;
        HANDLE startEvent = OpenGlobalStartEvent();
        if (startEvent == nullptr) {
            CloseEvent(&exitEvent);
            return BASE_EXIT_EVENTS;
        }
        while (PollGlobalStartEvent(&startEvent) == 0) {
            if (PollHandlingExitEvent(&handlingExit) == 1) {
                CloseEvent(&startEvent);
                CloseEvent(&exitEvent);
                return BASE_EXIT_NORMAL;
            }
        }
        // The run is served by the module tasks; the main thread waits for its end.
        if (WaitGlobalExitEvent(&exitEvent) == 0) return BASE_EXIT_EVENTS;
        BMCC_ResetLinks();
        if (PollHandlingExitEvent(&handlingExit) == 1) return BASE_EXIT_NORMAL;
    }
}

void BaseMain(const BaseSteps& steps) {
    StartTrace(kTraceStem);
    if (IsLauncherPresent() == 0) ExitProcess(BASE_EXIT_NORMAL);
    HANDLE mutex = CreateSingleExecMutex();
    const DWORD error = GetLastError();
    if (mutex == nullptr) ExitProcess(BASE_EXIT_NORMAL);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) End(mutex, BASE_EXIT_NORMAL);

    const DWORD startCode = StartModules(steps);
    if (startCode != BASE_EXIT_NORMAL) End(mutex, startCode);
    const DWORD code = BaseRunLoop(steps);
    EndBase(code);
    End(mutex, code);
}

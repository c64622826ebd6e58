/*
 * Supplies the real functions behind the four start steps, and the start and end that both base
 * programs share. StartTrace runs first so that later steps can trace; StartModules then runs
 * three of the steps in order, and the pool step is left to the caller. EndBase logs off and
 * flushes the trace last, so the logoff lines are written out too.
 */
#include "base/Main/StartUp.h"

#include "MemoryAllocator/CDRamAlloc.h"
#include "Socket/CommSocket.h"
#include "VirtualModule/IniAccess.h"
#include "base/File_IF/File_IF.h"
#include "base/Main/ApEntries.h"
#include "base/Main/BaseEvents.h"
#include "base/Main/InitAp.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstring>

namespace {

constexpr int kLogoffRetries = 49;
constexpr std::uint32_t kLogoffRetryMs = 100;

int SocketStart() {
    ERROR_INFO status{};
    return CommInit(&status);
}

int FileStart() {
    ERROR_INFO status{};
    return File_IF_Start(&status);
}

// A null allocator answers 0, which callers comparing with 1 take as a failed pool.
int CreatePool() {
    CDRamAlloc* allocator = CDRamAlloc::GetInstance();
    ERROR_INFO status{};
    return allocator != nullptr ? allocator->CreatePool(&status) : 0;
}

constexpr BaseSteps kDefaultSteps = {SocketStart, FileStart, INIT_AP, CreatePool};

bool IsYes(const cYebClientIniAccess& ini, const char* key) {
    char value[16] = {};
    ini.ReadKey("WoxDataCheck.ini", "TraceMode", key, value, sizeof value, "No");
    return std::strcmp(value, "Yes") == 0;
}

}  // namespace

const BaseSteps& DefaultBaseSteps() { return kDefaultSteps; }

void StartTrace(const char* fileStem) {
    TraceMemoryStart();
    TraceSetFileStem(fileStem);
    cYebClientIniAccess ini;
    const bool found = ini.Init() == 0;
    if (found && IsYes(ini, "GetTrace"))
        TraceSetMode(TRACE_MODE_ON | TRACE_MODE_FILE, 1);
    else
        TraceSetMode(TRACE_MODE_ON, 0);  // off: a resident base must not collect lines for ever
    // Must follow the choice above: with both keys "Yes", the file flag is set there and taken
    // back here, leaving the trace on.
    if (found && IsYes(ini, "OnMemory")) TraceSetMode(TRACE_MODE_FILE, 0);
}

DWORD StartModules(const BaseSteps& steps) {
    Kw_Init(nullptr, 0);
    struct Step {
        int (*run)();
        DWORD exitCode;
    };
    const Step order[] = {
        {steps.socketStart, BASE_EXIT_SOCKET},
        {steps.fileStart, BASE_EXIT_FILE_IF},
        {steps.initAp, BASE_EXIT_INIT_AP},
    };
    // The first failure ends the loop: later steps do not run, and earlier ones are not undone.
    for (const Step& step : order) {
        if (step.run() != 1) {
            SignalLocalEvent(0);
            return step.exitCode;
        }
    }
    return BASE_EXIT_NORMAL;
}

void EndBase(DWORD exitCode) {
    TraceStrU1("Base Exit Code =", exitCode);
    ERROR_INFO status{};
    ZUM_RequestLogoff(&status);
    Trace("Log off complete check.");
    bool complete = ZUM_IsLogoffComplete() == 1;
    // One check precedes the loop, so 49 retries make at most 50 checks.
    for (int retry = 0; !complete && retry < kLogoffRetries; ++retry) {
        ZUM_WaitLogoffComplete(kLogoffRetryMs);  // the retry period, ended early by the logoff
        Trace("Check retry");
        complete = ZUM_IsLogoffComplete() == 1;
    }
    Trace(complete ? "Logoff complete!" : "Logoff retry count over...");
    TraceFlush();
}

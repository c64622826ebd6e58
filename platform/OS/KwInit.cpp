// Start of the OS layer, once per process.
#include "OS/KwInternal.h"

#include "w32/token.h"

namespace {

std::atomic<bool> g_initialised{false};

// Enables the system-time privilege that OSSetDate needs; only opening the token and looking the
// privilege up can fail the start, the outcome of enabling it is not checked.
bool enable_time_privilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
    TOKEN_PRIVILEGES tp{};
    tp.PrivilegeCount = 1;
    tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    bool ok = LookupPrivilegeValueA(nullptr, SE_SYSTEMTIME_NAME, &tp.Privileges[0].Luid);
    if (ok) AdjustTokenPrivileges(token, FALSE, &tp, 0, nullptr, nullptr);
    CloseHandle(token);
    return ok;
}

}  // namespace

int Kw_Init(ERROR_INFO* err, int chk) {
    static std::mutex once;
    std::lock_guard lock(once);
    if (g_initialised.load()) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    if (!kw::tasks_init() || !enable_time_privilege() || !kw::sems_init()) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    kw::pools_init();
    kw::flags_init();
    g_initialised.store(true);
    return Kw_SetResult(0, err, chk);
}

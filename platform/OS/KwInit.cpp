// Start of the OS layer, once per process.
#include "OS/KwInternal.h"

namespace {
std::atomic<bool> g_initialised{false};
}

int Kw_Init(ERROR_INFO* err, int chk) {
    static std::mutex once;
    std::lock_guard lock(once);
    if (g_initialised.load()) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    // No privilege is enabled: where the process may not set the clock, the system refuses it.
    if (!kw::tasks_init() || !kw::sems_init()) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    kw::pools_init();
    kw::flags_init();
    g_initialised.store(true);
    return Kw_SetResult(0, err, chk);
}

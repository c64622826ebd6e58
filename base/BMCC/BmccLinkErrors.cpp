// The link error table per data type and module, the link sockets and the link-ready flags.
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccInternal.h"
#include "base/BMCC/BmccUsers.h"

#include "base/Platform/FatalError.h"
#include "base/Platform/TrsControl.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <atomic>
#include <cstdio>

namespace bmccb {
namespace {

// Turns link events per port into error state per data type and module, and decides when a type's
// user hears of them. A user gets one error callback and then no further callback until it
// acknowledges; a link that recovers meanwhile is announced by the acknowledgement instead. The
// tables are guarded by kBmccErrorSem, while the ready flags are atomics that need no semaphore.
constexpr std::uint32_t kLockTryMs = 3000;
constexpr int kLinks = 2;  // one module, two ports

struct LinkError {
    std::uint32_t reported = 0;  // 1 while reported to the error callback and not acknowledged
    std::uint32_t current = kBmccNeverConnected;
    // Collects the bits of every failure since the last report: down with 2, up, then down with 4
    // before the acknowledgement gives 6.
    std::uint32_t reportedBits = 0;
};

LinkError g_errors[kBmccTypeCount][kBmccModules];
// Written on connect only, so a link that went down keeps its last socket here.
std::int32_t g_sockets[kBmccModules][2];
std::atomic<std::uint32_t> g_ready[kLinks];

bool BadModule(std::uint32_t module) { return module < 1 || module > kBmccModules; }

int Refuse(ERROR_INFO* status) {
    if (status) *status = {BMCC_E_PARAM, 0};
    return 0;
}

// Callbacks collected under the lock and called after its release.
struct Calls {
    // One slot per data type is enough, because BMCC_SetLinkState adds at most one callback for
    // each type.
    Callback fn[kBmccTypeCount];
    int count = 0;
    void Add(Callback c) {
        if (c) fn[count++] = c;
    }
    void Run(std::uint32_t module) const {
        for (int i = 0; i < count; ++i) fn[i](2, module, nullptr);
    }
};

}  // namespace

void Lock(int sem, const char* file, int line) {
    // Returns only with the semaphore held; a failed try is logged and repeated without limit.
    for (;;) {
        if (OSLockObject(sem, kLockTryMs, nullptr, 0)) return;
        char text[160];
        std::snprintf(text, sizeof text, "BMCC OSLockObject NG %s %d\n", file, line);
        TRS_SysLogWrite(kBmccModuleKind, text);
    }
}

void Unlock(int sem) {
    if (!OSUnlockObject(sem, nullptr, 0)) Fatal(0x0301);
}

void Fatal(std::uint16_t point) { FatalErrorReport(FatalCode(FATAL_BMCCB, point)); }

void ResetLinkTables() {
    for (auto& row : g_errors)
        for (auto& e : row) e = LinkError{};
    for (auto& s : g_sockets) s[0] = s[1] = 0;
    for (auto& r : g_ready) r = 0;
}

std::int32_t LinkSocket(std::uint32_t module, std::uint32_t port) {
    BMCC_LOCK(kBmccErrorSem);
    const std::int32_t s = g_sockets[module - 1][port];
    Unlock(kBmccErrorSem);
    return s;
}

}  // namespace bmccb

using namespace bmccb;

int BMCC_SetLinkState(std::uint32_t, std::uint32_t module, std::uint32_t port, std::int32_t socket,
                      std::uint32_t bits, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (BadModule(module) || port > 1) return Refuse(status);
    TracePrintf("BMCC_SetLinkState Dev:%u Port:%u Bits:0x%08X", module, port, bits);
    Calls calls;
    BMCC_LOCK(kBmccErrorSem);
    if (bits == 0) g_sockets[module - 1][port] = socket;
    for (std::uint32_t type = 0; type < kBmccTypeCount; ++type) {
        const DataTypeUser& user = UserOf(type);
        if (user.port != port) continue;
        LinkError& e = g_errors[type][module - 1];
        if (bits == 0) {
            e.current = 0;
            // With a report still open the ready callback is held back, and BMCC_AckLinkErr makes
            // it.
            if (e.reported == 0) calls.Add(user.onReady);
        } else if (e.current == 0) {
            e.current |= bits;
            e.reportedBits |= bits;
            if (e.reported == 0) {
                e.reported = 1;
                if (user.onError) {
                    // Drops old bits that stay behind when a report was acknowledged while the
                    // link was still down.
                    e.reportedBits = e.current;
                    calls.Add(user.onError);
                }
            }
        }
    }
    Unlock(kBmccErrorSem);
    // Must follow the release above: SuperviseOnce takes the error semaphore while it holds the
    // supervision one, so nesting them the other way round here could deadlock.
    if (bits == 0) RestartSupervision(module, port);
    calls.Run(module);
    return 1;
}

int BMCC_AckLinkErr(std::uint32_t, std::uint32_t type, std::uint32_t module, std::uint32_t* bits,
                    ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (BadModule(module) || type >= kBmccTypeCount || bits == nullptr) return Refuse(status);
    Callback ready = nullptr;
    BMCC_LOCK(kBmccErrorSem);
    LinkError& e = g_errors[type][module - 1];
    *bits = e.reportedBits;
    // While the link is still down the bits stay and no callback is made; clearing the reported
    // mark lets the next connect call onReady directly.
    if (e.current == 0) {
        e.reportedBits = 0;
        if (e.reported == 1) ready = UserOf(type).onReady;
    }
    e.reported = 0;
    Unlock(kBmccErrorSem);
    if (ready) ready(2, module, nullptr);
    return 1;
}

int BMCC_ReadPresentErr(std::uint32_t, std::uint32_t type, std::uint32_t module, std::uint32_t* bits,
                        ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (BadModule(module) || type >= kBmccTypeCount || bits == nullptr) return Refuse(status);
    BMCC_LOCK(kBmccErrorSem);
    *bits = g_errors[type][module - 1].current;
    Unlock(kBmccErrorSem);
    return 1;
}

int IsConnectionReady() {
    for (const auto& r : g_ready)
        if (r.load() == 0) return 0;
    return 1;
}

void SetConnectionReady(std::uint32_t index, std::uint32_t value) {
    if (index < kLinks) g_ready[index] = value;
}

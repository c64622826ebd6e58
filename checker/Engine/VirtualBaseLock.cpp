// Opening and closing the virtual base for a run, under the cross-process lock that lets only
// one check run at a time use it.
#include "Engine/CDataCheckEngine.h"

#include "Common/PlatformCalls.h"
#include "Engine/RunControlCodes.h"
#include "w32/handle.h"
#include "w32/sync.h"

namespace {

constexpr char kLockName[] = "WOX_VIRTUAL_BASE_LOCK";

struct StartFailure {
    std::uint32_t stage;
    std::uint32_t cause;
    std::uint32_t code;
};

// Stage and cause must both match: cause 1 gives kRcBaseCommStart at stage 0x1000 but
// kRcBaseExitOther at 0x3000. A pair without a row, such as 0x2000 with 1, becomes kRcBaseOther.
constexpr StartFailure kStartFailures[] = {
    {0x1000, 1, kRcBaseCommStart}, {0x2000, 5, kRcBaseNoProgram},   {0x2000, 6, kRcBaseNoEvent},
    {0x3000, 2, kRcBaseExitSockets}, {0x3000, 1, kRcBaseExitOther},
};

std::uint32_t StartFailureCode(const ERROR_INFO& st) {
    for (const StartFailure& f : kStartFailures) {
        if (f.stage == st.ErrCode && f.cause == st.SubErrCode) return f.code;
    }
    return kRcBaseOther;
}

// The calling thread must own the mutex. Closing the handle does not give up ownership, so the
// release comes first.
void ReleaseLock(HANDLE* mutex) {
    ReleaseMutex(*mutex);
    CloseHandle(*mutex);
    *mutex = nullptr;
}

}  // namespace

// On 1 the lock stays held in *mutex until PriBaseClose, which must run on the same thread because
// a Windows mutex belongs to the thread that acquired it. On 0 *mutex is null and no lock is held.
int CDataCheckEngine::PriBaseOpen(HANDLE* mutex, ERROR_INFO* status) {
    Trace("PriBaseOpen. I run virtual base process.");
    *mutex = CreateMutexA(nullptr, FALSE, kLockName);
    if (*mutex == nullptr) {
        // Nothing was checked: the run fails and says why.
        if (status != nullptr) *status = {kRcBaseOther, 0};
        SendRunControl(kRcBaseOther, kStrInternalError);
        return 0;
    }
    // The zero timeout makes a second run fail at once instead of queueing. WAIT_ABANDONED_0
    // grants ownership too: the previous owner ended without releasing the mutex.
    const DWORD wait = WaitForSingleObject(*mutex, 0);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED_0) {
        CloseHandle(*mutex);
        *mutex = nullptr;
        SendRunControl(kRcBaseInUse, kStrInUse);
        if (status != nullptr) *status = {kRcBaseInUse, 0};
        return 0;
    }
    ERROR_INFO st{0, 0};
    if (StartVirtualBase(&st) == 1) {
        Trace("PriBaseOpen. Virtual base is running.");
        return 1;
    }
    ReleaseLock(mutex);
    const std::uint32_t code = StartFailureCode(st);
    SendRunControl(code, kStrInternalError);
    if (status != nullptr) *status = {code, 0};
    ERROR_INFO stop{0, 0};
    StopVirtualBase(&stop);
    return 0;
}

int CDataCheckEngine::PriBaseClose(HANDLE* mutex, ERROR_INFO* status) {
    ERROR_INFO st{0, 0};
    // The base is stopped while the lock is still held, so no other run can open it in between.
    // The lock is then given up even when stopping failed.
    const int stopped = StopVirtualBase(&st);
    if (*mutex != nullptr) ReleaseLock(mutex);
    if (stopped == 1) return 1;
    const std::uint32_t code = st.ErrCode == 0x4000 && st.SubErrCode == 7 ? kRcBaseStop : kRcBaseOther;
    SendRunControl(code, kStrInternalError);
    if (status != nullptr) *status = {code, 0};
    return 0;
}

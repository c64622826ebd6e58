// Binary semaphores by number.
#include "OS/KwInternal.h"

#include <vector>

namespace kw {
namespace {

constexpr int kLayerSems = 3;  // 0 task table, 1 event flags, 2 reserved

// Made on first use, never destroyed (see the task table).
HANDLE* sems() {
    static auto* table = new HANDLE[KW_SEM_MAX]();
    return table;
}
// Handles of deleted semaphores: a task may still be waiting on one, so they are kept.
std::vector<HANDLE>& retired() {
    static auto* kept = new std::vector<HANDLE>;
    return *kept;
}

bool bad_range(int first, int last) { return first < 0 || first > last || last >= KW_SEM_MAX; }

// Table lock held. Creates the whole range or nothing: for 5 to 7 with 7 in use, 5 and 6 are
// closed again and the result is KW_E_ID. Each semaphore starts with count 1 of 1, that is,
// unlocked.
std::uint32_t create_locked(int first, int last) {
    for (int id = first; id <= last; ++id) {
        std::uint32_t code = 0;
        if (sems()[id]) code = KW_E_ID;
        else if (!(sems()[id] = CreateSemaphoreA(nullptr, 1, 1, nullptr))) code = KW_E_SYSTEM;
        if (code) {
            for (int undo = first; undo < id; ++undo) {
                CloseHandle(sems()[undo]);
                sems()[undo] = nullptr;
            }
            return code;
        }
    }
    return 0;
}

// Gives up the lock before returning, so nobody waits on a semaphore while holding the table lock.
// The number may be deleted before the handle is used, which is why deleted handles are not
// closed.
HANDLE sem_of(int id) {
    std::lock_guard lock(table_lock());
    return id >= 0 && id < KW_SEM_MAX ? sems()[id] : nullptr;
}

}  // namespace

bool sems_init() {
    std::lock_guard lock(table_lock());
    return create_locked(0, kLayerSems - 1) == 0;
}

}  // namespace kw

using namespace kw;

int Kw_CreateSem(int first, int last, ERROR_INFO* err, int chk) {
    if (bad_range(first, last)) return Kw_SetResult(KW_E_PARAM, err, chk);
    std::lock_guard lock(table_lock());
    return Kw_SetResult(create_locked(first, last), err, chk);
}

// Refuses ranges that touch the layer's own numbers 0 to 2. All numbers are checked before the
// first is removed, so a failed call changes nothing.
int Kw_DeleteSem(int first, int last, ERROR_INFO* err, int chk) {
    if (bad_range(first, last) || first < kLayerSems) return Kw_SetResult(KW_E_PARAM, err, chk);
    std::lock_guard lock(table_lock());
    for (int id = first; id <= last; ++id)
        if (!sems()[id]) return Kw_SetResult(KW_E_ID, err, chk);
    for (int id = first; id <= last; ++id) {
        retired().push_back(sems()[id]);
        sems()[id] = nullptr;
    }
    return Kw_SetResult(0, err, chk);
}

// The semaphore is not tied to a task: a task that locks it twice waits for itself, and another
// task may unlock it.
int OSLockObject(int semId, std::uint32_t timeoutMs, ERROR_INFO* err, int chk) {
    HANDLE sem = sem_of(semId);
    if (!sem) return Kw_SetResult(KW_E_ID, err, chk);
    switch (task_wait(sem, timeoutMs)) {
        case WAIT_OBJECT_0: return Kw_SetResult(0, err, chk);
        case WAIT_TIMEOUT: return Kw_SetResult(KW_E_TIMEOUT, err, chk);
        default: return Kw_SetResult(KW_E_SYSTEM, err, chk);
    }
}

int OSUnlockObject(int semId, ERROR_INFO* err, int chk) {
    HANDLE sem = sem_of(semId);
    if (!sem) return Kw_SetResult(KW_E_ID, err, chk);
    // Fails when the semaphore is not locked, because the count would pass its maximum of 1.
    if (!ReleaseSemaphore(sem, 1, nullptr)) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    return Kw_SetResult(0, err, chk);
}

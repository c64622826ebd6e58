// Event flags with a pointer-wide value, and the waits on them.
#include "OS/KwInternal.h"

#include <chrono>

namespace kw {
namespace {

// An entry whose state is KW_FLAG_NONE does not exist, so assigning Flag{} is how deletion and the
// undo in Kw_CreateFlag free one. The attribute decides when a release clears the flag: with
// KW_ATTR_ONE at once, so a single waiter gets it, with KW_ATTR_ALL only after the whole wait list
// was walked.
struct Flag {
    std::uint8_t state = KW_FLAG_NONE;
    std::uint8_t attr = 0;
    std::uint16_t setterCode = 0;
    std::uint16_t setterTask = 0;
    std::uintptr_t value = 0;
};

enum WaitMode { kAny = 0, kAll = 1 };

// A waiting call's record; lives in its frame and is on the wait list only while it sleeps.
struct WaitRecord {
    int count = 0;
    const std::uint16_t* ids = nullptr;
    std::uint16_t task = 0;
    // Stays KW_E_WAITING until release_test decides the record; the woken call uses it to tell a
    // release from a wake-up that no flag caused.
    std::uint32_t result = KW_E_WAITING;
    int mode = kAny;
    std::uint16_t fired = 0;
    std::uint16_t code = 0;
    std::uintptr_t value = 0;
    HANDLE wake = nullptr;
    WaitRecord* next = nullptr;
};

// Made on first use, never destroyed (see the task table).
Flag* flags() {
    static auto* table = new Flag[KW_FLAG_MAX];
    return table;
}
// Marks used within one release_waiters call; between calls every entry is false.
bool* pending() {
    static auto* marks = new bool[KW_FLAG_MAX]();
    return marks;
}
// The wait list, oldest waiter first, guarded by flag_lock. Both ends are null when it is empty.
WaitRecord* g_head = nullptr;
WaitRecord* g_tail = nullptr;

// Keeps the attribute and the setter fields. Call it only for an existing flag: on a free entry it
// would bring the flag into being.
void clear_flag(std::uint16_t id) {
    flags()[id].state = KW_FLAG_CLEAR;
    flags()[id].value = 0;
}

// Called with flag_lock held, since it reads the table. The last argument is a wait mode or an
// attribute; both fit 0 to 2. Every id is range-checked before any state is looked at, so a free
// id followed by one beyond the table gives KW_E_PARAM, not KW_E_ID.
std::uint32_t validate(int count, const std::uint16_t* ids, int attrOrMode) {
    if (count < 1 || count > KW_WAIT_IDS_MAX || !ids || attrOrMode < 0 || attrOrMode > 2) return KW_E_PARAM;
    for (int i = 0; i < count; ++i)
        if (ids[i] >= KW_FLAG_MAX) return KW_E_PARAM;
    for (int i = 0; i < count; ++i)
        if (flags()[ids[i]].state == KW_FLAG_NONE) return KW_E_ID;
    return 0;
}

// Decides whether the record is released by the flags as they stand; fills its result.
bool release_test(WaitRecord& r) {
    // The order of the ids decides in kAny mode: with ids {7, 3} both set, 7 is reported and 3
    // stays set. KW_ATTR_ONE flags are cleared here, while KW_ATTR_ALL flags are left to the
    // caller, because other waiters may still have to see them.
    bool all = true;
    for (int i = 0; i < r.count; ++i) {
        Flag& f = flags()[r.ids[i]];
        if (f.state == KW_FLAG_NONE) {
            r.result = KW_E_ID;
            return true;
        }
        if (f.state != KW_FLAG_SET) {
            // The scan goes on after an unset flag, because a later one may be deleted and must
            // end the wait with KW_E_ID.
            all = false;
            continue;
        }
        if (r.mode == kAny) {
            r.fired = r.ids[i];
            r.value = f.value;
            r.result = 0;
            if (f.attr == KW_ATTR_ONE) clear_flag(r.ids[i]);
            return true;
        }
    }
    if (r.mode == kAny || !all) return false;
    r.fired = r.ids[r.count - 1];
    r.result = 0;
    // Clearing waits until every flag was seen set, so a kAll wait that is not yet satisfied
    // consumes nothing.
    for (int i = 0; i < r.count; ++i)
        if (flags()[r.ids[i]].attr == KW_ATTR_ONE) clear_flag(r.ids[i]);
    return true;
}

// Does nothing when the record is no longer on the list, so the unwinding path of wait_flags may
// call it even after a setter has removed the record.
void unlink(WaitRecord* r) {
    WaitRecord* prev = nullptr;
    for (WaitRecord* p = g_head; p; prev = p, p = p->next) {
        if (p != r) continue;
        (prev ? prev->next : g_head) = p->next;
        if (g_tail == p) g_tail = prev;
        p->next = nullptr;
        return;
    }
}

void append(WaitRecord* r) {
    r->next = nullptr;
    (g_tail ? g_tail->next : g_head) = r;
    g_tail = r;
}

// Walks the wait list, releasing what the flags now allow; flag `setId` (or -1) was just set.
void release_waiters(int setId) {
    // With nothing marked, low stays above high and the clearing loop at the end does not run.
    int low = KW_FLAG_MAX, high = -1;
    auto mark = [&](std::uint16_t id) {
        pending()[id] = true;
        low = std::min<int>(low, id);
        high = std::max<int>(high, id);
    };
    for (WaitRecord* r = g_head; r;) {
        // Read before unlink, which sets the record's next to null and would end the walk early.
        WaitRecord* next = r->next;
        if (release_test(*r)) {
            unlink(r);
            if (r->result == 0 && r->mode == kAll) {
                for (int i = 0; i < r->count; ++i)
                    if (flags()[r->ids[i]].attr == KW_ATTR_ALL) mark(r->ids[i]);
            } else if (r->result == 0 && setId >= 0 && flags()[setId].attr == KW_ATTR_ALL) {
                mark(static_cast<std::uint16_t>(setId));
            }
            // The event comes after the result is filled in. The record is still valid here
            // although it lives in the waiter's frame, because the waiter must take flag_lock,
            // held by this caller, before it can leave.
            SetEvent(r->wake);
        }
        r = next;
    }
    // KW_ATTR_ALL flags are cleared only now, so three waiters on one such flag are all released
    // by a single set. With KW_ATTR_ONE the first waiter clears it and the other two sleep on.
    for (int id = low; id <= high; ++id) {
        if (!pending()[id]) continue;
        clear_flag(static_cast<std::uint16_t>(id));
        pending()[id] = false;
    }
}

// Each round tests the flags under the lock, queues a record if they do not allow a release,
// sleeps without the lock and then reads what a setter left in the record. Success returns 0, and
// a flag deleted during the wait gives KW_E_ID.
std::uint32_t wait_flags(int mode, std::uint16_t code, int count, const std::uint16_t* ids, std::uint32_t timeoutMs,
                         std::uint16_t* firedId, std::uintptr_t* value) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    std::uint32_t remaining = timeoutMs;
    auto self = current_task();
    if (!self) return KW_E_SYSTEM;
    HANDLE wake;
    {
        // The table lock is given up before flag_lock is taken, so the two are not nested. The
        // event belongs to the task and also serves Kw_Sleep and Kw_WakeTask, which is why it can
        // fire without a flag.
        std::lock_guard tlock(table_lock());
        wake = wake_event_locked(*self);
    }
    if (!wake) return KW_E_SYSTEM;
    for (;;) {
        WaitRecord r;
        r.count = count;
        r.ids = ids;
        r.mode = mode;
        r.code = code;
        r.task = self->id;
        r.wake = wake;
        bool queued = false;
        {
            std::lock_guard lock(flag_lock());
            if (std::uint32_t bad = validate(count, ids, mode)) return bad;
            if (release_test(r)) {
                // No list walk follows an immediate release, so the KW_ATTR_ALL flags are cleared
                // here: all of them in kAll mode, only the fired one in kAny mode.
                for (int i = 0; i < count; ++i) {
                    bool releasing = mode == kAll || ids[i] == r.fired;
                    if (releasing && flags()[ids[i]].attr == KW_ATTR_ALL) clear_flag(ids[i]);
                }
            } else if (remaining == 0) {
                // A timeout of 0 is a pure poll. Later rounds do not come here, as they carry at
                // least 1 ms.
                return KW_E_TIMEOUT;
            } else {
                append(&r);
                queued = true;
            }
        }
        // Once queued, the record belongs to the setters until the lock is taken again.
        if (queued) {
            DWORD slept;
            try {
                // The lock must be free during the sleep, or no setter could get in. A set between
                // unlocking and sleeping is not lost: the auto-reset event stays signalled until
                // the wait takes it.
                slept = task_wait(wake, remaining);
            } catch (...) {
                // The record is in this frame, so it has to leave the list before the unwinding
                // destroys it.
                std::lock_guard lock(flag_lock());
                unlink(&r);
                throw;
            }
            std::lock_guard lock(flag_lock());
            // The record's result counts before the sleep's outcome: if a setter released the
            // record just as the time ran out, the flag is already consumed and the call must
            // report success.
            if (r.result == KW_E_WAITING) {
                unlink(&r);
                if (slept == WAIT_TIMEOUT) return KW_E_TIMEOUT;
                if (slept != WAIT_OBJECT_0) return KW_E_SYSTEM;
            }
        }
        if (r.result == 0) {
            // The two outputs go together; with either pointer null, neither is written.
            if (firedId && value) {
                *firedId = r.fired;
                *value = r.value;
            }
            return 0;
        }
        if (r.result != KW_E_WAITING) return r.result;
        // Woken without a flag: wait again for what remains of the time, at least 1 ms.
        if (timeoutMs != KW_FOREVER) {
            // For example, a 500 ms wait woken after 120 ms goes on with 380. Past the deadline it
            // gets 1, which allows one more test of the flags and a short sleep before
            // KW_E_TIMEOUT.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
            remaining = left < 1 ? 1u : static_cast<std::uint32_t>(left);
        }
    }
}

bool bad_range(int first, int last) { return first < 0 || first > last || last >= KW_FLAG_MAX; }

}  // namespace

std::mutex& flag_lock() {
    static auto* m = new std::mutex;
    return *m;
}

void flags_init() {
    std::lock_guard lock(flag_lock());
    for (int id = 0; id < KW_FLAG_MAX; ++id) {
        flags()[id] = Flag{};
        pending()[id] = false;
    }
    g_head = g_tail = nullptr;
}

}  // namespace kw

using namespace kw;

// Creates the whole range or nothing. For 10 to 12 with 12 already existing, 10 and 11 are freed
// again, 12 stays as it was and the result is KW_E_ID.
int Kw_CreateFlag(int first, int last, int attr, ERROR_INFO* err, int chk) {
    if (bad_range(first, last) || attr < 0 || attr > 2) return Kw_SetResult(KW_E_PARAM, err, chk);
    std::lock_guard lock(flag_lock());
    for (int id = first; id <= last; ++id) {
        if (flags()[id].state != KW_FLAG_NONE) {
            for (int undo = first; undo < id; ++undo) flags()[undo] = Flag{};
            return Kw_SetResult(KW_E_ID, err, chk);
        }
        flags()[id] = Flag{KW_FLAG_CLEAR, static_cast<std::uint8_t>(attr), 0, 0, 0};
    }
    return Kw_SetResult(0, err, chk);
}

int Kw_DeleteFlag(int first, int last, ERROR_INFO* err, int chk) {
    if (bad_range(first, last)) return Kw_SetResult(KW_E_PARAM, err, chk);
    std::lock_guard lock(flag_lock());
    for (int id = first; id <= last; ++id)
        if (flags()[id].state == KW_FLAG_NONE) return Kw_SetResult(KW_E_ID, err, chk);
    for (int id = first; id <= last; ++id) flags()[id] = Flag{};
    // The flags are already gone here, so release_test ends the waits that meet one of them with
    // KW_E_ID.
    release_waiters(-1);
    return Kw_SetResult(0, err, chk);
}

int Kw_SetFlag(std::uint16_t callerCode, int flagId, std::uintptr_t value, int op, ERROR_INFO* err, int chk) {
    if (flagId < 0 || op < KW_FLAG_OR || op > KW_FLAG_ASSIGN) return Kw_SetResult(KW_E_PARAM, err, chk);
    if (flagId >= KW_FLAG_MAX) return Kw_SetResult(KW_E_ID, err, chk);
    // Fetched before flag_lock, because current_task may take the table lock.
    auto self = current_task();
    std::lock_guard lock(flag_lock());
    Flag& f = flags()[flagId];
    if (f.state == KW_FLAG_NONE) return Kw_SetResult(KW_E_ID, err, chk);
    f.state = KW_FLAG_SET;
    f.setterCode = callerCode;
    f.setterTask = self ? self->id : 0;
    // The operation works on the value left from earlier sets: 1 combined by KW_FLAG_OR with 4
    // gives 5. A cleared flag starts from 0, so KW_FLAG_AND on it yields 0.
    switch (op) {
        case KW_FLAG_OR: f.value |= value; break;
        case KW_FLAG_AND: f.value &= value; break;
        case KW_FLAG_XOR: f.value ^= value; break;
        default: f.value = value; break;
    }
    release_waiters(flagId);
    return Kw_SetResult(0, err, chk);
}

int OSWaitAnyEvent(std::uint16_t waitCode, int count, const std::uint16_t* flagIds, std::uint32_t timeoutMs,
                   std::uint16_t* firedId, std::uintptr_t* value, ERROR_INFO* err, int chk) {
    return Kw_SetResult(wait_flags(kAny, waitCode, count, flagIds, timeoutMs, firedId, value), err, chk);
}

int Kw_WaitAllFlags(std::uint16_t waitCode, int count, const std::uint16_t* flagIds, std::uint32_t timeoutMs,
                    ERROR_INFO* err, int chk) {
    return Kw_SetResult(wait_flags(kAll, waitCode, count, flagIds, timeoutMs, nullptr, nullptr), err, chk);
}

// The wait list is not walked, since clearing a flag cannot satisfy a waiter.
int Kw_ClearFlags(int count, const std::uint16_t* flagIds, ERROR_INFO* err, int chk) {
    std::lock_guard lock(flag_lock());
    if (std::uint32_t bad = validate(count, flagIds, 0)) return Kw_SetResult(bad, err, chk);
    for (int i = 0; i < count; ++i)
        if (flags()[flagIds[i]].state == KW_FLAG_SET) clear_flag(flagIds[i]);
    return Kw_SetResult(0, err, chk);
}

int Kw_ClearFlag(int flagId, ERROR_INFO* err, int chk) {
    if (flagId < 0 || flagId >= KW_FLAG_MAX) return Kw_SetResult(KW_E_PARAM, err, chk);
    const std::uint16_t id = static_cast<std::uint16_t>(flagId);
    return Kw_ClearFlags(1, &id, err, chk);
}

// Changes neither state nor value and releases nobody; the new attribute counts from the next
// release on.
int Kw_SetFlagAttr(int count, const std::uint16_t* flagIds, int attr, ERROR_INFO* err, int chk) {
    std::lock_guard lock(flag_lock());
    if (std::uint32_t bad = validate(count, flagIds, attr)) return Kw_SetResult(bad, err, chk);
    for (int i = 0; i < count; ++i) flags()[flagIds[i]].attr = static_cast<std::uint8_t>(attr);
    return Kw_SetResult(0, err, chk);
}

// A number without a flag is not an error here: the call succeeds and reports KW_FLAG_NONE.
int Kw_GetFlagInfo(int flagId, std::uint8_t* state, std::uint8_t* attr, std::uintptr_t* value, ERROR_INFO* err,
                   int chk) {
    if (!state || !attr || !value) return Kw_SetResult(KW_E_PARAM, err, chk);
    if (flagId < 0 || flagId >= KW_FLAG_MAX) return Kw_SetResult(KW_E_ID, err, chk);
    std::lock_guard lock(flag_lock());
    *state = flags()[flagId].state;
    *attr = flags()[flagId].attr;
    *value = flags()[flagId].value;
    return Kw_SetResult(0, err, chk);
}

// Timer records, the tick and the timer task.
#include "platform/CmmTimer.h"

#include "platform/KwOsInterface.h"

#include <atomic>

// A timer, kept in the active list while it runs and in the free list otherwise. Both lists use
// next, so a record can be in one of them at a time.
struct TimRecord {
    TimRecord* next;
    TimRecord* self;  // the identity given to the callback
    std::int32_t remaining;
    std::uint32_t reload;  // tick count, bit 31 set for a cyclic timer
    TimCallback callback;
    std::uint32_t userData;
    std::uint16_t owner;
};

namespace {

constexpr std::uint32_t kCyclic = 0x80000000u;

// Queue with a tail pointer: push appends, pop takes the first. When it is empty, first and last
// are both null, and each change must keep that so.
struct List {
    TimRecord* first = nullptr;
    TimRecord* last = nullptr;
    std::atomic<std::uint32_t> count{0};  // read by the counter report without the lock

    void push(TimRecord* r) {
        r->next = nullptr;
        (last ? last->next : first) = r;
        last = r;
        ++count;
    }
    TimRecord* pop() {
        TimRecord* r = first;
        if (!r) return nullptr;
        first = r->next;
        if (!first) last = nullptr;
        --count;
        return r;
    }
    // Unlinks r, whose predecessor is prev (null for the first).
    void remove(TimRecord* prev, TimRecord* r) {
        (prev ? prev->next : first) = r->next;
        // prev is the new tail; it is null if r was the only record.
        if (last == r) last = prev;
        --count;
    }
};

// Fixed stock of records; nothing is allocated, so TIM_StartTimer fails once g_free is empty.
TimRecord g_records[TIM_RECORDS];
List g_active;
List g_free;

int result(std::uint32_t code, ERROR_INFO* err) {
    if (err) {
        err->ErrCode = code;
        err->SubErrCode = 0;
    }
    return code == TIM_OK ? 1 : 0;
}

void lock() {
    while (!OSLockObject(TIM_SEM, 10000, nullptr, 0)) {
    }
}
void unlock() { OSUnlockObject(TIM_SEM, nullptr, 0); }

// A fatal stop: the task only sleeps from now on, until it is deleted.
[[noreturn]] void park() {
    for (;;) Kw_Sleep(100000, nullptr, 0);
}

// Runs with the semaphore held, callbacks included, so a slow callback holds up other tasks that
// start or cancel timers. A record counts down to 0 and its callback runs on the following tick:
// started with 2, it goes 2, 1, 0 and fires on the third tick.
void tick_locked() {
    TimRecord* prev = nullptr;
    for (TimRecord* r = g_active.first; r;) {
        // Saved before the record can move to the free list, where push overwrites its next.
        TimRecord* next = r->next;
        if (r->remaining > 0) {
            --r->remaining;
        } else if (r->callback(0, r, r->userData) != 0) {
            // Reached only if the callback returned non-zero. On 0 the record stays active with 0
            // remaining, so the callback is called again on the next tick.
            if (r->reload & kCyclic) {
                r->remaining = static_cast<std::int32_t>(r->reload & ~kCyclic);
                // This tick counts as the first of the new period. With a reload of 2 the record
                // is left at 1, reaches 0 on the next tick and fires on the one after, two ticks
                // apart.
                if (r->remaining > 0) --r->remaining;
            } else {
                g_active.remove(prev, r);
                g_free.push(r);
                // prev stays as it is, since r has left the active list and prev now precedes
                // next.
                r = next;
                continue;
            }
        }
        prev = r;
        r = next;
    }
}

}  // namespace

// Puts every record into the free list, which drops timers still running. The lists are reset
// without the lock, so this belongs before the timer task and the first start.
int TIM_InitialTimer(ERROR_INFO* err) {
    if (!Kw_CreateSem(TIM_SEM, TIM_SEM, err, 0)) return 0;
    g_active.first = g_active.last = g_free.first = g_free.last = nullptr;
    g_active.count = 0;
    g_free.count = 0;
    for (TimRecord& r : g_records) {
        r = TimRecord{};
        r.self = &r;
        g_free.push(&r);
    }
    return result(TIM_OK, err);
}

int TIM_TermTimer(ERROR_INFO* err) { return Kw_DeleteSem(TIM_SEM, TIM_SEM, err, 0); }

int TIM_StartTimer(int cyclic, std::int32_t ticks, TimCallback callback, std::uint32_t userData, std::uint16_t owner,
                   TimRecord** timer, ERROR_INFO* err) {
    if (ticks < 0) return result(TIM_E_TICKS, err);
    if (!callback) return result(KW_E_PARAM, err);
    lock();
    TimRecord* r = g_free.pop();
    if (!r) {
        unlock();
        return result(TIM_E_FULL, err);
    }
    r->remaining = ticks;
    // ticks is not negative, so bit 31 is free for the flag: a cyclic timer of 5 ticks is stored
    // as 0x80000005.
    r->reload = static_cast<std::uint32_t>(ticks) | (cyclic ? kCyclic : 0);
    r->callback = callback;
    r->userData = userData;
    r->owner = owner;
    g_active.push(r);
    unlock();
    if (timer) *timer = r;
    return result(TIM_OK, err);
}

// The handle is searched for in the active list by address and not read before it is found. Null
// or a timer that has already ended thus gives TIM_E_NOT_FOUND, and a timer is removed only for
// its own owner.
int TIM_CancelTimer(TimRecord* timer, std::uint16_t owner, ERROR_INFO* err) {
    lock();
    TimRecord* prev = nullptr;
    TimRecord* r = g_active.first;
    for (; r && r != timer; prev = r, r = r->next) {
    }
    std::uint32_t code = TIM_OK;
    if (!r) code = TIM_E_NOT_FOUND;
    else if (r->owner != owner) code = TIM_E_TICKS;
    else {
        g_active.remove(prev, r);
        g_free.push(r);
    }
    unlock();
    return result(code, err);
}

int TIM_Tick(ERROR_INFO* err) {
    lock();
    tick_locked();
    unlock();
    return result(TIM_OK, err);
}

// Each round sleeps and then ticks, so the real period is TIM_TICK_MS plus the time the callbacks
// take.
void TIM_TimerTask(void*) {
    for (;;) {
        ERROR_INFO err{};
        // A time-out is the sleep's normal end; being woken early is a fault.
        if (Kw_Sleep(TIM_TICK_MS, &err, 0) || err.ErrCode != KW_E_TIMEOUT) park();
        if (!TIM_Tick(nullptr)) park();
    }
}

// Free records first, then active ones; read without the lock, so the two may belong to different
// moments.
void TIM_GetCounters(std::uint32_t counters[2]) {
    counters[0] = g_free.count;
    counters[1] = g_active.count;
}

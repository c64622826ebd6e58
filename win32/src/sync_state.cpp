// Semantics of events, mutexes and semaphores, shared by local and named objects.
#include "sync_object.h"

namespace w32::detail {

ObjState event_state(bool manual, bool initial) {
    // The second number is the signalled flag and the third marks manual reset, which
    // state_satisfy reads to decide whether a wait clears the event.
    return {Kind::event, initial ? 1 : 0, manual ? 1 : 0, 0, 0, 0, 0};
}

ObjState mutex_state(bool owned, const Caller& c) {
    if (!owned) return {Kind::mutex, 0, 0, 0, 0, 0, 0};
    return {Kind::mutex, 1, 0, 0, c.pid, c.tid, c.start};
}

ObjState semaphore_state(LONG initial, LONG maximum) {
    return {Kind::semaphore, initial, maximum, 0, 0, 0, 0};
}

bool state_owned_by(const ObjState& s, std::int32_t pid, DWORD tid) {
    return s.kind == Kind::mutex && s.count > 0 && s.owner_pid == pid && s.owner_tid == tid;
}

bool state_signaled(const ObjState& s, const Caller& c) {
    switch (s.kind) {
    case Kind::event:
    case Kind::semaphore: return s.count > 0;
    // The owner sees its own mutex as signalled, so it can take it again without blocking; the
    // depth then grows in state_satisfy.
    case Kind::mutex: return s.count == 0 || state_owned_by(s, c.pid, c.tid);
    case Kind::none: break;
    }
    return false;
}

// Must follow a true state_signaled under the same hold of the lock: it checks nothing, and a
// semaphore at 0 would drop to -1.
DWORD state_satisfy(ObjState& s, const Caller& c) {
    switch (s.kind) {
    case Kind::event:
        if (!s.max) s.count = 0;  // auto reset: one waiter per set
        break;
    case Kind::semaphore: --s.count; break;
    case Kind::mutex:
        if (s.count++ == 0) {
            s.owner_pid = c.pid;
            s.owner_tid = c.tid;
            s.owner_start = c.start;
        }
        // The mark is cleared as it is reported, so just the first taker after the owner's end
        // learns of it.
        if (s.abandoned) {
            s.abandoned = 0;
            return WAIT_ABANDONED_0;
        }
        break;
    case Kind::none: break;
    }
    return WAIT_OBJECT_0;
}

void state_abandon(ObjState& s) {
    s.count = 0;
    s.owner_pid = 0;
    s.owner_tid = 0;
    s.owner_start = 0;
    s.abandoned = 1;
}

DWORD state_set_event(ObjState& s, bool set) {
    if (s.kind != Kind::event) return ERROR_INVALID_HANDLE;
    s.count = set ? 1 : 0;
    return ERROR_SUCCESS;
}

DWORD state_release_mutex(ObjState& s, const Caller& c) {
    if (s.kind != Kind::mutex) return ERROR_INVALID_HANDLE;
    if (!state_owned_by(s, c.pid, c.tid)) return ERROR_NOT_OWNER;
    // Two takes need two releases: the depth goes 2, 1, 0, and the owner is cleared at 0.
    if (--s.count == 0) {
        s.owner_pid = 0;
        s.owner_tid = 0;
        s.owner_start = 0;
    }
    return ERROR_SUCCESS;
}

DWORD state_release_semaphore(ObjState& s, LONG n, LONG* previous) {
    if (s.kind != Kind::semaphore) return ERROR_INVALID_HANDLE;
    if (n <= 0) return ERROR_INVALID_PARAMETER;
    // Written as a subtraction so that a large n cannot overflow the sum. With max 5 and count 3,
    // releasing 3 fails since 3 > 2, and the count stays 3.
    if (n > s.max - s.count) return ERROR_TOO_MANY_POSTS;
    if (previous) *previous = s.count;
    s.count += n;
    return ERROR_SUCCESS;
}

}  // namespace w32::detail

#pragma once
// Named events, mutexes and semaphores: their state lives in one shared memory region per root
// folder and user, a table of named objects guarded by one robust process-shared mutex, with a
// count of changes that the waits sleep on (a futex word, which a waiter that dies leaves intact).
#include <memory>
#include <string>

#include "sync_object.h"

namespace w32::detail {

class Region {
public:
    virtual ~Region() = default;
    // The region's lock; a holder that died leaves it usable.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Under the lock: waits for a change until `until` at the latest.
    virtual void wait_until(Clock::time_point until) = 0;
};

struct NamedResult {
    std::shared_ptr<SyncObject> obj;  // null on failure
    bool existed = false;
    DWORD error = ERROR_SUCCESS;
};

// Creates the object named `name` (in the global or the local namespace) with state `initial`,
// or answers the existing one (existed). A name held by another kind: ERROR_INVALID_HANDLE.
NamedResult named_create(const std::string& name, bool global, const ObjState& initial);
// Opens an existing object of the kind: ERROR_FILE_NOT_FOUND when there is none.
NamedResult named_open(const std::string& name, bool global, Kind kind);

// Gives up every named object this process holds (at its end).
void release_named_holds();

}  // namespace w32::detail

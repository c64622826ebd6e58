#pragma once
// Handles: pointer-wide opaque values naming objects of this process (threads, processes,
// events, mutexes, semaphores and whatever else a part of the stand-in registers).
// A value that names nothing answers ERROR_INVALID_HANDLE.
#include <memory>

#include "w32/types.h"

namespace w32 {

// Base of every object a handle can name; the object lives until its last handle is closed
// and no call is using it any more.
class HandleObject {
public:
    virtual ~HandleObject() = default;
};

// A new handle for `obj`. Handle values are never reused within a process.
HANDLE new_handle(std::shared_ptr<HandleObject> obj);

// The object a handle names, or null (the last error is left alone).
std::shared_ptr<HandleObject> handle_object(HANDLE h);

template <class T>
std::shared_ptr<T> handle_object_as(HANDLE h) {
    return std::dynamic_pointer_cast<T>(handle_object(h));
}

}  // namespace w32

// Closes a handle: FALSE with ERROR_INVALID_HANDLE when it names nothing. Closing the
// pseudo handle of GetCurrentThread() does nothing and succeeds.
BOOL CloseHandle(HANDLE h);

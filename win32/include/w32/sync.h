#pragma once
// Events, mutexes, semaphores and the waits on them, as the system's code calls them.
//
// Unnamed objects live in this process. Named objects are shared by every process that runs
// with the same root folder (WOX_ROOT) under the same user: their state lives in one shared
// memory region per root and user, readable and writable by that user only. Two roots never
// see each other's objects. "Global\NAME" and "NAME" (also "Local\NAME") are distinct objects.
// Names are case-sensitive and up to MAX_PATH characters. A named object disappears when the
// last handle to it is closed or the last process holding one has ended. A mutex whose owning
// thread or process ended is handed to the next waiter as abandoned (WAIT_ABANDONED_0 + i).
//
// Security attributes and descriptors are accepted and ignored: named objects are always
// owner-only.
#include "w32/types.h"

#include <string>

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_ABANDONED WAIT_ABANDONED_0
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64u

#define SYNCHRONIZE 0x00100000u
#define EVENT_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u
#define MUTEX_ALL_ACCESS 0x001F0001u
#define SEMAPHORE_MODIFY_STATE 0x0002u
#define SEMAPHORE_ALL_ACCESS 0x001F0003u

#ifndef ERROR_INVALID_NAME
#define ERROR_INVALID_NAME 123u
#endif
#ifndef ERROR_FILENAME_EXCED_RANGE
#define ERROR_FILENAME_EXCED_RANGE 206u
#endif
#ifndef ERROR_NOT_OWNER
#define ERROR_NOT_OWNER 288u
#endif
#ifndef ERROR_TOO_MANY_POSTS
#define ERROR_TOO_MANY_POSTS 298u
#endif

#define SECURITY_DESCRIPTOR_REVISION 1u

struct ACL;
using PACL = ACL*;
struct SECURITY_DESCRIPTOR {
    DWORD Revision;
};
using PSECURITY_DESCRIPTOR = void*;

// Both succeed and change nothing.
BOOL InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR sd, DWORD revision);
BOOL SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR sd, BOOL present, PACL dacl, BOOL defaulted);

// Create* of a name that exists answers the existing object with ERROR_ALREADY_EXISTS (the
// other arguments then have no effect); a name held by an object of another kind answers
// NULL with ERROR_INVALID_HANDLE. A null or empty name makes an unnamed object.
// Open* of a missing name answers NULL with ERROR_FILE_NOT_FOUND. Bad names: ERROR_INVALID_NAME
// (a "\" after the prefix) or ERROR_FILENAME_EXCED_RANGE (too long). The shared table full:
// ERROR_NOT_ENOUGH_MEMORY.
HANDLE CreateEventA(SECURITY_ATTRIBUTES* sa, BOOL manual_reset, BOOL initial_state, LPCSTR name);
HANDLE OpenEventA(DWORD access, BOOL inherit, LPCSTR name);
BOOL SetEvent(HANDLE h);
BOOL ResetEvent(HANDLE h);

// A mutex is owned by a thread, recursively; ReleaseMutex by another thread: ERROR_NOT_OWNER.
HANDLE CreateMutexA(SECURITY_ATTRIBUTES* sa, BOOL initial_owner, LPCSTR name);
HANDLE OpenMutexA(DWORD access, BOOL inherit, LPCSTR name);
BOOL ReleaseMutex(HANDLE h);

// initial 0..max and max >= 1, else ERROR_INVALID_PARAMETER; a release beyond max:
// ERROR_TOO_MANY_POSTS and nothing changes.
HANDLE CreateSemaphoreA(SECURITY_ATTRIBUTES* sa, LONG initial, LONG maximum, LPCSTR name);
HANDLE OpenSemaphoreA(DWORD access, BOOL inherit, LPCSTR name);
BOOL ReleaseSemaphore(HANDLE h, LONG release_count, LONG* previous_count);

// Waits on events, mutexes, semaphores, threads and processes. Answers WAIT_OBJECT_0 + i
// (wait-any: the lowest signalled index; wait-all: 0), WAIT_ABANDONED_0 + i for an abandoned
// mutex, WAIT_TIMEOUT, or WAIT_FAILED with ERROR_INVALID_HANDLE (a handle naming nothing
// waitable) or ERROR_INVALID_PARAMETER (count 0 or above MAXIMUM_WAIT_OBJECTS, or the same
// object twice in a wait-all). Wait-all takes all objects at once or none. A wait observes
// an end request of TerminateThread.
DWORD WaitForSingleObject(HANDLE h, DWORD ms);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD ms);

namespace w32 {
// Removes the named objects of a root folder that no running process holds any more (what the
// processes of a killed run left), and their region when none is left; true when the root has
// no region afterwards.
bool remove_abandoned_named_objects(const std::string& root_folder);
// The same for every root folder of this user that no longer exists.
void remove_named_objects_of_gone_roots();
// Gives up the named objects this process holds in a root folder, as its end does, whichever
// library of the process took them; for an end by a signal, which runs no exit handlers.
void release_named_objects(const std::string& root_folder);
}  // namespace w32

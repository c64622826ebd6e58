#pragma once
// Threads, as the system's code starts and ends them.
//
// TerminateThread does not kill a thread outright: it leaves an end request that every wait and
// sleep of this layer observes (WaitForSingleObject, WaitForMultipleObjects, Sleep, the start of
// a suspended thread, w32::wait_fd and w32::end_point). The thread then ends from inside that
// call by unwinding its stack (pthread_exit), so the destructors of its C++ frames run and a
// mutex it owns is handed on as abandoned. What it cannot end: a thread busy computing, or one
// blocked outside this layer (plain POSIX calls, std::mutex, ...); such a thread ends at its
// next call into a wait of this layer. Code on the stack of an ended thread must let the unwind
// through: no noexcept frame (destructors included) may be waiting, and a catch (...) must
// rethrow.
#include <cstdint>

#include "w32/types.h"

#define CREATE_SUSPENDED 0x00000004u
#define STILL_ACTIVE 259u

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

// Starts fn(arg) on a new thread (flags: 0 or CREATE_SUSPENDED). Answers the thread's handle,
// or 0 with errno set. A stack size below 256 KiB is raised to 256 KiB (0: the default).
// *thread_id (when given) receives the thread's id.
std::uintptr_t _beginthreadex(void* security, unsigned stack_size, unsigned (*fn)(void*), void* arg,
                              unsigned flags, unsigned* thread_id);

// Answers the previous suspend count (0xFFFFFFFF for an invalid handle); at 0 the thread runs.
DWORD ResumeThread(HANDLE h);

// The priority is recorded and answered, not applied. Values other than the THREAD_PRIORITY_*
// levels: ERROR_INVALID_PARAMETER.
BOOL SetThreadPriority(HANDLE h, int priority);
int GetThreadPriority(HANDLE h);

// Requests the end of the thread with the exit code (see above) and returns at once; on the
// calling thread's own handle it ends the caller. TRUE also for a thread that already ended.
BOOL TerminateThread(HANDLE h, DWORD exit_code);

// STILL_ACTIVE while the thread runs, then its function's answer or the TerminateThread code.
BOOL GetExitCodeThread(HANDLE h, DWORD* exit_code);

// A non-zero id, unique among the threads of this process and stable for the thread's life.
DWORD GetCurrentThreadId();

// Pseudo handle of the calling thread (not to be closed).
HANDLE GetCurrentThread();

// Sleeps ms milliseconds (INFINITE: until the thread's end); 0 yields once.
void Sleep(DWORD ms);
BOOL SwitchToThread();

namespace w32 {

// Whether the calling thread has been asked to end.
bool end_requested();

// Ends the calling thread (unwinding it) if it has been asked to end; else returns.
void end_point();

// Waits up to ms milliseconds (INFINITE: no limit) until fd has one of `events` (poll() bits).
// Answers the returned poll() events (> 0), 0 on time-out, or -1 with errno set. Ends the
// calling thread when its end is requested meanwhile.
int wait_fd(int fd, short events, DWORD ms);

}  // namespace w32

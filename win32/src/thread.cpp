// Threads: start, suspend count, priorities, end requests and the layer's sleep.
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "sync_object.h"

namespace w32::detail {
namespace {

constexpr size_t kMinStack = 256 * 1024;  // small task stacks do not hold glibc's frames

std::atomic<DWORD> g_next_id{1};

// Ends the record's thread: hands on its mutexes, then signals its handle.
void finish(ThreadRec& t) {
    // Built from process_caller, since caller() would go through self() while this thread's slot
    // is being destroyed.
    Caller c = process_caller();
    c.tid = t.id;
    // The mutexes go before the handle is signalled, so whoever waits for the thread finds them
    // already handed on. This call takes local_lock() itself and so must stay above the guard.
    abandon_local_mutexes(c);
    if (t.owns_named) abandon_named_mutexes(c);
    std::lock_guard<std::mutex> lk(local_lock());
    t.finished = true;
    wake_waiters(t);
}

struct SelfSlot {
    std::shared_ptr<ThreadRec> rec;
    ~SelfSlot();
};
thread_local SelfSlot t_self;
thread_local bool t_self_gone = false;  // trivially destructible: still readable after t_self

// Runs at thread exit, whether the thread returned or left through pthread_exit. Once the flag is
// set, self_ptr answers with late_record instead of the dead slot.
SelfSlot::~SelfSlot() {
    if (rec) finish(*rec);
    t_self_gone = true;
}

// The record of threads that call the layer after their own record went (exit handlers, later
// thread-local destructors).
const std::shared_ptr<ThreadRec>& late_record() {
    static std::shared_ptr<ThreadRec>& r = *new std::shared_ptr<ThreadRec>(std::make_shared<ThreadRec>(g_next_id++));
    return r;
}

// Takes over the heap-allocated pointer from _beginthreadex and frees it, leaving the record in
// the thread's own slot. A thread made suspended waits here until its count reaches 0 or an end is
// asked for; in the second case end_point exits and fn is never called.
void* thread_start(void* p) {
    {
        std::unique_ptr<std::shared_ptr<ThreadRec>> box(static_cast<std::shared_ptr<ThreadRec>*>(p));
        t_self.rec = std::move(*box);
    }
    ThreadRec& t = *t_self.rec;
    {
        std::unique_lock<std::mutex> lk(local_lock());
        while (t.suspend > 0 && !t.end_wanted) t.cv.wait(lk);
    }
    end_point();
    const DWORD code = t.fn(t.arg);
    std::lock_guard<std::mutex> lk(local_lock());
    // GetExitCodeThread goes on answering STILL_ACTIVE until finish marks the record, after this
    // function has returned.
    t.exit_code = code;
    return nullptr;
}

bool valid_priority(int p) {
    // The valid values have gaps between them, so a range check would let wrong ones through.
    switch (p) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL: return true;
    default: return false;
    }
}

std::shared_ptr<ThreadRec> thread_of(HANDLE h) {
    auto t = handle_object_as<ThreadRec>(h);
    if (!t) SetLastError(ERROR_INVALID_HANDLE);
    return t;
}

}  // namespace

ThreadRec::~ThreadRec() {
    if (end_fd >= 0) ::close(end_fd);
}

std::shared_ptr<ThreadRec> self_ptr() {
    if (t_self_gone) return late_record();
    if (!t_self.rec) t_self.rec = std::make_shared<ThreadRec>(g_next_id++);
    return t_self.rec;
}

ThreadRec& self() { return *self_ptr(); }

}  // namespace w32::detail

namespace w32 {

using namespace detail;

bool end_requested() { return self().end_wanted.load(); }

// The place where an end request takes effect: a thread ends itself here and is not stopped from
// outside. Must be called without local_lock(), which is taken here and again by finish.
void end_point() {
    ThreadRec& t = self();
    if (!t.end_wanted.load()) return;
    {
        std::lock_guard<std::mutex> lk(local_lock());
        t.exit_code = t.end_code;
    }
    ::pthread_exit(nullptr);
}

int wait_fd(int fd, short events, DWORD ms) {
    ThreadRec& t = self();
    int end_fd;
    {
        std::lock_guard<std::mutex> lk(local_lock());
        // Made on first use under the lock TerminateThread holds. A request made earlier is seen
        // by end_point in the loop, and a later one finds the descriptor and writes to it, so none
        // is missed.
        if (t.end_fd < 0) t.end_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        end_fd = t.end_fd;
    }
    if (end_fd < 0) return -1;
    const Deadline dl(ms);
    for (;;) {
        end_point();
        pollfd p[2] = {{fd, events, 0}, {end_fd, POLLIN, 0}};
        const int n = ::poll(p, 2, dl.poll_ms());
        if (n < 0) {
            // A signal restarts the poll with the time that is left, as poll_ms counts from the
            // fixed deadline.
            if (errno == EINTR) continue;
            return -1;
        }
        // Events on the caller's descriptor win over an end request that arrives at the same time.
        // The answer is the poll bits, 0 on time-out or -1 on failure.
        if (p[0].revents) return p[0].revents;
        if (p[1].revents) continue;  // the end request
        if (dl.expired()) return 0;
    }
}

}  // namespace w32

using namespace w32::detail;

std::uintptr_t _beginthreadex(void*, unsigned stack_size, unsigned (*fn)(void*), void* arg, unsigned flags,
                              unsigned* thread_id) {
    if (!fn) {
        errno = EINVAL;
        return 0;
    }
    auto rec = std::make_shared<ThreadRec>(g_next_id++);
    rec->fn = fn;
    rec->arg = arg;
    rec->suspend = (flags & CREATE_SUSPENDED) ? 1 : 0;
    pthread_attr_t attr;
    ::pthread_attr_init(&attr);
    ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    // A request for 64 KiB is raised to 256 KiB, while 0 keeps the system's default size.
    if (stack_size) ::pthread_attr_setstacksize(&attr, stack_size < kMinStack ? kMinStack : stack_size);
    // The new thread gets its own reference through this box and frees it; if no thread starts, it
    // is deleted below. The local rec keeps the record alive even if the thread ends before the
    // handle is made.
    auto* box = new std::shared_ptr<ThreadRec>(rec);
    pthread_t th;
    const int err = ::pthread_create(&th, &attr, thread_start, box);
    ::pthread_attr_destroy(&attr);
    if (err) {
        delete box;
        errno = err;
        return 0;
    }
    if (thread_id) *thread_id = rec->id;
    return reinterpret_cast<std::uintptr_t>(w32::new_handle(rec));
}

DWORD ResumeThread(HANDLE h) {
    auto t = thread_of(h);
    if (!t) return 0xFFFFFFFFu;
    std::lock_guard<std::mutex> lk(local_lock());
    const DWORD previous = t->suspend;
    // A thread created suspended has count 1: the first call answers 1 and starts it, a second
    // answers 0 and changes nothing.
    if (t->suspend > 0 && --t->suspend == 0) t->cv.notify_all();
    return previous;
}

BOOL SetThreadPriority(HANDLE h, int priority) {
    auto t = thread_of(h);
    if (!t) return FALSE;
    if (!valid_priority(priority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lk(local_lock());
    t->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE h) {
    auto t = thread_of(h);
    if (!t) return THREAD_PRIORITY_ERROR_RETURN;
    std::lock_guard<std::mutex> lk(local_lock());
    return t->priority;
}

// Asks the thread to end and returns without waiting for it. The target notices at its next
// end_point, so code that never reaches one runs on.
BOOL TerminateThread(HANDLE h, DWORD exit_code) {
    auto t = thread_of(h);
    if (!t) return FALSE;
    {
        std::lock_guard<std::mutex> lk(local_lock());
        if (t->finished) return TRUE;
        // The first request fixes the exit code; later ones just wake the thread again.
        if (!t->end_wanted) {
            t->end_code = exit_code;
            t->end_wanted = true;
        }
        t->cv.notify_all();
        // Nothing reads the eventfd, so it stays readable and a poll that starts later returns at
        // once too.
        if (t->end_fd >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(t->end_fd, &one, sizeof one);
        }
    }
    // A thread ending itself must do so after the block above has released local_lock(), since
    // end_point locks it again.
    if (t.get() == &self()) w32::end_point();
    return TRUE;
}

BOOL GetExitCodeThread(HANDLE h, DWORD* exit_code) {
    auto t = thread_of(h);
    if (!t) return FALSE;
    if (!exit_code) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lk(local_lock());
    *exit_code = t->finished ? t->exit_code : STILL_ACTIVE;
    return TRUE;
}

DWORD GetCurrentThreadId() { return self().id; }

void Sleep(DWORD ms) {
    ThreadRec& t = self();
    if (ms == 0) {
        w32::end_point();
        ::sched_yield();
        w32::end_point();
        return;
    }
    const Deadline dl(ms);
    {
        std::unique_lock<std::mutex> lk(local_lock());
        // The condition variable is also notified for other reasons, so the loop sleeps on until
        // the deadline passes or an end is wanted; with INFINITE just the latter ends it.
        while (!t.end_wanted && !dl.expired()) {
            if (dl.infinite())
                t.cv.wait(lk);
            else
                t.cv.wait_until(lk, dl.at());
        }
    }
    w32::end_point();
}

BOOL SwitchToThread() {
    w32::end_point();
    ::sched_yield();
    return TRUE;
}

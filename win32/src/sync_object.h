#pragma once
// The object model behind the handles: waitable objects, the state of events, mutexes and
// semaphores, the record of each thread, and the lock that guards the objects of this process.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "w32/handle.h"
#include "w32/sync.h"
#include "w32/thread.h"

namespace w32::detail {

using Clock = std::chrono::steady_clock;

// A time-out in milliseconds (INFINITE: none), turned once into a point in time.
class Deadline {
public:
    explicit Deadline(DWORD ms);
    bool infinite() const { return infinite_; }
    bool expired() const { return !infinite_ && Clock::now() >= at_; }
    Clock::time_point at() const { return at_; }
    // The earlier of the deadline and now + slice.
    Clock::time_point within(std::chrono::milliseconds slice) const;
    // Milliseconds left for poll(): rounded up, -1 when infinite.
    int poll_ms() const;

private:
    bool infinite_;
    Clock::time_point at_;
};

// A thread of a process; the process start time tells a reused process id apart.
struct Caller {
    std::int32_t pid;
    std::uint64_t start;
    DWORD tid;
};
Caller caller();
// The calling process alone (thread id 0), usable while threads and the process end.
Caller process_caller();
// Start time of this process (0 when unknown), and whether process pid started at `start` lives.
std::uint64_t process_start(std::int32_t pid);
bool process_alive(std::int32_t pid, std::uint64_t start);

enum class Kind : std::uint32_t { none, event, mutex, semaphore };

// State of an event, mutex or semaphore. Plain data: named objects keep it in shared memory.
struct ObjState {
    Kind kind;
    std::int32_t count;  // event: 1 signalled; mutex: recursion depth; semaphore: count
    std::int32_t max;    // event: 1 for manual reset; semaphore: maximum count
    std::uint32_t abandoned;
    std::int32_t owner_pid;  // mutex owner while count > 0
    DWORD owner_tid;
    std::uint64_t owner_start;
};

ObjState event_state(bool manual, bool initial);
ObjState mutex_state(bool owned, const Caller& c);
ObjState semaphore_state(LONG initial, LONG maximum);
bool state_signaled(const ObjState& s, const Caller& c);
// Takes the object for c: WAIT_OBJECT_0, or WAIT_ABANDONED_0 when the mutex was abandoned.
DWORD state_satisfy(ObjState& s, const Caller& c);
bool state_owned_by(const ObjState& s, std::int32_t pid, DWORD tid);
void state_abandon(ObjState& s);
// Operations on the state; each answers ERROR_SUCCESS or the error to set.
DWORD state_set_event(ObjState& s, bool set);
DWORD state_release_mutex(ObjState& s, const Caller& c);
DWORD state_release_semaphore(ObjState& s, LONG n, LONG* previous);

class ThreadRec;
class Region;

// Anything a wait accepts. Its state is read and taken under its lock: the shared region's
// lock for named objects, local_lock() for the others.
class Waitable : public HandleObject {
public:
    virtual Region* region() const { return nullptr; }
    virtual bool signaled(const Caller& c) = 0;
    virtual DWORD satisfy(const Caller&) { return WAIT_OBJECT_0; }
    std::vector<ThreadRec*> waiters;  // objects of this process: threads blocked on it
};

// Events, mutexes and semaphores, named or not.
class SyncObject : public Waitable {
public:
    virtual Kind kind() const = 0;
    // Runs op on the state under the object's lock and wakes the waiters; answers op's error.
    virtual DWORD update(const std::function<DWORD(ObjState&)>& op) = 0;
};

// Guards every object of this process that is not named, and the thread records.
std::mutex& local_lock();
// Wakes the threads blocked on a local object; under local_lock().
void wake_waiters(Waitable& w);

// One per thread that uses the layer; also the object a thread handle names.
class ThreadRec : public Waitable {
public:
    explicit ThreadRec(DWORD thread_id) : id(thread_id) {}
    ~ThreadRec() override;
    bool signaled(const Caller&) override { return finished; }

    const DWORD id;
    std::condition_variable cv;  // with local_lock(): end requests, resume, changes of waited objects
    std::atomic<bool> end_wanted{false};
    bool owns_named = false;  // touched by the thread itself: it has taken a named mutex
    // The rest under local_lock().
    DWORD end_code = 0;
    int end_fd = -1;  // eventfd written on an end request, for wait_fd
    DWORD suspend = 0;
    int priority = THREAD_PRIORITY_NORMAL;
    bool finished = false;
    DWORD exit_code = STILL_ACTIVE;
    unsigned (*fn)(void*) = nullptr;
    void* arg = nullptr;
};

// The calling thread's record (made on first use for threads the layer did not start).
ThreadRec& self();
std::shared_ptr<ThreadRec> self_ptr();

// Hands on as abandoned the mutexes that the ended thread c owned.
void abandon_local_mutexes(const Caller& c);
void abandon_named_mutexes(const Caller& c);

}  // namespace w32::detail

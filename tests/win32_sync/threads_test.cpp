// Threads: start, suspension, ids, priorities, exit codes and ending blocked threads.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "w32/handle.h"
#include "w32/sync.h"
#include "w32/thread.h"

namespace {

// A failed start is only recorded, since EXPECT_NE does not stop the test, so the caller still
// gets the null handle back.
HANDLE start(unsigned (*fn)(void*), void* arg, unsigned flags = 0, unsigned* id = nullptr) {
    const auto h = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 2048, fn, arg, flags, id));
    EXPECT_NE(h, nullptr);
    return h;
}

TEST(Threads, SuspendedStartRunsAfterResume) {
    std::atomic<int> runs{0};
    unsigned id = 0;
    // The body returns the old count plus 42: a first run gives 0 + 42 = 42, while a second run
    // would give 43.
    HANDLE t = start([](void* p) -> unsigned { return static_cast<std::atomic<int>*>(p)->fetch_add(1) + 42; }, &runs,
                     CREATE_SUSPENDED, &id);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WaitForSingleObject(t, 50), WAIT_TIMEOUT);
    EXPECT_EQ(runs, 0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // ResumeThread answers with the suspend count before the call: 1 for the suspended thread and,
    // further down, 0 for one that has ended but whose handle is open.
    EXPECT_EQ(ResumeThread(t), 1u);
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(ResumeThread(t), 0u);
    EXPECT_TRUE(CloseHandle(t));
    // Cleared so that the error checked below can only come from the call on the closed handle.
    SetLastError(0);
    EXPECT_EQ(ResumeThread(t), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Threads, IdsAreUniqueAndStable) {
    // Static, so the thread body can reach it without a capture and still convert to a plain
    // function pointer.
    static std::atomic<DWORD> seen[4];
    std::set<DWORD> ids;
    std::vector<HANDLE> hs;
    for (int i = 0; i < 4; ++i) {
        unsigned id = 0;
        hs.push_back(start(
            [](void* p) -> unsigned {
                const DWORD first = GetCurrentThreadId();
                // The argument carries the index itself, not the address of i, which changes while
                // the threads start. Two differing answers store 0, so the lookup in ids fails.
                seen[reinterpret_cast<std::intptr_t>(p)] = first == GetCurrentThreadId() ? first : 0;
                return 0;
            },
            reinterpret_cast<void*>(static_cast<std::intptr_t>(i)), 0, &id));
        ids.insert(id);
    }
    // The slots in seen are read only after these waits, when every thread has stored its id.
    for (HANDLE h : hs) EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
    for (HANDLE h : hs) CloseHandle(h);
    ids.insert(GetCurrentThreadId());
    // Four threads and the test's own thread make five; a shared id would shrink the set.
    EXPECT_EQ(ids.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ids.count(seen[i])) << "thread " << i << " saw its own id";
}

TEST(Threads, PriorityIsRecorded) {
    // Started suspended so that the thread cannot end while its priority is being changed.
    HANDLE t = start([](void*) -> unsigned { return 0; }, nullptr, CREATE_SUSPENDED);
    EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_TIME_CRITICAL));
    EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_TIME_CRITICAL);
    SetLastError(0);
    // 3 is not an accepted level: the call must fail and leave the earlier time-critical value in
    // place.
    EXPECT_FALSE(SetThreadPriority(t, 3));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_TIME_CRITICAL);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_LOWEST);
    ResumeThread(t);
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    CloseHandle(t);
}

// What a blocked thread sees: the destructors of its frames must run when it is ended.
struct Blocked {
    HANDLE event;
    int fd;
    // The flags are atomic because the blocked thread writes them while the test reads them.
    std::atomic<bool> entered{false};
    std::atomic<bool> unwound{false};
    std::atomic<bool> returned{false};
};

// The destructor runs on a normal return as well as on a forced end, so unwound has to be read
// together with returned.
struct UnwindMark {
    Blocked& b;
    ~UnwindMark() { b.unwound = true; }
};

// Taking the blocking call as a template argument gives each variant its own plain function of the
// type start() expects.
template <void (*Block)(Blocked&)>
unsigned blocked_thread(void* p) {
    Blocked& b = *static_cast<Blocked*>(p);
    UnwindMark mark{b};
    // Set after mark exists, so a thread seen as entered has a frame whose destructor must run.
    b.entered = true;
    Block(b);
    b.returned = true;
    return 0;
}

// The test never sets the event, so only TerminateThread can end this wait.
void in_wait(Blocked& b) { WaitForSingleObject(b.event, INFINITE); }
void in_wait_many(Blocked& b) {
    const HANDLE list[] = {b.event, b.event};
    WaitForMultipleObjects(2, list, FALSE, INFINITE);
}
void in_sleep(Blocked&) { Sleep(INFINITE); }
// A minute outlasts the 5 s the test waits, so a sleep that merely runs out cannot pass.
void in_timed_sleep(Blocked&) { Sleep(60000); }
// Nothing is written to the pipe and its write end stays open, so neither data nor a hang-up wakes
// the wait.
void in_wait_fd(Blocked& b) { w32::wait_fd(b.fd, POLLIN, INFINITE); }
// This thread never blocks, so it has to ask for its end. The test expects end_point not to come
// back, as returned must stay false.
void in_busy_loop(Blocked&) {
    while (!w32::end_requested()) std::this_thread::yield();
    w32::end_point();
}

TEST(Threads, TerminateEndsBlockedThreads) {
    struct Case {
        const char* label;
        unsigned (*fn)(void*);
        unsigned flags;
    } cases[] = {
        {"wait on one object", blocked_thread<in_wait>, 0},
        {"wait on several objects", blocked_thread<in_wait_many>, 0},
        {"sleep without limit", blocked_thread<in_sleep>, 0},
        {"timed sleep", blocked_thread<in_timed_sleep>, 0},
        {"descriptor wait", blocked_thread<in_wait_fd>, 0},
        {"loop asking for its end", blocked_thread<in_busy_loop>, 0},
        {"never resumed", blocked_thread<in_wait>, CREATE_SUSPENDED},
    };
    for (const Case& c : cases) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        Blocked b;
        b.event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        b.fd = fds[0];
        HANDLE t = start(c.fn, &b, c.flags);
        // A thread that is never resumed never sets entered, so waiting for it would hang.
        if (!c.flags)
            while (!b.entered) Sleep(1);
        // entered is set just before the blocking call; the pause gives the thread time to get
        // into it.
        Sleep(20);
        EXPECT_TRUE(TerminateThread(t, 77)) << c.label;
        EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0) << c.label;
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeThread(t, &code));
        EXPECT_EQ(code, 77u) << c.label;
        EXPECT_FALSE(b.returned) << c.label;
        // The suspended case never ran its body, so it has no frame to unwind and the expected
        // value is false.
        EXPECT_EQ(b.unwound.load(), !c.flags) << c.label << ": frames unwound";
        EXPECT_TRUE(TerminateThread(t, 1)) << "an ended thread: " << c.label;
        CloseHandle(t);
        CloseHandle(b.event);
        ::close(fds[0]);
        ::close(fds[1]);
    }
}

TEST(Threads, EndedOwnerHandsMutexOnAsAbandoned) {
    HANDLE m = CreateMutexA(nullptr, FALSE, nullptr);
    HANDLE t = start(
        [](void* p) -> unsigned {
            WaitForSingleObject(static_cast<HANDLE>(p), INFINITE);
            Sleep(INFINITE);
            return 0;
        },
        m);
    // The test may win the mutex first, so it gives it back and tries again. A time-out means that
    // the thread owns it.
    while (WaitForSingleObject(m, 0) == WAIT_OBJECT_0) {  // until the thread holds it
        ReleaseMutex(m);
        Sleep(1);
    }
    TerminateThread(t, 0);
    // The abandoned result also grants ownership, which is why the release after it succeeds.
    EXPECT_EQ(WaitForSingleObject(m, 5000), WAIT_ABANDONED_0);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    CloseHandle(t);
    CloseHandle(m);
}

TEST(Threads, WaitFdAnswersReadinessAndTimeOut) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(w32::wait_fd(fds[0], POLLIN, 30), 0);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    // Masked because poll may report other bits along with POLLIN.
    EXPECT_EQ(w32::wait_fd(fds[0], POLLIN, 1000) & POLLIN, POLLIN);
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace

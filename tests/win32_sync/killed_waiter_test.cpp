// A process killed inside a wait on named objects costs the others nothing: the objects of its
// root keep working for every other process and thread.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "root_fixture.h"
#include "w32/sync.h"
#include "w32/thread.h"

namespace {

// Opens the event, mutex and semaphore, says so through `ready` and waits on them as `mode` says
// until it is killed (a minute at most).
const bool reg_waiter = woxtest::register_child("waiter", [](const std::vector<std::string>& a) {
    const HANDLE objs[] = {OpenEventA(EVENT_ALL_ACCESS, FALSE, a.at(0).c_str()),
                           OpenMutexA(MUTEX_ALL_ACCESS, FALSE, a.at(1).c_str()),
                           OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, a.at(2).c_str())};
    HANDLE ready = OpenEventA(EVENT_ALL_ACCESS, FALSE, a.at(3).c_str());
    if (!objs[0] || !objs[1] || !objs[2] || !ready) return 2;
    SetEvent(ready);
    const std::string& mode = a.at(4);
    constexpr DWORD kMinute = 60000;
    if (mode == "any" || mode == "all")
        return static_cast<int>(WaitForMultipleObjects(3, objs, mode == "all", kMinute));
    if (mode == "event-polls")
        for (DWORD i = 0; i < kMinute; ++i)
            if (WaitForSingleObject(objs[0], 1) != WAIT_TIMEOUT) return 3;
    const int i = mode == "event" ? 0 : mode == "mutex" ? 1 : 2;
    return static_cast<int>(WaitForSingleObject(objs[i], kMinute));
});

// Ends the test binary with a failure when the test is not done within `seconds`: a hung call
// would otherwise keep it forever.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : t_([this, seconds] {
              std::unique_lock<std::mutex> lk(m_);
              if (!cv_.wait_for(lk, std::chrono::seconds(seconds), [this] { return done_; })) {
                  std::fprintf(stderr, "a call on the named objects hung after a waiter was killed\n");
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lk(m_);
            done_ = true;
        }
        cv_.notify_one();
        t_.join();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread t_;
};

struct Objects {
    HANDLE event, mutex, semaphore;
};

// A thread of this process waits on each object in turn; the main thread sets the event, gives
// up the mutex and releases the semaphore, and takes the mutex back once the thread let it go.
void expect_objects_work(Objects& o, const char* label) {
    HANDLE t = reinterpret_cast<HANDLE>(_beginthreadex(
        nullptr, 0,
        [](void* p) -> unsigned {
            const Objects& o = *static_cast<const Objects*>(p);
            unsigned failed = 0;
            if (WaitForSingleObject(o.event, 5000) != WAIT_OBJECT_0) failed |= 1;
            if (WaitForSingleObject(o.semaphore, 5000) != WAIT_OBJECT_0) failed |= 2;
            if (WaitForSingleObject(o.mutex, 5000) != WAIT_OBJECT_0 || !ReleaseMutex(o.mutex)) failed |= 4;
            return failed;
        },
        &o, 0, nullptr));
    Sleep(30);  // the thread waits
    EXPECT_TRUE(SetEvent(o.event)) << label;
    EXPECT_TRUE(ReleaseSemaphore(o.semaphore, 1, nullptr)) << label;
    EXPECT_TRUE(ReleaseMutex(o.mutex)) << label;
    ASSERT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0) << label;
    DWORD failed = 99;
    GetExitCodeThread(t, &failed);
    EXPECT_EQ(failed, 0u) << label << ": 1 event, 2 semaphore, 4 mutex";
    CloseHandle(t);
    EXPECT_EQ(WaitForSingleObject(o.mutex, 5000), WAIT_OBJECT_0) << label;
}

using KilledWaiter = RootTest;

TEST_F(KilledWaiter, ObjectsKeepWorkingForTheOthers) {
    const Watchdog bound(120);
    const std::string ev = unique("ev"), mx = unique("mx"), sem = unique("sem"), ready = unique("ready");
    Objects o{CreateEventA(nullptr, FALSE, FALSE, ev.c_str()), CreateMutexA(nullptr, TRUE, mx.c_str()),
              CreateSemaphoreA(nullptr, 0, 10, sem.c_str())};
    HANDLE r = CreateEventA(nullptr, FALSE, FALSE, ready.c_str());
    ASSERT_TRUE(o.event && o.mutex && o.semaphore && r);
    for (const char* mode : {"event", "event-polls", "mutex", "semaphore", "any", "all"}) {
        for (int round = 0; round < 3; ++round) {
            PROCESS_INFORMATION child = start_child("waiter", ev + " " + mx + " " + sem + " " + ready + " " + mode);
            ASSERT_EQ(WaitForSingleObject(r, 10000), WAIT_OBJECT_0) << mode;
            Sleep(20 + 15 * round);  // inside the wait, at another moment each round
            EXPECT_TRUE(TerminateProcess(child.hProcess, 9)) << mode;
            EXPECT_EQ(finish_child(child), 9u) << mode << ": killed inside its wait";
            expect_objects_work(o, mode);
        }
    }
    ReleaseMutex(o.mutex);
    for (HANDLE h : {o.event, o.mutex, o.semaphore, r}) CloseHandle(h);
}

}  // namespace

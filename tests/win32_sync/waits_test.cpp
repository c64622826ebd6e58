// Events, mutexes and semaphores of one process, and the waits on them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "w32/handle.h"
#include "w32/sync.h"
#include "w32/thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// Closes the handles when the test's scope ends, in the order they were added. Threads using them
// must be joined before that.
struct Handles {
    std::vector<HANDLE> h;
    ~Handles() {
        for (HANDLE x : h) CloseHandle(x);
    }
    // A null handle is reported as a failure but still stored and returned, so the test carries
    // on.
    HANDLE add(HANDLE x) {
        EXPECT_NE(x, nullptr);
        h.push_back(x);
        return x;
    }
};

TEST(Events, ResetModes) {
    struct Case {
        const char* label;
        BOOL manual;
        DWORD second_wait;  // after one successful wait
    } cases[] = {{"auto reset releases one waiter per set", FALSE, WAIT_TIMEOUT},
                 {"manual reset stays set", TRUE, WAIT_OBJECT_0}};
    for (const Case& c : cases) {
        Handles hs;
        // Both modes start unset, so the first wait has to time out.
        HANDLE e = hs.add(CreateEventA(nullptr, c.manual, FALSE, nullptr));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT) << c.label;
        EXPECT_TRUE(SetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0) << c.label;
        // This wait tells the modes apart: the one before it used up the auto-reset event but left
        // the manual-reset one set.
        EXPECT_EQ(WaitForSingleObject(e, 0), c.second_wait) << c.label;
        // For the auto-reset case the event is already clear here, and resetting it must still
        // succeed.
        EXPECT_TRUE(ResetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT) << c.label;
    }
}

TEST(Events, SetFromAnotherThreadWakesWaiter) {
    Handles hs;
    HANDLE e = hs.add(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    // The delay lets the test thread get into its wait first, so that SetEvent has a waiter to
    // wake.
    std::thread setter([e] {
        Sleep(30);
        SetEvent(e);
    });
    const auto t0 = Clock::now();
    EXPECT_EQ(WaitForSingleObject(e, 5000), WAIT_OBJECT_0);
    // Well below the 5 s time-out, so a wait that notices the event only when its time runs out
    // fails here.
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2));
    setter.join();
}

TEST(Waits, AnyAndAll) {
    Handles hs;
    HANDLE a = hs.add(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    HANDLE b = hs.add(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE c = hs.add(CreateSemaphoreA(nullptr, 0, 2, nullptr));
    const HANDLE list[] = {a, b, c};

    SetLastError(12345);
    EXPECT_EQ(WaitForMultipleObjects(3, list, FALSE, 20), WAIT_TIMEOUT);
    SetEvent(b);
    ReleaseSemaphore(c, 1, nullptr);
    // Both b (index 1) and c (index 2) are ready. Only b may be chosen, and the count of c must
    // stay at 1, because the successful wait-all below depends on it.
    EXPECT_EQ(WaitForMultipleObjects(3, list, FALSE, 0), WAIT_OBJECT_0 + 1) << "lowest signalled index";

    // Wait-all takes nothing while one object is missing: the auto-reset event stays set.
    SetEvent(a);
    // Now a and c are ready and b is the missing object.
    ResetEvent(b);
    EXPECT_EQ(WaitForMultipleObjects(3, list, TRUE, 20), WAIT_TIMEOUT);
    // Shows that a was left set, and takes it, so it has to be set again for the next wait-all.
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);

    SetEvent(a);
    SetEvent(b);
    // With all three ready, the wait takes a and the single count of c together. The three waits
    // below check what each object has left.
    EXPECT_EQ(WaitForMultipleObjects(3, list, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT) << "auto-reset event taken";
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0) << "manual-reset event kept";
    EXPECT_EQ(WaitForSingleObject(c, 0), WAIT_TIMEOUT) << "semaphore count taken";
}

// One object is ready from the start and the other comes 30 ms later, so the wait has to look at
// the whole list again when b is set.
TEST(Waits, AllCompletesWhenLastObjectArrives) {
    Handles hs;
    HANDLE a = hs.add(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    HANDLE b = hs.add(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    const HANDLE list[] = {a, b};
    std::thread setter([b] {
        Sleep(30);
        SetEvent(b);
    });
    EXPECT_EQ(WaitForMultipleObjects(2, list, TRUE, 5000), WAIT_OBJECT_0);
    setter.join();
}

TEST(Waits, TimeOutIsKept) {
    Handles hs;
    HANDLE e = hs.add(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    const auto t0 = Clock::now();
    // The lower bound below catches a wait that returns early, the upper one a wait that overruns
    // badly.
    EXPECT_EQ(WaitForSingleObject(e, 120), WAIT_TIMEOUT);
    const auto took = Clock::now() - t0;
    EXPECT_GE(took, std::chrono::milliseconds(120));
    EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(Waits, FailedWaits) {
    Handles hs;
    HANDLE e = hs.add(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    // Closed at once to get a handle value that is no longer valid. The test creates no further
    // objects that could take the value over.
    HANDLE closed = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(closed);
    // Each entry is a valid handle, so only the count, one above the limit, can make this case
    // fail.
    std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, e);
    const HANDLE twice[] = {e, e};
    struct Case {
        const char* label;
        DWORD count;
        const HANDLE* list;
        BOOL all;
        DWORD error;
    } cases[] = {
        {"no handles", 0, twice, FALSE, ERROR_INVALID_PARAMETER},
        {"too many handles", MAXIMUM_WAIT_OBJECTS + 1, many.data(), FALSE, ERROR_INVALID_PARAMETER},
        {"null list", 1, nullptr, FALSE, ERROR_INVALID_PARAMETER},
        {"closed handle", 1, &closed, FALSE, ERROR_INVALID_HANDLE},
        {"same object twice in wait-all", 2, twice, TRUE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Reset for each case, so an error left by the case before cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(WaitForMultipleObjects(c.count, c.list, c.all, 0), WAIT_FAILED) << c.label;
        EXPECT_EQ(GetLastError(), c.error) << c.label;
    }
    // The event is not set, so the accepted call times out instead of failing.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_TIMEOUT) << "duplicates are fine in wait-any";
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(closed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(SetEvent(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Mutexes, RecursiveOwnership) {
    Handles hs;
    // Created as owned, which counts as the first take. The wait below makes it two, so two
    // releases succeed and the third fails.
    HANDLE m = hs.add(CreateMutexA(nullptr, TRUE, nullptr));
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0) << "owner takes it again";
    // Ownership belongs to the thread, so a second thread can neither take the mutex nor release
    // it.
    std::thread other([m] {
        EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);
        SetLastError(0);
        EXPECT_FALSE(ReleaseMutex(m));
        EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    });
    other.join();
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m)) << "released as often as taken";
    // A wait on the creating thread would succeed even if it still owned the mutex; only another
    // thread can show that it is free.
    std::thread taker([m] {
        EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
        EXPECT_TRUE(ReleaseMutex(m));
    });
    taker.join();
}

TEST(Mutexes, AbandonedWhenOwnerThreadEnds) {
    Handles hs;
    HANDLE m = hs.add(CreateMutexA(nullptr, FALSE, nullptr));
    HANDLE e = hs.add(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // The thread takes the mutex and ends without releasing it, and the join makes sure it has
    // ended before the wait below.
    std::thread owner([m] { EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); });
    owner.join();
    const HANDLE list[] = {e, m};
    // The event is never set, so the answer has to be the mutex at index 1, added to the abandoned
    // base value.
    EXPECT_EQ(WaitForMultipleObjects(2, list, FALSE, 1000), WAIT_ABANDONED_0 + 1);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0) << "abandonment is told once; now owned";
    // Two releases are due: one for the abandoned wait, which granted ownership, and one for the
    // wait after it.
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
}

TEST(Semaphores, Counts) {
    Handles hs;
    HANDLE s = hs.add(CreateSemaphoreA(nullptr, 1, 3, nullptr));
    LONG previous = -1;
    // The count goes from 1 to 1 + 2 = 3, the maximum, and previous receives the 1.
    EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
    EXPECT_EQ(previous, 1);
    SetLastError(0);
    // One more would make 4 of 3. The refusal must leave the count alone, as exactly three waits
    // succeed afterwards.
    EXPECT_FALSE(ReleaseSemaphore(s, 1, &previous));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);

    // In turn: a maximum that is not positive, a negative initial count, and an initial count
    // above the maximum.
    struct Bad {
        LONG initial, maximum;
    } bad[] = {{0, 0}, {-1, 1}, {2, 1}};
    for (const Bad& b : bad) {
        SetLastError(0);
        EXPECT_EQ(CreateSemaphoreA(nullptr, b.initial, b.maximum, nullptr), nullptr) << b.initial << "/" << b.maximum;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

// Both handles are open, so the error can only come from the kind of object; it is the same code a
// closed handle gives.
TEST(Objects, WrongKindOfHandle) {
    Handles hs;
    HANDLE e = hs.add(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    HANDLE m = hs.add(CreateMutexA(nullptr, FALSE, nullptr));
    SetLastError(0);
    EXPECT_FALSE(ReleaseMutex(e));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(SetEvent(m));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(ReleaseSemaphore(e, 1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace

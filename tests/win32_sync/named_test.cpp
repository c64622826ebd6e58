// Named events, mutexes and semaphores, within one process and across processes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "root_fixture.h"
#include "w32/sync.h"
#include "w32/thread.h"

namespace {

// Opens ping and pong events and answers each ping with a pong, `rounds` times.
const bool reg_pong = woxtest::register_child("pong", [](const std::vector<std::string>& a) {
    HANDLE ping = OpenEventA(EVENT_ALL_ACCESS, FALSE, a.at(0).c_str());
    HANDLE pong = OpenEventA(EVENT_ALL_ACCESS, FALSE, a.at(1).c_str());
    if (!ping || !pong) return 2;
    // The count must equal the number of pings the parent sends: with more, the last wait here
    // would time out and the child would answer 3.
    for (int i = std::atoi(a.at(2).c_str()); i > 0; --i) {
        if (WaitForSingleObject(ping, 10000) != WAIT_OBJECT_0) return 3;
        SetEvent(pong);
    }
    CloseHandle(ping);
    CloseHandle(pong);
    return 0;
});

// Takes the named mutex, sets the event, then: "release" lets go after a while, "exit" ends the
// process after a while holding it, "hang" waits to be killed.
const bool reg_holder = woxtest::register_child("holder", [](const std::vector<std::string>& a) {
    HANDLE m = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, a.at(0).c_str());
    HANDLE taken = OpenEventA(EVENT_ALL_ACCESS, FALSE, a.at(1).c_str());
    if (!m || !taken || WaitForSingleObject(m, 10000) != WAIT_OBJECT_0) return 2;
    // Set only once the mutex is owned, so a parent woken by this event knows that the child holds
    // it.
    SetEvent(taken);
    const std::string& mode = a.at(2);
    if (mode == "hang") Sleep(INFINITE);
    Sleep(400);  // longer than the parent's look at the held mutex, even on a busy machine
    // Ends the process without ReleaseMutex, which is what makes the parent's wait report an
    // abandoned mutex.
    if (mode == "exit") ExitProcess(9);
    ReleaseMutex(m);
    return 5;
});

// Creates a named event, says so through `ready`, and waits to be killed.
const bool reg_creator = woxtest::register_child("creator", [](const std::vector<std::string>& a) {
    HANDLE ready = OpenEventA(EVENT_ALL_ACCESS, FALSE, a.at(1).c_str());
    // The handle is not stored or closed, so the event lives exactly as long as this process does.
    if (!ready || !CreateEventA(nullptr, TRUE, FALSE, a.at(0).c_str())) return 2;
    SetEvent(ready);
    Sleep(INFINITE);
    return 0;
});

using NamedObjects = RootTest;

// The region of a root: one file in /dev/shm named by the user and a hash of the root.
std::string region_of(const std::string& root) {
    // A 64-bit FNV-1a hash over the bytes of the root path. The path built here has to match the
    // one the layer uses, or the tests that expect the file to be gone would pass without proving
    // anything.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char ch : root) h = (h ^ ch) * 1099511628211ull;
    char region[96];
    std::snprintf(region, sizeof region, "/dev/shm/wox-w32-%u-%016llx", static_cast<unsigned>(::geteuid()),
                  static_cast<unsigned long long>(h));
    return region;
}

TEST_F(NamedObjects, CreateOpenAndExistence) {
    const std::string name = unique("ev");
    // A stale ERROR_ALREADY_EXISTS is planted first: a successful creation of a new object must
    // reset the error itself, since callers tell new from existing by it.
    SetLastError(ERROR_ALREADY_EXISTS);
    HANDLE a = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // Asks for an auto-reset event that starts signalled. Both wishes must be ignored because the
    // name exists, which the timed-out wait on the first handle shows.
    HANDLE b = CreateEventA(nullptr, FALSE, TRUE, name.c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT) << "the existing object's state is kept";
    HANDLE c = OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str());
    ASSERT_NE(c, nullptr);
    SetEvent(c);
    // This wait would use up the signal of an auto-reset event. The next wait succeeds as well
    // only because the event kept the manual reset of its first creation.
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0) << "one object behind three handles";
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0) << "manual reset as first created";
    CloseHandle(a);
    CloseHandle(b);
    CloseHandle(c);
    SetLastError(0);
    EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr) << "gone with its last handle";
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(NamedObjects, NamesAndKinds) {
    const std::string name = unique("obj");
    const std::string global = "Global\\" + name;
    HANDLE local = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(local, nullptr);
    HANDLE glob = CreateMutexA(nullptr, FALSE, global.c_str());
    ASSERT_NE(glob, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "Global\\ names are another namespace";
    HANDLE same = CreateMutexA(nullptr, FALSE, ("Local\\" + name).c_str());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS) << "Local\\ is the local namespace";
    CloseHandle(same);

    // 261 characters, one more than MAX_PATH.
    const std::string too_long(MAX_PATH + 1, 'x');
    struct Case {
        const char* label;
        std::string name;
        DWORD error;
    } cases[] = {
        {"event over a mutex", name, ERROR_INVALID_HANDLE},
        {"backslash in the name", name + "\\x", ERROR_INVALID_NAME},
        {"empty after the prefix", "Global\\", ERROR_INVALID_NAME},
        {"too long", too_long, ERROR_FILENAME_EXCED_RANGE},
    };
    // Create and open must refuse each name with the same error. The first row uses a valid name
    // that the mutex above still holds, so there the kind of object is what is wrong.
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, c.name.c_str()), nullptr) << c.label;
        EXPECT_EQ(GetLastError(), c.error) << c.label;
        SetLastError(0);
        EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, c.name.c_str()), nullptr) << c.label;
        EXPECT_EQ(GetLastError(), c.error) << c.label;
    }
    SetLastError(0);
    EXPECT_EQ(OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, unique("missing").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // An open without a name has nothing to look up and is a bad parameter, unlike a create, where
    // a null name makes an unnamed object.
    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CloseHandle(local);
    CloseHandle(glob);
}

TEST_F(NamedObjects, TwoRootsAreIsolated) {
    const std::string name = unique("ev");
    HANDLE a = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(a, nullptr);
    const std::string first_root = root_;
    // Swaps the fixture to a new folder and WOX_ROOT in the middle of the test, while the first
    // root's event is still held open. The old path was copied beforehand because SetUp overwrites
    // root_.
    TearDown();
    SetUp();
    EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE b = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    ::setenv("WOX_ROOT", first_root.c_str(), 1);
    // The first root's folder was deleted by TearDown, yet its event is still found: the open
    // handle keeps it alive, and pointing WOX_ROOT back at the old path is enough to reach it.
    HANDLE again = OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str());
    EXPECT_NE(again, nullptr);
    ::setenv("WOX_ROOT", root_.c_str(), 1);
    CloseHandle(again);
    CloseHandle(a);
    CloseHandle(b);
}

TEST_F(NamedObjects, TwoProcessesSignalEachOther) {
    const std::string ping = unique("ping"), pong = unique("pong");
    HANDLE hping = CreateEventA(nullptr, FALSE, FALSE, ping.c_str());
    HANDLE hpong = CreateEventA(nullptr, FALSE, FALSE, pong.c_str());
    PROCESS_INFORMATION child = start_child("pong", ping + " " + pong + " 20");
    // Each ping waits for its pong before the next is sent. Both events reset on their own, and
    // setting one that is already set adds nothing, so two pings in a row could merge into one.
    // The 20 rounds match the count given to the child.
    for (int i = 0; i < 20; ++i) {
        SetEvent(hping);
        ASSERT_EQ(WaitForSingleObject(hpong, 10000), WAIT_OBJECT_0) << "round " << i;
    }
    EXPECT_EQ(finish_child(child), 0u);
    CloseHandle(hping);
    CloseHandle(hpong);
}

TEST_F(NamedObjects, MutexSharedAndAbandonedAcrossProcesses) {
    const std::string mutex = unique("mx"), taken = unique("taken");
    HANDLE m = CreateMutexA(nullptr, FALSE, mutex.c_str());
    // Auto-reset, so each child's signal is used up by one wait and the next case starts with the
    // event unset.
    HANDLE t = CreateEventA(nullptr, FALSE, FALSE, taken.c_str());
    struct Case {
        const char* mode;
        DWORD wait;       // the parent's wait for the mutex once the child holds it
        DWORD exit_code;  // the child's
        bool kill;
    } cases[] = {
        {"release", WAIT_OBJECT_0, 5, false},
        {"exit", WAIT_ABANDONED_0, 9, false},
        {"hang", WAIT_ABANDONED_0, 31, true},
    };
    // One mutex serves all cases, so each must leave it free. The exit codes tell the endings
    // apart: 5 is returned after a release, 9 comes from ExitProcess, 31 from TerminateProcess,
    // and 2 would mean that the child's setup failed.
    for (const Case& c : cases) {
        PROCESS_INFORMATION child = start_child("holder", mutex + " " + taken + " " + c.mode);
        ASSERT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0) << c.mode;
        // The 50 ms look must end within the 400 ms for which the child holds the mutex.
        EXPECT_EQ(WaitForSingleObject(m, 50), WAIT_TIMEOUT) << c.mode << ": held by the child";
        if (c.kill) {
            EXPECT_TRUE(TerminateProcess(child.hProcess, c.exit_code));
        }
        // An abandoned mutex still passes to the waiter, so the release below must succeed in all
        // three cases. Without it the next child would wait 10 seconds for the mutex and give up.
        EXPECT_EQ(WaitForSingleObject(m, 10000), c.wait) << c.mode;
        EXPECT_TRUE(ReleaseMutex(m)) << c.mode;
        EXPECT_EQ(finish_child(child), c.exit_code) << c.mode;
    }
    CloseHandle(m);
    CloseHandle(t);
}

TEST_F(NamedObjects, ObjectGoesWithTheLastProcessHoldingIt) {
    const std::string name = unique("ev"), ready = unique("ready");
    HANDLE r = CreateEventA(nullptr, FALSE, FALSE, ready.c_str());
    PROCESS_INFORMATION child = start_child("creator", name + " " + ready);
    ASSERT_EQ(WaitForSingleObject(r, 10000), WAIT_OBJECT_0);
    HANDLE seen = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Must be closed before the child is killed: this handle would keep the event alive and the
    // later creation would find it existing.
    CloseHandle(seen);
    TerminateProcess(child.hProcess, 1);
    // Waits until the child has really ended; only then may its hold on the event be expected to
    // be gone.
    finish_child(child);
    HANDLE fresh = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "the killed creator no longer holds it";
    CloseHandle(fresh);
    CloseHandle(r);
}

// What a killed process left is removed on request, once no running process holds it; objects a
// running process holds stay.
TEST_F(NamedObjects, AbandonedObjectsOfARootAreRemovedOnRequest) {
    const std::string name = unique("ev"), ready = unique("ready");
    HANDLE r = CreateEventA(nullptr, FALSE, FALSE, ready.c_str());
    PROCESS_INFORMATION child = start_child("creator", name + " " + ready);
    ASSERT_EQ(WaitForSingleObject(r, 10000), WAIT_OBJECT_0);
    // The ready event lies in the same region as the child's event, so this process counts as a
    // holder until it closes that handle.
    EXPECT_FALSE(w32::remove_abandoned_named_objects(root_)) << "held by this process and the child";
    CloseHandle(r);
    EXPECT_FALSE(w32::remove_abandoned_named_objects(root_)) << "held by the child";
    TerminateProcess(child.hProcess, 1);
    finish_child(child);
    const std::string region = region_of(root_);
    EXPECT_TRUE(std::filesystem::exists(region)) << "left by the killed child";
    // True means that no region is left, not that one was removed: the repeated call below has
    // nothing to remove and answers true as well.
    EXPECT_TRUE(w32::remove_abandoned_named_objects(root_));
    EXPECT_FALSE(std::filesystem::exists(region));
    EXPECT_TRUE(w32::remove_abandoned_named_objects(root_)) << "no region: nothing to do";
    // After the removal a new object can be created under the old name, and it counts as new.
    HANDLE fresh = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(fresh);
}

// What a killed process left of a root that was removed without it goes with the clean-up of
// the roots that are gone; a root that is there keeps its region.
TEST_F(NamedObjects, ObjectsOfGoneRootsAreRemoved) {
    const std::string ready = unique("ready");
    HANDLE r = CreateEventA(nullptr, FALSE, FALSE, ready.c_str());
    PROCESS_INFORMATION child = start_child("creator", unique("ev") + " " + ready);
    ASSERT_EQ(WaitForSingleObject(r, 10000), WAIT_OBJECT_0);
    // Leaves the child as the only holder, so that its death abandons the region.
    CloseHandle(r);
    TerminateProcess(child.hProcess, 1);
    finish_child(child);
    const std::string region = region_of(root_);
    // The first call is the counter-check: the region is already abandoned, but its root folder
    // exists, so it must stay. Deleting the folder is the only change before the second call,
    // which must remove it.
    w32::remove_named_objects_of_gone_roots();
    EXPECT_TRUE(std::filesystem::exists(region)) << "the root is there";
    std::filesystem::remove_all(root_);
    w32::remove_named_objects_of_gone_roots();
    EXPECT_FALSE(std::filesystem::exists(region));
}

TEST_F(NamedObjects, NamedSemaphoreAndMixedWait) {
    const std::string name = unique("sem");
    HANDLE s = CreateSemaphoreA(nullptr, 0, 5, name.c_str());
    HANDLE local = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE s2 = OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, name.c_str());
    LONG previous = -1;
    // Released through the second handle and waited on through the first. The count goes from 0 to
    // 2, and the previous count reported is 0.
    EXPECT_TRUE(ReleaseSemaphore(s2, 2, &previous));
    EXPECT_EQ(previous, 0);
    const HANDLE list[] = {local, s};
    // The semaphore is ready but the event is not. A wait for all that times out must take
    // nothing, so the count has to stay at 2.
    EXPECT_EQ(WaitForMultipleObjects(2, list, TRUE, 20), WAIT_TIMEOUT);
    SetEvent(local);
    // Takes the event and one count, leaving 1. The next wait, for any, takes that last count and
    // answers index 1; the final one finds both objects empty and times out.
    EXPECT_EQ(WaitForMultipleObjects(2, list, TRUE, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, list, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, list, FALSE, 30), WAIT_TIMEOUT);
    CloseHandle(s);
    CloseHandle(s2);
    CloseHandle(local);
}

TEST_F(NamedObjects, TerminateEndsThreadsWaitingOnNamedObjects) {
    HANDLE named = CreateEventA(nullptr, TRUE, FALSE, unique("ev").c_str());
    HANDLE local = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    struct Case {
        const char* label;
        HANDLE list[2];
        DWORD count;
    } cases[] = {{"named object", {named, nullptr}, 1}, {"named and local objects", {named, local}, 2}};
    // Neither event is ever set, so the thread can end only by being terminated. Exit code 8
    // proves that; a wait that returned would give 1.
    for (Case& c : cases) {
        HANDLE t = reinterpret_cast<HANDLE>(_beginthreadex(
            nullptr, 0,
            [](void* p) -> unsigned {
                const Case& c = *static_cast<const Case*>(p);
                WaitForMultipleObjects(c.count, c.list, TRUE, INFINITE);
                return 1;
            },
            &c, 0, nullptr));
        // Gives the thread time to enter its wait, so that the termination hits it there.
        Sleep(30);
        EXPECT_TRUE(TerminateThread(t, 8)) << c.label;
        EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0) << c.label;
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeThread(t, &code));
        EXPECT_EQ(code, 8u) << c.label;
        CloseHandle(t);
    }
    CloseHandle(named);
    CloseHandle(local);
}

TEST_F(NamedObjects, SecurityDescriptorCallsSucceed) {
    SECURITY_DESCRIPTOR sd;
    EXPECT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    // A DACL that is present but null grants access to everyone.
    EXPECT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE));
    SECURITY_ATTRIBUTES sa{sizeof sa, &sd, TRUE};
    HANDLE m = CreateMutexA(&sa, FALSE, ("Global\\" + unique("single")).c_str());
    EXPECT_NE(m, nullptr);
    CloseHandle(m);
}

}  // namespace

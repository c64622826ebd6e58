/*
 * Checks the life of tasks: creation, reuse of ids, sleeping and waking, deletion while blocked,
 * self-exit, and threads the layer did not create. A task body reports through a Probe on the
 * test's stack, which the test polls; ran tells how far the body came, and an Unwinds object in
 * the body tells whether its stack was unwound. Ids go back into use when a task ends, so the
 * first test depends on running before any other creates one. The blocking bodies depend on the
 * flag and semaphore that DeletedTaskEndsWhileBlocked makes first.
 */
#include "os_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace ostest;

struct Probe {
    // 0 means the body has not begun, 1 that it has, and 2 that it went on past a call that should
    // have ended it.
    std::atomic<int> ran{0};
    // A 16-bit id cannot equal -1, so an id that was not recorded is told apart from a real one.
    std::atomic<int> id{-1};
    std::atomic<bool> unwound{false};
};

void record_id(void* p) {
    auto* probe = static_cast<Probe*>(p);
    std::uint16_t id = 0;
    Kw_GetTaskId(&id, nullptr, 0);
    // The id is stored before ran, so a test that sees ran at 1 can read it.
    probe->id = id;
    probe->ran = 1;
}

// Runs first in this program: no task has been created yet.
TEST(KwTask, FirstCreatedTaskIsTwoAndItsIdIsReleased) {
    ASSERT_TRUE(layer());
    // The thread that started the layer holds id 1, which leaves 2 as the lowest id for a created
    // task.
    std::uint16_t self = 0;
    ASSERT_EQ(Kw_GetTaskId(&self, nullptr, 1), 1);
    EXPECT_EQ(self, 1);

    Probe probe;
    std::uint16_t id = 0;
    ASSERT_EQ(Kw_CreateTask(0, record_id, &probe, 98, 2048, &id, nullptr, 1), 1);
    EXPECT_EQ(id, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(probe.ran, 0);  // created suspended
    ASSERT_EQ(Kw_StartTask(id, nullptr, 1), 1);
    ASSERT_TRUE(eventually([&] { return probe.ran == 1; }));
    EXPECT_EQ(probe.id, 2);

    // The ended task's id is free again.
    ASSERT_TRUE(eventually([&] {
        // ran becomes 1 before the body has returned, so the id may be released slightly later and
        // is polled for.
        ERROR_INFO err{};
        return Kw_DeleteTask(2, &err, 0) == 0 && err.ErrCode == KW_E_ID;
    }));
    Probe again;
    ASSERT_EQ(Kw_CreateTask(1, record_id, &again, 0, 0, &id, nullptr, 1), 1);
    EXPECT_EQ(id, 2);
    ASSERT_TRUE(eventually([&] { return again.ran == 1; }));
}

TEST(KwTask, ParameterAndIdErrors) {
    ASSERT_TRUE(layer());
    std::uint16_t id = 0;
    // The refused creations pass a null probe, through which record_id would write if one of them
    // did start. Id 250 is in range but has no task: Kw_ExitTask calls that KW_E_NOOBJ, the other
    // calls KW_E_ID.
    const struct {
        const char* name;
        Result got, expected;
    } cases[] = {
        {"priority 127", call([&](ERROR_INFO* e) { return Kw_CreateTask(1, record_id, nullptr, 127, 0, &id, e, 0); }),
         failed(KW_E_PARAM)},
        {"priority -1", call([&](ERROR_INFO* e) { return Kw_CreateTask(1, record_id, nullptr, -1, 0, &id, e, 0); }),
         failed(KW_E_PARAM)},
        {"start mode 2", call([&](ERROR_INFO* e) { return Kw_CreateTask(2, record_id, nullptr, 5, 0, &id, e, 0); }),
         failed(KW_E_PARAM)},
        {"no output", call([](ERROR_INFO* e) { return Kw_GetTaskId(nullptr, e, 0); }), failed(KW_E_PARAM)},
        {"delete id 0", call([](ERROR_INFO* e) { return Kw_DeleteTask(0, e, 0); }), failed(KW_E_ID)},
        {"delete free", call([](ERROR_INFO* e) { return Kw_DeleteTask(250, e, 0); }), failed(KW_E_ID)},
        {"delete 255", call([](ERROR_INFO* e) { return Kw_DeleteTask(255, e, 0); }), failed(KW_E_ID)},
        {"exit free", call([](ERROR_INFO* e) { return Kw_ExitTask(250, e, 0); }), failed(KW_E_NOOBJ)},
        {"start free", call([](ERROR_INFO* e) { return Kw_StartTask(250, e, 0); }), failed(KW_E_ID)},
        {"start 256", call([](ERROR_INFO* e) { return Kw_StartTask(256, e, 0); }), failed(KW_E_ID)},
        {"wake free", call([](ERROR_INFO* e) { return Kw_WakeTask(250, e, 0); }), failed(KW_E_ID)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(KwTask, SleepAndWakeUp) {
    ASSERT_TRUE(layer());
    const auto boxes = boxes_shown();
    // A sleep that runs its full time reports KW_E_TIMEOUT, even one of length 0; success means
    // that a wake-up ended it.
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_Sleep(0, e, 1); }), failed(KW_E_TIMEOUT));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_Sleep(30, e, 1); }), failed(KW_E_TIMEOUT));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(boxes_shown(), boxes);  // a time-out shows no box

    // A wake-up given outside a sleep ends the next sleep at once.
    ASSERT_EQ(Kw_WakeTask(0, nullptr, 1), 1);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_Sleep(KW_FOREVER, e, 1); }), kOk);
    // The sleep above used up the one wake-up, so this one times out again.
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_Sleep(0, e, 0); }), failed(KW_E_TIMEOUT));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// Something on the task's stack that tells whether the stack was unwound.
struct Unwinds {
    Probe* probe;
    // This is the body's last access to the Probe, so once the test has seen unwound it may let
    // the Probe go out of scope.
    ~Unwinds() { probe->unwound = true; }
};

// Flags and semaphores are numbered separately, so both can use 900.
constexpr int kBlockFlag = 900;
constexpr int kBlockSem = 900;

void block_in_wait(void* p) {
    Unwinds guard{static_cast<Probe*>(p)};
    // Stored before the blocking call. Deleting the task ends it inside that call, so ran has to
    // stay at 1 while guard is still destroyed.
    guard.probe->ran = 1;
    const std::uint16_t ids[] = {kBlockFlag};
    OSWaitAnyEvent(0, 1, ids, KW_FOREVER, nullptr, nullptr, nullptr, 1);
    guard.probe->ran = 2;  // never reached
}
void block_in_sleep(void* p) {
    Unwinds guard{static_cast<Probe*>(p)};
    guard.probe->ran = 1;
    Kw_Sleep(KW_FOREVER, nullptr, 1);
    guard.probe->ran = 2;
}
// Blocks only while the test thread holds the semaphore; otherwise the lock would succeed and ran
// would reach 2.
void block_in_lock(void* p) {
    Unwinds guard{static_cast<Probe*>(p)};
    guard.probe->ran = 1;
    OSLockObject(kBlockSem, KW_FOREVER, nullptr, 1);
    guard.probe->ran = 2;
}

TEST(KwTask, DeletedTaskEndsWhileBlocked) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(kBlockFlag, kBlockFlag, KW_ATTR_ONE, nullptr, 1), 1);
    ASSERT_EQ(Kw_CreateSem(kBlockSem, kBlockSem, nullptr, 1), 1);
    ASSERT_EQ(OSLockObject(kBlockSem, 0, nullptr, 1), 1);  // held, so the task blocks
    const struct {
        const char* name;
        KwTaskEntry entry;
    } cases[] = {{"flag wait", block_in_wait}, {"sleep", block_in_sleep}, {"semaphore", block_in_lock}};
    for (const auto& c : cases) {
        Probe probe;
        std::uint16_t id = 0;
        ASSERT_EQ(Kw_CreateTask(1, c.entry, &probe, 98, 8192, &id, nullptr, 1), 1) << c.name;
        ASSERT_TRUE(eventually([&] { return probe.ran == 1; })) << c.name;
        // ran was set just before the blocking call, so the task may not have entered it yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it block
        EXPECT_EQ(Kw_DeleteTask(id, nullptr, 1), 1) << c.name;
        // Kw_DeleteTask may return before the task has finished unwinding, hence the polling. It
        // also keeps the Probe of this pass alive until the body is done with it.
        EXPECT_TRUE(eventually([&] { return probe.unwound.load(); })) << c.name;
        EXPECT_EQ(probe.ran, 1) << c.name;
        EXPECT_EQ(call([&](ERROR_INFO* e) { return Kw_DeleteTask(id, e, 0); }), failed(KW_E_ID)) << c.name;
    }
    // The deleted waiter left no record behind: a set now stays for the next waiter.
    ASSERT_EQ(Kw_SetFlag(1, kBlockFlag, 5, KW_FLAG_ASSIGN, nullptr, 1), 1);
    std::uint8_t state = 0, attr = 0;
    std::uintptr_t value = 0;
    ASSERT_EQ(Kw_GetFlagInfo(kBlockFlag, &state, &attr, &value, nullptr, 1), 1);
    // On a KW_ATTR_ONE flag a leftover waiter record would have taken the set and cleared the
    // flag.
    EXPECT_EQ(state, KW_FLAG_SET);
    // The unlock succeeds because ending the third task left the test's own lock in place.
    EXPECT_EQ(OSUnlockObject(kBlockSem, nullptr, 1), 1);
}

void exit_self(void* p) {
    Unwinds guard{static_cast<Probe*>(p)};
    guard.probe->ran = 1;
    // With id 0 the caller ends itself, and for a task of the layer this call does not return.
    Kw_ExitTask(0, nullptr, 1);
    guard.probe->ran = 2;
}

TEST(KwTask, ExitTaskEndsTheCaller) {
    ASSERT_TRUE(layer());
    Probe probe;
    std::uint16_t id = 0;
    ASSERT_EQ(Kw_CreateTask(1, exit_self, &probe, 50, 0, &id, nullptr, 1), 1);
    ASSERT_TRUE(eventually([&] { return probe.unwound.load(); }));
    EXPECT_EQ(probe.ran, 1);
    // There is no polling here: the id has to be free by the time the unwinding can be seen.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return Kw_DeleteTask(id, e, 0); }), failed(KW_E_ID));
}

TEST(KwTask, ForeignThreadsGetAnEntryOnFirstUse) {
    ASSERT_TRUE(layer());
    auto run = [] {
        std::uint16_t id = 0;
        std::pair<int, std::uint32_t> slept;
        std::thread t([&] {
            // The first call from a thread the layer does not know gives it an entry; id stays 0
            // if that fails, which the check for at least 2 would catch.
            Kw_GetTaskId(&id, nullptr, 1);
            slept = call([](ERROR_INFO* e) { return Kw_Sleep(1, e, 1); });
        });
        // The entry is given back when the thread ends, so the join has to come before the next
        // run can expect the same id.
        t.join();
        EXPECT_EQ(slept, failed(KW_E_TIMEOUT));
        return id;
    };
    std::uint16_t first = run();
    EXPECT_GE(first, 2);
    EXPECT_EQ(run(), first);  // released when the thread ended

    // Such a thread may give its entry up; it is not ended, and its next call takes a new one.
    std::thread t([] {
        std::uint16_t id = 0, again = 0;
        ASSERT_EQ(Kw_GetTaskId(&id, nullptr, 1), 1);
        // Here the call returns 1 and the thread runs on, whereas a task made by the layer would
        // end.
        EXPECT_EQ(Kw_ExitTask(0, nullptr, 1), 1);
        EXPECT_EQ(call([&](ERROR_INFO* e) { return Kw_WakeTask(id, e, 0); }), failed(KW_E_ID));
        ASSERT_EQ(Kw_GetTaskId(&again, nullptr, 1), 1);
        // The new id is not compared with the old one; it only has to name a live entry.
        EXPECT_EQ(Kw_WakeTask(again, nullptr, 1), 1);
    });
    t.join();
}

}  // namespace

/*
 * Drives the timer layer tick by tick and compares the tick numbers at which callbacks ran. The
 * fixture starts the layer once for the whole suite, tests start timers with on_timer, and tick()
 * moves time forward. The callback's user data selects the slot of g_fired where it records its
 * run and finds its answer. The layer's records are shared by all the tests, so a test has to
 * cancel timers that don't end by themselves. The last test leaves the ticking to a real task and
 * measures elapsed time.
 */
#include "os_test_util.h"
#include "platform/CmmTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct Fired {
    std::vector<int> ticks;  // the tick numbers at which the callback ran
    int now = 0;
    // The callback returns this: 1 ends a one-shot after it has fired, 0 makes it fire again at
    // the next tick.
    int answer = 1;
    TimRecord* record = nullptr;
    std::uint16_t first = 99;
};
Fired* g_fired = nullptr;

int on_timer(std::uint16_t zero, TimRecord* timer, std::uint32_t userData) {
    Fired& f = g_fired[userData];
    f.ticks.push_back(f.now);
    f.record = timer;
    f.first = zero;
    return f.answer;
}

class CmmTimers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ostest::layer());
        ASSERT_EQ(TIM_InitialTimer(nullptr), 1);
    }
    static void TearDownTestSuite() { TIM_TermTimer(nullptr); }

    Fired fired[3];
    // The array belongs to a new fixture object in each test, so a timer left running would record
    // into a later test's slots.
    void SetUp() override { g_fired = fired; }
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before TIM_Tick, so that a callback run inside it records the current tick,
            // counted from 1.
            for (auto& f : fired) ++f.now;
            ASSERT_EQ(TIM_Tick(nullptr), 1);
        }
    }
};

TEST_F(CmmTimers, OneShotFiresOnceAtTickNPlusOne) {
    TimRecord* t = nullptr;
    ASSERT_EQ(TIM_StartTimer(0, 20, on_timer, 0, 3, &t, nullptr), 1);
    tick(40);
    EXPECT_EQ(fired[0].ticks, std::vector<int>{21});
    EXPECT_EQ(fired[0].record, t);
    EXPECT_EQ(fired[0].first, 0);
    std::uint32_t c[2];
    TIM_GetCounters(c);
    EXPECT_EQ(c[0], static_cast<std::uint32_t>(TIM_RECORDS));
    EXPECT_EQ(c[1], 0u);
}

TEST_F(CmmTimers, AnswerZeroFiresAtEveryTick) {
    fired[0].answer = 0;
    TimRecord* t = nullptr;
    ASSERT_EQ(TIM_StartTimer(0, 20, on_timer, 0, 3, &t, nullptr), 1);
    tick(23);
    EXPECT_EQ(fired[0].ticks, (std::vector<int>{21, 22, 23}));
    EXPECT_EQ(TIM_CancelTimer(t, 3, nullptr), 1);
}

TEST_F(CmmTimers, CyclicFiresEveryNTicks) {
    TimRecord* t = nullptr;
    ASSERT_EQ(TIM_StartTimer(1, 5, on_timer, 1, 3, &t, nullptr), 1);
    TimRecord* zero = nullptr;
    ASSERT_EQ(TIM_StartTimer(1, 0, on_timer, 2, 3, &zero, nullptr), 1);
    tick(16);
    // The first firing is at 5 + 1 = 6, and 5 ticks separate the later ones: 11 and 16.
    EXPECT_EQ(fired[1].ticks, (std::vector<int>{6, 11, 16}));
    EXPECT_EQ(fired[2].ticks.size(), 16u);  // a cyclic timer of 0 ticks fires at every tick
    EXPECT_EQ(TIM_CancelTimer(t, 3, nullptr), 1);
    EXPECT_EQ(TIM_CancelTimer(zero, 3, nullptr), 1);
}

TEST_F(CmmTimers, RefusalsAndCancel) {
    TimRecord* t = nullptr;
    ERROR_INFO err{};
    EXPECT_EQ(TIM_StartTimer(0, -1, on_timer, 0, 3, &t, &err), 0);
    EXPECT_EQ(err.ErrCode, TIM_E_TICKS);
    ASSERT_EQ(TIM_StartTimer(0, 100, on_timer, 0, 3, &t, &err), 1);
    EXPECT_EQ(err.ErrCode, TIM_OK);
    // A cancel with 4 is refused for a timer started with 3, and the timer stays, as the next
    // cancel shows.
    EXPECT_EQ(TIM_CancelTimer(t, 4, &err), 0);
    EXPECT_EQ(err.ErrCode, TIM_E_TICKS);
    EXPECT_EQ(TIM_CancelTimer(t, 3, &err), 1);
    EXPECT_EQ(TIM_CancelTimer(t, 3, &err), 0);
    EXPECT_EQ(err.ErrCode, TIM_E_NOT_FOUND);
    tick(200);
    EXPECT_TRUE(fired[0].ticks.empty());

    std::vector<TimRecord*> all;
    // Takes all the records, which works if earlier tests have given theirs back.
    for (int i = 0; i < TIM_RECORDS; ++i) {
        ASSERT_EQ(TIM_StartTimer(0, 1000, on_timer, 0, 3, &t, nullptr), 1);
        all.push_back(t);
    }
    EXPECT_EQ(TIM_StartTimer(0, 1000, on_timer, 0, 3, &t, &err), 0);
    EXPECT_EQ(err.ErrCode, TIM_E_FULL);
    for (TimRecord* r : all) ASSERT_EQ(TIM_CancelTimer(r, 3, nullptr), 1);
}

std::atomic<int> g_taskFired{0};
int count_fire(std::uint16_t, TimRecord*, std::uint32_t) {
    ++g_taskFired;
    return 1;
}

TEST_F(CmmTimers, TimerTaskTicksEvery100ms) {
    std::uint16_t task = 0;
    ASSERT_EQ(Kw_CreateTask(1, TIM_TimerTask, nullptr, TIM_TASK_PRIORITY, 2048, &task, nullptr, 1), 1);
    ASSERT_EQ(TIM_StartTimer(0, 1, count_fire, 0, 3, nullptr, nullptr), 1);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ostest::eventually([] { return g_taskFired == 1; }));
    // A count of 1 fires at the second 100 ms tick, near 200 ms; a bound of 150 ms rules out the
    // first tick and tolerates an early start.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(Kw_DeleteTask(task, nullptr, 1), 1);
}

}  // namespace

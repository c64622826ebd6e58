/*
 * Drives the OS layer's event flags through its C-style calls: creating ranges of ids, setting
 * values, waiting on one flag or a list, and deleting. Where a wait has to block, a real task runs
 * it and notes the outcome in a Waiter, while the test thread sets the flag and polls that note.
 * The layer lives for the whole process and flags stay behind after a test, so two tests must not
 * share an id. Calls that are expected to fail go through call(), which pairs the result with the
 * error code.
 */
#include "os_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using namespace ostest;

// Flag ids of this file: 100 and up, each test its own.
struct Waiter {
    // Its address is handed to the wait as a one-entry id list, so it has to keep the 16-bit type
    // of such a list.
    std::uint16_t flag;
    std::atomic<int> state{0};  // 1 waiting, 2 released
    std::atomic<std::uintptr_t> value{0};
};

// Task body that writes through the Waiter it was given, so the Waiter has to outlive the wait.
void wait_on_flag(void* p) {
    auto* w = static_cast<Waiter*>(p);
    w->state = 1;
    std::uint16_t fired = 0;
    std::uintptr_t value = 0;
    if (OSWaitAnyEvent(7, 1, &w->flag, KW_FOREVER, &fired, &value, nullptr, 1) && fired == w->flag) {
        // The value goes in before the state, so a test that has seen state 2 reads the delivered
        // value and not the initial 0.
        w->value = value;
        w->state = 2;
    }
}

// Starts a waiter task and gives it time to enter its wait, so waiters queue in start order.
std::uint16_t start_waiter(Waiter& w) {
    std::uint16_t id = 0;
    // Start mode 1 lets the task run without a separate Kw_StartTask.
    EXPECT_EQ(Kw_CreateTask(1, wait_on_flag, &w, 98, 0, &id, nullptr, 1), 1);
    EXPECT_TRUE(eventually([&] { return w.state == 1; }));
    // State 1 is stored just before the wait call, so seeing it does not prove the task is queued
    // yet; the pause covers that gap.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return id;
}

// The result of the query is ignored. For an id without a flag the answer is what the call leaves
// in state, which starts at 0; the range test compares that with KW_FLAG_NONE.
std::uint8_t state_of(int flag) {
    std::uint8_t state = 0, attr = 0;
    std::uintptr_t value = 0;
    Kw_GetFlagInfo(flag, &state, &attr, &value, nullptr, 1);
    return state;
}

TEST(KwFlag, AttributeOneReleasesOneWaiterPerSet) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(100, 100, KW_ATTR_ONE, nullptr, 1), 1);
    Waiter first{100}, second{100};
    start_waiter(first);
    start_waiter(second);
    ASSERT_EQ(Kw_SetFlag(1, 100, 11, KW_FLAG_ASSIGN, nullptr, 1), 1);
    ASSERT_TRUE(eventually([&] { return first.state == 2; }));
    // That a waiter was not released cannot be polled for, so a wrongly released second task gets
    // 30 ms to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(second.state, 1);
    EXPECT_EQ(first.value, 11u);
    // Releasing the first waiter used the set up, which is why the second needs a set of its own
    // and receives 22, not 11.
    EXPECT_EQ(state_of(100), KW_FLAG_CLEAR);
    ASSERT_EQ(Kw_SetFlag(1, 100, 22, KW_FLAG_ASSIGN, nullptr, 1), 1);
    ASSERT_TRUE(eventually([&] { return second.state == 2; }));
    EXPECT_EQ(second.value, 22u);
}

TEST(KwFlag, AttributeTwoReleasesEveryWaiterAndClears) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(101, 101, KW_ATTR_ALL, nullptr, 1), 1);
    Waiter a{101}, b{101};
    start_waiter(a);
    start_waiter(b);
    // A single set has to reach both queued tasks with the same value before the flag reads clear
    // again.
    ASSERT_EQ(Kw_SetFlag(1, 101, 5, KW_FLAG_ASSIGN, nullptr, 1), 1);
    ASSERT_TRUE(eventually([&] { return a.state == 2 && b.state == 2; }));
    EXPECT_EQ(a.value, 5u);
    EXPECT_EQ(b.value, 5u);
    EXPECT_EQ(state_of(101), KW_FLAG_CLEAR);
}

TEST(KwFlag, AttributeZeroStaysSetAndCarriesAnAddress) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(102, 102, KW_ATTR_KEEP, nullptr, 1), 1);
    static int block;
    const auto address = reinterpret_cast<std::uintptr_t>(&block);
    // Flag 103 is never set but stands first in the list below, so fired must name the flag that
    // was set and not simply the first id.
    ASSERT_EQ(Kw_CreateFlag(103, 103, KW_ATTR_ONE, nullptr, 1), 1);
    ASSERT_EQ(Kw_SetFlag(1, 102, address, KW_FLAG_ASSIGN, nullptr, 1), 1);
    // The zero time-out would fail on a cleared flag, so three successes in a row show that a wait
    // leaves a KW_ATTR_KEEP flag set.
    for (int i = 0; i < 3; ++i) {
        const std::uint16_t ids[] = {103, 102};
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        ASSERT_EQ(OSWaitAnyEvent(1, 2, ids, 0, &fired, &value, nullptr, 1), 1);
        EXPECT_EQ(fired, 102);
        EXPECT_EQ(value, address);
    }
    EXPECT_EQ(state_of(102), KW_FLAG_SET);
}

TEST(KwFlag, ValueOperations) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(104, 104, KW_ATTR_KEEP, nullptr, 1), 1);
    // Each step works on the value the previous one left: 0xF0 or 0x0F gives 0xFF, and 0x3C gives
    // 0x3C, exclusive-or 0xFF gives 0xC3. The last assigns all ones to show that the full pointer
    // width is kept.
    const struct {
        int op;
        std::uintptr_t arg, expected;
    } steps[] = {{KW_FLAG_ASSIGN, 0xF0, 0xF0}, {KW_FLAG_OR, 0x0F, 0xFF}, {KW_FLAG_AND, 0x3C, 0x3C},
                 {KW_FLAG_XOR, 0xFF, 0xC3},   {KW_FLAG_ASSIGN, ~std::uintptr_t{0}, ~std::uintptr_t{0}}};
    for (const auto& s : steps) {
        ASSERT_EQ(Kw_SetFlag(2, 104, s.arg, s.op, nullptr, 1), 1);
        std::uint8_t state = 0, attr = 0;
        std::uintptr_t value = 0;
        ASSERT_EQ(Kw_GetFlagInfo(104, &state, &attr, &value, nullptr, 1), 1);
        EXPECT_EQ(value, s.expected) << s.op;
    }
}

TEST(KwFlag, WaitAll) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(105, 106, KW_ATTR_ONE, nullptr, 1), 1);
    const std::uint16_t ids[] = {105, 106};
    ASSERT_EQ(Kw_SetFlag(1, 105, 1, KW_FLAG_ASSIGN, nullptr, 1), 1);
    // Flag 106 is still clear, so with a time-out of 0 the wait for both fails at once.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return Kw_WaitAllFlags(1, 2, ids, 0, e, 1); }), failed(KW_E_TIMEOUT));
    EXPECT_EQ(state_of(105), KW_FLAG_SET);  // a refused wait-all takes nothing
    ASSERT_EQ(Kw_SetFlag(1, 106, 1, KW_FLAG_ASSIGN, nullptr, 1), 1);
    EXPECT_EQ(call([&](ERROR_INFO* e) { return Kw_WaitAllFlags(1, 2, ids, 0, e, 1); }), kOk);
    EXPECT_EQ(state_of(105), KW_FLAG_CLEAR);
    EXPECT_EQ(state_of(106), KW_FLAG_CLEAR);
}

TEST(KwFlag, TimeOutsShowNoBox) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(107, 107, KW_ATTR_ONE, nullptr, 1), 1);
    const std::uint16_t id = 107;
    // The count covers the whole process, so boxes from earlier tests are in it and only the
    // difference means anything.
    const auto boxes = boxes_shown();
    EXPECT_EQ(call([&](ERROR_INFO* e) { return OSWaitAnyEvent(1, 1, &id, 0, nullptr, nullptr, e, 1); }),
              failed(KW_E_TIMEOUT));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(call([&](ERROR_INFO* e) { return OSWaitAnyEvent(1, 1, &id, 40, nullptr, nullptr, e, 1); }),
              failed(KW_E_TIMEOUT));
    // Only the lower bound is checked, because a busy machine may return later than the 40 ms
    // asked for.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_EQ(boxes_shown(), boxes);
    // Any other failure with the check flag set shows the box.
    EXPECT_EQ(Kw_ClearFlag(2000, nullptr, 1), 0);
    EXPECT_EQ(boxes_shown(), boxes + 1);
}

TEST(KwFlag, ListAndIdErrors) {
    ASSERT_TRUE(layer());
    ASSERT_EQ(Kw_CreateFlag(108, 108, KW_ATTR_ONE, nullptr, 1), 1);
    // All 65 entries name an existing flag, so the refusal comes from the length of the list and
    // not from an id.
    std::vector<std::uint16_t> many(65, 108);
    const std::uint16_t never = 1000, outside = 1024, ok = 108;
    std::uint8_t s = 0, a = 0;
    std::uintptr_t v = 0;
    // The calls run from top to bottom while this table is built; the loop below merely compares.
    // Id 1024 is reported as KW_E_PARAM by Kw_ClearFlags but as KW_E_ID by Kw_SetFlag, whereas a
    // negative id given to Kw_SetFlag is KW_E_PARAM.
    const struct {
        const char* name;
        Result got, expected;
    } cases[] = {
        {"65 ids", call([&](ERROR_INFO* e) { return OSWaitAnyEvent(0, 65, many.data(), 0, nullptr, nullptr, e, 0); }),
         failed(KW_E_PARAM)},
        {"no ids", call([&](ERROR_INFO* e) { return OSWaitAnyEvent(0, 1, nullptr, 0, nullptr, nullptr, e, 0); }),
         failed(KW_E_PARAM)},
        {"never created", call([&](ERROR_INFO* e) { return OSWaitAnyEvent(0, 1, &never, 0, nullptr, nullptr, e, 0); }),
         failed(KW_E_ID)},
        {"id 1024", call([&](ERROR_INFO* e) { return Kw_ClearFlags(1, &outside, e, 0); }), failed(KW_E_PARAM)},
        {"attribute 3", call([&](ERROR_INFO* e) { return Kw_SetFlagAttr(1, &ok, 3, e, 0); }), failed(KW_E_PARAM)},
        {"set negative", call([](ERROR_INFO* e) { return Kw_SetFlag(0, -1, 0, 3, e, 0); }), failed(KW_E_PARAM)},
        {"set 1024", call([](ERROR_INFO* e) { return Kw_SetFlag(0, 1024, 0, 3, e, 0); }), failed(KW_E_ID)},
        {"set never", call([](ERROR_INFO* e) { return Kw_SetFlag(0, 1000, 0, 3, e, 0); }), failed(KW_E_ID)},
        {"operation 4", call([](ERROR_INFO* e) { return Kw_SetFlag(0, 108, 0, 4, e, 0); }), failed(KW_E_PARAM)},
        {"info without outputs", call([](ERROR_INFO* e) { return Kw_GetFlagInfo(108, nullptr, nullptr, nullptr, e, 0); }),
         failed(KW_E_PARAM)},
        {"info", call([&](ERROR_INFO* e) { return Kw_GetFlagInfo(108, &s, &a, &v, e, 0); }), kOk},
        {"range reversed", call([](ERROR_INFO* e) { return Kw_CreateFlag(5, 4, 0, e, 0); }), failed(KW_E_PARAM)},
        {"range to 1024", call([](ERROR_INFO* e) { return Kw_CreateFlag(1020, 1024, 0, e, 0); }), failed(KW_E_PARAM)},
        {"create attribute 3", call([](ERROR_INFO* e) { return Kw_CreateFlag(1020, 1020, 3, e, 0); }),
         failed(KW_E_PARAM)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
    // Filled by the "info" row, which runs after the refused attribute 3, so it also shows that
    // the refusal left the attribute alone.
    EXPECT_EQ(a, KW_ATTR_ONE);
}

TEST(KwFlag, CreateAndDeleteRanges) {
    ASSERT_TRUE(layer());
    // Flag 112 exists beforehand, so creating 110 to 112 fails at the last id, after two that were
    // free.
    ASSERT_EQ(Kw_CreateFlag(112, 112, KW_ATTR_ONE, nullptr, 1), 1);
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_CreateFlag(110, 112, KW_ATTR_ONE, e, 0); }), failed(KW_E_ID));
    EXPECT_EQ(state_of(110), KW_FLAG_NONE);  // a refused range keeps none of its flags
    EXPECT_EQ(state_of(111), KW_FLAG_NONE);

    // Deleting a flag releases its waiter with 0xE007; the id can be created again.
    Waiter w{112};
    start_waiter(w);
    ASSERT_EQ(Kw_DeleteFlag(112, 112, nullptr, 1), 1);
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_DeleteFlag(112, 112, e, 0); }), failed(KW_E_ID));
    ASSERT_EQ(Kw_CreateFlag(110, 112, KW_ATTR_ONE, nullptr, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // wait_on_flag raises the state only after a successful wait that fired its own flag, so a
    // wait ended by the delete leaves it at 1.
    EXPECT_EQ(w.state, 1);  // released without a flag
}

}  // namespace

/*
 * Checks the layer's semaphores, memory pools, date and time calls, and its refusal to start
 * twice. Error cases sit in tables whose rows make their call while the table is built, and a loop
 * then compares result and code under the row's name. The order within a test matters: the pool
 * test fills the table before emptying it and probing the freed ids, and the date test changes the
 * date and then puts the first reading back.
 */
#include "os_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ostest;

TEST(KwSem, CreateLockUnlockDelete) {
    ASSERT_TRUE(layer());
    // Ids 0 and 1 are treated as the layer's: creating 0 fails with KW_E_ID and deleting 1 with
    // KW_E_PARAM. A range reaching 1024 is a parameter error, while locking 1024 is an id error
    // like locking a missing semaphore.
    const struct {
        const char* name;
        Result got, expected;
    } cases[] = {
        {"layer's own", call([](ERROR_INFO* e) { return Kw_CreateSem(0, 0, e, 0); }), failed(KW_E_ID)},
        {"reversed", call([](ERROR_INFO* e) { return Kw_CreateSem(5, 3, e, 0); }), failed(KW_E_PARAM)},
        {"to 1024", call([](ERROR_INFO* e) { return Kw_CreateSem(1000, 1024, e, 0); }), failed(KW_E_PARAM)},
        {"lock missing", call([](ERROR_INFO* e) { return OSLockObject(999, 0, e, 0); }), failed(KW_E_ID)},
        {"lock 1024", call([](ERROR_INFO* e) { return OSLockObject(1024, 0, e, 0); }), failed(KW_E_ID)},
        {"unlock missing", call([](ERROR_INFO* e) { return OSUnlockObject(999, e, 0); }), failed(KW_E_ID)},
        {"delete layer's", call([](ERROR_INFO* e) { return Kw_DeleteSem(1, 1, e, 0); }), failed(KW_E_PARAM)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;

    // With 202 taken, the range 200 to 203 below meets an existing id part of the way through.
    ASSERT_EQ(Kw_CreateSem(202, 202, nullptr, 1), 1);
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_CreateSem(200, 203, e, 0); }), failed(KW_E_ID));
    ASSERT_EQ(Kw_CreateSem(200, 201, nullptr, 1), 1);  // the refused range kept nothing
    EXPECT_EQ(OSLockObject(200, 1000, nullptr, 1), 1);
    // The holder itself times out here, so a lock cannot be taken twice by the same thread.
    EXPECT_EQ(call([](ERROR_INFO* e) { return OSLockObject(200, 20, e, 1); }), failed(KW_E_TIMEOUT));
    EXPECT_EQ(OSUnlockObject(200, nullptr, 1), 1);
    // The unlock before this one already freed the semaphore; another does not raise a count but
    // is refused.
    EXPECT_EQ(call([](ERROR_INFO* e) { return OSUnlockObject(200, e, 0); }), failed(KW_E_SYSTEM));  // binary

    // One range may cover semaphores made by separate calls, here 202 and the pair 200 and 201.
    ASSERT_EQ(Kw_DeleteSem(200, 202, nullptr, 1), 1);
    EXPECT_EQ(call([](ERROR_INFO* e) { return OSLockObject(200, 0, e, 0); }), failed(KW_E_ID));
    EXPECT_EQ(Kw_CreateSem(200, 202, nullptr, 1), 1);
}

TEST(KwPool, TableOfSixteen) {
    ASSERT_TRUE(layer());
    std::vector<std::int16_t> made;
    // Fifteen pools plus the layer's pool 0 fill the sixteen entries, so the creation after this
    // loop has to report KW_E_FULL.
    for (int i = 0; i < 15; ++i) {
        std::int16_t id = -1;
        ASSERT_EQ(Kw_CreatePool(0x1000, 0x1000, &id, nullptr, 1), 1) << i;
        made.push_back(id);
    }
    EXPECT_EQ(made.front(), 1);  // pool 0 belongs to the layer
    std::int16_t id = -1;
    EXPECT_EQ(call([&](ERROR_INFO* e) { return Kw_CreatePool(0x1000, 0, &id, e, 0); }), failed(KW_E_FULL));
    void* block = nullptr;
    // The pool exists at this point, so the refusal is about the size of 0.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return Kw_AllocPool(made[0], 0, &block, e, 0); }), failed(KW_E_PARAM));
    ASSERT_EQ(Kw_AllocPool(made[0], 64, &block, nullptr, 1), 1);
    EXPECT_EQ(Kw_FreePool(made[0], block, nullptr, 1), 1);
    // Deleting before the table below is built makes made[0] an id within range that has no pool.
    for (std::int16_t p : made) ASSERT_EQ(Kw_DeletePool(p, nullptr, 1), 1);
    // An id inside the table without a pool gives KW_E_NOOBJ, while 16 and -1 lie outside it and
    // give KW_E_ID. The null block is offered to pool 0, which exists.
    const struct {
        const char* name;
        Result got, expected;
    } cases[] = {
        {"size 0", call([&](ERROR_INFO* e) { return Kw_CreatePool(0, 0, &id, e, 0); }), failed(KW_E_PARAM)},
        {"delete free", call([&](ERROR_INFO* e) { return Kw_DeletePool(made[0], e, 0); }), failed(KW_E_NOOBJ)},
        {"delete 16", call([](ERROR_INFO* e) { return Kw_DeletePool(16, e, 0); }), failed(KW_E_ID)},
        {"alloc free", call([&](ERROR_INFO* e) { return Kw_AllocPool(made[0], 8, &block, e, 0); }), failed(KW_E_NOOBJ)},
        {"alloc -1", call([&](ERROR_INFO* e) { return Kw_AllocPool(-1, 8, &block, e, 0); }), failed(KW_E_ID)},
        {"free null", call([](ERROR_INFO* e) { return Kw_FreePool(0, nullptr, e, 0); }), failed(KW_E_PARAM)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

// Needs no started layer. The years cover the leap rule: 2000 divides by 400 and has a 29
// February, 2100 divides by 100 only and has none. The pair 1979-12-31 and 1980-01-01 marks the
// earliest date accepted.
TEST(KwDate, Validation) {
    const struct {
        int y, mo, d, h, mi, s;
        bool valid;
    } cases[] = {
        {1900, 2, 29, 0, 0, 0, false}, {2000, 2, 29, 0, 0, 0, true},  {2024, 2, 29, 0, 0, 0, true},
        {2023, 2, 29, 0, 0, 0, false}, {2023, 4, 31, 0, 0, 0, false}, {2023, 12, 31, 23, 59, 59, true},
        {1979, 12, 31, 0, 0, 0, false}, {1980, 1, 1, 0, 0, 0, true},  {2023, 13, 1, 0, 0, 0, false},
        {2023, 0, 1, 0, 0, 0, false},  {2023, 1, 0, 0, 0, 0, false},  {2023, 1, 1, 24, 0, 0, false},
        {2023, 1, 1, 0, 60, 0, false}, {2023, 1, 1, 0, 0, 60, false}, {2100, 2, 29, 0, 0, 0, false},
    };
    // The table holds plain ints so that the failure message prints numbers; a std::uint8_t would
    // be streamed as a character.
    for (const auto& c : cases)
        EXPECT_EQ(Kw_IsValidDate(static_cast<std::uint16_t>(c.y), static_cast<std::uint8_t>(c.mo),
                                 static_cast<std::uint8_t>(c.d), static_cast<std::uint8_t>(c.h),
                                 static_cast<std::uint8_t>(c.mi), static_cast<std::uint8_t>(c.s)),
                  c.valid)
            << c.y << "-" << c.mo << "-" << c.d;
}

TEST(KwDate, SetAndGetDate) {
    ASSERT_TRUE(layer());
    std::uint16_t y = 0;
    std::uint8_t mo = 0, d = 0, h = 0, mi = 0, s = 0;
    ASSERT_EQ(OSGetDate(&y, &mo, &d, &h, &mi, &s, nullptr, 1), 1);
    EXPECT_GE(y, 2020);
    EXPECT_EQ(call([](ERROR_INFO* e) { return OSSetDate(1900, 2, 29, 0, 0, 0, e, 0); }), failed(KW_E_PARAM));
    // A leap day has to survive the round trip. Only the date is compared, since the clock runs on
    // from 12:30 between the two calls.
    ASSERT_EQ(OSSetDate(2000, 2, 29, 12, 30, 0, nullptr, 1), 1);
    std::uint16_t y2 = 0;
    std::uint8_t mo2 = 0, d2 = 0, h2 = 0, mi2 = 0, s2 = 0;
    ASSERT_EQ(OSGetDate(&y2, &mo2, &d2, &h2, &mi2, &s2, nullptr, 1), 1);
    EXPECT_EQ(y2, 2000);
    EXPECT_EQ(mo2, 2);
    EXPECT_EQ(d2, 29);
    // The first reading is written back here, before the calls below are given the same variables
    // as outputs.
    EXPECT_EQ(OSSetDate(y, mo, d, h, mi, s, nullptr, 1), 1);
    EXPECT_EQ(call([&](ERROR_INFO* e) { return OSGetDate(&y, &mo, &d, &h, nullptr, &s, e, 0); }), failed(KW_E_PARAM));
    EXPECT_EQ(Kw_GetLocalDate(&y, &mo, &d, &h, &mi, &s, nullptr, 1), 1);
}

TEST(KwDate, TimeZone) {
    ASSERT_TRUE(layer());
    // The value 1 is neither 0 nor 60, so a daylight output left unwritten would fail the check
    // below.
    std::int32_t bias = 1, daylight = 1;
    ASSERT_EQ(Kw_GetTimeZone(&bias, &daylight, nullptr, 1), 1);
    EXPECT_TRUE(daylight == 0 || daylight == 60);
    // A negative bias has to come back with its sign.
    ASSERT_EQ(Kw_SetTimeZone(-540, 0, nullptr, 1), 1);
    ASSERT_EQ(Kw_GetTimeZone(&bias, &daylight, nullptr, 1), 1);
    EXPECT_EQ(bias, -540);
    EXPECT_EQ(daylight, 0);
}

TEST(KwTime, MillisecondsFromTheFullCounter) {
    // Starting high at 7 shows that the call really writes the 0.
    std::uint32_t a = 0, b = 0, high = 7;
    ASSERT_EQ(Kw_GetMilliSec(&a, &high), 1);
    EXPECT_EQ(high, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    ASSERT_EQ(OSGetSystemTime(&b, &high, nullptr, 1), 1);
    // The two readings come from different calls, which must therefore share one clock and unit.
    // Unsigned subtraction stays right across a wrap of the low part: 8 minus 0xFFFFFFF8 gives 16.
    EXPECT_GE(b - a, 15u);
    EXPECT_LT(b - a, 5000u);
}

TEST(KwInit, SecondStartIsRefused) {
    ASSERT_TRUE(layer());
    // layer() has already started it, and that helper takes the same KW_E_SYSTEM as a sign that
    // the layer is ready.
    EXPECT_EQ(call([](ERROR_INFO* e) { return Kw_Init(e, 0); }), failed(KW_E_SYSTEM));
    // Both fields start at 1 so that clearing them can be seen.
    ERROR_INFO err{1, 1};
    EXPECT_EQ(Kw_SetResult(0, &err, 1), 1);
    EXPECT_EQ(err.ErrCode, 0u);
    EXPECT_EQ(err.SubErrCode, 0u);
}

}  // namespace

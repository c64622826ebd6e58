/*
 * Drives the clock, time zone, tick counter, privilege, message box and version info calls and
 * compares the results with the C library's clock or with fixed values. The clock test is one
 * sequence: the set time, then the zone, then a local time that is read back as UTC, so its steps
 * depend on their order. The other tests stand alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "test_root.h"
#include "w32/message_box.h"
#include "w32/time.h"
#include "w32/token.h"
#include "w32/handle.h"
#include "w32/thread.h"

namespace {

// Reads the fields as UTC through timegm, so two times can be subtracted. Milliseconds and the day
// of the week are ignored.
std::int64_t seconds_of(const SYSTEMTIME& t) {
    std::tm tm{};
    tm.tm_year = t.wYear - 1900, tm.tm_mon = t.wMonth - 1, tm.tm_mday = t.wDay;
    tm.tm_hour = t.wHour, tm.tm_min = t.wMinute, tm.tm_sec = t.wSecond;
    return ::timegm(&tm);
}

// One test: the offset and the zone are process-wide state of this copy of the layer.
TEST(Time, SetTimeMovesOnlyThisProcessClockAndZone) {
    SYSTEMTIME before;
    GetSystemTime(&before);
    EXPECT_LE(std::abs(seconds_of(before) - std::time(nullptr)), 2);

    // The day of the week is passed as 0 but must read back as 5, so it has to come from the date.
    // Midnight is two seconds away, which the reads below must beat.
    SYSTEMTIME set{2031, 2, 0, 28, 23, 59, 58, 0};
    ASSERT_TRUE(SetSystemTime(&set));
    SYSTEMTIME now;
    GetSystemTime(&now);
    EXPECT_LE(seconds_of(now) - seconds_of(set), 1);
    EXPECT_EQ(now.wYear, 2031);
    EXPECT_EQ(now.wDayOfWeek, 5);  // a Friday
    EXPECT_LE(std::abs(std::time(nullptr) - seconds_of(before)), 5);  // the machine's clock stays

    // No 29 February in 2021, no month 13, no 31 April, no hour 24.
    const SYSTEMTIME bad[] = {{2021, 2, 0, 29, 0, 0, 0, 0}, {2020, 13, 0, 1, 0, 0, 0, 0},
                              {2020, 4, 0, 31, 0, 0, 0, 0}, {2020, 1, 0, 1, 24, 0, 0, 0}};
    for (const SYSTEMTIME& b : bad) {
        EXPECT_FALSE(SetSystemTime(&b));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }

    TIME_ZONE_INFORMATION zone{};
    zone.Bias = -540;  // UTC+9
    zone.DaylightBias = -60;
    ASSERT_TRUE(SetTimeZoneInformation(&zone));
    TIME_ZONE_INFORMATION got{};
    EXPECT_EQ(GetTimeZoneInformation(&got), TIME_ZONE_ID_UNKNOWN);
    EXPECT_EQ(got.Bias, -540);
    EXPECT_EQ(got.DaylightBias, -60);
    SYSTEMTIME local{2030, 6, 0, 1, 9, 30, 0, 0};
    ASSERT_TRUE(SetLocalTime(&local));
    // UTC is local time plus the bias: 09:30 - 540 minutes = 00:30 on the same day.
    GetSystemTime(&now);
    EXPECT_EQ(now.wDay, 1);
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wMinute, 30);
    GetLocalTime(&now);
    EXPECT_EQ(now.wHour, 9);

    LARGE_INTEGER f, a, b;
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(f.QuadPart, 10'000'000);
    QueryPerformanceCounter(&a);
    const DWORD t0 = GetTickCount();
    Sleep(20);
    QueryPerformanceCounter(&b);
    // At 10,000,000 counts a second, 20 ms are 200,000 counts. The tick check allows one
    // millisecond less for rounding.
    EXPECT_GE(b.QuadPart - a.QuadPart, 200'000);
    EXPECT_GE(GetTickCount() - t0, 19u);
}

TEST(Time, PrivilegeCallsSucceed) {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
    TOKEN_PRIVILEGES p{1, {{{0, 0}, SE_PRIVILEGE_ENABLED}}};
    EXPECT_TRUE(LookupPrivilegeValueA(nullptr, SE_SYSTEMTIME_NAME, &p.Privileges[0].Luid));
    EXPECT_TRUE(AdjustTokenPrivileges(token, FALSE, &p, 0, nullptr, nullptr));
    EXPECT_TRUE(CloseHandle(token));
}

TEST(MessageBox, WritesToStandardErrorAndAnswersOk) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "OSErrorCall() called.", "KwOsInterface", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "KwOsInterface: OSErrorCall() called.\n");
}

TEST(MessageBox, VersionInfoOnlyForOurFiles) {
    woxtest::TestRoot root;
    root.install_binary("w32_test_module.so", "C:\\Base");
    root.install_binary("w32_test_lang.dll", "C:\\Base");
    root.write_file("C:\\Base\\WoxBase", "#!/bin/sh\n");
    // The module was installed as .so but is asked for as .dll, and the next name differs in case;
    // both must be found.
    EXPECT_GT(GetFileVersionInfoSizeA("C:\\Base\\w32_test_module.dll", nullptr), 0u);
    EXPECT_GT(GetFileVersionInfoSizeA("C:\\Base\\W32_TEST_LANG.DLL", nullptr), 0u);
    EXPECT_EQ(GetFileVersionInfoSizeA("C:\\Base\\WoxBase.exe", nullptr), 0u);
    EXPECT_EQ(GetFileVersionInfoSizeA("C:\\Base\\none.exe", nullptr), 0u);
}

}  // namespace

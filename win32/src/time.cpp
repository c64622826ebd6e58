/*
 * Keeps a settable wall clock and time zone on top of the machine's own, without changing either.
 * Readers add a stored offset to the system clock and break the sum into calendar fields; setters
 * turn fields back into milliseconds since 1970 and adjust that offset. Local time uses the stored
 * zone if there is one, else the machine's. The tick and performance counters read the steady
 * clock, so setting the time does not move them.
 */
#include "w32/time.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace {

using Clock = std::chrono::system_clock;

std::atomic<std::int64_t> g_offset_ms{0};  // set time minus this machine's time
std::mutex g_zone_mutex;
std::optional<TIME_ZONE_INFORMATION> g_zone;

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
               .count() +
           g_offset_ms.load();
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so a leap day comes last and shifts no other month; January and
    // February count to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void split(std::int64_t ms, SYSTEMTIME* out) {
    // Rounds down, not toward zero, so in_day is never negative. For ms = -1, days is -1 and
    // in_day 86399999, the last millisecond of 1969-12-31.
    const std::int64_t days = (ms >= 0 ? ms : ms - 86399999) / 86400000;
    const std::int64_t in_day = ms - days * 86400000;
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    out->wYear = static_cast<WORD>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    out->wMonth = static_cast<WORD>(m);
    out->wDay = static_cast<WORD>(d);
    // The first remainder can be as low as -6; adding 11 keeps the sum positive. Day 0 gives 4,
    // counting from Sunday as 0.
    out->wDayOfWeek = static_cast<WORD>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    out->wHour = static_cast<WORD>(in_day / 3600000);
    out->wMinute = static_cast<WORD>(in_day / 60000 % 60);
    out->wSecond = static_cast<WORD>(in_day / 1000 % 60);
    out->wMilliseconds = static_cast<WORD>(in_day % 1000);
}

// Reads the fields as UTC and gives nothing if t is null or a checked field is out of range.
// wDayOfWeek is ignored. The table allows 29 days in February, so the leap test must follow:
// 1900-02-29 is refused, 2000-02-29 passes.
std::optional<std::int64_t> join(const SYSTEMTIME* t) {
    static constexpr unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!t || t->wMonth < 1 || t->wMonth > 12 || t->wDay < 1 || t->wDay > kDays[t->wMonth - 1] ||
        t->wHour > 23 || t->wMinute > 59 || t->wSecond > 59 || t->wMilliseconds > 999 ||
        t->wYear < 1601 || t->wYear > 30827)
        return std::nullopt;
    const bool leap = (t->wYear % 4 == 0 && t->wYear % 100 != 0) || t->wYear % 400 == 0;
    if (t->wMonth == 2 && t->wDay == 29 && !leap) return std::nullopt;
    return days_from_civil(t->wYear, t->wMonth, t->wDay) * 86400000 + t->wHour * 3600000LL +
           t->wMinute * 60000LL + t->wSecond * 1000LL + t->wMilliseconds;
}

// Minutes to add to UTC for local time at the UTC instant `ms`.
std::int64_t local_offset_min(std::int64_t ms) {
    {
        std::lock_guard<std::mutex> lock(g_zone_mutex);
        // Bias is what local time needs to reach UTC, so the sign flips: a Bias of 300 gives -300.
        if (g_zone) return -g_zone->Bias;
    }
    const std::time_t s = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    ::localtime_r(&s, &tm);
    return tm.tm_gmtoff / 60;
}

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) return FALSE;
    // Counts units of 100 ns, which must match the 10,000,000 per second from
    // QueryPerformanceFrequency; change both together.
    count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count() /
                      100;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) return FALSE;
    frequency->QuadPart = 10'000'000;
    return TRUE;
}

DWORD GetTickCount() {
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
}

void GetSystemTime(SYSTEMTIME* utc) {
    if (utc) split(now_ms(), utc);
}

void GetLocalTime(SYSTEMTIME* local) {
    if (!local) return;
    const std::int64_t ms = now_ms();
    split(ms + local_offset_min(ms) * 60000, local);
}

BOOL SetSystemTime(const SYSTEMTIME* utc) {
    const auto ms = join(utc);
    if (!ms) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // now_ms already includes the old offset, so the difference is added, not stored. With an
    // offset of 5000 and the machine at 100000, setting 200000 adds 95000 and leaves an offset of
    // 100000.
    g_offset_ms += *ms - now_ms();
    return TRUE;
}

BOOL SetLocalTime(const SYSTEMTIME* local) {
    const auto ms = join(local);
    if (!ms) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::int64_t utc = *ms - local_offset_min(*ms) * 60000;
    g_offset_ms += utc - now_ms();
    return TRUE;
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* zone) {
    if (!zone) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TIME_ZONE_ID_INVALID;
    }
    {
        std::lock_guard<std::mutex> lock(g_zone_mutex);
        if (g_zone) {
            *zone = *g_zone;
            return TIME_ZONE_ID_UNKNOWN;
        }
    }
    *zone = TIME_ZONE_INFORMATION{};
    // Standard time is the smaller of the January and July offsets.
    const std::time_t now = std::time(nullptr);
    std::tm cur{}, jan{}, jul{};
    ::localtime_r(&now, &cur);
    std::tm probe = cur;
    // With -1, mktime works out whether daylight time applies on that date instead of reusing
    // today's flag.
    probe.tm_mon = 0, probe.tm_mday = 1, probe.tm_isdst = -1;
    std::time_t t = std::mktime(&probe);
    ::localtime_r(&t, &jan);
    probe = cur;
    probe.tm_mon = 6, probe.tm_mday = 1, probe.tm_isdst = -1;
    t = std::mktime(&probe);
    ::localtime_r(&t, &jul);
    const long standard = jan.tm_gmtoff < jul.tm_gmtoff ? jan.tm_gmtoff : jul.tm_gmtoff;
    const long daylight = jan.tm_gmtoff < jul.tm_gmtoff ? jul.tm_gmtoff : jan.tm_gmtoff;
    // tm_gmtoff is seconds east of UTC, the biases are minutes with the opposite sign. Offsets of
    // -18000 and -14400 give a Bias of 300 and a DaylightBias of -60.
    zone->Bias = static_cast<LONG>(-standard / 60);
    zone->DaylightBias = static_cast<LONG>(-(daylight - standard) / 60);
    if (daylight == standard) return TIME_ZONE_ID_UNKNOWN;
    return cur.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

BOOL SetTimeZoneInformation(const TIME_ZONE_INFORMATION* zone) {
    if (!zone) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(g_zone_mutex);
    g_zone = *zone;
    return TRUE;
}

// System date, local date, time zone and the millisecond count.
#include "OS/KwClock.h"
#include "OS/KwInternal.h"

#include "w32/time.h"


namespace {

// The caller's output pointers in one bundle, so that the system and the local reading share
// get_date.
struct DateParts {
    std::uint16_t* year;
    std::uint8_t* month;
    std::uint8_t* day;
    std::uint8_t* hour;
    std::uint8_t* minute;
    std::uint8_t* second;
};

int get_date(const DateParts& out, bool local, ERROR_INFO* err, int chk) {
    // All six outputs are required and are checked before the clock is read, so a refused call
    // writes none of them.
    if (!out.year || !out.month || !out.day || !out.hour || !out.minute || !out.second)
        return Kw_SetResult(KW_E_PARAM, err, chk);
    SYSTEMTIME t{};
    local ? GetLocalTime(&t) : GetSystemTime(&t);
    *out.year = t.wYear;
    *out.month = static_cast<std::uint8_t>(t.wMonth);
    *out.day = static_cast<std::uint8_t>(t.wDay);
    *out.hour = static_cast<std::uint8_t>(t.wHour);
    *out.minute = static_cast<std::uint8_t>(t.wMinute);
    *out.second = static_cast<std::uint8_t>(t.wSecond);
    return Kw_SetResult(0, err, chk);
}

int set_date(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour, std::uint8_t minute,
             std::uint8_t second, bool local, ERROR_INFO* err, int chk) {
    // Checked before the clock is touched, so an impossible date never reaches Windows.
    if (!Kw_IsValidDate(year, month, day, hour, minute, second)) return Kw_SetResult(KW_E_PARAM, err, chk);
    // The third field is the day of the week, which Windows ignores when the time is set. The
    // milliseconds start at 0.
    SYSTEMTIME st{year, month, 0, day, hour, minute, second, 0};
    BOOL ok = local ? SetLocalTime(&st) : SetSystemTime(&st);
    // Any failure of the Windows call, such as a missing privilege, is also reported as
    // KW_E_PARAM.
    return Kw_SetResult(ok ? 0u : std::uint32_t{KW_E_PARAM}, err, chk);
}

}  // namespace

bool Kw_IsValidDate(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                    std::uint8_t minute, std::uint8_t second) {
    static constexpr std::uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked here, as it is the index into kDays below. The upper limit of day
    // follows with the month's length.
    if (year < 1980 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
    // Years divisible by 100 are leap years only if 400 divides them too: 29 February is valid in
    // 2000 and refused in 2100.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + ((month == 2 && leap) ? 1 : 0);
}

// Gives UTC, as GetSystemTime does; Kw_GetLocalDate gives the same fields in local time.
int OSGetDate(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour, std::uint8_t* minute,
              std::uint8_t* second, ERROR_INFO* err, int chk) {
    return get_date({year, month, day, hour, minute, second}, false, err, chk);
}

int Kw_GetLocalDate(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour,
                    std::uint8_t* minute, std::uint8_t* second, ERROR_INFO* err, int chk) {
    return get_date({year, month, day, hour, minute, second}, true, err, chk);
}

// The fields are taken as UTC.
int OSSetDate(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour, std::uint8_t minute,
              std::uint8_t second, ERROR_INFO* err, int chk) {
    return set_date(year, month, day, hour, minute, second, false, err, chk);
}

int Kw_SetLocalDate(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                    std::uint8_t minute, std::uint8_t second, ERROR_INFO* err, int chk) {
    return set_date(year, month, day, hour, minute, second, true, err, chk);
}

// bias is in minutes as Windows defines it, UTC minus local time, so zones east of Greenwich are
// negative. daylight is only 60 or 0: a daylight bias of -60 gives 60, and so does any other that
// is not 0.
int Kw_GetTimeZone(std::int32_t* bias, std::int32_t* daylight, ERROR_INFO* err, int chk) {
    if (!bias || !daylight) return Kw_SetResult(KW_E_PARAM, err, chk);
    TIME_ZONE_INFORMATION tz{};
    if (GetTimeZoneInformation(&tz) == TIME_ZONE_ID_INVALID) return Kw_SetResult(GetLastError(), err, chk);
    *bias = tz.Bias;
    *daylight = tz.DaylightBias != 0 ? 60 : 0;
    return Kw_SetResult(0, err, chk);
}

// Both values go to Windows as given, in minutes; a failure comes back as the Windows error code.
int Kw_SetTimeZone(std::int32_t bias, std::int32_t daylightBias, ERROR_INFO* err, int chk) {
    TIME_ZONE_INFORMATION tz{};
    tz.Bias = bias;
    tz.DaylightBias = daylightBias;
    if (!SetTimeZoneInformation(&tz)) return Kw_SetResult(GetLastError(), err, chk);
    return Kw_SetResult(0, err, chk);
}

// Milliseconds of the performance counter, not a time of day. With 10,000,000 counts per second, a
// count of 25,000,000 gives 2 * 1000 + 5,000,000 * 1000 / 10,000,000 = 2500. Either output may be
// null.
int Kw_GetMilliSec(std::uint32_t* ms, std::uint32_t* high) {
    const auto c = static_cast<std::uint64_t>(kw::counter());
    const auto f = static_cast<std::uint64_t>(kw::counter_frequency());
    // Whole seconds and the rest apart, so that the product cannot overflow.
    std::uint64_t total = (c / f) * 1000 + (c % f) * 1000 / f;
    // The cut to 32 bits makes the count wrap to 0 after about 49.7 days. A difference taken in
    // unsigned 32-bit arithmetic stays right across one wrap.
    if (ms) *ms = static_cast<std::uint32_t>(total);
    // The upper part of the total is not passed on; this output is always 0.
    if (high) *high = 0;
    return 1;
}

// Same count as Kw_GetMilliSec, with success also reported through err.
int OSGetSystemTime(std::uint32_t* ms, std::uint32_t* high, ERROR_INFO* err, int chk) {
    Kw_GetMilliSec(ms, high);
    return Kw_SetResult(0, err, chk);
}

// System date, local date, time zone and the millisecond count.
#include "OS/KwClock.h"
#include "OS/KwInternal.h"

#include <ctime>

namespace {

struct DateParts {
    std::uint16_t* year;
    std::uint8_t* month;
    std::uint8_t* day;
    std::uint8_t* hour;
    std::uint8_t* minute;
    std::uint8_t* second;
};

int get_date(const DateParts& out, bool local, ERROR_INFO* err, int chk) {
    if (!out.year || !out.month || !out.day || !out.hour || !out.minute || !out.second)
        return Kw_SetResult(KW_E_PARAM, err, chk);
    std::time_t now = std::time(nullptr);
    std::tm t{};
    if (!(local ? ::localtime_r(&now, &t) : ::gmtime_r(&now, &t))) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    *out.year = static_cast<std::uint16_t>(t.tm_year + 1900);
    *out.month = static_cast<std::uint8_t>(t.tm_mon + 1);
    *out.day = static_cast<std::uint8_t>(t.tm_mday);
    *out.hour = static_cast<std::uint8_t>(t.tm_hour);
    *out.minute = static_cast<std::uint8_t>(t.tm_min);
    *out.second = static_cast<std::uint8_t>(t.tm_sec);
    return Kw_SetResult(0, err, chk);
}

}  // namespace

bool Kw_IsValidDate(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                    std::uint8_t minute, std::uint8_t second) {
    static constexpr std::uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1980 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + ((month == 2 && leap) ? 1 : 0);
}

int OSGetDate(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour, std::uint8_t* minute,
              std::uint8_t* second, ERROR_INFO* err, int chk) {
    return get_date({year, month, day, hour, minute, second}, false, err, chk);
}

int Kw_GetLocalDate(std::uint16_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour,
                    std::uint8_t* minute, std::uint8_t* second, ERROR_INFO* err, int chk) {
    return get_date({year, month, day, hour, minute, second}, true, err, chk);
}

int Kw_GetMilliSec(std::uint32_t* ms, std::uint32_t* high) {
    const auto c = static_cast<std::uint64_t>(kw::counter());
    const auto f = static_cast<std::uint64_t>(kw::counter_frequency());
    // Whole seconds and the rest apart, so that the product cannot overflow.
    std::uint64_t total = (c / f) * 1000 + (c % f) * 1000 / f;
    if (ms) *ms = static_cast<std::uint32_t>(total);
    if (high) *high = 0;
    return 1;
}

int OSGetSystemTime(std::uint32_t* ms, std::uint32_t* high, ERROR_INFO* err, int chk) {
    Kw_GetMilliSec(ms, high);
    return Kw_SetResult(0, err, chk);
}

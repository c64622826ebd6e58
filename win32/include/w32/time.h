#pragma once
// Clocks and time zone. Setting the system or local time never changes this machine's clock: it
// sets an offset that the time calls of this module's copy of the layer add from then on.
// Setting the time zone likewise only changes what this copy answers.
#include "w32/types.h"

// 10 MHz counter of a steady clock.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Milliseconds of the steady clock, wrapping at 2^32.
DWORD GetTickCount();

void GetSystemTime(SYSTEMTIME* utc);
void GetLocalTime(SYSTEMTIME* local);
// FALSE with ERROR_INVALID_PARAMETER for a date or time out of range.
BOOL SetSystemTime(const SYSTEMTIME* utc);
BOOL SetLocalTime(const SYSTEMTIME* local);

using WCHAR = char16_t;
struct TIME_ZONE_INFORMATION {
    LONG Bias;  // minutes: UTC = local time + Bias
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
};
#define TIME_ZONE_ID_INVALID 0xFFFFFFFFu
#define TIME_ZONE_ID_UNKNOWN 0u
#define TIME_ZONE_ID_STANDARD 1u
#define TIME_ZONE_ID_DAYLIGHT 2u

// This machine's zone (Bias, and DaylightBias -60 when it keeps a daylight time), until
// SetTimeZoneInformation sets one; a set zone has no daylight dates, so its local time is
// UTC - Bias and the answer TIME_ZONE_ID_UNKNOWN.
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* zone);
BOOL SetTimeZoneInformation(const TIME_ZONE_INFORMATION* zone);

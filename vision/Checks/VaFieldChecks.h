#pragma once
// The vision-data field checks: one member per field, named by its code 0x10060000 + n. A value
// outside its limits is reported (error "E" or warning "W", the name and the value as text)
// through VaReportErrorRelay and the member answers 0, so the caller goes on; only the radical
// quantities (076, 077) answer -1 after reporting. Read flag 1 or 2 (the builder got no value)
// sets the status; plain members then also report with empty texts, traced ones do not;
// solder-inspection members (090 to 096) pass any value whose read flag is not 0.
#include "platform/ErrorInfo.h"

#include <cstdint>

using VaCheckFlag = std::int16_t;

// The common form: value, read flag, name, status.
#define VA_COMMON_FIELD_CHECKS(X)                                                                        \
    X(VaDataCheckCode_10060001) X(VaDataCheckBodysize_x) X(VaDataCheckBodysize_y)                        \
    X(VaDataCheckBodysize_tol_x) X(VaDataCheckBodysize_tol_y) X(VaDataCheckLead_brightness)              \
    X(VaDataCheckShutterSpeed) X(VaDataCheckLighting) X(VaDataCheckCode_10060003) X(VaDataCheckNone)     \
    X(VaDataCheckCode_10060014) X(VaDataCheckCode_10060015) X(VaDataCheckCode_10060016)                  \
    X(VaDataCheckCode_10060018) X(VaDataCheckCode_10060019) X(VaDataCheckCode_1006001A)                  \
    X(VaDataCheckCode_1006001B) X(VaDataCheckCode_1006001D) X(VaDataCheckCode_1006001E)                  \
    X(VaDataCheckCode_1006001F) X(VaDataCheckModel_size_tol_x) X(VaDataCheckModel_size_tol_y)            \
    X(VaDataCheckCode_1006000B) X(VaDataCheckCode_1006000C) X(VaDataCheckCode_1006000D)                  \
    X(VaDataCheckCode_1006000E) X(VaDataCheckCode_1006000F) X(VaDataCheckCode_10060010)                  \
    X(VaDataCheckCode_10060022) X(VaDataCheckCode_10060023) X(VaDataCheckCode_10060024)                  \
    X(VaDataCheckCode_10060025) X(VaDataCheckCode_10060026) X(VaDataCheckCode_10060027)                  \
    X(VaDataCheckCode_1006002A) X(VaDataCheckCode_1006002B) X(VaDataCheckCode_1006002C)                  \
    X(VaDataCheckCode_1006002D) X(VaDataCheckCode_1006002E) X(VaDataCheckCode_1006002F)                  \
    X(VaDataCheckCode_10060030) X(VaDataCheckCode_10060031) X(VaDataCheckCode_10060032)                  \
    X(VaDataCheckCode_10060033) X(VaDataCheckCode_10060034) X(VaDataCheckCode_10060035)                  \
    X(VaDataCheckCode_10060036) X(VaDataCheckCode_10060037) X(VaDataCheckCode_10060038)                  \
    X(VaDataCheckCode_10060039) X(VaDataCheckCode_10060096) X(VaDataCheckCode_10060091)                  \
    X(VaDataCheckCode_10060092) X(VaDataCheckCode_10060093) X(VaDataCheckCode_10060094)                  \
    X(VaDataCheckCode_10060095)

#define VA_DECLARE_COMMON(member) \
    std::int32_t member(std::uint32_t value, VaCheckFlag flag, const char* name, ERROR_INFO* status);
VA_COMMON_FIELD_CHECKS(VA_DECLARE_COMMON)
#undef VA_DECLARE_COMMON

// 002: 1 to 100, 999 for twelve vision types; 0 is a warning.
std::int32_t VaDataCheckMin_num_seg(std::uint32_t value, std::uint32_t visionType, VaCheckFlag flag,
                                    const char* name, ERROR_INFO* status);
// 017: option bits of an element; `state` is kept by the caller across the elements of one shape
// (1 before the first), so bit 7 may not stand on two elements in a row.
std::int32_t VaDataCheckCode_10060017(std::uint32_t value, VaCheckFlag flag, std::int32_t shapeFlag,
                                      std::uint32_t* state, const char* name, ERROR_INFO* status);
// 01C, 028, 029: pitches from max(1, r + 1) to 99999, r the lead width or bump diameter.
std::int32_t VaDataCheckCode_1006001C(std::uint32_t value, VaCheckFlag flag, std::uint32_t r, const char* name,
                                      ERROR_INFO* status);
std::int32_t VaDataCheckCode_10060028(std::uint32_t value, VaCheckFlag flag, std::uint32_t r, const char* name,
                                      ERROR_INFO* status);
std::int32_t VaDataCheckCode_10060029(std::uint32_t value, VaCheckFlag flag, std::uint32_t r, const char* name,
                                      ERROR_INFO* status);
// 020, 021: centre tolerances from 1 to the limit (0 means 99999).
std::int32_t VaDataCheckCode_10060020(std::uint32_t value, VaCheckFlag flag, const char* name, ERROR_INFO* status,
                                      std::uint32_t limit);
std::int32_t VaDataCheckCode_10060021(std::uint32_t value, VaCheckFlag flag, const char* name, ERROR_INFO* status,
                                      std::uint32_t limit);
// 052 to 057: mark size by mark kind 1 to 6; 058, 059: mark width (kind 2) and leg width (kind 6).
std::int32_t VaDataCheckCode_10060052(std::int32_t value, VaCheckFlag flag, std::uint8_t markKind, const char* name,
                                      ERROR_INFO* status);
std::int32_t VaDataCheckCode_10060058(std::int32_t value, VaCheckFlag flag, std::uint8_t markKind, const char* name,
                                      ERROR_INFO* status);
// 05A to 05F: isolation from 10 to (mark size / 20) x 10, by mark kind 1 to 6.
std::int32_t VaDataCheckCode_1006005A(std::int32_t value, VaCheckFlag flag, std::uint8_t markKind,
                                      std::int32_t markSize, const char* name, ERROR_INFO* status);
// Seek-line counts: 041 of a shape, 062 of a mark, 081 of the direction-check mark, 082 of the
// pick-up TVR view (`name2` the part's name, empty for shape data).
std::int32_t VaDataCheckCode_10060041(std::uint32_t count, std::uint32_t unused, std::uint32_t visionType,
                                      const char* name, ERROR_INFO* status);
std::int32_t VaDataCheckCode_10060062(std::uint32_t count, std::uint32_t unused, const char* name, ERROR_INFO* status);
std::int32_t VaDataCheckCode_10060081(std::uint32_t count, std::uint32_t unused, const char* name, const char* name2,
                                      ERROR_INFO* status);
std::int32_t VaDataCheckCode_10060082(std::uint32_t count, std::uint32_t unused, const char* name, const char* name2,
                                      ERROR_INFO* status);
// 065: a centre colour on a mark below 0.4 mm is a warning.
std::int32_t VaDataCheckCode_10060065(std::uint32_t colour, std::int32_t markSize, const char* name,
                                      ERROR_INFO* status);
// 076, 077: a zero count is reported and answers -1 (stop checking the shape).
std::int32_t VaDataCheckCode_10060076(std::uint32_t count, const char* name, ERROR_INFO* status);
std::int32_t VaDataCheckCode_10060077(std::uint32_t count, const char* name, ERROR_INFO* status);
// 083: logical level (brightness variance x 100) up to 25500.
std::int32_t VaDataCheckCode_10060083(std::uint32_t value, std::uint32_t unused, const char* name,
                                      ERROR_INFO* status);
// 090: bridge inspection switch 0, or 1 with a non-zero permission word.
std::int32_t VaDataCheckCode_10060090(std::int16_t value, VaCheckFlag flag, std::uint16_t permission,
                                      const char* name, ERROR_INFO* status);

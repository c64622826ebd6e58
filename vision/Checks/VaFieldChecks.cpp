/*
 * Tests vision data values one at a time and reports those outside their limits. Most functions
 * pick a RangeRule and pass it to Check, which looks at the read flag first, then compares the
 * value and has a finding formatted and reported under the given name and status. Others test a
 * list, a bit pattern or a limit that depends on another argument. The return value is no verdict:
 * it is 0 even after a finding, except in two zero-count checks that answer -1.
 */
#include "Checks/VaFieldChecks.h"

#include "Checks/VaReport.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <cstdio>
#include <cstring>

namespace {

// Decides what a missing value leads to: Traced only sets the check code, Plain reports "E" with
// an empty value, and Solder skips the value silently for every flag other than 0.
enum class Kind { Traced, Plain, Solder };
// How a value is written in the finding. Mm2 and Mm3 divide by 1000, so 10 becomes 0.01 or 0.010;
// Ms divides whole numbers, so 1500 becomes 1; Raw3 only adds decimals, so 255 becomes 255.000.
enum class Text { Ld, Mm2, Mm3, Ms, D, Raw3 };

// One member of the common form: its code, limits (compared signed where `isSigned`), severity,
// value text and layout.
struct RangeRule {
    std::uint32_t n;
    Kind kind;
    bool isSigned;
    // Both limits are themselves permitted. 64 bits hold the signed and the unsigned 32-bit range,
    // so one comparison serves both.
    std::int64_t lo, hi;
    // Used for values out of range only; a missing Plain value is reported as "E" even where this
    // is "W".
    const char* severity;
    Text text;
    std::uint32_t layout;
};

constexpr Kind T = Kind::Traced, P = Kind::Plain, S = Kind::Solder;
// The choice matters for the top bit: 0xFFFFFFFF is 4294967295 and too large under U32, but -1 and
// within -180000 to 180000 under S32.
constexpr bool U32 = false, S32 = true;
constexpr std::int64_t kPos = 180000, kBig = 99999;

// clang-format off
constexpr RangeRule kBodysize_x     {0x004, T, U32, 10, 180000, "E", Text::Mm2, 3};
constexpr RangeRule kBodysize_y     {0x005, T, U32, 10, 180000, "E", Text::Mm2, 3};
constexpr RangeRule kBodysize_tol_x {0x006, T, U32, 10, 9990, "W", Text::Mm2, 3};
constexpr RangeRule kBodysize_tol_y {0x007, T, U32, 10, 9990, "W", Text::Mm2, 3};
// With both limits 0, every value but 0 is reported.
constexpr RangeRule kLead_brightness{0x008, T, U32, 0, 0, "W", Text::Ld, 3};
constexpr RangeRule kShutterSpeed   {0x011, T, U32, 1000, 1000000, "E", Text::Ms, 3};
constexpr RangeRule kLighting       {0x012, T, U32, 1, 1038, "E", Text::Ld, 3};
constexpr RangeRule kModel_tol_x    {0x009, T, U32, 10, 100000, "W", Text::Mm2, 3};
constexpr RangeRule kModel_tol_y    {0x00A, T, U32, 10, 100000, "W", Text::Mm2, 3};
// Rows are found by their number, so their order is free.
constexpr RangeRule kRules[] = {
    {0x003, P, U32, 0, 1024, "E", Text::Ld, 3},
    {0x014, P, U32, 1, 999, "E", Text::Ld, 3},
    {0x016, P, U32, 0, 100, "E", Text::Ld, 3},
    {0x018, P, U32, 1, kBig, "E", Text::Mm3, 3},   {0x019, P, U32, 1, kBig, "E", Text::Mm3, 3},
    {0x01A, P, S32, -kPos, kPos, "E", Text::Mm3, 3}, {0x01B, P, S32, -kPos, kPos, "E", Text::Mm3, 3},
    {0x01D, P, U32, 0, 100000, "W", Text::Mm3, 3},
    {0x01E, P, U32, 1, kBig, "W", Text::Mm3, 3},   {0x01F, P, U32, 1, kBig, "W", Text::Mm3, 3},
    {0x00B, P, U32, 0, 64, "E", Text::Ld, 3},      {0x00C, P, U32, 0, 64, "E", Text::Ld, 3},
    {0x00D, P, U32, 0, 64, "E", Text::Ld, 3},      {0x00E, P, U32, 0, 64, "E", Text::Ld, 3},
    {0x00F, P, U32, 0, 64, "E", Text::Ld, 3},      {0x010, P, U32, 0, 64, "E", Text::Ld, 3},
    {0x022, P, S32, -kPos, kPos, "E", Text::Mm3, 3}, {0x023, P, S32, -kPos, kPos, "E", Text::Mm3, 3},
    {0x024, P, U32, 1, 10000, "E", Text::Mm3, 3},  {0x025, P, U32, 0, 10000, "E", Text::Mm3, 3},
    {0x026, P, U32, 1, 999, "E", Text::D, 3},      {0x027, P, U32, 1, 999, "E", Text::D, 3},
    {0x02A, P, U32, 1, kBig, "W", Text::Mm3, 3},   {0x02B, P, U32, 1, kBig, "W", Text::Mm3, 3},
    {0x02C, P, U32, 1, kBig, "W", Text::Mm3, 3},   {0x02D, P, U32, 0, kBig, "W", Text::Mm3, 3},
    {0x02E, P, U32, 1, kBig, "W", Text::Mm3, 3},   {0x02F, P, U32, 0, kBig, "W", Text::Mm3, 3},
    {0x030, P, S32, -kPos, kPos, "E", Text::Mm3, 3}, {0x031, P, S32, -kPos, kPos, "E", Text::Mm3, 3},
    {0x032, P, U32, 1, 300000, "E", Text::Mm3, 3},
    {0x033, P, U32, 1, 64, "E", Text::Ld, 3},
    {0x034, P, S32, -kPos, kPos, "E", Text::Mm3, 3}, {0x035, P, S32, -kPos, kPos, "E", Text::Mm3, 3},
    {0x036, P, S32, -kPos, kPos, "E", Text::Mm3, 3}, {0x037, P, S32, -kPos, kPos, "E", Text::Mm3, 3},
    {0x038, P, U32, 2, 300000, "E", Text::Mm3, 3}, {0x039, P, U32, 2, 300000, "E", Text::Mm3, 3},
    {0x096, S, U32, 0, 255, "E", Text::Raw3, 3},   {0x091, S, U32, 0, 1024, "E", Text::Raw3, 3},
    {0x092, S, S32, 0, 0, "E", Text::Raw3, 3},     {0x093, S, U32, 0, 255, "E", Text::Raw3, 3},
    {0x094, S, U32, 0, 255, "E", Text::Raw3, 3},   {0x095, S, S32, 0, 1, "E", Text::Raw3, 3},
};
// clang-format on

const RangeRule& Rule(std::uint32_t n) {
    // A number without a row would dereference the end iterator, which the compiler does not
    // notice, so a new VA_RANGE_MEMBER line needs its row in kRules. Of two rows with the same
    // number the first counts.
    return *std::find_if(std::begin(kRules), std::end(kRules), [n](const RangeRule& r) { return r.n == n; });
}

bool Missing(VaCheckFlag flag) { return flag == 1 || flag == 2; }

// Returned by value, so the text lives in the caller's frame while the report call uses its
// pointer.
struct ValueText {
    char text[128];
};

ValueText Format(Text kind, std::int64_t value) {
    ValueText t{};
    switch (kind) {
    case Text::Ld:
    case Text::D: std::snprintf(t.text, sizeof t.text, "%lld", static_cast<long long>(value)); break;
    case Text::Mm2: std::snprintf(t.text, sizeof t.text, "%.2f", static_cast<double>(value) / 1000); break;
    case Text::Mm3: std::snprintf(t.text, sizeof t.text, "%.3f", static_cast<double>(value) / 1000); break;
    case Text::Ms: std::snprintf(t.text, sizeof t.text, "%lld", static_cast<long long>(value / 1000)); break;
    case Text::Raw3: std::snprintf(t.text, sizeof t.text, "%.3f", static_cast<double>(value)); break;
    }
    return t;
}

std::int64_t ValueOf(const RangeRule& r, std::uint32_t value) {
    return r.isSigned ? static_cast<std::int64_t>(static_cast<std::int32_t>(value)) : static_cast<std::int64_t>(value);
}

// The severity is apart from the rule because some callers choose it by value, such as "E" for a
// lighting of 0.
void ReportValue(const RangeRule& r, const char* severity, std::int64_t value, const char* name, ERROR_INFO* status) {
    const ValueText t = Format(r.text, value);
    VaReportFinding(r.n, r.layout, severity, name, {t.text}, status);
}

// The common scheme of one member: read flag first, then the range.
std::int32_t Check(const RangeRule& r, std::uint32_t raw, VaCheckFlag flag, const char* name, ERROR_INFO* status) {
    // Past this line a Solder rule has flag 0, so the missing branch below serves only Traced and
    // Plain.
    if (r.kind == Kind::Solder && flag != 0) return 0;
    if (Missing(flag)) {
        if (r.kind == Kind::Plain) VaReportFinding(r.n, r.layout, "E", name, {""}, status);
        else VaSetCheckCode(r.n, status);
        return 0;
    }
    const std::int64_t value = ValueOf(r, raw);
    // A body size of 180000 passes; 200000 is reported as "200.00" with severity "E".
    if (value < r.lo || value > r.hi) ReportValue(r, r.severity, value, name, status);
    return 0;
}

// Shutter speed and lighting: 0 is always an error, also after a failed read.
std::int32_t CheckNonZero(const RangeRule& r, std::uint32_t value, const char* name, ERROR_INFO* status) {
    if (value == 0) {
        ReportValue(r, "E", 0, name, status);
        // Ends here so that the same 0 is not reported again by the range test, whose lower limit
        // is above 0 in both rules.
        return 0;
    }
    // Flag 0 makes Check test the range whatever the read flag was, so a non-zero value after a
    // failed read is judged like a read one.
    return Check(r, value, 0, name, status);
}

// Values under test that pass when they are in a list.
bool OneOf(std::uint32_t value, std::initializer_list<std::uint32_t> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool KnownVisionType(std::uint32_t v) {
    // Both ends of a run belong to it: 60 to 63 pass, 64 does not, 65 and 66 do.
    static constexpr std::pair<std::uint32_t, std::uint32_t> kRuns[] = {
        {0, 0},     {18, 19},   {60, 63},   {65, 66},   {68, 68},   {70, 75},   {80, 82},   {123, 124},
        {128, 129}, {132, 132}, {137, 137}, {140, 140}, {142, 142}, {145, 145}, {147, 147}, {151, 153},
        {156, 158}, {160, 160}, {165, 165}, {170, 170}, {180, 181}, {185, 185}, {190, 190}, {210, 211},
        {215, 216}, {220, 222}, {225, 227}, {230, 231}, {233, 236}, {238, 245}, {251, 253}};
    return std::any_of(std::begin(kRuns), std::end(kRuns), [v](auto r) { return v >= r.first && v <= r.second; });
}

// A member that tests membership instead of a range (plain kind, "%ld", layout 3).
std::int32_t CheckListed(std::uint32_t n, bool passes, std::uint32_t value, VaCheckFlag flag, const char* name,
                         ERROR_INFO* status) {
    if (Missing(flag)) {
        VaReportFinding(n, 3, "E", name, {""}, status);
        return 0;
    }
    // The rule only carries number, text form and layout here; its limits of 0 are not compared.
    if (!passes) ReportValue({n, P, U32, 0, 0, "E", Text::Ld, 3}, "E", value, name, status);
    return 0;
}

std::int32_t CheckPitch(std::uint32_t n, std::uint32_t value, VaCheckFlag flag, std::uint32_t r, const char* name,
                        ERROR_INFO* status) {
    // The value must be greater than r. Widening before the addition keeps the largest 32-bit r
    // from wrapping to 0. With r 500 the smallest is 501, so 500 is reported as "0.500" against
    // "0.501"; from r 99999 on no value passes.
    const std::int64_t smallest = std::max<std::int64_t>(1, static_cast<std::int64_t>(r) + 1);
    const ValueText least = Format(Text::Mm3, smallest);
    if (Missing(flag)) {
        VaReportFinding(n, 4, "E", name, {"", ""}, status);
        return 0;
    }
    if (value < smallest || value > kBig) {
        const ValueText t = Format(Text::Mm3, value);
        VaReportFinding(n, 4, "E", name, {t.text, least.text}, status);
    }
    return 0;
}

std::int32_t CheckCentreTolerance(std::uint32_t n, std::uint32_t value, VaCheckFlag flag, const char* name,
                                  ERROR_INFO* status, std::uint32_t limit) {
    // A limit of 0 falls back to 99999. With limit 250 the permitted range is 1 to 250.
    const RangeRule r{n, P, U32, 1, limit != 0 ? limit : kBig, "W", Text::Mm3, 3};
    return Check(r, value, flag, name, status);
}

std::uint32_t MarkCode(std::uint32_t base, std::uint8_t markKind) {
    // Kinds 1 to 6 take consecutive codes, other kinds the base. For base 0x052, kind 1 gives
    // 0x052, kind 3 gives 0x054 and kind 9 gives 0x052.
    return markKind >= 1 && markKind <= 6 ? base + markKind - 1 : base;
}

std::int32_t CheckZeroCount(std::uint32_t n, std::uint32_t count, const char* name, ERROR_INFO* status) {
    if (count != 0) return 0;
    VaReportFinding(n, 3, "E", name, {"0"}, status);
    // This answer reaches callers through the 0x076 and 0x077 checks, so they can tell an empty
    // count from the return value.
    return -1;
}

std::int32_t CheckTvrSeekLines(std::uint32_t n, std::uint32_t layout, std::uint32_t count, const char* name,
                               const char* name2, ERROR_INFO* status) {
    if (count != 0) return 0;
    // A null or empty second name selects the shape texts. A part-number build passes its template
    // name, so the finding shows "Part Data" and that name.
    const bool part = name2 != nullptr && name2[0] != '\0';
    VaReportFinding(n, layout, "E", name, {"0", part ? "Part Data" : "Shape Data", part ? name2 : "Shape Process"},
                    status);
    return 0;
}

}  // namespace

// --- Members of the common form -----------------------------------------------------------

std::int32_t VaDataCheckCode_10060001(std::uint32_t v, VaCheckFlag f, const char* name, ERROR_INFO* st) {
    return CheckListed(0x001, KnownVisionType(v), v, f, name, st);
}
std::int32_t VaDataCheckBodysize_x(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    return Check(kBodysize_x, v, f, n, st);
}
std::int32_t VaDataCheckBodysize_y(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    return Check(kBodysize_y, v, f, n, st);
}
std::int32_t VaDataCheckBodysize_tol_x(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    return Check(kBodysize_tol_x, v, f, n, st);
}
std::int32_t VaDataCheckBodysize_tol_y(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    return Check(kBodysize_tol_y, v, f, n, st);
}
std::int32_t VaDataCheckLead_brightness(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    return Check(kLead_brightness, v, f, n, st);
}
std::int32_t VaDataCheckShutterSpeed(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    // A 0 from a failed read leaves two traces, the check code here and then the reported finding.
    // For a non-zero value the flag has no effect.
    if (v == 0 && Missing(f)) VaSetCheckCode(kShutterSpeed.n, st);
    return CheckNonZero(kShutterSpeed, v, n, st);
}
std::int32_t VaDataCheckLighting(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    if (v == 0 && Missing(f)) VaSetCheckCode(kLighting.n, st);
    return CheckNonZero(kLighting, v, n, st);
}
std::int32_t VaDataCheckModel_size_tol_x(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    return Check(kModel_tol_x, v, f, n, st);
}
std::int32_t VaDataCheckModel_size_tol_y(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st) {
    return Check(kModel_tol_y, v, f, n, st);
}
std::int32_t VaDataCheckNone(std::uint32_t, VaCheckFlag, const char*, ERROR_INFO*) { return 0; }
std::int32_t VaDataCheckCode_10060015(std::uint32_t v, VaCheckFlag f, const char* name, ERROR_INFO* st) {
    return CheckListed(0x015, (v >= 1 && v <= 16) || OneOf(v, {23, 24, 33, 34}), v, f, name, st);
}

// The argument is pasted into the function name and, after 0x0, into the rule number: 01A gives
// VaDataCheckCode_1006001A and 0x001A, and 096 is taken as hexadecimal.
#define VA_RANGE_MEMBER(n)                                                                                     \
    std::int32_t VaDataCheckCode_10060##n(std::uint32_t v, VaCheckFlag f, const char* name, ERROR_INFO* st) { \
        return Check(Rule(0x0##n), v, f, name, st);                                                            \
    }
VA_RANGE_MEMBER(003) VA_RANGE_MEMBER(014) VA_RANGE_MEMBER(016) VA_RANGE_MEMBER(018) VA_RANGE_MEMBER(019)
VA_RANGE_MEMBER(01A) VA_RANGE_MEMBER(01B) VA_RANGE_MEMBER(01D) VA_RANGE_MEMBER(01E) VA_RANGE_MEMBER(01F)
VA_RANGE_MEMBER(00B) VA_RANGE_MEMBER(00C) VA_RANGE_MEMBER(00D) VA_RANGE_MEMBER(00E) VA_RANGE_MEMBER(00F)
VA_RANGE_MEMBER(010) VA_RANGE_MEMBER(022) VA_RANGE_MEMBER(023) VA_RANGE_MEMBER(024) VA_RANGE_MEMBER(025)
VA_RANGE_MEMBER(026) VA_RANGE_MEMBER(027) VA_RANGE_MEMBER(02A) VA_RANGE_MEMBER(02B) VA_RANGE_MEMBER(02C)
VA_RANGE_MEMBER(02D) VA_RANGE_MEMBER(02E) VA_RANGE_MEMBER(02F) VA_RANGE_MEMBER(030) VA_RANGE_MEMBER(031)
VA_RANGE_MEMBER(032) VA_RANGE_MEMBER(033) VA_RANGE_MEMBER(034) VA_RANGE_MEMBER(035) VA_RANGE_MEMBER(036)
VA_RANGE_MEMBER(037) VA_RANGE_MEMBER(038) VA_RANGE_MEMBER(039) VA_RANGE_MEMBER(096) VA_RANGE_MEMBER(091)
VA_RANGE_MEMBER(092) VA_RANGE_MEMBER(093) VA_RANGE_MEMBER(094) VA_RANGE_MEMBER(095)
#undef VA_RANGE_MEMBER

// --- Members with their own arguments -----------------------------------------------------

std::int32_t VaDataCheckMin_num_seg(std::uint32_t v, std::uint32_t visionType, VaCheckFlag f, const char* name,
                                    ERROR_INFO* st) {
    const RangeRule r{0x002, T, U32, 1, 100, "E", Text::Ld, 3};
    if (Missing(f)) return Check(r, v, f, name, st);
    const bool longType = OneOf(visionType, {140, 142, 143, 145, 147, 148, 230, 232, 233, 235, 237, 238});
    // 999 passes only for the listed types: it is accepted with type 142 and reported as "E" with
    // type 18. A value of 0 is "W", 101 is "E".
    if ((v >= 1 && v <= 100) || (v == 999 && longType)) return 0;
    ReportValue(r, v == 0 ? "W" : "E", v, name, st);
    return 0;
}

std::int32_t VaDataCheckCode_10060017(std::uint32_t v, VaCheckFlag f, std::int32_t shapeFlag, std::uint32_t* state,
                                      const char* name, ERROR_INFO* st) {
    // Returns before the state is touched, so a missing value does not influence the next check
    // that shares it.
    if (Missing(f)) {
        VaReportFinding(0x017, 3, "E", name, {""}, st);
        return 0;
    }
    // Besides the four listed values, odd numbers up to 7997 pass when bits 1, 6 and 7 are clear
    // (mask 0xC2). 5 passes; 3 fails on bit 1, 65 on bit 6 and 129 on bit 7.
    bool passes = OneOf(v, {0, 1, 2, 128}) || (v <= 7997 && (v & 1) != 0 && (v & 0xC2) == 0);
    const bool bit7 = (v & 0x80) != 0;
    // Of the values accepted so far only 128 has bit 7, so this rejects 128 when shapeFlag is 1 or
    // the previous value checked with this state had bit 7.
    if (bit7 && (shapeFlag == 1 || (state != nullptr && *state == 1))) passes = false;
    // Written after the test above, and for rejected values too. From state 0, a first 128 passes
    // and a second one fails; a 1 between them clears the state again.
    if (state != nullptr) *state = bit7 ? 1 : 0;
    if (!passes) ReportValue({0x017, P, U32, 0, 0, "E", Text::Ld, 3}, "E", v, name, st);
    return 0;
}

std::int32_t VaDataCheckCode_1006001C(std::uint32_t v, VaCheckFlag f, std::uint32_t r, const char* n, ERROR_INFO* st) {
    return CheckPitch(0x01C, v, f, r, n, st);
}
std::int32_t VaDataCheckCode_10060028(std::uint32_t v, VaCheckFlag f, std::uint32_t r, const char* n, ERROR_INFO* st) {
    return CheckPitch(0x028, v, f, r, n, st);
}
std::int32_t VaDataCheckCode_10060029(std::uint32_t v, VaCheckFlag f, std::uint32_t r, const char* n, ERROR_INFO* st) {
    return CheckPitch(0x029, v, f, r, n, st);
}

std::int32_t VaDataCheckCode_10060020(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st,
                                      std::uint32_t limit) {
    return CheckCentreTolerance(0x020, v, f, n, st, limit);
}
std::int32_t VaDataCheckCode_10060021(std::uint32_t v, VaCheckFlag f, const char* n, ERROR_INFO* st,
                                      std::uint32_t limit) {
    return CheckCentreTolerance(0x021, v, f, n, st, limit);
}

std::int32_t VaDataCheckCode_10060052(std::int32_t v, VaCheckFlag f, std::uint8_t kind, const char* name,
                                      ERROR_INFO* st) {
    const RangeRule r{MarkCode(0x052, kind), P, S32, 200, 3500, "W", Text::Mm2, 3};
    if (Missing(f) || (v >= 200 && v <= 3500)) return Check(r, static_cast<std::uint32_t>(v), f, name, st);
    // 0 and below are "E"; 1 to 199 and values above 3500 are "W".
    ReportValue(r, v <= 0 ? "E" : "W", v, name, st);
    return 0;
}

std::int32_t VaDataCheckCode_10060058(std::int32_t v, VaCheckFlag f, std::uint8_t kind, const char* name,
                                      ERROR_INFO* st) {
    // Only kind 6 has a code of its own. Unlike in the 0x052 check, 0 or a negative value is still
    // "W".
    const RangeRule r{kind == 6 ? 0x059u : 0x058u, P, S32, 200, 3500, "W", Text::Mm2, 3};
    return Check(r, static_cast<std::uint32_t>(v), f, name, st);
}

std::int32_t VaDataCheckCode_1006005A(std::int32_t v, VaCheckFlag f, std::uint8_t kind, std::int32_t markSize,
                                      const char* name, ERROR_INFO* st) {
    const std::uint32_t n = MarkCode(0x05A, kind);
    // Half the mark size, rounded down to a multiple of 10: 1015 / 20 is 50, so the limit is 500.
    // For a mark size below 20 no value passes, because the minimum is 10.
    const std::int32_t m = markSize / 20 * 10;
    const ValueText most = Format(Text::Mm2, m);
    if (Missing(f)) {
        // The limit is shown even though the value is missing; CheckPitch leaves both texts empty.
        VaReportFinding(n, 4, "E", name, {"", most.text}, st);
        return 0;
    }
    if (v < 10 || v > m) {
        const ValueText t = Format(Text::Mm2, v);
        VaReportFinding(n, 4, "E", name, {t.text, most.text}, st);
    }
    return 0;
}

std::int32_t VaDataCheckCode_10060041(std::uint32_t count, std::uint32_t, std::uint32_t visionType, const char* name,
                                      ERROR_INFO* st) {
    if (count != 0) return 0;
    const ValueText t = Format(Text::Ld, visionType);
    VaReportFinding(0x041, 4, "E", name, {t.text, t.text}, st);
    return 0;
}

std::int32_t VaDataCheckCode_10060062(std::uint32_t count, std::uint32_t, const char* name, ERROR_INFO* st) {
    // The -1 is dropped, so the return value does not show the empty count.
    CheckZeroCount(0x062, count, name, st);
    return 0;
}

std::int32_t VaDataCheckCode_10060081(std::uint32_t count, std::uint32_t, const char* name, const char* name2,
                                      ERROR_INFO* st) {
    return CheckTvrSeekLines(0x081, 5, count, name, name2, st);
}
std::int32_t VaDataCheckCode_10060082(std::uint32_t count, std::uint32_t, const char* name, const char* name2,
                                      ERROR_INFO* st) {
    return CheckTvrSeekLines(0x082, 3, count, name, name2, st);
}

std::int32_t VaDataCheckCode_10060065(std::uint32_t colour, std::int32_t markSize, const char* name, ERROR_INFO* st) {
    // The mark size is the condition, but the finding shows the colour. Colour 2 is reported with
    // mark size 399 and passes with 400.
    if (colour != 0 && markSize < 400) ReportValue({0x065, P, U32, 0, 0, "W", Text::Ld, 3}, "W", colour, name, st);
    return 0;
}

std::int32_t VaDataCheckCode_10060076(std::uint32_t count, const char* name, ERROR_INFO* st) {
    return CheckZeroCount(0x076, count, name, st);
}
std::int32_t VaDataCheckCode_10060077(std::uint32_t count, const char* name, ERROR_INFO* st) {
    return CheckZeroCount(0x077, count, name, st);
}

std::int32_t VaDataCheckCode_10060083(std::uint32_t v, std::uint32_t, const char* name, ERROR_INFO* st) {
    // The value is a level times 100, so 25500 stands for 255.00 and 25501 is the first one
    // reported.
    if (v <= 25500) return 0;
    char level[128];
    std::snprintf(level, sizeof level, "Logical Level(Brightness variance X 100): %lu", static_cast<unsigned long>(v));
    // Here "Shape Data" takes the place of the name, and the caller's name becomes the first of
    // the eight texts.
    VaReportFinding(0x083, 9, "E", "Shape Data",
                    {name, "Shape Process", "Lead", "", level, "0", "25500", "Logical Level(Brightness variance X 100)"},
                    st);
    return 0;
}

std::int32_t VaDataCheckCode_10060090(std::int16_t v, VaCheckFlag f, std::uint16_t permission, const char* name,
                                      ERROR_INFO* st) {
    if (f != 0) return 0;
    // 0 passes whatever the permission is. 1 needs a non-zero permission and is otherwise reported
    // with a fixed text in the form Raw3 gives; 2 is reported as "2.000".
    if (v != 0 && v != 1) ReportValue({0x090, S, S32, 0, 1, "E", Text::Raw3, 3}, "E", v, name, st);
    else if (v == 1 && permission == 0) VaReportFinding(0x090, 3, "E", name, {"1.000"}, st);
    return 0;
}

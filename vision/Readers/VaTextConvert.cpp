/*
 * Turns single column texts into integers, scaled lengths and mode numbers without reporting
 * errors: a text that has no number gives 0, and values out of range are held to a limit. The
 * integer conversions share ReadInteger and differ in how they treat sign and overflow. The length
 * conversions go through VaTextToDouble, add their rounding term, and end in TruncateToInt32. The
 * mode words are looked up in two tables whose fallback values differ.
 */
#include "Readers/VaTextConvert.h"
#include "platform/NumericHelpers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

struct IntegerText {
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
};

// Sign and magnitude of the leading integer; strtoull itself would accept a second sign.
IntegerText ReadInteger(const char* text) {
    IntegerText out;
    if (text == nullptr) return out;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    if (*text == '+' || *text == '-') out.negative = (*text++ == '-');
    // Demands a digit right after the sign, so "+-5" and "- 5" give 0.
    if (!std::isdigit(static_cast<unsigned char>(*text))) return out;
    // strtoull sets errno only on failure, so an old ERANGE would otherwise look like an overflow.
    errno = 0;
    unsigned long long value = std::strtoull(text, nullptr, 0);
    out.overflow = errno == ERANGE || value > 0xFFFFFFFFull;
    out.magnitude = value;
    return out;
}

// Rounds a scaled double toward zero into the 32-bit range (huge texts saturate).
std::int32_t TruncateToInt32(double value) {
    // Written as a negated comparison so that a value that is not a number also ends here and
    // never reaches the conversion.
    if (!(value < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
    if (!(value > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return TruncToInt(value);
}

}  // namespace

std::uint32_t VaTextToUnsigned(const char* text) {
    IntegerText v = ReadInteger(text);
    // Checked before the sign, so a negative text beyond 32 bits gives 0xFFFFFFFF too; "-1" wraps
    // to the same value.
    if (v.overflow) return 0xFFFFFFFFu;
    std::uint32_t magnitude = static_cast<std::uint32_t>(v.magnitude);
    return v.negative ? 0u - magnitude : magnitude;
}

std::int32_t VaTextToSigned(const char* text) {
    IntegerText v = ReadInteger(text);
    if (v.negative) {
        if (v.overflow || v.magnitude > 0x80000000ull) return std::numeric_limits<std::int32_t>::min();
        // Negated in 64 bits because 2147483648, the magnitude of the lowest value, does not fit a
        // signed 32-bit integer.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(v.magnitude));
    }
    if (v.overflow || v.magnitude > 0x7FFFFFFFull) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v.magnitude);
}

double VaTextToDouble(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* start = p;
    // Moves `p` past a run of digits and tells whether there was at least one.
    auto digits = [&p] {
        const char* from = p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        return p != from;
    };
    if (*p == '+' || *p == '-') ++p;
    bool any = digits();
    if (*p == '.') {
        ++p;
        // digits() stands first so that it runs even when digits came before the point; ".5" and
        // "5." are both numbers.
        any = digits() || any;
    }
    if (!any) return 0.0;
    const char* end = p;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        // The exponent counts only if it has digits: "2e" and "2e+" are read as 2, "1.5e3" as
        // 1500.
        if (digits()) end = p;
    }
    // Only the number's own characters go to strtod (no "inf", "nan" or hexadecimal forms).
    std::string number(start, end);
    return std::strtod(number.c_str(), nullptr);
}

std::int32_t VaTextToMicron(const char* text) {
    double x = VaTextToDouble(text);
    // 1.2346 becomes 1.2351, then 1235.1, and is cut to 1235.
    return TruncateToInt32((x >= 0.0 ? x + 0.0005 : x - 0.0005) * 1000.0);
}

std::int32_t VaTextToMicronPlus(const char* text) { return TruncateToInt32((VaTextToDouble(text) + 0.0005) * 1000.0); }

std::int32_t VaTextToMicron10(const char* text) {
    double x = VaTextToDouble(text);
    // The inner trunc puts the value on the 0.01 mm grid before it is scaled up: 1.236 gives
    // 124.1, then 124, then 1240.
    return TruncateToInt32(std::trunc((x >= 0.0 ? x + 0.005 : x - 0.005) * 100.0) * 10.0);
}

std::int32_t VaTextToMicron10Plus(const char* text) {
    return TruncateToInt32(std::trunc((VaTextToDouble(text) + 0.005) * 100.0) * 10.0);
}

std::int32_t VaTextToRounded1000(const char* text) { return TruncateToInt32(VaTextToDouble(text) * 1000.0 + 0.5); }

// The 0.5 is added whatever the sign, so -2.5 gives -249.5 and ends as -249, while 2.5 gives 250.
std::int32_t VaTextToRounded100(const char* text) { return TruncateToInt32(VaTextToDouble(text) * 100.0 + 0.5); }

std::int32_t VaTextToTruncated(const char* text) { return TruncateToInt32(VaTextToDouble(text)); }

std::uint16_t ParsePolarMode(const char* text) {
    struct PolarMode {
        const char* text;
        std::uint16_t mode;
    };
    static constexpr PolarMode kModes[] = {{"ON", 1}, {"OFF", 0}, {"PAS", 7}, {"PA", 6}, {"PS", 5}, {"P", 4},
                                           {"AS", 3}, {"A", 2},   {"S", 1},   {"NOT", 65535}};
    if (text == nullptr) return 0xFFFF;
    // A prefix test, unlike the whole-word comparisons below, so anything may follow "POLAR".
    if (std::strncmp(text, "POLAR", 5) == 0) return 1;
    for (const PolarMode& m : kModes)
        if (std::strcmp(text, m.text) == 0) return m.mode;
    return 0xFFFF;
}

// Null and unknown texts give 0, the same as "OFF", so a caller cannot tell them apart; "NOT" has
// its own value here, whereas ParsePolarMode gives it the value of an unknown text.
std::uint32_t VaParsePassMode(const char* text) {
    struct PassMode {
        const char* text;
        std::uint32_t mode;
    };
    static constexpr PassMode kModes[] = {{"NOT", 32}, {"PAS", 7}, {"PA", 6}, {"PS", 5}, {"P", 4}, {"AS", 3},
                                          {"A", 2},    {"S", 1},   {"ON", 1}, {"OFF", 0}};
    if (text == nullptr) return 0;
    for (const PassMode& m : kModes)
        if (std::strcmp(text, m.text) == 0) return m.mode;
    return 0;
}

#pragma once
// Pure numeric and geometry helpers of the data units: rounding at decimal places, millimetre and
// 1/1000-mm conversion, tolerant comparison of doubles, angles, rotation, overhang, core indexes,
// a small bit set and the fiducial-mark arrangement test. Angles in degrees, lengths in mm.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

double DegToRad(double angle);  // with pi to ten decimals, 3.1415926535
void RotatePoint(double x, double y, double angle, double* xOut, double* yOut);
// The bounding box of the rectangle rotated by the angle.
void RotateSize(double width, double height, double angle, double* widthOut, double* heightOut);

// Rounding at the n-th decimal (n < 0: at tens, hundreds, ...); infinity and NaN stay themselves.
double RoundOff(double x, int n);   // half away from zero
double RoundUp(double x, int n);    // away from zero
double RoundDown(double x, int n);  // toward zero

// The only conversions of a job's value to an integer. A value beyond the integer's range is
// clamped to it (infinity too) and NaN gives 0, so that an edge value no item range names
// converts once, here, and never wraps to a value within a range.
namespace numeric_detail {
// x toward zero as a T, clamped to T's range; NaN gives 0.
template <class T>
T Clamped(double x) {
    using limits = std::numeric_limits<T>;
    if (std::isnan(x)) return 0;
    // Both bounds as doubles: the lowest is a power of two (exact), the highest rounds up to one.
    if (x <= static_cast<double>(limits::lowest())) return limits::lowest();
    if (x >= static_cast<double>(limits::max())) return limits::max();
    return static_cast<T>(x);
}
inline double HalfAway(double x) { return x > 0 ? x + 0.5 : x - 0.5; }
}  // namespace numeric_detail

// Half away from zero.
inline int RoundToInt(double x) { return numeric_detail::Clamped<std::int32_t>(numeric_detail::HalfAway(x)); }
inline std::int64_t RoundToInt64(double x) {
    return numeric_detail::Clamped<std::int64_t>(numeric_detail::HalfAway(x));
}
// Toward zero.
inline int TruncToInt(double x) { return numeric_detail::Clamped<std::int32_t>(x); }
inline std::int16_t TruncToShort(double x) { return numeric_detail::Clamped<std::int16_t>(x); }
inline std::uint8_t TruncToByte(double x) { return numeric_detail::Clamped<std::uint8_t>(x); }
inline std::int64_t TruncToInt64(double x) { return numeric_detail::Clamped<std::int64_t>(x); }
// Toward zero; a negative value within the 32-bit range gives its two's complement, as the
// module's own conversion does (-1 gives 0xFFFFFFFF), a smaller one 0x80000000.
inline std::uint32_t TruncToUInt(double x) {
    return x < 0 ? static_cast<std::uint32_t>(numeric_detail::Clamped<std::int32_t>(x))
                 : numeric_detail::Clamped<std::uint32_t>(x);
}
int ScaleToInt(double x, double factor);

// A job's number text read as std::strtod(text, nullptr) and std::strtoll(text, end, 10) read it
// (the same value and end, bit for bit): a plain decimal text is read here (a short one as its
// digits over a power of ten, a longer one through std::from_chars), any other form (blanks or '+'
// first, hexadecimal, infinity, NaN, a value out of range) through the C library.
double TextToDouble(const char* text);
namespace numeric_detail {
// The powers of ten that a double holds exactly.
inline constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kExactDigits = 15;  // 10^15 < 2^53: a whole number of 15 digits is exact

// A plain decimal ("-", digits, "." and digits, ended by anything but an exponent or a hexadecimal
// mark) of at most 15 digits: its digits as a whole number and its power of ten are both exact, so
// their quotient, rounded once, is the correctly rounded value strtod and from_chars give. `more`
// says whether a byte follows at p (the text may end before its zero byte).
template <class More>
[[gnu::always_inline]] inline bool PlainDecimal(const char* text, More more, double* value) {
    const bool negative = more(text) && text[0] == '-';
    const char* const first = text + negative;
    std::uint64_t whole = 0;  // modulo 2^64 beyond 19 digits: such a text is not taken
    const char* p = first;
    for (unsigned d; more(p) && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) whole = whole * 10 + d;
    std::ptrdiff_t digits = p - first;
    std::ptrdiff_t decimals = 0;
    if (more(p) && *p == '.') {
        const char* const point = ++p;
        for (unsigned d; more(p) && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
            whole = whole * 10 + d;
        decimals = p - point;
        digits += decimals;
    }
    if (digits == 0 || digits > kExactDigits) return false;
    if (more(p) && (*p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')) return false;
    const double v = static_cast<double>(whole) / kExactTens[decimals];
    *value = negative ? -v : v;
    return true;
}
}  // namespace numeric_detail
// TextToDouble of a text of `length` bytes that need not end with a zero, read as its
// zero-terminated copy would be (up to its first zero byte): answered in place for a plain decimal
// of up to 15 digits; false for any other text, which the caller reads through a zero-terminated
// copy.
[[gnu::always_inline]] inline bool TextToDoubleInPlace(const char* text, std::size_t length, double& value) {
    const char* const end = text + length;
    return numeric_detail::PlainDecimal(text, [end](const char* p) { return p != end; }, &value);
}
namespace numeric_detail {
long long TextToLongLongByLibrary(const char* text, const char** end);
// Sums the decimal digits from p on into sum (modulo 2^64) and answers the first byte after them.
inline const char* SumDigits(const char* p, std::uint64_t& sum) {
    for (unsigned d; (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) sum = sum * 10 + d;
    return p;
}
}  // namespace numeric_detail
// Up to 18 digits cannot overflow, so they are summed up where strtoll stops, to the same value
// (a longer run of digits is summed up modulo 2^64 and left to strtoll, as is any other form).
inline long long TextToLongLong(const char* text, const char** end = nullptr) {
    const bool negative = text[0] == '-';
    const char* const digits = text + negative;
    std::uint64_t sum = 0;
    const char* const p = numeric_detail::SumDigits(digits, sum);
    if (p == digits || p - digits > 18) return numeric_detail::TextToLongLongByLibrary(text, end);
    if (end != nullptr) *end = p;
    const auto value = static_cast<long long>(sum);
    return negative ? -value : value;
}
// TextToLongLong of a text of `length` bytes that need not end with a zero, read as its
// zero-terminated copy would be (up to its first zero byte): answered in place where its digits
// (after one '-' at most) end within it and number 1 to 18; false for any other text, which the
// caller reads through a zero-terminated copy.
inline bool TextToLongLongInPlace(const char* text, std::size_t length, long long& value) {
    const std::size_t first = length > 0 && text[0] == '-' ? 1 : 0;
    std::uint64_t sum = 0;
    std::size_t i = first;
    if constexpr (std::endian::native == std::endian::little) {
        // Four digits a step while four bytes of them remain: a byte is a digit where its high
        // half is 3 and stays 3 with 6 added (a byte that carries is no digit itself).
        for (; length - i >= 4; i += 4) {
            std::uint32_t v = 0;
            std::memcpy(&v, text + i, sizeof v);
            if (((v & 0xF0F0F0F0u) | ((v + 0x06060606u) & 0xF0F0F0F0u) >> 4) != 0x33333333u) break;
            v &= 0x0F0F0F0Fu;                          // the digits, the first in the low byte
            v = (v * 10 + (v >> 8)) & 0x00FF00FFu;     // two numbers of two digits
            v = (v * 100 + (v >> 16)) & 0x0000FFFFu;   // one of four
            sum = sum * 10000 + v;
        }
    }
    for (unsigned d; i < length && (d = static_cast<unsigned char>(text[i]) - unsigned{'0'}) < 10; ++i)
        sum = sum * 10 + d;
    if (i == first || i - first > 18) return false;
    value = first != 0 ? -static_cast<long long>(sum) : static_cast<long long>(sum);
    return true;
}
int MmToUm(double mm);
double UmToMm(int um);

// -1, 0 or 1: equal within the double epsilon relative to a (a = 0: exactly equal only).
int CompareDouble(double a, double b);
// -1, 0 or 1: equal within 0.1 to the n-th power.
int CompareDoubleDigits(double a, double b, int n);
bool IsEqualDouble(double a, double b);
bool IsEqualDoubleDigits(double a, double b, int n);

double NormalizeAngle(double angle);  // into [0, 360)
double RoundAngleTo90(double angle);  // 0, 90, 180 or 270
// Parts of an item of size s at position p that lie below 0 and beyond the limit (0 when inside).
void CalcOverhang(double p, double s, double limit, double* below, double* beyond);
// a + b, a - c, a - b or a + c for the angles 0, 90, 180, 270; any other angle answers 0 and
// leaves the result untouched.
int OffsetByAngle(double a, double b, double c, int angle, double* result);
double AddSinOffset(double a, double b, double angle);

int GetCoreIndex(int jobArea, int side);
int GetJobAreaOfIndex(int coreIndex);

// A bit set: this header followed in memory by its words (BitSetBytes gives the whole size).
// Bits are numbered from the most significant bit of each word.
struct BitSet {
    std::int32_t bitCount;
    std::int32_t wordCount;
    std::uint32_t* words() { return reinterpret_cast<std::uint32_t*>(this + 1); }
};
std::size_t BitSetBytes(int n);
void BitSetInit(BitSet* set, int n);
void BitSetSet(BitSet* set, int i);

// Fiducial-mark arrangement of 2, 3 or 4 marks (x[i], y[i]): 2 or 3 when the board position
// cannot be corrected from them (same place, or on one line), else 0.
int CheckMarkArrange2(const double* x, const double* y);
int CheckMarkArrange3(const double* x, const double* y);
int CheckMarkArrange4(const double* x, const double* y);

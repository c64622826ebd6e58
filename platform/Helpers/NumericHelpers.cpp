/*
 * Rounds, compares and converts numbers, turns points and angles, and offers bit sets and tests
 * for how marks are arranged. The three public roundings share round_at, and the equality tests
 * rest on CompareDouble, with a relative tolerance, or CompareDoubleDigits, with a fixed one.
 * NormalizeAngle prepares the angle for RoundAngleTo90 and AddSinOffset. The only state kept
 * between calls is the power tables, which PowerOf fills on first use.
 */
#include "platform/NumericHelpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

enum class Rounding { Off, Up, Down };

// std::pow(base, e) of the base `tenths` / 10 for the exponents the roundings and comparisons
// use, each computed once at run time by the same std::pow (the base is read back so that the
// compiler cannot fold the calls with a rounding of its own); other exponents as they come.
template <int tenths>
double PowerOf(int e) {
    // The table covers the exponents -16 to 16, so exponent e is at index e + 16.
    constexpr int kMax = 16;
    // Each value of tenths has its own table: 100 stands for base 10 and 1 for base 0.1. A local
    // static is initialized once, even if several threads arrive together.
    static const auto table = [] {
        volatile double base = tenths / 10.0;
        std::array<double, 2 * kMax + 1> t{};
        for (int i = -kMax; i <= kMax; ++i) t[static_cast<std::size_t>(i + kMax)] = std::pow(base, i);
        return t;
    }();
    return e >= -kMax && e <= kMax ? table[static_cast<std::size_t>(e + kMax)] : std::pow(tenths / 10.0, e);
}

// The three roundings share one split: sign apart, integer part, fraction, step 10^-n.
double round_at(double x, int n, Rounding how) {
    // NaN and the infinities have no digits to split and come back unchanged.
    if (!std::isfinite(x)) return x;
    // The rounding works on the magnitude, so Up moves away from zero and Down towards it: -2.36
    // to one place gives -2.4 and -2.3.
    const double sign = x < 0 ? -1.0 : 1.0;
    const double ax = std::fabs(x);
    const double ip = std::trunc(ax);
    const double b = PowerOf<100>(-n);
    // For n >= 0 only the fraction is divided and the integer part is added back later. For 2.36
    // and n = 1, q is 3 and r about 0.06, so Off gives 2.4. For negative n the integer part is
    // split: 1250 with n = -2 has q = 12 and r = 50, and Off gives 1300.
    const double v = n >= 0 ? ax - ip : ip;
    const double q = std::trunc(v / b);
    const double r = v - q * b;
    double result = (n >= 0 ? ip : 0.0) + q * b;
    switch (how) {
        case Rounding::Off: result += b * std::trunc(r / b + 0.5); break;
        case Rounding::Up: result += r > 0 ? b : 0.0; break;
        case Rounding::Down: break;
    }
    return result * sign;
}

// Zero would give -1, so both callers return before this when the difference is 0.
int sign_of(double d) { return d > 0 ? 1 : -1; }

}  // namespace

// Pi has ten decimals here, while AddSinOffset uses the full constant; exchanging them would shift
// results in the last digits.
double DegToRad(double angle) { return angle * 3.1415926535 / 180.0; }

// Turns the point about the origin: (1, 0) by 90 degrees gives about (0, 1). Either output may be
// null.
void RotatePoint(double x, double y, double angle, double* xOut, double* yOut) {
    const double c = std::cos(DegToRad(angle)), s = std::sin(DegToRad(angle));
    if (xOut) *xOut = c * x - s * y;
    if (yOut) *yOut = s * x + c * y;
}

// Size of the upright box around the turned rectangle: 4 x 2 at 90 degrees gives about 2 x 4. The
// absolute values are needed because sine and cosine change sign with the quadrant.
void RotateSize(double width, double height, double angle, double* widthOut, double* heightOut) {
    const double c = std::cos(DegToRad(angle)), s = std::sin(DegToRad(angle));
    if (widthOut) *widthOut = std::fabs(s * height) + std::fabs(c * width);
    if (heightOut) *heightOut = std::fabs(s * width) + std::fabs(c * height);
}

double RoundOff(double x, int n) { return round_at(x, n, Rounding::Off); }
double RoundUp(double x, int n) { return round_at(x, n, Rounding::Up); }
double RoundDown(double x, int n) { return round_at(x, n, Rounding::Down); }

int ScaleToInt(double x, double factor) { return RoundToInt(factor * x); }

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Both parsers round correctly, so they agree wherever from_chars takes the text: a sign only as
// '-', then a digit or '.', and no "0x" (strtod reads it as hexadecimal, from_chars as 0).
double TextToDouble(const char* text) {
    double value = 0;
    if (numeric_detail::PlainDecimal(text, [](const char*) { return true; }, &value)) return value;
    const char* p = text + (text[0] == '-');
    // Text with a leading blank or '+', and words such as "inf", fail this test and go to strtod.
    if (IsDigit(p[0]) ? !(p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) : p[0] == '.') {
        // A value out of range is an error for from_chars, so it also falls through to strtod.
        // Text after the number is ignored.
        if (std::from_chars(text, text + std::strlen(text), value).ec == std::errc{}) return value;
    }
    return std::strtod(text, nullptr);
}

// strtoll skips leading blanks and clamps on overflow. Without digits the value is 0 and *end is
// the start of the text.
long long numeric_detail::TextToLongLongByLibrary(const char* text, const char** end) {
    char* stop = nullptr;
    const long long value = std::strtoll(text, &stop, 10);
    if (end != nullptr) *end = stop;
    return value;
}
int MmToUm(double mm) { return RoundToInt(mm * 1000.0); }
double UmToMm(int um) { return um / 1000.0; }

// The tolerance scales with a alone, so swapping the arguments can matter at the limit. Compared
// with 0, only an exact 0 is equal.
int CompareDouble(double a, double b) {
    const double d = a - b;
    if (std::fabs(d) <= std::fabs(a) * std::numeric_limits<double>::epsilon()) return 0;
    return sign_of(d);
}

// Fixed tolerance of 0.1 to the power n: with n = 3, values up to about 0.001 apart are equal.
int CompareDoubleDigits(double a, double b, int n) {
    const double d = a - b;
    if (std::fabs(d) <= PowerOf<1>(n)) return 0;
    return sign_of(d);
}

bool IsEqualDouble(double a, double b) { return CompareDouble(a, b) == 0; }
bool IsEqualDoubleDigits(double a, double b, int n) { return CompareDoubleDigits(a, b, n) == 0; }

// trunc drops whole turns and keeps the sign, so a negative rest needs one more turn: -90 becomes
// 270, and 720 becomes 0.
double NormalizeAngle(double angle) {
    double r = angle - 360.0 * std::trunc(angle / 360.0);
    if (CompareDouble(r, 0.0) < 0) r += 360.0;
    return r;
}

double RoundAngleTo90(double angle) {
    const double a = NormalizeAngle(angle);
    if (a >= 45 && a < 135) return 90;
    if (a >= 135 && a < 225) return 180;
    if (a >= 225 && a < 315) return 270;
    // Takes both ends of the circle, below 45 and from 315 up.
    return 0;
}

// How far a span of size s centred on p reaches under 0 and over limit. With p = 3, s = 10 and
// limit = 20 it runs from -2 to 8, so below is 2 and beyond is 0.
void CalcOverhang(double p, double s, double limit, double* below, double* beyond) {
    if (below) *below = std::max(0.0, -(p - s / 2));
    if (beyond) *beyond = std::max(0.0, p + s / 2 - limit);
}

// Only the four exact angles are accepted; for another one the return is 0 and *result is
// untouched.
int OffsetByAngle(double a, double b, double c, int angle, double* result) {
    double r;
    switch (angle) {
        case 0: r = a + b; break;
        case 90: r = a - c; break;
        case 180: r = a - b; break;
        case 270: r = a + c; break;
        default: return 0;
    }
    if (result) *result = r;
    return 1;
}

double AddSinOffset(double a, double b, double angle) {
    const double s = std::sin(NormalizeAngle(angle) * std::numbers::pi / 180.0);
    // The sine of 180 degrees comes out as about 1e-16 rather than 0; this keeps such a rest from
    // changing a.
    return IsEqualDoubleDigits(s, 0.0, 12) ? a : a + b * s;
}

// Two indexes per job area: area 3, side 1 gives 7, and 7 / 2 leads back to 3. The way back holds
// for sides 0 and 1.
int GetCoreIndex(int jobArea, int side) { return jobArea * 2 + static_cast<std::int16_t>(side); }
int GetJobAreaOfIndex(int coreIndex) { return coreIndex / 2; }

// Header plus one 32-bit word per started 32 bits: 32 bits need one word, 33 need two.
std::size_t BitSetBytes(int n) {
    return sizeof(BitSet) + (n > 0 ? static_cast<std::size_t>((n - 1) / 32 + 1) * sizeof(std::uint32_t) : 0);
}

// The memory must hold BitSetBytes(n) bytes, since the words are cleared here.
void BitSetInit(BitSet* set, int n) {
    if (!set) return;
    set->bitCount = n > 0 ? n : 0;
    set->wordCount = n > 0 ? (n - 1) / 32 + 1 : 0;
    std::memset(set->words(), 0, static_cast<std::size_t>(set->wordCount) * sizeof(std::uint32_t));
}

void BitSetSet(BitSet* set, int i) {
    if (!set || i < 0 || i >= set->bitCount) return;
    // Bits count from the top of each word: i = 33 is mask 0x40000000 in word 1.
    set->words()[i / 32] |= 0x80000000u >> (i % 32);
}

int CheckMarkArrange2(const double* x, const double* y) { return x[1] == x[0] && y[1] == y[0] ? 2 : 0; }

// Gives 3 when the third point lies on the line through the first two, by exact comparison: (0,0),
// (1,2), (2,4) has slope 2, and 2 * 2 equals 4. A vertical or level first pair is handled first,
// so dx is not 0 in the division.
int CheckMarkArrange3(const double* x, const double* y) {
    const double dx = x[1] - x[0], dy = y[1] - y[0];
    if (dx == 0) return (x[2] == x[0] || (dy == 0 && y[2] == y[0])) ? 3 : 0;
    if (dy == 0) return y[2] == y[0] ? 3 : 0;
    return (x[2] - x[0]) * (dy / dx) == y[2] - y[0] ? 3 : 0;
}

int CheckMarkArrange4(const double* x, const double* y) {
    if (x[3] == x[0] || x[2] == x[1] || y[1] == y[0] || y[3] == y[2]) return 2;
    if (x[1] == x[0]) return 0;
    // The returns above guarantee that x[1] differs from x[0] here, so the slope can be formed.
    const double m = (y[1] - y[0]) / (x[1] - x[0]);
    const bool line = (x[2] - x[0]) * m == y[2] - y[0] && (x[3] - x[0]) * m == y[3] - y[0] &&
                      (x[3] - x[0]) * ((y[2] - y[0]) / (x[2] - x[0])) == y[3] - y[0] &&
                      (x[3] - x[1]) * ((y[2] - y[1]) / (x[2] - x[1])) == y[3] - y[1];
    return line ? 3 : 0;
}

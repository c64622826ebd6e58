/*
 * Tests the numeric helpers: rounding, clamped conversions, comparison, geometry, bit sets, mark
 * layouts and reading numbers from text. Most tests feed fixed values through a table and compare
 * with results worked out by hand. The text readers are instead compared with strtod and strtoll
 * over many strings, and their in-place forms with the plain ones. DecimalRun is tested last, as a
 * sequence in which each text depends on the number before it.
 */
#include "platform/NumericHelpers.h"
#include "platform/DecimalRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// n counts decimal places, and a negative n moves left of the point: with -1, 15.0 rounds to 20
// and 14.9 to 10.
struct RoundCase {
    const char* name;
    double (*fn)(double, int);
    double x;
    int n;
    double expected;
};

TEST(NumericHelpers, RoundingAtDecimalPlaces) {
    // RoundUp goes to the next step even from just above one (1.201 gives 1.21), while RoundDown
    // moves towards zero, so -1.209 gives -1.2 and not -1.21.
    const RoundCase cases[] = {
        {"off up at hundredths", RoundOff, 2.3456, 2, 2.35},
        {"off negative", RoundOff, -2.345, 1, -2.3},
        {"off at tens up", RoundOff, 15.0, -1, 20},
        {"off at tens down", RoundOff, 14.9, -1, 10},
        {"up", RoundUp, 1.201, 2, 1.21},
        {"up exact", RoundUp, 1.2, 0, 2},
        {"down negative", RoundDown, -1.209, 2, -1.2},
        {"down at tens", RoundDown, 19.9, -1, 10},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.fn(c.x, c.n), c.expected, 1e-9) << c.name;
}

TEST(NumericHelpers, IntegerConversions) {
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(0), 0);
    // 1.2345 mm is 1234.5 um, and halves go away from zero on both sides: 1235 and -1235.
    EXPECT_EQ(MmToUm(1.2345), 1235);
    EXPECT_EQ(MmToUm(-1.2345), -1235);
    EXPECT_EQ(ScaleToInt(0.25, 10), 3);
    EXPECT_DOUBLE_EQ(UmToMm(1500), 1.5);
}

// Values at and beyond the integers' ranges, infinity and NaN convert clamped (NaN to 0); the
// roundings leave them as they are.
TEST(NumericHelpers, EdgeValuesConvertClamped) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
    struct Case {
        double x;
        int round, trunc, um;
        std::int64_t trunc64;
        std::uint32_t unsignedTrunc;
    };
    // The unsigned column treats signs differently. Large positive values clamp to 0xFFFFFFFF, but
    // negative ones clamp as signed 32-bit and keep their bits, so -1 gives 0xFFFFFFFF and
    // everything from -2147483648 down gives 0x80000000.
    const Case cases[] = {
        {std::strtod("1e309", nullptr), kMax, kMax, kMax, kMax64, 0xFFFFFFFFu},
        {std::strtod("-1e309", nullptr), kMin, kMin, kMin, kMin64, 0x80000000u},
        {2147483648.0, kMax, kMax, kMax, 2147483648, 0x80000000u},
        {2147483647.4, kMax, kMax, kMax, 2147483647, 0x7FFFFFFFu},
        {-2147483648.4, kMin, kMin, kMin, -2147483648, 0x80000000u},
        {-2147483649.0, kMin, kMin, kMin, -2147483649, 0x80000000u},
        {4294967296.0, kMax, kMax, kMax, 4294967296, 0xFFFFFFFFu},
        {1e19, kMax, kMax, kMax, kMax64, 0xFFFFFFFFu},
        {-1.0, -1, -1, -1000, -1, 0xFFFFFFFFu},
        {inf, kMax, kMax, kMax, kMax64, 0xFFFFFFFFu},
        {-inf, kMin, kMin, kMin, kMin64, 0x80000000u},
        {nan, 0, 0, 0, 0, 0},
        {-0.0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.x), c.round) << c.x;
        EXPECT_EQ(TruncToInt(c.x), c.trunc) << c.x;
        EXPECT_EQ(MmToUm(c.x), c.um) << c.x;
        // The um column serves here too, since a factor of 1000 is the same conversion as
        // millimetres to micrometres.
        EXPECT_EQ(ScaleToInt(c.x, 1000), c.um) << c.x;
        EXPECT_EQ(TruncToInt64(c.x), c.trunc64) << c.x;
        EXPECT_EQ(TruncToUInt(c.x), c.unsignedTrunc) << c.x;
        if (!std::isnan(c.x)) {
            // The truncated column can be reused because no value in the table has a fraction of a
            // half or more; 2147483647.4 gives 2147483647 either way.
            EXPECT_EQ(RoundToInt64(c.x), c.trunc64) << c.x;
        }
        for (auto round : {RoundOff, RoundUp, RoundDown}) {
            const double r = round(c.x, 2);
            // Two decimals can move a value by at most 0.01, and 0.011 leaves room for binary
            // error. The equality comes first for infinity, where the difference would be NaN.
            EXPECT_TRUE(std::isnan(c.x) ? std::isnan(r) : r == c.x || std::fabs(r - c.x) < 0.011) << c.x;
        }
    }
    EXPECT_EQ(RoundToInt64(2.5), 3);
    EXPECT_EQ(RoundToInt64(-2.5), -3);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToShort(-2.9), -2);
    EXPECT_EQ(TruncToShort(40000.0), 32767);
    EXPECT_EQ(TruncToShort(-std::numeric_limits<double>::infinity()), -32768);
    EXPECT_EQ(TruncToShort(nan), 0);
    // Unlike TruncToUInt, which turns -1 into 0xFFFFFFFF, the byte conversion stops at 0 and 255.
    EXPECT_EQ(TruncToByte(-1.0), 0);
    EXPECT_EQ(TruncToByte(300.5), 255);
    EXPECT_EQ(TruncToUInt(2.9), 2u);
    // The value is past the int range and still keeps its decimals, so the rounding must not go
    // through a 32-bit integer.
    EXPECT_DOUBLE_EQ(RoundOff(2147483648.126, 2), 2147483648.13);
}

TEST(NumericHelpers, Comparisons) {
    EXPECT_EQ(CompareDouble(0, 1e-300), -1);
    // Neighbouring doubles near 1 count as equal, yet 1e-300 differs from 0 above, so a fixed
    // tolerance around 1e-16 would fail one of the two.
    EXPECT_EQ(CompareDouble(1, std::nextafter(1.0, 2.0)), 0);
    EXPECT_EQ(CompareDouble(2, 1), 1);
    // With 3 digits, a difference of 0.0004 counts as equal and one of 0.002 does not.
    EXPECT_EQ(CompareDoubleDigits(1.0004, 1.0, 3), 0);
    EXPECT_EQ(CompareDoubleDigits(1.002, 1.0, 3), 1);
    EXPECT_EQ(CompareDoubleDigits(0.998, 1.0, 3), -1);
    EXPECT_TRUE(IsEqualDouble(3.0, 3.0));
    EXPECT_FALSE(IsEqualDoubleDigits(1.01, 1.0, 3));
}

TEST(NumericHelpers, Angles) {
    EXPECT_DOUBLE_EQ(NormalizeAngle(-90), 270);
    EXPECT_DOUBLE_EQ(NormalizeAngle(720), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(359.5), 359.5);
    // A value halfway between two quarter turns goes up: 45 gives 90, and 315 would give 360,
    // which wraps to 0. Negative input is brought into range first, so -90 gives 270.
    const std::pair<double, double> to90[] = {{44.9, 0}, {45, 90}, {134.9, 90}, {135, 180},
                                              {225, 270}, {315, 0}, {-90, 270}};
    for (auto [in, out] : to90) EXPECT_DOUBLE_EQ(RoundAngleTo90(in), out) << in;
    // The expected value is pi cut to ten decimals. Full pi would fail, because EXPECT_DOUBLE_EQ
    // accepts only a few units in the last place.
    EXPECT_DOUBLE_EQ(DegToRad(180), 3.1415926535);
    // Sine at 180 degrees has to vanish almost exactly. The shortened pi of DegToRad would leave
    // about 1.8e-10 in the sum and fail here.
    EXPECT_DOUBLE_EQ(AddSinOffset(1, 2, 180), 1);
    EXPECT_NEAR(AddSinOffset(1, 2, 90), 3, 1e-12);
}

TEST(NumericHelpers, RotationAndOverhang) {
    double x = 0, y = 0;
    RotatePoint(1, 0, 90, &x, &y);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 1, 1e-9);
    RotateSize(4, 2, 90, &x, &y);
    EXPECT_NEAR(x, 2, 1e-9);
    EXPECT_NEAR(y, 4, 1e-9);
    // Starting from -1 shows that both results are written, including the one that is 0. A length
    // of 4 centred at 1 spans -1 to 3, so 1 lies below 0; centred at 9 it spans 7 to 11, so 1 lies
    // beyond 10.
    double below = -1, beyond = -1;
    CalcOverhang(1, 4, 10, &below, &beyond);
    EXPECT_DOUBLE_EQ(below, 1);
    EXPECT_DOUBLE_EQ(beyond, 0);
    CalcOverhang(9, 4, 10, &below, &beyond);
    EXPECT_DOUBLE_EQ(below, 0);
    EXPECT_DOUBLE_EQ(beyond, 1);
}

TEST(NumericHelpers, OffsetByAngle) {
    // The angle chooses which offset applies and its sign: 10 + 2, 10 - 3, 10 - 2 and 10 + 3. An
    // angle that isn't one of these, such as 45, returns 0 and leaves the result untouched.
    const std::pair<int, double> cases[] = {{0, 12}, {90, 7}, {180, 8}, {270, 13}};
    for (auto [angle, expected] : cases) {
        double r = 0;
        EXPECT_EQ(OffsetByAngle(10, 2, 3, angle, &r), 1);
        EXPECT_DOUBLE_EQ(r, expected) << angle;
    }
    double untouched = 42;
    EXPECT_EQ(OffsetByAngle(10, 2, 3, 45, &untouched), 0);
    EXPECT_DOUBLE_EQ(untouched, 42);
}

TEST(NumericHelpers, CoreIndexes) {
    // The index is twice the area plus the side: 2 * 2 + 1 = 5. Going back, 5 / 2 gives area 2.
    EXPECT_EQ(GetCoreIndex(2, 1), 5);
    EXPECT_EQ(GetCoreIndex(1, 0x10000), 2);  // side taken as 16-bit
    EXPECT_EQ(GetJobAreaOfIndex(5), 2);
}

TEST(NumericHelpers, BitSet) {
    // Filled with 0xFF so that clearing is visible, with 4 spare bytes behind the set to catch a
    // write past its end. 33 bits need two 32-bit words.
    std::vector<std::uint8_t> storage(BitSetBytes(33) + 4, 0xFF);
    auto* set = reinterpret_cast<BitSet*>(storage.data());
    BitSetInit(set, 33);
    EXPECT_EQ(set->wordCount, 2);
    EXPECT_EQ(set->words()[0], 0u);
    EXPECT_EQ(set->words()[1], 0u);
    EXPECT_EQ(storage[BitSetBytes(33)], 0xFF);  // nothing cleared beyond the words
    BitSetSet(set, 0);
    BitSetSet(set, 32);
    BitSetSet(set, 33);  // outside the set: ignored
    // Bits are numbered from the top of a word: bit 0 is the highest bit of the first word and bit
    // 32 the highest of the second.
    EXPECT_EQ(set->words()[0], 0x80000000u);
    EXPECT_EQ(set->words()[1], 0x80000000u);
    BitSetInit(set, 0);
    EXPECT_EQ(set->wordCount, 0);
}

TEST(NumericHelpers, MarkArrangement) {
    const double same[] = {1, 1}, other[] = {1, 2};
    // Two marks at the same point give 2. For three marks, 3 means they lie on one line, and 0
    // means no special layout.
    EXPECT_EQ(CheckMarkArrange2(same, same), 2);
    EXPECT_EQ(CheckMarkArrange2(same, other), 0);
    const double x3[] = {0, 1, 2}, yLine[] = {0, 1, 2}, yBent[] = {0, 1, 3};
    EXPECT_EQ(CheckMarkArrange3(x3, yLine), 3);
    EXPECT_EQ(CheckMarkArrange3(x3, yBent), 0);
    // A vertical line has no finite slope, so a check that divides by the difference in x would
    // fail here.
    const double xv[] = {0, 0, 0}, yv[] = {0, 1, 5};
    EXPECT_EQ(CheckMarkArrange3(xv, yv), 3);
    const double x4[] = {0, 10, 12, 1}, y4[] = {0, 1, 10, 11};
    EXPECT_EQ(CheckMarkArrange4(x4, y4), 0);
    const double x4s[] = {0, 10, 10, 0}, y4s[] = {0, 0, 10, 10};
    // Four marks at the corners of a square give 2, the uneven quadrilateral above gives 0, and
    // four on one line give 3.
    EXPECT_EQ(CheckMarkArrange4(x4s, y4s), 2);
    const double x4l[] = {0, 1, 2, 3}, y4l[] = {0, 1, 2, 3};
    EXPECT_EQ(CheckMarkArrange4(x4l, y4l), 3);
}

// A number text reads as the C library reads it, value bits and end alike, whichever way it goes:
// plain decimals, every form the fast road leaves to the C library, and edges of both roads.
TEST(NumericHelpers, TextsReadAsTheCLibraryReadsThem) {
    std::vector<std::string> texts = {
        "", "-", ".", "-.", "0", "-0", "12", "-12.5", ".5", "-.5", "12.", "007.250", "1.5e3", "1.5E-3", "2e", "2e+",
        "1.25abc", "3,5", " 4.5", "\t7", "+8.25", "0x1A", "-0X1p3", "0x", "inf", "-Infinity", "nan", "NaN(1)",
        "1e400", "-1e400", "1e-400", "4.9e-324", "2.2250738585072011e-308", "0.1000000000000000055511151231257827",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
        "999999999999999999", "-999999999999999999", "1000000000000000000", "9223372036854775807",
        "9223372036854775808", "-9223372036854775809", "123456789012345678901234", "12-3", "--5", "5-",
        // The edges of the short decimals (15 digits at most, no exponent or hexadecimal mark); two
        // texts of 16 and 17 digits that their whole number and power of ten would round wrongly.
        "123456789012345", "-999999999999.999", "1234567890123456", "9007199254740993", "0.000000000000001",
        "0.0000000000000001", "9960.538129790233", "103.03515748823385", "-0.000", "000000000000000000001.5", "5.",
        "-5.x", "0X5", "7e2", "7.E", "1.5.2",
        // Runs of digits past the limit before and after the point (their sum wraps past 2^64).
        ".123456789012345", "0.123456789012345", "-.000000000000001", "123456789012345.", "99999999999999999999.25",
        "1.23456789012345678901234567890", "18446744073709551617", "12.5e", "-0.5E+1x",
        // Bytes next to the digits' that are none, at each place of a run of four.
        "/234", "1:34", "12/4", "123:", "-5678\xff" "9", "1234\xfa" "5678", "\xf0" "1234", "99999999", "-00000000000000000001"};
    // i % 8 sets 0 to 7 decimals, and the formula spreads the values between about -2006 and 2006.
    // The largest product, 19999 * 7919, still fits an int.
    for (int i = 0; i < 20000; ++i) {  // placement-like values at every count of decimals
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", i % 8, (i * 7919 % 4000001 - 2000000) / 997.0);
        texts.emplace_back(text);
    }
    int inPlaceAnswers = 0, inPlaceDecimals = 0;
    for (const std::string& text : texts) {
        const double want = std::strtod(text.c_str(), nullptr), got = TextToDouble(text.c_str());
        // Comparing bytes tells -0 from 0 and lets a NaN match itself, neither of which == would
        // do.
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << "\"" << text << "\": " << want << " " << got;
        char* wantEnd = nullptr;
        const char* gotEnd = nullptr;
        EXPECT_EQ(TextToLongLong(text.c_str(), &gotEnd), std::strtoll(text.c_str(), &wantEnd, 10)) << text;
        // The end pointer matters as well: for a text without a number, strtoll sets it to the
        // start.
        EXPECT_EQ(gotEnd, wantEnd) << text;
        // In place: each length of the text followed by digits that are not its own.
        for (std::size_t length = 0; length <= text.size() && length < 24; ++length) {
            const std::string held = text.substr(0, length);
            // A reader that ran past its length would pick up these digits: "12" stands in the
            // buffer as "12987654321".
            const std::string room = held + "987654321";
            double decimal = 0;
            // A false answer is allowed and tells the caller to read a terminated copy instead, so
            // only accepted texts are compared.
            if (TextToDoubleInPlace(room.data(), length, decimal)) {
                ++inPlaceDecimals;
                const double copied = TextToDouble(held.c_str());
                EXPECT_EQ(std::memcmp(&decimal, &copied, sizeof decimal), 0) << text << " " << length;
            }
            long long inPlace = 0;
            if (!TextToLongLongInPlace(room.data(), length, inPlace)) continue;
            ++inPlaceAnswers;
            EXPECT_EQ(inPlace, TextToLongLong(held.c_str())) << text << " " << length;
        }
    }
    // The loop would also pass if the in-place readers refused everything; these minimum counts
    // rule that out.
    EXPECT_GT(inPlaceAnswers, 100000);
    EXPECT_GT(inPlaceDecimals, 100000);
    // A zero byte ends the text as it ends the copy.
    long long inPlace = 0;
    // The literal is split because "\034" would be read as one octal escape. The length of 6
    // covers "-12", the zero byte and "34".
    EXPECT_TRUE(TextToLongLongInPlace("-12\0" "34", 6, inPlace));
    EXPECT_EQ(inPlace, -12);
    double decimal = 0;
    EXPECT_TRUE(TextToDoubleInPlace("-1.5\0" "34", 7, decimal));
    EXPECT_EQ(decimal, -1.5);
    // An exponent or hexadecimal mark just past the length is not the text's.
    EXPECT_TRUE(TextToDoubleInPlace("2.5e3", 3, decimal));
    EXPECT_EQ(decimal, 2.5);
    EXPECT_TRUE(TextToDoubleInPlace("0x1", 1, decimal));
    EXPECT_EQ(decimal, 0.0);
    // Length 4 takes in the "e", and the in-place reader leaves texts with an exponent mark to the
    // full one.
    EXPECT_FALSE(TextToDoubleInPlace("2.5e3", 4, decimal));
}

// A run of texts reads each as TextToLongLongInPlace (else TextToLongLong) does, whether the run
// takes it or it is read and told; the run takes just the decimals of the number after the last
// (digits only, no leading zero, up to 18), and none after eight misses in a row.
TEST(DecimalRun, TakesTheTextsThatCountUpByOne) {
    struct Text {
        std::string text;
        // Whether Next should answer by itself, which needs the text to be the number after the
        // last one in plain digits.
        bool taken;
    };
    // A refused text still moves the run on through Told: "0012" is refused for its leading zeros,
    // and then 13 is taken. In the last run, 20 to 90 are eight misses in a row, so 91 is refused
    // although it follows 90. 999999999999999999 has 18 digits and is taken; the next number has
    // 19 and isn't.
    const std::vector<std::vector<Text>> runs = {
        {{"7", false}, {"8", true}, {"9", true}, {"10", true}, {"11", true}, {"0012", false}, {"13", true},
         {"13", false}, {"14", true}, {"99", false}, {"100", true}},
        {{"-1", false}, {"0", false}, {"1", true}, {std::string("2\0", 2), false}, {"3", true}, {"4 ", false},
         {"5", true}, {"+6", false}, {"7", true}},
        {{"9999", false}, {"10000", true}, {"10001", true}, {"10009", false}, {"10010", true}, {"12345678", false},
         {"12345670", false}, {"12345671", true}, {"123456789012", false}, {"123456789014", false},
         {"123456789015", true}},
        {{"999999999999999998", false}, {"999999999999999999", true}, {"1000000000000000000", false},
         {"1000000000000000001", false}},
        {{"10", false}, {"11", true}, {"20", false}, {"30", false}, {"40", false}, {"50", false}, {"60", false},
         {"70", false}, {"80", false}, {"90", false}, {"91", false}},
    };
    for (const std::vector<Text>& texts : runs) {
        // A new run for each list, so that neither the last number nor the count of misses carries
        // over.
        DecimalRun run;
        for (const Text& t : texts) {
            long long want = 0;
            if (!TextToLongLongInPlace(t.text.data(), t.text.size(), want)) want = TextToLongLong(t.text.c_str());
            long long got = -7;
            const bool taken = run.Next(t.text.data(), t.text.size(), got);
            EXPECT_EQ(taken, t.taken) << t.text;
            if (taken) EXPECT_EQ(got, want) << t.text;
            else run.Told(want);
        }
    }
}

}  // namespace

/*
 * Pins down the answers of the range functions: numbers against two bounds, membership in lists,
 * and text length. Each case is a value with the code it must give, run through tables where one
 * function has many cases. The integer, floating-point and text checks share the same result codes
 * but differ in how they treat a bound.
 */
#include "RangeCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct IntCase {
    const char* name;
    std::int16_t value;
    // Mode 0 includes both bounds and 1 excludes both; 2 excludes just the maximum and 3 just the
    // minimum, so 100 passes mode 3 and fails mode 2.
    std::uint32_t mode;
    std::int32_t expected;
};

// Bounds 1 to 100 at both ends, in every bound mode.
TEST(ValueCheck, ShortBoundsByMode) {
    const IntCase cases[] = {
        {"max, mode 0", 100, 0, RANGE_OK},  {"max, mode 1", 100, 1, RANGE_ABOVE},
        {"max, mode 2", 100, 2, RANGE_ABOVE}, {"max, mode 3", 100, 3, RANGE_OK},
        {"min, mode 0", 1, 0, RANGE_OK},    {"min, mode 1", 1, 1, RANGE_BELOW},
        {"min, mode 2", 1, 2, RANGE_OK},    {"min, mode 3", 1, 3, RANGE_BELOW},
        {"inside", 50, 1, RANGE_OK},        {"above", 101, 0, RANGE_ABOVE},
        {"below", 0, 0, RANGE_BELOW},       {"mode 4 tests nothing", 500, 4, RANGE_OK},
    };
    for (const auto& c : cases) EXPECT_EQ(RangeShort(c.value, 1, 100, c.mode), c.expected) << c.name;
}

TEST(ValueCheck, WidthAndSignedness) {
    // Read as a signed 16-bit number, 65535 would be -1 and come out below the minimum.
    EXPECT_EQ(RangeUShort(65535, 0, 100, 0), RANGE_ABOVE);
    EXPECT_EQ(RangeShort(-1, 0, 100, 0), RANGE_BELOW);
    EXPECT_EQ(RangeChar(-128, -128, 127, 0), RANGE_OK);
    EXPECT_EQ(RangeChar(127, -128, 127, 1), RANGE_ABOVE);
    EXPECT_EQ(RangeLong(-2147483647 - 1, -5, 5, 0), RANGE_BELOW);
    EXPECT_EQ(RangeULong(0xFFFFFFFFu, 0, 0xFFFFFFFEu, 0), RANGE_ABOVE);
    // min above max: the maximum is tested first
    EXPECT_EQ(RangeLong(20, 10, 5, 0), RANGE_ABOVE);
    // 5 equals the maximum, which mode 0 includes, so the minimum of 10 is what refuses it.
    EXPECT_EQ(RangeLong(5, 10, 5, 0), RANGE_BELOW);
}

TEST(ValueCheck, DoubleTolerance) {
    struct Case {
        double value, min, max;
        std::uint32_t mode;
        std::int32_t expected;
    } const cases[] = {
        {10.000009, 0, 10, 0, RANGE_OK}, {10.00002, 0, 10, 0, RANGE_ABOVE}, {9.999995, 0, 10, 1, RANGE_ABOVE},
        {-0.000009, 0, 10, 0, RANGE_OK}, {0.000009, 0, 10, 3, RANGE_BELOW}, {-0.00002, 0, 10, 2, RANGE_BELOW},
        {9.99998, 0, 10, 2, RANGE_OK},   {5, 0, 10, 9, RANGE_OK},
    };
    // The tolerance lies between 0.000009 and 0.00002: it widens an included bound, and an
    // excluded one already refuses 9.999995 for a maximum of 10.
    for (const auto& c : cases) EXPECT_EQ(RangeDouble(c.value, c.min, c.max, c.mode), c.expected) << c.value;
    // Comparisons with NaN are false, so neither bound refuses it.
    EXPECT_EQ(RangeDouble(std::numeric_limits<double>::quiet_NaN(), 0, 1, 0), RANGE_OK);
}

TEST(ValueCheck, Lists) {
    const std::int16_t list[] = {3, 7, -2};
    EXPECT_EQ(RangeList(7, list, 3), RANGE_OK);
    EXPECT_EQ(RangeList(-2, list, 2), RANGE_NOT_IN_LIST);  // only the first count entries
    EXPECT_EQ(RangeList(3, list, 0), RANGE_NOT_IN_LIST);
    EXPECT_EQ(RangeList(3, list, -1), RANGE_NOT_IN_LIST);
    const char* const words[] = {"No", "Yes", nullptr};
    const char* const empty[] = {nullptr};
    // Words match whatever their case, but at full length.
    EXPECT_EQ(RangeStrList("yes", words), RANGE_OK);
    EXPECT_EQ(RangeStrList("ye", words), RANGE_NOT_IN_LIST);
    EXPECT_EQ(RangeStrList("yess", words), RANGE_NOT_IN_LIST);
    EXPECT_EQ(RangeStrList("", empty), RANGE_NOT_IN_LIST);
}

TEST(ValueCheck, TextLength) {
    EXPECT_EQ(RangeStrLen("", 1, 10), RANGE_BELOW);
    EXPECT_EQ(RangeStrLen("", 0, 0), RANGE_OK);
    EXPECT_EQ(RangeStrLen("abcd", 1, 3), RANGE_ABOVE);
    EXPECT_EQ(RangeStrLen("abc", 1, 3), RANGE_OK);
    EXPECT_EQ(RangeStrLen("ab", 5, 1), RANGE_BELOW);  // minimum tested first
}

}  // namespace

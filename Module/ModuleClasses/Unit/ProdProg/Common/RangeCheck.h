#pragma once
// Value-check primitives of the item setters. Each answers RANGE_OK (0), RANGE_ABOVE (2: above
// the maximum, or longer than the maximum length), RANGE_BELOW (3: below the minimum, or
// shorter) or RANGE_NOT_IN_LIST (4).
//
// Bound modes: 0 min <= v <= max, 1 min < v < max, 2 min <= v < max, 3 min < v <= max; any other
// mode tests nothing (RANGE_OK). The maximum is tested first, so with min above max every value
// fails.
#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t RANGE_OK = 0;
inline constexpr std::int32_t RANGE_ABOVE = 2;
inline constexpr std::int32_t RANGE_BELOW = 3;
inline constexpr std::int32_t RANGE_NOT_IN_LIST = 4;

inline constexpr double RANGE_DOUBLE_TOLERANCE = 0.00001;

namespace range_detail {
// Every integer width compares the same way once the values are taken at their own width.
template <class T>
std::int32_t Range(T v, T min, T max, std::uint32_t mode) {
    switch (mode) {
        case 0: return v > max ? RANGE_ABOVE : v < min ? RANGE_BELOW : RANGE_OK;
        case 1: return v >= max ? RANGE_ABOVE : v <= min ? RANGE_BELOW : RANGE_OK;
        case 2: return v >= max ? RANGE_ABOVE : v < min ? RANGE_BELOW : RANGE_OK;
        case 3: return v > max ? RANGE_ABOVE : v <= min ? RANGE_BELOW : RANGE_OK;
        default: return RANGE_OK;
    }
}
}  // namespace range_detail

inline std::int32_t RangeChar(std::int8_t v, std::int8_t min, std::int8_t max, std::uint32_t mode) {
    return range_detail::Range(v, min, max, mode);
}
inline std::int32_t RangeShort(std::int16_t v, std::int16_t min, std::int16_t max, std::uint32_t mode) {
    return range_detail::Range(v, min, max, mode);
}
inline std::int32_t RangeUShort(std::uint16_t v, std::uint16_t min, std::uint16_t max, std::uint32_t mode) {
    return range_detail::Range(v, min, max, mode);
}
inline std::int32_t RangeLong(std::int32_t v, std::int32_t min, std::int32_t max, std::uint32_t mode) {
    return range_detail::Range(v, min, max, mode);
}
inline std::int32_t RangeULong(std::uint32_t v, std::uint32_t min, std::uint32_t max, std::uint32_t mode) {
    return range_detail::Range(v, min, max, mode);
}
// Included bounds are widened, excluded ones narrowed by RANGE_DOUBLE_TOLERANCE; NaN passes.
inline std::int32_t RangeDouble(double v, double min, double max, std::uint32_t mode) {
    constexpr double e = RANGE_DOUBLE_TOLERANCE;
    switch (mode) {
        case 0: return v > max + e ? RANGE_ABOVE : v < min - e ? RANGE_BELOW : RANGE_OK;
        case 1: return v >= max - e ? RANGE_ABOVE : v <= min + e ? RANGE_BELOW : RANGE_OK;
        case 2: return v >= max - e ? RANGE_ABOVE : v < min - e ? RANGE_BELOW : RANGE_OK;
        case 3: return v > max + e ? RANGE_ABOVE : v <= min + e ? RANGE_BELOW : RANGE_OK;
        default: return RANGE_OK;
    }
}
// 0 when the value equals one of the first count entries (count <= 0: not in the list).
std::int32_t RangeList(std::int16_t value, const std::int16_t* list, std::int32_t count);
// Length in bytes against the bounds; the minimum is tested first. A null text has length 0.
std::int32_t RangeStrLen(const char* text, std::int16_t minLen, std::int16_t maxLen);
// The same for a length measured already.
inline std::int32_t RangeLength(std::size_t length, std::int16_t minLen, std::int16_t maxLen) {
    if (static_cast<long>(length) < minLen) return RANGE_BELOW;
    if (static_cast<long>(length) > maxLen) return RANGE_ABOVE;
    return RANGE_OK;
}
// 0 when the text equals an entry of the null-ended list, ignoring letter case.
std::int32_t RangeStrList(const char* text, const char* const* list);

#include "RangeCheck.h"

#include <cctype>
#include <cstring>

namespace {

// Every integer width compares the same way once the values are taken at their own width.
template <class T>
std::int32_t range(T v, T min, T max, std::uint32_t mode) {
    switch (mode) {
        case 0: return v > max ? RANGE_ABOVE : v < min ? RANGE_BELOW : RANGE_OK;
        case 1: return v >= max ? RANGE_ABOVE : v <= min ? RANGE_BELOW : RANGE_OK;
        case 2: return v >= max ? RANGE_ABOVE : v < min ? RANGE_BELOW : RANGE_OK;
        case 3: return v > max ? RANGE_ABOVE : v <= min ? RANGE_BELOW : RANGE_OK;
        default: return RANGE_OK;
    }
}

}  // namespace

std::int32_t RangeChar(std::int8_t v, std::int8_t min, std::int8_t max, std::uint32_t mode) {
    return range(v, min, max, mode);
}
std::int32_t RangeShort(std::int16_t v, std::int16_t min, std::int16_t max, std::uint32_t mode) {
    return range(v, min, max, mode);
}
std::int32_t RangeUShort(std::uint16_t v, std::uint16_t min, std::uint16_t max, std::uint32_t mode) {
    return range(v, min, max, mode);
}
std::int32_t RangeLong(std::int32_t v, std::int32_t min, std::int32_t max, std::uint32_t mode) {
    return range(v, min, max, mode);
}
std::int32_t RangeULong(std::uint32_t v, std::uint32_t min, std::uint32_t max, std::uint32_t mode) {
    return range(v, min, max, mode);
}

std::int32_t RangeDouble(double v, double min, double max, std::uint32_t mode) {
    constexpr double e = RANGE_DOUBLE_TOLERANCE;
    switch (mode) {
        case 0: return v > max + e ? RANGE_ABOVE : v < min - e ? RANGE_BELOW : RANGE_OK;
        case 1: return v >= max - e ? RANGE_ABOVE : v <= min + e ? RANGE_BELOW : RANGE_OK;
        case 2: return v >= max - e ? RANGE_ABOVE : v < min - e ? RANGE_BELOW : RANGE_OK;
        case 3: return v > max + e ? RANGE_ABOVE : v <= min + e ? RANGE_BELOW : RANGE_OK;
        default: return RANGE_OK;
    }
}

std::int32_t RangeList(std::int16_t value, const std::int16_t* list, std::int32_t count) {
    for (std::int32_t i = 0; list && i < count; ++i)
        if (list[i] == value) return RANGE_OK;
    return RANGE_NOT_IN_LIST;
}

std::int32_t RangeStrLen(const char* text, std::int16_t minLen, std::int16_t maxLen) {
    return RangeLength(text ? std::strlen(text) : 0, minLen, maxLen);
}

std::int32_t RangeStrList(const char* text, const char* const* list) {
    if (!text || !list) return RANGE_NOT_IN_LIST;
    for (; *list; ++list) {
        const char* a = text;
        const char* b = *list;
        while (*a && std::toupper(static_cast<unsigned char>(*a)) == std::toupper(static_cast<unsigned char>(*b))) {
            ++a;
            ++b;
        }
        if (*a == '\0' && *b == '\0') return RANGE_OK;
    }
    return RANGE_NOT_IN_LIST;
}

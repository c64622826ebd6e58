/*
 * Checks a number against a list, a text's length against bounds, and a text against a list of
 * names, answering with a RANGE_ code.
 */
#include "RangeCheck.h"

#include <cctype>
#include <cstring>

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
        // A shorter entry stops the loop at its terminator, so "ABC" does not match "AB".
        while (*a && std::toupper(static_cast<unsigned char>(*a)) == std::toupper(static_cast<unsigned char>(*b))) {
            ++a;
            ++b;
        }
        if (*a == '\0' && *b == '\0') return RANGE_OK;
    }
    return RANGE_NOT_IN_LIST;
}

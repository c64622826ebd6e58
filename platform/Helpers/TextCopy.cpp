/*
 * Copies, measures and compares C strings; the copy and the length take null as an empty text.
 */
#include "platform/TextCopy.h"

#include <cstring>
#include <strings.h>

void CopyText(char* to, std::size_t size, const char* from) {
    if (size == 0) return;
    const std::size_t n = from != nullptr ? strnlen(from, size - 1) : 0;
    std::memcpy(to, from != nullptr ? from : "", n);
    // Fills the rest with zeros, so the result is terminated and no old bytes remain: "12345" with
    // size 5 becomes "1234".
    std::memset(to + n, 0, size - n);
}

std::size_t TextLength(const char* text) { return text != nullptr ? std::strlen(text) : 0; }

bool SameTextNoCase(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

/*
 * Copies a format from left to right in one pass, putting the next ready-made text in place of
 * each conversion.
 */
#include "LineFormat.h"

#include <cstring>

namespace msg {
namespace {

bool IsFlagOrWidth(char c) { return c != '\0' && std::strchr("-+ #0123456789.", c) != nullptr; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void FormatLine(char* out, std::size_t size, const char* format, const char* const* values, std::size_t count) {
    if (size == 0) return;
    std::size_t len = 0, next = 0;
    auto put = [&](char c) {
        // Keeps one byte for the terminator: size 4 stores three characters and drops the rest.
        if (len + 1 < size) out[len++] = c;
    };
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            put(*p);
            continue;
        }
        if (p[1] == '%') {
            put('%');
            ++p;
            continue;
        }
        const char* q = p + 1;
        while (IsFlagOrWidth(*q)) ++q;
        while (*q == 'l' || *q == 'h') ++q;
        if (!IsLetter(*q)) {
            // Only the '%' is consumed; what follows is read again as ordinary text, so "%5!"
            // comes out unchanged.
            put('%');
            continue;
        }
        if (next < count && values[next])
            for (const char* v = values[next]; *v; ++v) put(*v);
        // A null value uses up its placeholder too, so later values keep their places.
        ++next;
        p = q;
    }
    out[len] = '\0';
}

}  // namespace msg

/*
 * Compares, folds and trims C strings, with one ASCII-only upper-case rule shared by the
 * comparisons and UpperText.
 */
#include "Common/TextHelpers.h"

#include <cstring>

namespace {
// std::toupper in the "C" locale, which the program never leaves: ASCII letters only.
int Upper(char c) {
    // Going through unsigned char makes bytes above 127 sort after ASCII, whether or not char is
    // signed.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;
}
}  // namespace

int StrNCmpNoCase(const char* a, const char* b, int count) {
    for (int i = 0; i < count; ++i) {
        const int d = Upper(a[i]) - Upper(b[i]);
        // With d at 0, a null in a means b ends here too.
        if (d != 0 || a[i] == '\0') return d;
    }
    return 0;
}

int StrCmpNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int d = Upper(*a) - Upper(*b);
        if (d != 0 || *a == '\0') return d;
    }
}

std::string UpperText(const char* text) {
    std::string upper;
    UpperTextInto(text, upper);
    return upper;
}

void UpperTextInto(const char* text, std::string& upper) {
    upper.clear();
    for (; *text != '\0'; ++text) upper += static_cast<char>(Upper(*text));
}

int TrimLeadingBlanks(char* text) {
    if (text == nullptr) return -1;
    const std::size_t n = std::strspn(text, " ");
    // The ranges overlap, hence memmove; the +1 carries the terminator along.
    if (n > 0) std::memmove(text, text + n, std::strlen(text + n) + 1);
    return static_cast<int>(n);
}

#pragma once
// The bounded copy of a text into a fixed-size field of a record, and the small text tests that
// the units and the message layer share.
#include <cstddef>

// Copies at most size - 1 characters of `from` into `to` and fills the rest of its `size` bytes
// with '\0', so the field always ends its text and holds no stale bytes. A null `from` gives the
// empty text; a size of 0 copies nothing.
void CopyText(char* to, std::size_t size, const char* from);

template <std::size_t N>
void CopyText(char (&to)[N], const char* from) {
    CopyText(to, N, from);
}

// True for a null or empty text.
inline bool IsEmptyText(const char* text) { return text == nullptr || text[0] == '\0'; }

// The length of a text; 0 for a null one.
std::size_t TextLength(const char* text);

// The same texts but for the case of their letters.
bool SameTextNoCase(const char* a, const char* b);

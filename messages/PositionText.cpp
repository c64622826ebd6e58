#include "PositionText.h"

#include <cstdio>

#include "LineFormat.h"
#include "MessageReport.h"

namespace msg {
namespace {

constexpr int kRuleLength = 5;  // the slot and socket rules read characters 4 and 5
constexpr int kMaxDigits = 9;   // a holder ID of more digits is no number of this kind

// Character `pos` (from 1) of text, or '\0' when the text is shorter.
char At(const char* text, int pos) {
    if (!text) return '\0';
    for (int i = 0; i < pos - 1; ++i)
        if (text[i] == '\0') return '\0';
    return text[pos - 1];
}

bool ShorterThanRule(const char* text) { return At(text, kRuleLength) == '\0'; }

// Appends c to out (already terminated, capacity `size`) unless c is the end of its text.
void Append(char* out, int size, char c) {
    int n = 0;
    while (out[n]) ++n;
    if (c != '\0' && n + 1 < size) {
        out[n] = c;
        out[n + 1] = '\0';
    }
}

// Characters 4 and 5, or 5 alone when 4 is '0'.
void TwoDigits(const char* text, char* out, int size) {
    out[0] = '\0';
    if (At(text, 4) != '0') Append(out, size, At(text, 4));
    Append(out, size, At(text, 5));
}

// The decimal number of a holder ID text, or -1 when the text is not one.
long HolderId(const char* text) {
    long n = 0;
    int digits = 0;
    for (const char* p = text ? text : ""; *p; ++p, ++digits) {
        if (*p < '0' || *p > '9' || digits == kMaxDigits) return -1;
        n = n * 10 + (*p - '0');
    }
    return digits == 0 ? -1 : n;
}

void HolderPart(const char* holderId, long (*part)(long), char* out, int size) {
    long id = HolderId(holderId);
    if (id < 0)
        CopyText(out, static_cast<std::size_t>(size), holderId);
    else
        std::snprintf(out, static_cast<std::size_t>(size), "%ld", part(id));
}

}  // namespace

void PriShortSlotText(const char* slot, char out[5]) {
    if (ShorterThanRule(slot)) {
        CopyText(out, 5, slot);
        return;
    }
    TwoDigits(slot, out, 5);
    if (At(slot, 4) != '0' && At(slot, 6) == '-') {
        Append(out, 5, '-');
        Append(out, 5, At(slot, 7));
    }
}

void SocketLabelText(const char* key, char out[5]) {
    if (ShorterThanRule(key))
        CopyText(out, 5, key);
    else
        TwoDigits(key, out, 5);
}

void HeadNumberText(const char* holderId, char* out, int size) {
    HolderPart(holderId, [](long id) { return id / 1000 % 10; }, out, size);
}

void HolderNumberText(const char* holderId, char* out, int size) {
    HolderPart(holderId, [](long id) { return id % 1000; }, out, size);
}

}  // namespace msg

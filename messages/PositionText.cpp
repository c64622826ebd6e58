#include "PositionText.h"

#include "MessageReport.h"

namespace msg {
namespace {

// Character `pos` (from 1) of text, or '\0' when the text is shorter.
char At(const char* text, int pos) {
    if (!text) return '\0';
    for (int i = 0; i < pos - 1; ++i)
        if (text[i] == '\0') return '\0';
    return text[pos - 1];
}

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
    if (At(text, 4) != '\0') Append(out, size, At(text, 5));
}

}  // namespace

void PriShortSlotText(const char* slot, char out[5]) {
    TwoDigits(slot, out, 5);
    if (At(slot, 4) != '0' && At(slot, 6) == '-') {
        Append(out, 5, '-');
        Append(out, 5, At(slot, 7));
    }
}

void HeadNumberText(const char* holderId, char out[2]) {
    out[0] = '\0';
    Append(out, 2, At(holderId, 2));
}

void HolderNumberText(const char* holderId, char out[3]) { TwoDigits(holderId, out, 3); }

}  // namespace msg

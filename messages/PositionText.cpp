#include "PositionText.h"

#include <cstdio>

#include "MessageReport.h"
#include "platform/TextCopy.h"

namespace msg {
namespace {

constexpr int kRuleLength = 5;  // a text shorter than this is shown as it is
constexpr int kMaxDigits = 9;   // a number of more digits is no number of these kinds
constexpr int kIdDigits = 5;    // a FeederID has at least five digits (module, stage, position)
constexpr int kSocketFrom = 3;  // a socket key's number follows its three letters ("NES")

bool ShorterThanRule(const char* text) {
    if (!text) return true;
    for (int i = 0; i < kRuleLength; ++i)
        if (text[i] == '\0') return true;
    return false;
}

// The decimal number at the start of text and the count of its digits (0 when it has none or
// too many); `end` is set past the digits.
long LeadingNumber(const char* text, int* digits, const char** end) {
    long n = 0;
    const char* p = text ? text : "";
    *digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (++*digits > kMaxDigits) {
            *digits = 0;
            break;
        }
        n = n * 10 + (*p - '0');
    }
    *end = p;
    return n;
}

// The decimal number of a holder ID text, or -1 when the text is not one.
long HolderId(const char* text) {
    int digits = 0;
    const char* end = nullptr;
    const long n = LeadingNumber(text, &digits, &end);
    return digits == 0 || *end != '\0' ? -1 : n;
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
    int digits = 0;
    const char* end = nullptr;
    const long id = LeadingNumber(slot, &digits, &end);
    if (digits < kIdDigits) {
        CopyText(out, 5, slot);
        return;
    }
    // The slot's last two digits of the position (module x 10000 + stage x 1000 + position),
    // whatever the module number's length.
    const unsigned long position = static_cast<unsigned long>(id) % 100;
    // A two-digit slot keeps the first character of its sub-slot part.
    char subSlot[3] = "";
    if (position >= 10 && end[0] == '-') {
        subSlot[0] = '-';
        subSlot[1] = end[1];
    }
    std::snprintf(out, 5, "%lu%s", position, subSlot);
}

void SocketLabelText(const char* key, char out[5]) {
    if (ShorterThanRule(key)) {
        CopyText(out, 5, key);
        return;
    }
    int digits = 0;
    const char* end = nullptr;
    const long number = LeadingNumber(key + kSocketFrom, &digits, &end);
    if (digits == 0) {
        out[0] = '\0';
        return;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%ld", number);
    CopyText(out, 5, text);  // a label keeps its first four digits
}

void HeadNumberText(const char* holderId, char* out, int size) {
    HolderPart(holderId, [](long id) { return id / 1000 % 10; }, out, size);
}

void HolderNumberText(const char* holderId, char* out, int size) {
    HolderPart(holderId, [](long id) { return id % 1000; }, out, size);
}

}  // namespace msg

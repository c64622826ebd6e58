#pragma once
// Internal vision codes and their message ids. An internal code holds its group in bits 28 to 31,
// its sub-kind in bits 16 to 19 and its number in bits 0 to 11; the message id's low byte
// selects the text of the vision-data message library.
#include "platform/ErrorInfo.h"

#include <cstdint>

// Group 1 sub-kind 6 (check findings) and the other sub-kinds of group 1.
inline constexpr std::uint32_t kVaCheckCodeBase = 0x10060000;
inline constexpr std::uint32_t kVaPoolMissing = 0x10000002;

class VaErrorCodeMap {
public:
    // Group 1: 0xDA00 + number for sub-kind 6, else 0xD400 + number, second word 0; groups 2 and
    // 3: 0xD500 / 0xD600 + number, second word bits 12 to 27; any other group 0xD4FF, second
    // word untouched.
    void operator()(std::uint32_t code, ERROR_INFO& pair) const;
};

// The process-wide mapping object, made on the first call; null (and 0 in the result word) when
// an argument is null.
VaErrorCodeMap* VaErrorCodeMapInstance(std::int32_t* result, ERROR_INFO* pair);

// Maps the code into the pair and copies the message id into the second word.
void VaSetErrorCode(std::uint32_t code, ERROR_INFO* pair);

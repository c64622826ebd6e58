#pragma once
// The vision-type table read from Vision.ini itself, as the builds for releases 0028 and 0032 do
// instead of asking the vision-data message library: the file "Client/Ini/Vision.ini" under the
// install folder that [SETUP] "Install" of qeltnc.ini in the Windows folder names, read whole.
#include "platform/ErrorInfo.h"

#include <cstdint>
#include <vector>

inline constexpr std::uint32_t kVaConvertReadFailed = 0x10040091;
inline constexpr std::uint32_t kVaConvertCloseFailed = 0x10040092;

// The file text with a terminating zero: 1, or 0 with the code in the status's first word
// (0x10040090 no install folder or no file, 0x10040091 a failed read, the text then empty,
// 0x10040092 a failed close).
std::int32_t ReadVisionIniFile(std::vector<char>& text, ERROR_INFO* status);

#pragma once
// Conversions of one column text of the vision data (blanks and quotes already cut away).
// Lengths become 1/1000 mm by two rounding rules that must stay apart: VaTextToMicron rounds half
// away from zero, VaTextToMicronPlus adds 0.0005 whatever the sign (-2.5 gives -2500 and -2499).
#include <cstdint>

// U: unsigned integer, base from the text ("0x" 16, leading "0" 8, else 10); a minus sign wraps
// modulo 2^32, a value beyond 32 bits gives 0xFFFFFFFF; no digits give 0.
std::uint32_t VaTextToUnsigned(const char* text);
// S: signed integer with the same bases, held to the 32-bit range.
std::int32_t VaTextToSigned(const char* text);
// D: the leading decimal number (sign, digits, point, exponent); 0 when there is none.
double VaTextToDouble(const char* text);
// M: millimetres to 1/1000 mm, rounded half away from zero.
std::int32_t VaTextToMicron(const char* text);
// M+: millimetres plus 0.0005, to 1/1000 mm, truncated toward zero.
std::int32_t VaTextToMicronPlus(const char* text);
// M10: millimetres to 1/1000 mm on a 0.01 mm grid, rounded half away from zero.
std::int32_t VaTextToMicron10(const char* text);
// M10+: millimetres plus 0.005 to 0.01 mm, truncated toward zero, then to 1/1000 mm; no sign
// test, so -1.234 gives -1220 where M10 gives -1230.
std::int32_t VaTextToMicron10Plus(const char* text);
// R3 / R2: the value x 1000 (x 100) plus 0.5, truncated toward zero.
std::int32_t VaTextToRounded1000(const char* text);
std::int32_t VaTextToRounded100(const char* text);
// T: the value truncated toward zero.
std::int32_t VaTextToTruncated(const char* text);
// K: pass mode, "NOT" 32, "PAS" 7, "PA" 6, "PS" 5, "P" 4, "AS" 3, "A" 2, "S" 1, "ON" 1, "OFF" 0,
// every other text 0 (whole, case-sensitive comparison).
std::uint32_t VaParsePassMode(const char* text);
// The same words as polar modes (the builds for releases 0028 and 0032): a text that begins with
// "POLAR", or is "ON", 1; "OFF" 0; "PAS" 7 to "S" 1 as above; "NOT" 65535; every other text -1
// (0xFFFF), "AUTO" included.
std::uint16_t ParsePolarMode(const char* text);

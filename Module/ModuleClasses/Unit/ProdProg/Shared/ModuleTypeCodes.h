#pragma once
// Code predicates and conversions shared by the units, and the release text of the library.
#include <cstdint>

// 1 for head types 302, 303 and 304, else 0.
int IsInspectionHeadB(std::int32_t headType);
// The host's module type code as the units' module kind and revision code; 0 when an output is
// missing, else 1.
int ConvertModuleTypeTamloToMachine(std::int16_t code, std::int16_t* kind, std::int16_t* revision);
// Writes the release text of the library ("0540") and a terminating zero (5 bytes).
void CopyVersionText(char* buffer);

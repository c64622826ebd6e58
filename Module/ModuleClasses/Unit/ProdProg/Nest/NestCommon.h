#pragma once
// Small helpers shared by the nest checks and searches: the nozzle-type and tool-type codes of the
// available nozzles, the tool-changing heads, and whole micrometres.
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace nest {

inline constexpr std::int32_t kCustomNozzle = 0;
inline constexpr std::int32_t kStandardNozzle = 1;
inline constexpr std::int32_t kToolNozzle = 2;
inline constexpr std::int32_t kUnknownToolType = 5;  // the tool type of a nozzle the available list does not know

inline bool In(std::int32_t v, std::initializer_list<std::int32_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The heads that change tools: ZK (20) and ZW (25).
inline bool IsToolHead(std::int16_t type) { return type == 20 || type == 25; }

// Millimetres to whole micrometres, rounded.
inline std::int32_t Um(double mm) { return RoundToInt(mm * 1000.0); }

}  // namespace nest

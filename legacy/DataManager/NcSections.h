#pragma once
// Shared steps of the section and item calls: the data area and its key and section checks.
#include <cstdint>

#include "legacy/DataManager/NcDataArea.h"

namespace legacydm {

// The data area of the data manager (allocated by the data manager's initialisation).
DataArea TheDataArea();

enum class StaleText { Open, Other };
// 0 when `key` is the data area's current key; else 197 with its fault text.
std::uint32_t CheckDataKey(std::uint32_t key, const char* op, StaleText stale);
// The section of a 1-based index (198 when there is none) that must be open (221).
std::uint32_t FindOpenSection(DataArea& area, std::uint32_t index, const char* op, NcSection*& section);

}  // namespace legacydm

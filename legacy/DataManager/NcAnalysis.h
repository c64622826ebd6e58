#pragma once
// Analysis of one block image (records of the job image without the "NC" prefix) into the
// sections and items of the data area.
#include <cstdint>

#include "legacy/DataManager/NcDataArea.h"

namespace legacydm {

// Analyses image[0, bound) into the data area's section list. Answers 0, 145 when the heap is
// exhausted or 194 for a malformed image; fault texts go to the fault hook.
std::uint32_t AnalyzeImage(DataArea& area, const std::uint8_t* image, std::uint32_t bound);

// Width of the length field and value type of an item tag (0x20-0x22, 0x28-0x2A and their row
// forms 0x40-0x42, 0x48-0x4A); false for any other tag.
bool ItemSize(std::uint8_t tag, std::uint32_t& width, std::uint32_t& valueType);

}  // namespace legacydm

#pragma once
// Slot centres of the feeder stages by machine type (0 to 3), module revision (0 to 9) and unit
// position ID (0 to 16). The "_VAd" table serves modules whose "VAdvance" setting is 1.
#include <cstdint>

// 1 with X and Y of the entry; an index out of range is traced and answers 0 without output.
int GetSlotCenterPos(std::uint32_t machineType, std::int32_t revision, std::int32_t unitPosId, double* x, double* y);
int GetSlotCenterPos_VAd(std::uint32_t machineType, std::int32_t revision, std::int32_t unitPosId, double* x,
                         double* y);

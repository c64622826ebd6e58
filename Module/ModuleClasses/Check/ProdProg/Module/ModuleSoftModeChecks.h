#pragma once
// The soft pick-up and soft placing modes of the part shapes against the module's head: whether
// the job uses them at all, and each part number's shape modes against head type 1.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// `exempt` 1 for a dispensing, jetting or inspection head (101, 102, 26, 301 to 305), and then
// nothing else is looked at; otherwise `softPick` / `softPlace` 1 when the shape of any part
// number has a soft pick / soft place mode. 0 when a part number or shape cannot be read.
int GetSoftPickPlaceMode(CUnitCoreModuleData& module, std::int32_t* softPick, std::int32_t* softPlace,
                         std::int32_t* exempt, ErrStatus* status);
// The part number's shape has a soft pick mode (kMsgB013) / a soft place mode (kMsgB016) on a head
// other than 2 to 6, 8 to 13, 15 to 20, 25 and 27; texts the shape name and the mode. 0 when the
// shape cannot be read.
int CheckSoftPickMode(CUnitCoreModuleData& module, std::int16_t partIndex, ErrStatus* status);
int CheckSoftPlaceMode(CUnitCoreModuleData& module, std::int16_t partIndex, ErrStatus* status);

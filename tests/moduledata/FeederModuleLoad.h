#pragma once
// Loads the feeders of area 0 and then the module data as a download does, before a module check
// that reads both.
#include "ModuleDataHarness.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include <cstdint>

namespace moduledata {

// 0 once both loaded; -3 when the feeders did not load, -1 when the module data did not.
inline int LoadFeedersAndModule(std::uint32_t machineConfig, ERROR_INFO* status) {
    CUnitCoreFeederData& feeders = *CUnitCoreFeederData::GetInstance(0);
    feeders.InitPerJob();
    feeders.ClearInsideData();
    if (!feeders.CreateFeederData(machineConfig, status)) return -3;
    if (Core().CreateModuleData(machineConfig, status) != CUnitCoreModuleData::kLoaded) return -1;
    return 0;
}

}  // namespace moduledata

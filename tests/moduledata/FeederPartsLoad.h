#pragma once
// Loads the module data, the feeders and the part data of a job as a download does, then runs one
// feeder check; the findings are the check's alone.
#include "ModuleDataHarness.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace moduledata {

// Clears the part data and the feeders, then loads the module data, the feeders and the part data
// as a download does; `afterFeeders` (when given) loads what must stand between the feeders and
// the part data.
inline bool LoadFeedersAndParts(std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s,
                                const std::function<bool(ERROR_INFO*)>& afterFeeders = nullptr) {
    CUnitCoreFeederData& feeders = *CUnitCoreFeederData::GetInstance(0);
    CCooCoreCrePartData& partData = *CCooCoreCrePartData::GetInstance(0);
    partData.InitPerJob();
    CUnitCoreAVLData::GetInstance(0)->InitPerJob();
    CUnitCorePartNum::GetInstance(0)->InitPerJob();
    CUnitCorePartShape::GetInstance(0)->InitPerJob();
    CUnitCorePartPackage::GetInstance(0)->InitPerJob();
    partData.ClearPartData();
    feeders.InitPerJob();
    feeders.ClearInsideData();
    const bool loaded = Core().CreateModuleData(machine, s) == CUnitCoreModuleData::kLoaded &&
                        feeders.CreateFeederData(machine, s) && (!afterFeeders || afterFeeders(s)) &&
                        partData.CreatePartData(0, jobHandle, s);
    EXPECT_TRUE(loaded);
    return loaded;
}

inline LoadResult CheckFeeders(Mode mode, const std::string& job, int (CUnitCoreFeederData::*check)(ERROR_INFO*)) {
    return LoadWith(job, mode, [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        return LoadFeedersAndParts(jobHandle, machine, s) ? (CUnitCoreFeederData::GetInstance(0)->*check)(s) : -1;
    });
}

}  // namespace moduledata

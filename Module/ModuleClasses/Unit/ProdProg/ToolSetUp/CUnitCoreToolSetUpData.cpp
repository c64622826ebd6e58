#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreToolSetUpData* CUnitCoreToolSetUpData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreToolSetUpData, kCoreIndexes>::Get(coreIndex, "CUnitCoreToolSetUpData");
}

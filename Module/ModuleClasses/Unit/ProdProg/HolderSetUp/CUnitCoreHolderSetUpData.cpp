#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreHolderSetUpData* CUnitCoreHolderSetUpData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreHolderSetUpData, kCoreIndexes>::Get(coreIndex, "CUnitCoreHolderSetUpData");
}

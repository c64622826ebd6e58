#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreLineConfigData* CUnitCoreLineConfigData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreLineConfigData, kCoreIndexes>::Get(coreIndex, "CUnitCoreLineConfigData");
}

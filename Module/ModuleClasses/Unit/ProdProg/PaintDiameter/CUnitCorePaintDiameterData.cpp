#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCorePaintDiameterData* CUnitCorePaintDiameterData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePaintDiameterData, kCoreIndexes>::Get(coreIndex, "CUnitCorePaintDiameterData");
}

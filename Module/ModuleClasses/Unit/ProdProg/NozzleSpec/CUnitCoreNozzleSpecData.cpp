/*
 * Hands out the core object of a core index, leaving its lookup to the UnitInstances template.
 */
#include "ModuleClasses/Unit/ProdProg/NozzleSpec/CUnitCoreNozzleSpecData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreNozzleSpecData* CUnitCoreNozzleSpecData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreNozzleSpecData, kCoreIndexes>::Get(coreIndex, "CUnitCoreNozzleSpecData");
}

/*
 * Hands out the CUnitCorePartPackage instance of a core index, through the shared UnitInstances
 * template.
 */
#include "ModuleClasses/Unit/ProdProg/PartPackage/CUnitCorePartPackage.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCorePartPackage* CUnitCorePartPackage::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePartPackage, kCoreIndexes>::Get(coreIndex, "CUnitCorePartPackage");
}

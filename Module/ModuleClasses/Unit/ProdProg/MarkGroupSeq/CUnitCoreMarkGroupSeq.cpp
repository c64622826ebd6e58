/*
 * Hands out the mark-group core that belongs to a core index, through the shared UnitInstances
 * table.
 */
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreMarkGroupSeq* CUnitCoreMarkGroupSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreMarkGroupSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreMarkGroupSeq");
}

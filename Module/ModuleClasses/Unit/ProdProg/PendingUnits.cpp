/*
 * Gets the mark-group sequence core of a core index from the instance table, which is sized by
 * kCoreIndexes.
 */
#include "ModuleClasses/Unit/ProdProg/PendingUnits.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

// --- MarkGroupSeq --------------------------------------------------------------------------------

CUnitCoreMarkGroupSeq* CUnitCoreMarkGroupSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreMarkGroupSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreMarkGroupSeq");
}

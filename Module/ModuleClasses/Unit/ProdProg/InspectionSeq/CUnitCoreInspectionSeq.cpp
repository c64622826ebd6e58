/*
 * Provides the core for an index and a sequence ID search that answers 0, leaves both outputs
 * untouched and reports the unit code while the record area is null.
 */
#include "ModuleClasses/Unit/ProdProg/InspectionSeq/CUnitCoreInspectionSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreInspectionSeq* CUnitCoreInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreInspectionSeq");
}

int CUnitCoreInspectionSeq::SrchSeqIDIdx(std::int32_t, std::int32_t*, std::int32_t*, ErrStatus* status) {
    // Only a loaded program has records to search.
    if (m_pIspSeqRecords == nullptr) SetError("SrchSeqIDIdx", __LINE__, UnitCode(), 1, status);
    return 0;
}

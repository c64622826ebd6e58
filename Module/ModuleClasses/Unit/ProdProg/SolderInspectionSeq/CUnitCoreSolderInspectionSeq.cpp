/*
 * Hands out the core for a core index through UnitInstances and answers a sequence-ID search with
 * 0, first reporting an error when the core holds no records.
 */
#include "ModuleClasses/Unit/ProdProg/SolderInspectionSeq/CUnitCoreSolderInspectionSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreSolderInspectionSeq* CUnitCoreSolderInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreSolderInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreSldIspSeq");
}

int CUnitCoreSolderInspectionSeq::SrchSeqIDIdx(std::int32_t, std::int32_t*, std::int32_t*, ErrStatus* status) {
    // Only a loaded program has records to search.
    if (m_pSldIspSeqRecords == nullptr) SetError("SrchSeqIDIdx", __LINE__, UnitCode(), 1, status);
    return 0;
}

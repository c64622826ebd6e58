/*
 * Gives out the glue sequence core of a core index through UnitInstances. The sequence ID search
 * goes on to PriSrchSeqIDIdx without a second output, and sets an error there when no records are
 * loaded.
 */
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreGlueSeq* CUnitCoreGlueSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreGlueSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreGlueSeq");
}

int CUnitCoreGlueSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status) {
    return PriSrchSeqIDIdx(seqId, nullptr, insertOrder, status);
}

int CUnitCoreGlueSeq::PriSrchSeqIDIdx(std::int32_t, std::int32_t*, std::int32_t*, ErrStatus* status) {
    // Only a loaded program has records to search.
    if (m_pGlueSeqRecords == nullptr) SetError("PriSrchSeqIDIdx", __LINE__, UnitCode(), 1, status);
    return 0;
}

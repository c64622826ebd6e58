/*
 * Passes the sequence-ID search on to the core with nullptr in the record-index slot.
 */
#include "ModuleClasses/Unit/ProdProg/SolderInspectionSeq/CUnitSolderInspectionSeq.h"

int CUnitSolderInspectionSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreSolderInspectionSeq::SrchSeqIDIdx, seqId, nullptr, insertOrder, status);
}

/*
 * Forwards the search to the core with a null record index, asking for insert order.
 */
#include "ModuleClasses/Unit/ProdProg/InspectionSeq/CUnitInspectionSeq.h"

int CUnitInspectionSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreInspectionSeq::SrchSeqIDIdx, seqId, nullptr, insertOrder, status);
}

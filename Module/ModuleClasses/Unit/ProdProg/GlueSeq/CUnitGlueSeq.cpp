/*
 * Passes the sequence ID search on to the core through ForwardAs.
 */
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitGlueSeq.h"

int CUnitGlueSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreGlueSeq::SrchSeqIDIdx, seqId, insertOrder, status);
}

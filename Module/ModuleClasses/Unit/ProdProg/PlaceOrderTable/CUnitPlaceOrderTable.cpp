/*
 * Hands the sequence ID search to the core through ForwardAs, output pointer included.
 */
#include "ModuleClasses/Unit/ProdProg/PlaceOrderTable/CUnitPlaceOrderTable.h"

int CUnitPlaceOrderTable::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder) {
    return ForwardAs(0, &CUnitCorePlaceOrderTable::SrchSeqIDIdx, seqId, insertOrder);
}

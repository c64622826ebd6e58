#pragma once
// The per-area facade of the place-order table: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/PlaceOrderTable/CUnitCorePlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitPlaceOrderTable : public TUnitFacade<CUnitPlaceOrderTable, CUnitCorePlaceOrderTable> {
public:
    static constexpr const char* kClassName = "CUnitPlaceOrderTable";

    using TUnitFacade::TUnitFacade;

    // The insert order of the order record with the sequence ID; as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder);
};

#pragma once
// The per-area facade of the place-order table: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"

class CUnitPlaceOrderTable : public TUnitFacade<CUnitPlaceOrderTable, CUnitCorePlaceOrderTable> {
public:
    static constexpr const char* kClassName = "CUnitPlaceOrderTable";

    using TUnitFacade::TUnitFacade;

    // The rank of the entry with the sequence ID; as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* placeOdrIdx) {
        const CUnitCorePlaceOrderTable* core = SelectedCore();
        return core != nullptr ? core->SrchSeqIDIdx(seqId, placeOdrIdx) : 0;
    }
};

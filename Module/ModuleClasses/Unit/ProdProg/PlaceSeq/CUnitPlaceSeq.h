#pragma once
// The per-area facade of the placement sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitPlaceSeq : public TUnitFacade<CUnitPlaceSeq, CUnitCorePlaceSeq> {
public:
    static constexpr const char* kClassName = "CUnitPlaceSeq";

    using TUnitFacade::TUnitFacade;
};

#pragma once
// The per-area facade of the adhesive-application data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitPaintDiameterData : public TUnitFacade<CUnitPaintDiameterData, CUnitCorePaintDiameterData> {
public:
    static constexpr const char* kClassName = "CUnitPaintDiameterData";

    using TUnitFacade::TUnitFacade;
};

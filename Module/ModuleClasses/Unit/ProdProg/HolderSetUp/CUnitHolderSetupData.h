#pragma once
// The per-area facade of the holder set-up: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitHolderSetupData : public TUnitFacade<CUnitHolderSetupData, CUnitCoreHolderSetUpData> {
public:
    static constexpr const char* kClassName = "CUnitHolderSetupData";

    using TUnitFacade::TUnitFacade;
};

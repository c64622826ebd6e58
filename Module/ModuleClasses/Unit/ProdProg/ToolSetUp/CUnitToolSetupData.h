#pragma once
// The per-area facade of the tool set-up: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitToolSetupData : public TUnitFacade<CUnitToolSetupData, CUnitCoreToolSetUpData> {
public:
    static constexpr const char* kClassName = "CUnitToolSetupData";

    using TUnitFacade::TUnitFacade;
};

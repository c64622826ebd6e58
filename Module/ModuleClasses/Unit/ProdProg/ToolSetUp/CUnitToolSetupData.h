#pragma once
// The per-area facade of the tool set-up: it has no getters; its per-job initialisation runs that
// of its area's two cores.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"

class CUnitToolSetupData : public TUnitFacade<CUnitToolSetupData, CUnitCoreToolSetUpData> {
public:
    static constexpr const char* kClassName = "CUnitToolSetupData";

    using TUnitFacade::TUnitFacade;
};

#pragma once
// The per-area facade of the packages: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"

class CUnitPartPackage : public TUnitFacade<CUnitPartPackage, CUnitCorePartPackage> {
public:
    static constexpr const char* kClassName = "CUnitPartPackage";

    using TUnitFacade::TUnitFacade;
};

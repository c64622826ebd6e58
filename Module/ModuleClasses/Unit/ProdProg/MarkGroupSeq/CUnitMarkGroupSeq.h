#pragma once
// The per-area facade of the mark groups: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

class CUnitMarkGroupSeq : public TUnitFacade<CUnitMarkGroupSeq, CUnitCoreMarkGroupSeq> {
public:
    static constexpr const char* kClassName = "CUnitMarkGroupSeq";

    using TUnitFacade::TUnitFacade;
};

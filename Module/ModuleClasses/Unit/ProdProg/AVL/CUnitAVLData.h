#pragma once
// The per-area facade of the AVL data: a unit of its own (its class name and error-code base)
// with no getters; its per-job initialisation runs that of the area's two cores.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

class CUnitAVLData : public TUnitFacade<CUnitAVLData, CUnitCoreAVLData, CUnitFacadeUnit> {
public:
    static constexpr const char* kClassName = "CUnitAVLData";
    static constexpr std::uint32_t kErrBase = kMsg5805;

    using TUnitFacade::TUnitFacade;
};

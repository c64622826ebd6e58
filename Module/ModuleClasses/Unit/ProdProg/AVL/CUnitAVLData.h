#pragma once
// The per-area facade of the AVL data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitAVLData : public TUnitFacade<CUnitAVLData, CUnitCoreAVLData, CUnitFacadeUnit> {
public:
    static constexpr const char* kClassName = "CUnitAVLData";
    static constexpr std::uint32_t kErrBase = 0x5805;

    using TUnitFacade::TUnitFacade;
};

#pragma once
// The per-area facade of the holder set-up: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"

#include <cstdint>

class CUnitHolderSetupData : public TUnitFacade<CUnitHolderSetupData, CUnitCoreHolderSetUpData> {
public:
    static constexpr const char* kClassName = "CUnitHolderSetupData";

    using TUnitFacade::TUnitFacade;

    // As the core; 1 or 0.
    int GetProgNozzleNickname(std::int16_t head, std::int16_t holder, char* value, ErrStatus* status) {
        return Forward(&CUnitCoreHolderSetUpData::GetProgNozzleNickname, head, holder, value, status);
    }
};

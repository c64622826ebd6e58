#pragma once
// The per-area facade of the line configuration: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitLineConfigData : public TUnitFacade<CUnitLineConfigData, CUnitCoreLineConfigData> {
public:
    static constexpr const char* kClassName = "CUnitLineConfigData";

    using TUnitFacade::TUnitFacade;

    // The line configuration needs no per-job binding of its cores.
    void InitPerJob() override {}

    // The line's machine type (1 Wox, 2 Kes, 0 unknown); answers 1 or 0.
    int GetProgMachineType(std::int16_t* value, ErrStatus* status) {
        return Forward(&CUnitCoreLineConfigData::GetProgMachineType, value, status);
    }
};

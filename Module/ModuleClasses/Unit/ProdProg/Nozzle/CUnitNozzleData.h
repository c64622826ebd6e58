#pragma once
// The per-area facade of the nozzle data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitNozzleSpecData : public TUnitFacade<CUnitNozzleSpecData, CUnitCoreNozzleSpecData> {
public:
    static constexpr const char* kClassName = "CUnitNozzleSpecData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetNozzleType(const char* name, std::int32_t* value, ErrStatus* status);
    int GetProgFittingHeadType(const char* name, std::int32_t* value, ErrStatus* status);
    int GetProgUnitID(const char* name, char* value, ErrStatus* status);
};

#pragma once
// The per-area facade of the nest data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitNestData : public TUnitFacade<CUnitNestData, CUnitCoreNestData> {
public:
    static constexpr const char* kClassName = "CUnitNestData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgSocketTotal(std::int16_t index, std::uint16_t* value, ErrStatus* status);
    int GetProgNestUnitID(std::int16_t index, char* value, ErrStatus* status);
    int GetProgNzlNickname(std::int16_t index, std::int16_t socket, char* value, ErrStatus* status);
};

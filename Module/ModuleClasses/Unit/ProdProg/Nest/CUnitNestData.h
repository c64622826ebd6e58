#pragma once
// The per-area facade of the nest data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include <cstdint>

class CUnitNestData : public TUnitFacade<CUnitNestData, CUnitCoreNestData> {
public:
    static constexpr const char* kClassName = "CUnitNestData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgSocketTotal(std::int16_t position, std::uint16_t* value, ErrStatus* status) {
        return Forward(&CUnitCoreNestData::GetProgSocketTotal, position, value, status);
    }
    int GetProgNestUnitID(std::int16_t position, char* value, ErrStatus* status) {
        return Forward(&CUnitCoreNestData::GetProgNestUnitID, position, value, status);
    }
    int GetProgNzlNickname(std::int16_t position, std::int16_t socket, char* value, ErrStatus* status) {
        return Forward(&CUnitCoreNestData::GetProgNzlNickname, position, socket, value, status);
    }
};

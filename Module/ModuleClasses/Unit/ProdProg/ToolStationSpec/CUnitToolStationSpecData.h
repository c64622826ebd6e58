#pragma once
// The per-area facade of the tool-station specification: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/ToolStationSpec/CUnitCoreToolStationSpecData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitToolStationSpecData : public TUnitFacade<CUnitToolStationSpecData, CUnitCoreToolStationSpecData> {
public:
    static constexpr const char* kClassName = "CUnitToolStationSpecData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgToolStationNickname(std::int16_t index, char* value, ErrStatus* status);
    int GetProgSocketType(std::int16_t index, std::int16_t socket, char* value, ErrStatus* status);

    // The station's socket total; 0 when the station's nickname is "None" (any case), so the
    // built-in socket of such a station is not seen.
    int GetProgSocketTotal(std::int16_t station, std::uint16_t* count, ErrStatus* status);
};

#pragma once
// The per-area facade of the tool-station data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitToolStationSpecData : public TUnitFacade<CUnitToolStationSpecData, CUnitCoreToolStationSpecData> {
public:
    static constexpr const char* kClassName = "CUnitToolStationSpecData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core (the rows of ToolStationGetters.def marked for the facade); 1 or 0.
#define WOX_FIELD(name, type, field, facade) \
    WOX_WHEN(facade, int name(std::int16_t position, type* value, ErrStatus* status);)
#define WOX_TEXT(name, field, facade) WOX_WHEN(facade, int name(std::int16_t position, char* value, ErrStatus* status);)
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, int name params;)
#include "ModuleClasses/Unit/ProdProg/ToolStation/ToolStationGetters.def"

    // The station's socket total; 0 when the station's nickname is "None" (any case), so the
    // built-in socket of such a station is not seen.
    int GetProgSocketTotal(std::int16_t station, std::uint16_t* count, ErrStatus* status);
};

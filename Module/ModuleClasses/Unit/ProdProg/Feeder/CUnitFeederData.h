#pragma once
// The per-area facade of the feeder data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitFeederData : public TUnitFacade<CUnitFeederData, CUnitCoreFeederData> {
public:
    static constexpr const char* kClassName = "CUnitFeederData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core (the rows of FeederGetters.def marked for the facade); 1 or 0.
#define WOX_INDEX(name, type, field, facade) \
    WOX_WHEN(facade, int name(std::int16_t index, type* value, ErrStatus* status);)
#define WOX_INDEX_TEXT(name, field, facade) \
    WOX_WHEN(facade, int name(std::int16_t index, char* value, ErrStatus* status);)
#define WOX_FDRID(name, type, field, facade)                                                                   \
    WOX_WHEN(facade, int name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, type* value, \
                              ErrStatus* status);)
#define WOX_FDRID_TEXT(name, field, facade) WOX_FDRID(name, char, field, facade)
#define WOX_PARTNUM(name, type, unitCode, facade) WOX_FDRID(name, type, , facade)
#define WOX_PARTNUM_TEXT(name, facade) WOX_FDRID(name, char, , facade)
#define WOX_SHAPE(name, type, source, lenient, facade) WOX_FDRID(name, type, , facade)
#define WOX_PACKAGE(name, type, source, facade) WOX_FDRID(name, type, , facade)
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, int name params;)
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederGetters.def"

    // Largest and smallest squeegee height of the flux-dipping shapes; as the core.
    int GetSqueegeeHeightRange(double* largest, double* smallest, ErrStatus* status);
};

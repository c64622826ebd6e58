#pragma once
// The per-area facade of the group device: forwards to the core of its job area and selected side.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitGroupDeviceData : public TUnitFacade<CUnitGroupDeviceData, CUnitCoreGroupDeviceData, CUnitFacadeUnit> {
public:
    static constexpr const char* kClassName = "CUnitGroupDeviceData";
    static constexpr std::uint32_t kErrBase = kMsg9902;

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core (the rows of GroupDeviceDataGetters.def marked for the facade); 1 or 0.
#define WOX_FIELD(name, type, member, facade) WOX_WHEN(facade, int name(type* value, ErrStatus* status);)
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, int name params;)
#include "ModuleClasses/Unit/ProdProg/GroupDevice/GroupDeviceDataGetters.def"
};

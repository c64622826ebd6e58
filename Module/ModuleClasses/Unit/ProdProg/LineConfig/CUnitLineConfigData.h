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

    // Forwarded to the core (the rows of LineConfigDataGetters.def marked for the facade); 1 or 0.
#define WOX_FIELD(name, type, member, facade)                                             \
    WOX_WHEN(facade, int name(type* value, ErrStatus* status) {                           \
        return Forward(&CUnitCoreLineConfigData::name, value, status);                    \
    })
#include "ModuleClasses/Unit/ProdProg/LineConfig/LineConfigDataGetters.def"
};

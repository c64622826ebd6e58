/*
 * Turns the rows of the getter list that are marked for the facade into method bodies, each
 * passing its arguments through Forward to the core method of the same name.
 */
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"

#define WOX_FIELD(name, type, member, facade)                                    \
    WOX_WHEN(facade, int CUnitGroupDeviceData::name(type* value, ErrStatus* status) { \
        return Forward(&CUnitCoreGroupDeviceData::name, value, status);          \
    })
#define WOX_OWN(name, params, args, facade) \
    WOX_WHEN(facade, int CUnitGroupDeviceData::name params { return Forward(&CUnitCoreGroupDeviceData::name, WOX_ARGS args); })
#include "ModuleClasses/Unit/ProdProg/GroupDevice/GroupDeviceDataGetters.def"

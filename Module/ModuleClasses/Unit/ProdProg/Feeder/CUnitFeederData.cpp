/*
 * Builds the bodies of the facade's getters by expanding the rows of FeederGetters.def. The macros
 * reduce a row to a parameter list and an argument list and hand both to WOX_FORWARD, which passes
 * the matching core getter to Forward. No feeder data is read and no parameter is checked here, so
 * the return value and the error status are whatever the forwarding call gives back.
 */
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"

// Each forwarder names the core's getter by its full type: several getters share a name.
#define WOX_FORWARD(name, params, args) \
    int CUnitFeederData::name params { return Forward(static_cast<int(CUnitCoreFeederData::*) params>(&CUnitCoreFeederData::name), WOX_ARGS args); }
#define WOX_INDEX(name, type, field, facade) \
    WOX_WHEN(facade, WOX_FORWARD(name, (std::int16_t index, type* value, ErrStatus* status), (index, value, status)))
#define WOX_INDEX_TEXT(name, field, facade) WOX_INDEX(name, char, field, facade)
#define WOX_FDRID(name, type, field, facade)                                                                      \
    WOX_WHEN(facade, WOX_FORWARD(name,                                                                            \
                                 (std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, type* value, \
                                  ErrStatus* status),                                                             \
                                 (unitPosId, feederId, subSlot, value, status)))
#define WOX_FDRID_TEXT(name, field, facade) WOX_FDRID(name, char, field, facade)
// The facade needs a row's signature alone, so the columns that say where the core finds the value
// are dropped and the field argument stays empty.
#define WOX_PARTNUM(name, type, unitCode, facade) WOX_FDRID(name, type, , facade)
#define WOX_PARTNUM_TEXT(name, facade) WOX_FDRID(name, char, , facade)
#define WOX_SHAPE(name, type, source, lenient, facade) WOX_FDRID(name, type, , facade)
#define WOX_PACKAGE(name, type, source, facade) WOX_FDRID(name, type, , facade)
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, WOX_FORWARD(name, params, args))
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederGetters.def"
#undef WOX_FORWARD

int CUnitFeederData::GetSqueegeeHeightRange(double* largest, double* smallest, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreFeederData::GetSqueegeeHeightRange, largest, smallest, status);
}

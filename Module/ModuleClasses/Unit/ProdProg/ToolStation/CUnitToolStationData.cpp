/*
 * Passes getter calls from the facade on to the core object, where the station records live, and
 * hands back the core's answer and status. The definitions come from expanding the getter list;
 * the socket total has a hand-written body because it hides the built-in socket of a "None"
 * station.
 */
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitToolStationData.h"

#include <strings.h>

#define WOX_FIELD(name, type, field, facade)                                                                \
    WOX_WHEN(facade, int CUnitToolStationSpecData::name(std::int16_t position, type* value, ErrStatus* status) { \
        return Forward(&CUnitCoreToolStationSpecData::name, position, value, status);                          \
    })
#define WOX_TEXT(name, field, facade)                                                                       \
    WOX_WHEN(facade, int CUnitToolStationSpecData::name(std::int16_t position, char* value, ErrStatus* status) { \
        return Forward(&CUnitCoreToolStationSpecData::name, position, value, status);                          \
    })
#define WOX_OWN(name, params, args, facade)                                                          \
    WOX_WHEN(facade, int CUnitToolStationSpecData::name params {                                     \
        return Forward(&CUnitCoreToolStationSpecData::name, WOX_ARGS args);                          \
    })
#include "ModuleClasses/Unit/ProdProg/ToolStation/ToolStationGetters.def"

int CUnitToolStationSpecData::GetProgSocketTotal(std::int16_t station, std::uint16_t* count, ErrStatus* status) {
    if (!Forward(&CUnitCoreToolStationSpecData::GetProgSocketTotal, station, count, status)) return 0;
    char nickname[kStationNameSize] = {};
    ErrStatus scratch{0, 0};
    // The scratch status keeps a failed nickname read from touching the caller's status; the count
    // then stays as the core gave it. A station named "none" gives 1 from the core and 0 here.
    if (GetProgToolStationNickname(station, nickname, &scratch) && strcasecmp(nickname, "None") == 0) *count = 0;
    return 1;
}

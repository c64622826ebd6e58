/*
 * Passes station queries on to the core's getters of the same name, and adjusts one answer itself:
 * the socket total of a station nicknamed "None".
 */
#include "ModuleClasses/Unit/ProdProg/ToolStationSpec/CUnitToolStationSpecData.h"

#include <strings.h>

int CUnitToolStationSpecData::GetProgToolStationNickname(std::int16_t index, char* value, ErrStatus* status) {
    return Forward(&CUnitCoreToolStationSpecData::GetProgToolStationNickname, index, value, status);
}

int CUnitToolStationSpecData::GetProgSocketType(std::int16_t index, std::int16_t socket, char* value,
                                                ErrStatus* status) {
    return Forward(&CUnitCoreToolStationSpecData::GetProgSocketType, index, socket, value, status);
}

int CUnitToolStationSpecData::GetProgSocketTotal(std::int16_t station, std::uint16_t* count, ErrStatus* status) {
    if (!Forward(&CUnitCoreToolStationSpecData::GetProgSocketTotal, station, count, status)) return 0;
    char nickname[kStationNameSize] = {};
    ErrStatus scratch{0, 0};
    // The scratch status keeps a failed nickname query out of the caller's status; the total from
    // the core then stands and the answer is still 1.
    if (GetProgToolStationNickname(station, nickname, &scratch) && strcasecmp(nickname, "None") == 0) *count = 0;
    return 1;
}

/*
 * Passes the three nest queries through Forward to the matching getters of CUnitCoreNestData and
 * hands back its answer; this code keeps no nest data and makes no checks of its own.
 */
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"

int CUnitNestData::GetProgSocketTotal(std::int16_t index, std::uint16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreNestData::GetProgSocketTotal, index, value, status);
}

int CUnitNestData::GetProgNestUnitID(std::int16_t index, char* value, ErrStatus* status) {
    return Forward(&CUnitCoreNestData::GetProgNestUnitID, index, value, status);
}

int CUnitNestData::GetProgNzlNickname(std::int16_t index, std::int16_t socket, char* value, ErrStatus* status) {
    return Forward(&CUnitCoreNestData::GetProgNzlNickname, index, socket, value, status);
}

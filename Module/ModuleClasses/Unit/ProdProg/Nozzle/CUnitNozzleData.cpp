/*
 * Passes each nozzle getter on to the core method of the same name: Forward takes the member
 * pointer with the caller's arguments, and its answer is returned unchanged.
 */
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitNozzleData.h"

int CUnitNozzleSpecData::GetNozzleType(const char* name, std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreNozzleSpecData::GetNozzleType, name, value, status);
}

int CUnitNozzleSpecData::GetProgFittingHeadType(const char* name, std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreNozzleSpecData::GetProgFittingHeadType, name, value, status);
}

int CUnitNozzleSpecData::GetProgUnitID(const char* name, char* value, ErrStatus* status) {
    return Forward(&CUnitCoreNozzleSpecData::GetProgUnitID, name, value, status);
}

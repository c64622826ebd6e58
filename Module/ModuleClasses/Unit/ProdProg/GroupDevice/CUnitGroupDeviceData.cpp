#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"

int CUnitGroupDeviceData::GetGroupDeviceMode(std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreGroupDeviceData::GetGroupDeviceMode, value, status);
}

int CUnitGroupDeviceData::GetGroupDeviceModeName(GroupDeviceModeName* name, ErrStatus* status) {
    return Forward(&CUnitCoreGroupDeviceData::GetGroupDeviceModeName, name, status);
}

int CUnitGroupDeviceData::GetSysMode(std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreGroupDeviceData::GetSysMode, value, status);
}

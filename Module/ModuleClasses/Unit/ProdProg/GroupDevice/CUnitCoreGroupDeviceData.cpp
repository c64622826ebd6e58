#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreGroupDeviceData* CUnitCoreGroupDeviceData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreGroupDeviceData, kCoreIndexes>::Get(coreIndex, "CUnitCoreGroupDeviceData");
}

int CUnitCoreGroupDeviceData::GetGroupDeviceMode(std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetGroupDeviceMode", __LINE__, m_pGroupDevice, value, status);
}

int CUnitCoreGroupDeviceData::GetGroupDeviceModeName(GroupDeviceModeName* name, ErrStatus* status) {
    return PriCheckProgParam("GetGroupDeviceModeName", __LINE__, m_pGroupDevice, name, status);
}

int CUnitCoreGroupDeviceData::GetSysMode(std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetSysMode", __LINE__, m_pGroupDevice, value, status);
}

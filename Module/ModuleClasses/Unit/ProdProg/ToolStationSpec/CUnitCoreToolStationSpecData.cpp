#include "ModuleClasses/Unit/ProdProg/ToolStationSpec/CUnitCoreToolStationSpecData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreToolStationSpecData* CUnitCoreToolStationSpecData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreToolStationSpecData, kCoreIndexes>::Get(coreIndex, "CUnitCoreToolStationSpecData");
}

int CUnitCoreToolStationSpecData::GetProgToolStationNickname(std::int16_t index, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgToolStationNickname", __LINE__, m_pStationRecords, value, status, index,
                             m_sStationCount);
}

int CUnitCoreToolStationSpecData::GetProgSocketTotal(std::int16_t index, std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgSocketTotal", __LINE__, m_pStationRecords, value, status, index, m_sStationCount);
}

int CUnitCoreToolStationSpecData::GetProgSocketType(std::int16_t index, std::int16_t, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgSocketType", __LINE__, m_pStationRecords, value, status, index, m_sStationCount);
}

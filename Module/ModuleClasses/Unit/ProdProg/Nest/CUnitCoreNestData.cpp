/*
 * Gives access to the nest core of a core index and to values of a nest, each getter passing its
 * arguments with the shared nest records and their count to PriCheckProgParam.
 */
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreNestData* CUnitCoreNestData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreNestData, kCoreIndexes>::Get(coreIndex, "CUnitCoreNestData");
}

int CUnitCoreNestData::GetProgSocketTotal(std::int16_t index, std::uint16_t* value, ErrStatus* status) {
    // The answer of the shared check is returned unchanged, so success or failure is decided
    // there.
    return PriCheckProgParam("GetProgSocketTotal", __LINE__, m_pNestRecords, value, status, index, m_sNestCount);
}

int CUnitCoreNestData::GetProgNestUnitID(std::int16_t index, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgNestUnitID", __LINE__, m_pNestRecords, value, status, index, m_sNestCount);
}

int CUnitCoreNestData::GetProgNzlNickname(std::int16_t index, std::int16_t, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgNzlNickname", __LINE__, m_pNestRecords, value, status, index, m_sNestCount);
}

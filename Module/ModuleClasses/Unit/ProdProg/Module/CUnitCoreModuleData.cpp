#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreModuleData* CUnitCoreModuleData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreModuleData, kCoreIndexes>::Get(coreIndex, "CUnitCoreModuleData");
}

int CUnitCoreModuleData::GetProgModuleCount(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgModuleCount", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgProdFamilyName(char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgProdFamilyName", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgRejectTray(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgRejectTray", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgModuleType(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgModuleType", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgModuleRevision(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgModuleRevision", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgNest1(char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgNest1", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgToolName1(std::int16_t, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgToolName1", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgPairedModuleProduction(std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPairedModuleProduction", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgPanelStopPosOffsetForPair(double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPanelStopPosOffsetForPair", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgPanelStopPosOffsetForPair2(double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPanelStopPosOffsetForPair2", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgModuleKind(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgModuleKind", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgBoardFlow(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgBoardFlow", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgPartSensor1(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPartSensor1", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgPanelHeightSensor(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPanelHeightSensor", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgSeparatedRejectBox(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgSeparatedRejectBox", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgPnlWarpCheckUpperLimit(double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPnlWarpCheckUpperLimit", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgShareZURNozzles(std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgShareZURNozzles", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgZANOperationType(std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgZANOperationType", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgHeadType1(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgHeadType1", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgHeadType2(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgHeadType2", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgStageType1(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgStageType1", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgStageType2(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgStageType2", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgTrayFeederAdapter1(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgTrayFeederAdapter1", __LINE__, m_pModuleRecord, value, status, index, kTraySlots);
}

int CUnitCoreModuleData::GetProgTrayFeederAdapter2(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgTrayFeederAdapter2", __LINE__, m_pModuleRecord, value, status, index, kTraySlots);
}

int CUnitCoreModuleData::GetProgCameraType1(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgCameraType1", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgCameraType2(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgCameraType2", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgVAdvance(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgVAdvance", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgPartsCameraNone(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPartsCameraNone", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::GetProgConveyorType(std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgConveyorType", __LINE__, m_pModuleRecord, value, status);
}

int CUnitCoreModuleData::IsZANHighProductivityUsed(std::int32_t* flag, ErrStatus* status) {
    return PriCheckProgParam("IsZANHighProductivityUsed", __LINE__, m_pModuleRecord, flag, status);
}

int CUnitCoreModuleData::IsZANUltraProductivityUsed(std::int32_t* flag, ErrStatus* status) {
    return PriCheckProgParam("IsZANUltraProductivityUsed", __LINE__, m_pModuleRecord, flag, status);
}

// No feeder data, so no feeder in the reject-tray slots.
int CUnitCoreModuleData::IsRejectTraySlotFree(std::int32_t*, ErrStatus*) { return 1; }

int CUnitCoreModuleData::IsSupports1_5inch() const { return 0; }

std::int32_t CUnitCoreModuleData::GetPanelRetainerThickness() const { return 0; }

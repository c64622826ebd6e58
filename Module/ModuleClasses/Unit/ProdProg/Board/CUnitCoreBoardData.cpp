#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreBoardData* CUnitCoreBoardData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreBoardData, kCoreIndexes>::Get(coreIndex, "CUnitCoreBoardData");
}

int CUnitCoreBoardData::GetProgPanelSizeX(double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPanelSizeX", __LINE__, m_pPanelRecord, value, status);
}

int CUnitCoreBoardData::GetProgPanelSizeY(double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPanelSizeY", __LINE__, m_pPanelRecord, value, status);
}

int CUnitCoreBoardData::GetProgPanelThickness(double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPanelThickness", __LINE__, m_pPanelRecord, value, status);
}

int CUnitCoreBoardData::GetProgPaletteThickness(double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPaletteThickness", __LINE__, m_pPanelRecord, value, status);
}

int CUnitCoreBoardData::GetProgTraceability(std::int32_t* value1, std::int32_t*, ErrStatus* status) {
    return PriCheckProgParam("GetProgTraceability", __LINE__, m_pPanelRecord, value1, status);
}

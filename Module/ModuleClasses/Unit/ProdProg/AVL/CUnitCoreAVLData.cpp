#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreAVLData* CUnitCoreAVLData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreAVLData, kCoreIndexes>::Get(coreIndex, "CUnitCoreAVLData");
}

int CUnitCoreAVLData::GetPartNumFirstIndexPointer(std::int16_t, const std::int16_t** list, std::uint16_t*,
                                                  ErrStatus* status) {
    return PriCheckProgParam("GetPartNumFirstIndexPointer", __LINE__, m_pAVLRecords, list, status);
}

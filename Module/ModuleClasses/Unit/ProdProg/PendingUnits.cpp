#include "ModuleClasses/Unit/ProdProg/PendingUnits.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

// --- BackupPinSeq --------------------------------------------------------------------------------

CUnitCoreBackupPinSeq* CUnitCoreBackupPinSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreBackupPinSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreBackupPinSeq");
}

int CUnitCoreBackupPinSeq::GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgBackupPinSeqCnt", __LINE__, m_pBackupPinRecords, value, status);
}

int CUnitBackupPinSeq::GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreBackupPinSeq::GetProgBackupPinSeqCnt, value, status);
}

// --- MarkGroupSeq --------------------------------------------------------------------------------

CUnitCoreMarkGroupSeq* CUnitCoreMarkGroupSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreMarkGroupSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreMarkGroupSeq");
}

// --- PlaceSeq ------------------------------------------------------------------------------------

CUnitCorePlaceSeq* CUnitCorePlaceSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePlaceSeq, kCoreIndexes>::Get(coreIndex, "CUnitCorePlaceSeq");
}

int CUnitCorePlaceSeq::GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgTotalPlaceSeq", __LINE__, m_pPlaceSeqRecords, value, status);
}

int CUnitCorePlaceSeq::GetProgToolKind(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgToolKind", __LINE__, m_pPlaceSeqRecords, value, status, index, m_sPlaceSeqCount);
}

int CUnitCorePlaceSeq::GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederID", __LINE__, m_pPlaceSeqRecords, value, status, index, m_sPlaceSeqCount);
}

int CUnitCorePlaceSeq::GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgUnitPosID", __LINE__, m_pPlaceSeqRecords, value, status, index, m_sPlaceSeqCount);
}

int CUnitCorePlaceSeq::GetProgFeederSubSlot(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederSubSlot", __LINE__, m_pPlaceSeqRecords, value, status, index,
                             m_sPlaceSeqCount);
}

void CUnitCorePlaceSeq::GetToolKindByFdrIdx(std::int16_t, std::int16_t* toolKind) const {
    // Without loaded sequences no sequence uses the feeder.
    if (toolKind != nullptr) *toolKind = 0;
}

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

// --- InspectionSeq -------------------------------------------------------------------------------

CUnitCoreInspectionSeq* CUnitCoreInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreInspectionSeq");
}

int CUnitCoreInspectionSeq::SrchSeqIDIdx(std::int32_t, std::int32_t*, std::int32_t*, ErrStatus* status) {
    // Only a loaded program has records to search.
    if (m_pIspSeqRecords == nullptr) SetError("SrchSeqIDIdx", __LINE__, UnitCode(), 1, status);
    return 0;
}

int CUnitInspectionSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreInspectionSeq::SrchSeqIDIdx, seqId, nullptr, insertOrder, status);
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

// --- SolderInspectionSeq -------------------------------------------------------------------------

CUnitCoreSolderInspectionSeq* CUnitCoreSolderInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreSolderInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreSldIspSeq");
}

int CUnitCoreSolderInspectionSeq::SrchSeqIDIdx(std::int32_t, std::int32_t*, std::int32_t*, ErrStatus* status) {
    // Only a loaded program has records to search.
    if (m_pSldIspSeqRecords == nullptr) SetError("SrchSeqIDIdx", __LINE__, UnitCode(), 1, status);
    return 0;
}

int CUnitSolderInspectionSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreSolderInspectionSeq::SrchSeqIDIdx, seqId, nullptr, insertOrder, status);
}

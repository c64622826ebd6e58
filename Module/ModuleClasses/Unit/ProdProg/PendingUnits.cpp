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

/*
 * Hands out the core of an index through the UnitInstances table and answers the pin count through
 * PriCheckProgParam, using the record area pointer.
 */
#include "ModuleClasses/Unit/ProdProg/BackupPinSeq/CUnitCoreBackupPinSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreBackupPinSeq* CUnitCoreBackupPinSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreBackupPinSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreBackupPinSeq");
}

int CUnitCoreBackupPinSeq::GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgBackupPinSeqCnt", __LINE__, m_pBackupPinRecords, value, status);
}

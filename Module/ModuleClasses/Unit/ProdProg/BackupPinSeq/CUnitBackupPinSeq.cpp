/*
 * Passes the pin count request on to the core through Forward.
 */
#include "ModuleClasses/Unit/ProdProg/BackupPinSeq/CUnitBackupPinSeq.h"

int CUnitBackupPinSeq::GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreBackupPinSeq::GetProgBackupPinSeqCnt, value, status);
}

#pragma once
// The per-area facade of the backup-pin sequence: forwards to the core of its job area and
// selected side.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

class CUnitBackupPinSeq : public TUnitFacade<CUnitBackupPinSeq, CUnitCoreBackupPinSeq, CUnitFacadeUnit> {
public:
    static constexpr const char* kClassName = "CUnitBackupPinSeq";
    static constexpr std::uint32_t kErrBase = kMsg5C1C;

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status) {
        return Forward(&CUnitCoreBackupPinSeq::GetProgBackupPinSeqCnt, value, status);
    }
};

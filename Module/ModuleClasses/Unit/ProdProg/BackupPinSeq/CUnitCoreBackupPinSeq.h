#pragma once
// Backup-pin sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreBackupPinSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5C1C;
    static constexpr std::uint32_t kUnitCode = 0x5C18;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreBackupPinSeq* GetInstance(int coreIndex);

    explicit CUnitCoreBackupPinSeq(int coreIndex)
        : BUnitCore("CUnitCoreBackupPinSeq", kErrBase, kUnitCode, coreIndex) {}

    // Backup pins of the loaded program.
    int GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status);

private:
    const void* m_pBackupPinRecords = nullptr;  // record area: null until a program is loaded
    [[maybe_unused]] std::int16_t m_sBackupPinCount = 0;  // read once the unit loads its records
};

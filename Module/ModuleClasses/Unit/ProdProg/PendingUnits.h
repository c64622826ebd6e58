#pragma once
// The data units whose issues have not come yet: each keeps the identity (class name, error-code
// base, unit code), the instance table and the getter shape that the coordinators and the other
// units call, without records. A unit that is built moves out into its own folder.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

// --- BackupPinSeq --------------------------------------------------------------------------------

// Backup-pin sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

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

// The per-area facade of the backup-pin sequence: forwards to the core of its job area and selected side.

class CUnitBackupPinSeq : public TUnitFacade<CUnitBackupPinSeq, CUnitCoreBackupPinSeq, CUnitFacadeUnit> {
public:
    static constexpr const char* kClassName = "CUnitBackupPinSeq";
    static constexpr std::uint32_t kErrBase = 0x5C1C;

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status);
};

// --- MarkGroupSeq --------------------------------------------------------------------------------

// Mark-group sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

class CUnitCoreMarkGroupSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5E15;
    static constexpr std::uint32_t kUnitCode = 0x5E15;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreMarkGroupSeq* GetInstance(int coreIndex);

    explicit CUnitCoreMarkGroupSeq(int coreIndex)
        : BUnitCore("CUnitCoreMarkGroupSeq", kErrBase, kUnitCode, coreIndex) {}
};

// The per-area facade of the mark-group sequence: forwards to the core of its job area and selected side.

class CUnitMarkGroupSeq : public TUnitFacade<CUnitMarkGroupSeq, CUnitCoreMarkGroupSeq> {
public:
    static constexpr const char* kClassName = "CUnitMarkGroupSeq";

    using TUnitFacade::TUnitFacade;
};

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

// --- PlaceSeq ------------------------------------------------------------------------------------

// Placement sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

class CUnitCorePlaceSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5C05;
    static constexpr std::uint32_t kUnitCode = 0x5C05;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePlaceSeq* GetInstance(int coreIndex);

    explicit CUnitCorePlaceSeq(int coreIndex) : BUnitCore("CUnitCorePlaceSeq", kErrBase, kUnitCode, coreIndex) {}

    // Placement-sequence records.
    int GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status);
    // Tool kind (0 to 4) the sequence is placed with.
    int GetProgToolKind(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Feeder ID of the sequence's feeder.
    int GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Unit position ID of the sequence's feeder.
    int GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Sub-slot of the sequence's feeder.
    int GetProgFeederSubSlot(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Tool kind (1 to 3) of the first sequence placed from the feeder of this index; 0 when no
    // sequence uses it.
    void GetToolKindByFdrIdx(std::int16_t feederIndex, std::int16_t* toolKind) const;

private:
    const void* m_pPlaceSeqRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sPlaceSeqCount = 0;
};

// The per-area facade of the placement sequence: forwards to the core of its job area and selected side.

class CUnitPlaceSeq : public TUnitFacade<CUnitPlaceSeq, CUnitCorePlaceSeq> {
public:
    static constexpr const char* kClassName = "CUnitPlaceSeq";

    using TUnitFacade::TUnitFacade;
};

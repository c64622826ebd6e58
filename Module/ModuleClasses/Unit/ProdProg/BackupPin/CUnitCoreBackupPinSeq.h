#pragma once
// The backup pins of the module being loaded (job section "BACKUPPIN"): which pins the module
// uses (global pins on its side of a paired line, local pins whose reference list names one of
// its sequences), their items, the position check of each kept pin in machine coordinates (reach
// of the pin head, panel edges, rails and prohibited areas, the side of a pair), the interval of
// every two pins, their insert order, and the pins inside the panel-edge camera's field of view.
// One core per core index.
//
// Codes: kFault5C18 unsupported module or impossible rotation (status only), kFault5C1B no memory,
// kMsg5C1C job-access failure; items kMsg5C1D, kMsg5C1E, kMsg5C1F, kMsg5C20, kMsg5C21, kMsg5C28, kMsg5C27 (a
// reference-list field); kMsg5C2C more pins than the module takes; insert order kMsg5C22, kMsg5C23,
// kMsg5C25, kMsg5C26; positions kMsg5C2B, kMsg5C2E (warnings on a single-conveyor band), kMsg5CC6, kMsg5C2D,
// kMsg5C9B; kMsg5C95 pins given while automatic pins are off (warning); kFault5405 no pair value.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/BackupPinSeqRecord.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/OlderPinChecks.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitSection;

class CUnitCoreBackupPinSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5C1C;
    static constexpr std::uint32_t kUnitCode = kFault5C18;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreBackupPinSeq* GetInstance(int coreIndex);

    explicit CUnitCoreBackupPinSeq(int coreIndex)
        : BUnitCore("CUnitCoreBackupPinSeq", kErrBase, kUnitCode, coreIndex) {}

    // Forgets the records and the counts.
    void ClearInsideData();
    // Allocation (MaxPinCount records by module and panel), the pins of the block's "BACKUPPIN"
    // section with their position checks and the pin interval, then the glue and inspection
    // sequences sorted by insert order again. 0 for an unsupported module, no memory or a getter
    // of another unit that fails.
    int CreateBackupPinSeq(int jobArea, std::uint32_t localData, ErrStatus* status);
    // The insert orders of the kept pins from the model's "BACKUPPIN" section, then the pins
    // sorted by them (stable). 0 only when a setter fails.
    int AddInsertOrder(int jobArea, std::uint32_t localData, ErrStatus* status);
    // With automatic backup pins off: a record in the block's "BACKUPPIN" section is reported as
    // kMsg5C95 (a warning). Answers 1.
    int CheckBackupPinSeq(int jobArea, std::uint32_t localData, ErrStatus* status);
    // Pins kept inside the field of view of the panel-edge detection (kMsg5C9B). Answers 1.
    int CheckBackupPinPanelEdge(ErrStatus* status);

    // Pins kept (PinCount).
    int GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status);
    const BackupPinSeqRecord* Records() const { return m_pRecords; }
    std::int16_t MaxPinCount() const { return m_sMaxPinCount; }
    std::int16_t LocalPinCount() const { return m_sLocalPinCount; }
    std::int32_t PinModuleClass() const { return m_lPinModuleClass; }

    // --- Setters of the item rows ---------------------------------------------------------------
    int PriSetRef(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetPinPos(const UnitRow& row, const ItemRead& read, ErrStatus* status);

    // The working values of the position check of one pin.
    struct PinCheck {
        std::int32_t record;
        double x, y;    // program position (x mirrored on the bottom side)
        double X, Y;    // machine position
        double Sx, Sy;  // ideal panel size
        double PX, PY;  // panel size in machine coordinates
        double pairOffset;
        std::int16_t r;  // panel rotation 0 to 3
        std::int32_t pairProduction;
        std::int32_t firstSide;
        double F, R, WL, WR, PW, P1, P2, P3, P4, PZ;
        double offsetX, offsetY;
    };

private:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    int PriItemArgs(const char* text, const char* (&args)[kMaxArgs]) const override;
    BackupPinSeqRecord* Rec(std::int32_t i) const { return m_pRecords + i; }

    // --- Loading (BackupPinSeqLoad.cpp) -------------------------------------------------------
    int PriPreCreateBackupPinSeq(ErrStatus* status);
    int PriSetPinModuleClass(ErrStatus* status);
    int PriGetRelatedDataToPnlRotation(double* sx, double* sy, std::int16_t* r, ErrStatus* status);
    int PriCreateBackupPinSeq(std::uint32_t localData, ErrStatus* status);
    int PriCreateBackupPinSeq2(CUnitSection& section, ErrStatus* status);
    // The pin's "Class" (0 when missing or unreadable, after the report).
    std::int16_t PriWhichClass(CUnitSection& section, ErrStatus* status);
    // Whether the pin's "Reflist" is empty (a failed read counts as empty).
    bool PriCheckRefListEmpty(CUnitSection& section, ErrStatus* status);
    // Whether the pin's "Reflist" names a sequence of the kind (0 placement, 1 glue,
    // 2 inspection) that the module loaded. 0 when a lookup fails.
    int PriSetRefList(CUnitSection& section, int kind, bool* found, ErrStatus* status);
    // Whether a local pin names a sequence of this module; 0 when a count cannot be had.
    int PriKeepLocal(CUnitSection& section, bool* keep, ErrStatus* status);
    int PriAddInsertOrder(std::uint32_t localData, ErrStatus* status);
    int PriPostAddInsertOrder(ErrStatus* status);

    // --- Position checks (BackupPinPosCheck.cpp) ----------------------------------------------
    int PriCheckPinPos(std::int32_t record, ErrStatus* status);
    int PriFillPinCheckRef(std::int32_t record, ErrStatus* status);
    void PriSetReach(std::int16_t headType1);
    // The range check along the conveyor; true when it reported the pin in Y (the builds up to
    // release 0360 check the rails in their paired-module check).
    bool PriPinXChk(ErrStatus* status);
    void PriSMPinRangeChk(ErrStatus* status);
    void PriPMPinRangeChk(ErrStatus* status);
    // The paired-module checks of the older builds (OlderPinChecks.h) on the work record, and
    // whether releases 0001 to 0026 take a module for one (module kind 1 or 2 of type 1).
    bool PriOlderPMPinRangeChk(ErrStatus* status);
    bool PriPairPinModule0026() const;
    // The band 291.5 to 310.5 mm of classes 4 to 6 in releases 0100 to 0360; true when reported.
    bool PriPinYSingleChk(ErrStatus* status);
    // Reports an older check's finding with its recorded deviation; true when there was one.
    bool PriReportOlder(const oldpins::Finding& f, const oldpins::Work& w, ErrStatus* status);
    void PriPinYAreaChk(ErrStatus* status);
    // The finding of the pin in one direction (false: X, true: Y) under the check's name.
    int FillPinCheckRef(bool yDirection, const char* check, ErrStatus* status);
    // Whether the global pin of the current record lies on the module's side of a pair.
    int PriIsMyModulePos(CUnitSection& section, std::int32_t firstSide, bool* own, ErrStatus* status);
    int PriIsValidXPosForGlobalPair(std::int32_t firstSide, double x, double y, bool* own, ErrStatus* status);
    int PriCheckPinInterval(ErrStatus* status);

    BackupPinSeqRecord* m_pRecords = nullptr;
    std::int16_t m_sMaxPinCount = 0;
    std::int16_t m_sPinCount = 0;
    std::int16_t m_sLocalPinCount = 0;
    std::int32_t m_lPinModuleClass = 0;
    PinCheck m_check{};
    // The record whose items are read, for the reports that name its reference first.
    const BackupPinSeqRecord* m_pCurrent = nullptr;
};

#pragma once
// Nozzle data (MACHINECONFIG.NOZZLEAVAIL): one record per available nozzle, looked up by
// its nickname without regard to case. One core per core index (job area x 2 + side).
//
// Each record is loaded checked or unchecked: its NozzleAvailable item ("No" in any case, or
// "IgnoreRangeCheck" on) stores every later item of the record without a test. Findings are
// reported with the nozzle's name and the item text, and loading goes on.
//
// Getters by nozzle name answer 1 with the value, or 0: an unknown name with {kMsg520D, 0}, a null
// name, output or status as the internal fault 0xEB0001.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/NozzleRecord.h"

#include <cstdint>

class CUnitSection;

class CUnitCoreNozzleSpecData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5205;
    static constexpr std::uint32_t kUnitCode = kFault5201;  // no record area, bad index, item without setter
    static constexpr std::uint32_t kNoMemory = kFault5204;
    static constexpr std::uint32_t kMissingSection = kMsg5206;
    static constexpr std::uint32_t kNoRecords = kMsg5207;
    static constexpr std::uint32_t kUnknownNozzle = kMsg520D;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreNozzleSpecData* GetInstance(int coreIndex);

    explicit CUnitCoreNozzleSpecData(int coreIndex)
        : BUnitCore("CUnitCoreNozzleSpecData", kErrBase, kUnitCode, coreIndex) {}

    // Gives the records back to the program pool and forgets them.
    void ClearInsideData();
    // Loads MACHINECONFIG.NOZZLEAVAIL of the MACHINECONFIG local data (the core index is not
    // used). 0 only when the records cannot be had (kFault5204) or a failed close has a finding
    // pending; a missing or empty section is reported and answers 1.
    int CreNozzleSpecData(std::int32_t coreIndex, std::uint32_t localData, ErrStatus* status);
    // Hands every record to the nozzle-data service (the core index is not used).
    int UpdateNozzleShapeInfo(std::int32_t coreIndex, ErrStatus* status);

    // --- Getters by nozzle name ------------------------------------------------------------------
    int GetProgNzlDiameter(const char* name, double* diameter, double* diameterX, double* diameterY,
                           ErrStatus* status);
    // The backlight diameter.
    int GetProgNzlDiameter(const char* name, double* backlightDiameter, ErrStatus* status);
    int GetNozzleType(const char* name, std::int32_t* value, ErrStatus* status);
    int GetProgNozzleTipPosition(const char* name, std::int32_t* value, ErrStatus* status);
    int GetProgSocketType(const char* name, std::int32_t* value, ErrStatus* status);
    int GetProgFittingHeadType(const char* name, std::int32_t* value, ErrStatus* status);
    // Nozzle length and chuck depth in 1/1000 mm, the fraction cut off.
    int GetProgNozzleLength(const char* name, std::int32_t* value, ErrStatus* status);
    int GetProgChuckDepth(const char* name, std::int32_t* value, ErrStatus* status);
    // Claw heights in 1/1000 mm, rounded.
    int GetProgClaw1Height(const char* name, std::int32_t* value, ErrStatus* status);
    int GetProgClaw2Height(const char* name, std::int32_t* value, ErrStatus* status);
    // The larger claw height and length (claw 1's when equal), mm.
    int GetProgClawHight(const char* name, double* value, ErrStatus* status);
    int GetProgClawLength(const char* name, double* value, ErrStatus* status);
    int GetProgToolType(const char* name, std::int32_t* value, ErrStatus* status);
    // The whole unit-ID field: the caller gives room for 16 characters.
    int GetProgUnitID(const char* name, char* value, ErrStatus* status);
    int IsWidePartRangeType(const char* name, std::int32_t* value, ErrStatus* status);
    // 1 when a record has the nickname, else 0.
    int IsExistNozzleName(const char* name) const;
    // The longest standard nozzle of the module head type whose diameter lies in [lo, hi]; when
    // none does, the longest standard nozzle of the head whatever its diameter (0 when none).
    int GetProgMaximumStandardNozzleLength(std::int16_t headType, double lo, double hi, double* length,
                                           ErrStatus* status) const;

    // The records, for the tests and the checks that walk them.
    const NozzleSpecRecord* Records() const { return m_pRecords; }
    std::int16_t RecordCount() const { return m_sCount; }

    // --- Item setters (rows of NozzleSetters.cpp; the values name the shared setter) ----------
    // "NO" marks the nozzle unavailable, and its later items are stored unchecked.
    int PriSetNozzleAvailable(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The nickname is also unique among the earlier available nozzles, case ignored.
    int PriSetNzlNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // One word of a list stores its value; each item has its own empty rule and value for other
    // words, and a word out of the list is reported with the record index.
    int PriSetNzlWord(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The use-head code stores its fitting head type.
    int PriSetFittingHedaTyep(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // A hexadecimal colour, never checked.
    int PriSetNzlIdColor(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // NSPWPR: checked as unsigned (0 or 1), keeps only whether it is set.
    int PriSetNzlSwitch(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The unit ID, from one of two items, unique among the available nozzles (PriUnitId).
    int PriSetNzlUnitID(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetNzlUnitID2(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // True for an item that is not in the record: its field keeps its initial value.
    bool PriAbsent(const UnitRow& row, const ItemRead& read) const;

    // 1 when a nozzle of the fitting head type fits the module head type.
    static int PriIsFittingHeadTypeMatch(std::int16_t headType, std::int32_t fittingHeadType);

private:
    int PriCreNozzleSpecData(CUnitSection& section, ErrStatus* status);
    int PriCountNozzleSpecNum(CUnitSection& section, ErrStatus* status);
    int PriAllocPolyData(ErrStatus* status);
    int PriSetNozzleSpecData(CUnitSection& section, ErrStatus* status);
    int PriUpdate1NozzleShapeInfo(std::int16_t index, ErrStatus* status) const;

    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The shared setter's rows check a record only in check mode; they report the nozzle type's name.
    bool PriChecked(const ItemRead& read) const override;
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    // The record of a nickname; null (kMsg520D, traced with the line) when none has it, or after the
    // internal fault of a null name or status.
    const NozzleSpecRecord* PriFind(const char* func, std::uint32_t line, const char* name, const void* out,
                                    ErrStatus* status) const;
    // A finding of the row: kind 2 or 3, with the nozzle's name before the text when asked, and the
    // record index as SubErrCode when asked, under the row's code unless another is given. 1.
    int PriFinding(const UnitRow& row, int kind, const ItemRead& read, bool withSpec, bool withIndex,
                   ErrStatus* status, std::uint32_t code = 0) const;
    int PriUnitId(const UnitRow& row, const ItemRead& read, bool extended, ErrStatus* status);
    NozzleSpecRecord& Rec(std::int32_t record) const { return m_pRecords[record]; }

    NozzleSpecRecord* m_pRecords = nullptr;
    std::int16_t m_sCount = 0;
    // State of the record being read.
    std::int32_t m_lCheckMode = 1;
    bool m_bUnitIdRead = false;
};

// The item table of MACHINECONFIG.NOZZLEAVAIL, ended by a row of id 0.
struct NozzleSpecRows {
    static const UnitRow kNozzleAvail[];
};

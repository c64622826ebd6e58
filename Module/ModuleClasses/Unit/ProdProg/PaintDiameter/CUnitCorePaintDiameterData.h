#pragma once
// Adhesive apply parameters of a jetting-head module (MACHINECONFIG.APPLYPARAM): one record per
// parameter set. One core per core index (job area x 2 + side). The glue sequence looks sets up
// by name, numbers them in the order of first use and marks the glue-mark kind that uses them.
//
// Item findings use the nozzle-availability codes kMsg520D, kMsg520F and kMsg5220, are reported and
// loading goes on; the unit's own faults use kLine2161 to kLine2166, which print their code line alone.
#include "JobArea/CJobAreaManager.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitSection;

class CUnitCorePaintDiameterData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kLine2162;
    static constexpr std::uint32_t kNoArray = kLine2161;    // no record array, null argument
    static constexpr std::uint32_t kMissing = kLine2163;    // section or records missing
    static constexpr std::uint32_t kNotFound = kLine2164;   // name or index not found
    static constexpr std::uint32_t kNoMemory = kLine2166;
    static constexpr std::int32_t kNoNumber = 300;       // a record not numbered yet

    // The core of the index, made on first use in the object pool.
    static CUnitCorePaintDiameterData* GetInstance(int coreIndex);

    explicit CUnitCorePaintDiameterData(int coreIndex)
        : BUnitCore("CUnitCorePaintDiameterData", kErrBase, kNoArray, coreIndex) {}

    // Loads MACHINECONFIG.APPLYPARAM of the MACHINECONFIG block's local data (0: nothing read).
    // 0 when the records cannot be had (kLine2166), a setter finds no records or a failed close has
    // a finding pending; a missing or empty section is reported (kLine2163) and answers 1.
    int CrePaintDiameterData(std::uint32_t localData, ErrStatus* status);
    // Gives the records back, forgets them and starts the numbering again at 0, so that each
    // download numbers its parameter sets alike.
    void ClearInsideData();

    // The first record whose name equals `name` without regard to case: its position and its
    // number, given from the running number (from 0) the first time it is asked for. 0 with
    // {kLine2164, 0} when none has it; a null argument is the internal fault 0xEB0001.
    int GetProgPaintDiameterIndex(const char* name, std::int16_t* index, std::int32_t* number, ErrStatus* status);
    // The name (32 characters) of record `index`; 0 with {kLine2164, 0} outside the records.
    int GetProgPaintDiameterName(std::int16_t index, char* value, ErrStatus* status);
    // Store and read the glue-mark kind of record `index` (-1: none); 0 outside the records.
    int SetPaintDiameterGlueMark(std::int16_t index, std::int16_t kind);
    int GetPaintDiameterGlueMark(std::int16_t index, std::int16_t* kind) const;

    // The records, for the tests and the checks that walk them.
    const PaintDiameterRecord* Records() const { return m_pRecords; }
    std::int16_t RecordCount() const { return m_sCount; }

    // --- Item setters (rows of PaintDiameterRows; the values name the shared setter) -----------
    // Name and NeedleName: length up to the row's maximum; Name also unique (with case).
    int PriSetPntDmtrText(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // True for an item that is not in the record (traced "No Dat <item>"): it is passed over.
    bool PriAbsent(const UnitRow& row, const ItemRead& read) const;

private:
    int PriCrePaintDiameterData(CUnitSection& section, ErrStatus* status);
    int PriCountPaintDiameterNum(CUnitSection& section, ErrStatus* status);
    int PriAllocPolyData(ErrStatus* status);
    int PriSetPaintDiameterData(CUnitSection& section, ErrStatus* status);
    // Reports a name's finding with its text: kind 2 (empty, the SubErrCode the record number)
    // or 3. 1.
    int PriFinding(const UnitRow& row, int kind, const ItemRead& read, ErrStatus* status,
                   std::uint32_t code = 0) const;

    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The record's name, which the findings of the shared setter's rows name.
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;

    std::int32_t m_lNextNumber = 0;
    PaintDiameterRecord* m_pRecords = nullptr;
    std::int16_t m_sCount = 0;
};

// The item table of MACHINECONFIG.APPLYPARAM, ended by a row of id 0.
struct PaintDiameterRows {
    static const UnitRow kApplyParam[];
};

#pragma once
// Tool-station data: for each of the module's two auto-tool stations, its entry in
// MACHINECONFIG.NESTCONFIG (which names its station type) and that station type's HEADER,
// MARK, NOZZLEID and NEST sections. A station named "None" gets a built-in one-socket
// station type. One core per core index (job area x 2 + side); findings use the codes of
// group 0x55, are reported and loading goes on.
//
// Getters answer 1 with the value, or 0 with the status {code, 0} and the output untouched:
// kFault5504 station position above 1, kFault5502 station (or socket array) not loaded, kFault5503 socket
// index outside the socket total; a null output or status is the internal fault kFault5501.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/ToolStationRecords.h"

#include <cstdint>

class CUnitCoreToolStationSpecData : public BUnitCore, public StationAreas {
public:
    static constexpr std::uint32_t kErrBase = kMsg5507;
    static constexpr std::uint32_t kUnitCode = kFault5501;  // a setter without its record area
    static constexpr std::uint32_t kNoData = kFault5502;
    static constexpr std::uint32_t kIndexRange = kFault5503;
    static constexpr std::uint32_t kPosRange = kFault5504;
    static constexpr std::uint32_t kAllocFailed = kFault5506;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreToolStationSpecData* GetInstance(int coreIndex);

    explicit CUnitCoreToolStationSpecData(int coreIndex)
        : BUnitCore("CUnitCoreToolStationSpecData", kErrBase, kUnitCode, coreIndex) {}

    // Loads the stations named (position 0, then 1; an empty name is skipped) from the
    // MACHINECONFIG block's local data. 0 only when a record cannot be had (kFault5506), a setter
    // finds no record (kFault5501) or a failed job-access call ends the load.
    int CreateToolStationSpecData(const char (*names)[kStationNameSize], std::uint32_t localData, ErrStatus* status);
    // Gives the records back to the program pool and forgets them.
    void ClearInsideData();

    // --- Getters (the list in ToolStationGetters.def) -------------------------------------
#define WOX_FIELD(name, type, field, facade) int name(std::int16_t position, type* value, ErrStatus* status);
#define WOX_TEXT(name, field, facade) int name(std::int16_t position, char* value, ErrStatus* status);
#define WOX_OWN(name, params, args, facade) int name params;
#include "ModuleClasses/Unit/ProdProg/ToolStation/ToolStationGetters.def"

    // Item setters of the station being loaded with steps of their own (the other rows of
    // ToolStationSetters.cpp name the shared setter); the read's record is the socket index.
    int PriSetToolStationNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSocketTotal(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The four sizes and the calibration-unit position.
    int PriSetSize(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSocketNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSocketType(const UnitRow& row, const ItemRead& read, ErrStatus* status);

    // Read access for the tests and the units that inspect a loaded station.
    const ToolStationSpecRecord* SpecRecord(int position) const;
    const ToolStationSocketRecord* SocketRecords(int position) const;
    std::int16_t MarkCount(int position) const;
    std::int16_t ToolIDCount(int position) const;

private:
    int ChkParamPosIdx(const char* func, std::int16_t position, const void* out, ErrStatus* status) const;

    int PriCreateToolStationSpecData(const char* name, std::uint32_t localData, ErrStatus* status);
    int PriCreateToolStationSpecData_NoSpec_NONE(const char* name, ErrStatus* status);
    int PriAlocToolStationMonoDt(ErrStatus* status);
    int PriAllocPolyData(ErrStatus* status);
    int PriSetToolStationSpecName(const char* name, std::uint32_t localData, ErrStatus* status);
    int PriSetToolStationMonoDt(std::uint32_t localData, ErrStatus* status);
    int PriSetToolStationSpecHeader(std::uint32_t localData, ErrStatus* status);
    int PriSetToolStationEntries(std::uint32_t localData, bool marks, ErrStatus* status);
    int PriSetToolStationSpecData(std::uint32_t localData, ErrStatus* status);
    int PriSet1ToolStationRec(CUnitSection& section, ErrStatus* status);

    // A mark or nozzle-ID entry index above 1 has no record.
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The rows' reports name the station type, a socket's the nickname and the socket key.
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    int PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                      const char* (&args)[kMaxArgs]) const override;
    // The setter steps of BUnitCore, an essential item reported with SubErrCode `record`: kStore
    // when *value is to be stored. The text answers 1 or 0.
    int PriSetNumber(const UnitRow& row, const void* area, std::int32_t record, const char* text, int count,
                     const char* const* args, ErrStatus* status, double* value);
    int PriSetText(const UnitRow& row, const char* const* list, const void* area, std::int32_t record,
                   const char* text, char* field, int count, const char* const* args, ErrStatus* status);
    ToolStationSpecRecord* Spec() const { return m_pSpec[m_sPos]; }
    ToolStationSocketRecord* Socket(std::int32_t record) const;

    ToolStationSpecRecord* m_pSpec[kToolStations] = {};
    ToolStationSocketRecord* m_pSockets[kToolStations] = {};
    std::int16_t m_sMarkCount[kToolStations] = {};
    std::int16_t m_sToolIDCount[kToolStations] = {};

    // State of the station being loaded.
    std::int16_t m_sPos = 0;
    std::int32_t m_lSocket = -1;  // index of the NEST record being read; -1 when it has no socket
    char m_szSocketKey[12] = {};  // socket key of the NEST record being read, for the messages
};

// The item tables of the station sections.
struct ToolStationRows {
    WOX_STATION_TABLES
};

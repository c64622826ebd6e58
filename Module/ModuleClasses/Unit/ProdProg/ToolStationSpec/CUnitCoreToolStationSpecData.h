#pragma once
// Tool-station specification: for each of the module's two auto-tool stations, its entry in
// MACHINECONFIG.NESTCONFIG (which names its station specification) and that station specification's HEADER,
// MARK, NOZZLEID and NEST sections. A station named "None" gets a built-in one-socket
// specification. One core per core index (job area x 2 + side); findings use the codes of
// group 0x55, are reported and loading goes on.
//
// Getters answer 1 with the value, or 0 with the status {code, 0} and the output untouched:
// 0x5504 station position above 1, 0x5502 station (or socket array) not loaded, 0x5503 socket
// index outside the socket total; a null output or status is the internal fault 0x5501.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/ToolStationSpec/ToolStationRecords.h"

#include <cstdint>

class CUnitCoreToolStationSpecData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5507;
    static constexpr std::uint32_t kUnitCode = 0x5501;  // a setter without its record area
    static constexpr std::uint32_t kNoData = 0x5502;
    static constexpr std::uint32_t kIndexRange = 0x5503;
    static constexpr std::uint32_t kPosRange = 0x5504;
    static constexpr std::uint32_t kAllocFailed = 0x5506;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreToolStationSpecData* GetInstance(int coreIndex);

    explicit CUnitCoreToolStationSpecData(int coreIndex)
        : BUnitCore("CUnitCoreToolStationSpecData", kErrBase, kUnitCode, coreIndex) {}

    // Loads the stations named (position 0, then 1; an empty name is skipped) from the
    // MACHINECONFIG block's local data. 0 only when a record cannot be had (0x5506), a setter
    // finds no record (0x5501) or a failed job-access call ends the load.
    int CreateToolStationSpecData(const char (*names)[kStationNameSize], std::uint32_t localData, ErrStatus* status);
    // Gives the records back to the program pool and forgets them.
    void ClearInsideData();

    // Nickname (36 characters) of a station.
    int GetProgToolStationNickname(std::int16_t position, char* value, ErrStatus* status);
    // Socket total of a station.
    int GetProgSocketTotal(std::int16_t position, std::uint16_t* value, ErrStatus* status);
    // Socket type text (24 characters) of a socket, such as "Tool".
    int GetProgSocketType(std::int16_t position, std::int16_t socket, char* value, ErrStatus* status);

    // Item setters of the station being loaded; `record` is the mark, nozzle-ID or socket index.
    int PriSetToolStationNickname(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetToolStationSpecName_NECNAME(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSocketTotal(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetUnitID(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetModuleType(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetStageType(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSizeTop(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSizeBottom(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSizeLeft(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSizeRight(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetTDSPosX(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetTDSPosY(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetMarkNumber(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetMarkPositionX(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetMarkPositionY(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetToolIDNumber(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetToolIDPositionX(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetToolIDPositionY(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetToolIDToolType(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSocketNum(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSocketPosX(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSocketPosY(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSocketHeight(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSocketPosQ(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetSocketType(std::int32_t record, const char* text, ErrStatus* status);
    int PriSetToolType(std::int32_t record, const char* text, ErrStatus* status);

    // Read access for the tests and the units that inspect a loaded station.
    const ToolStationSpecRecord* SpecRecord(int position) const;
    const ToolStationSocketRecord* SocketRecords(int position) const;
    std::int16_t MarkCount(int position) const;
    std::int16_t ToolIDCount(int position) const;

    // How an empty value is handled by a numeric or text setter.
    enum class Empty { Missing, Zero, Range, Keep };
    struct NumberRule {
        ItemRule item;
        Empty empty;
    };
    struct TextRule {
        const char* func;
        std::uint32_t code;
        Empty empty;
        int kept;                  // characters stored
        std::int16_t minLen, maxLen;  // length bounds when list is null
        const char* const* list;   // permitted values (any case), or null
    };

private:
    int ChkParamPosIdx(const char* func, std::int16_t position, const void* out, ErrStatus* status) const;

    int PriCreateToolStationSpecData(const char* name, std::uint32_t localData, ErrStatus* status);
    int PriCreateToolStationSpecData_NoSpec_NONE(const char* name, ErrStatus* status);
    int PriAlocToolStationMonoDt(ErrStatus* status);
    int PriAllocPolyData(ErrStatus* status);
    int PriSetToolStationSpecName(const char* name, std::uint32_t localData, ErrStatus* status);
    int PriSetToolStationSpcName2(const char* name, std::uint32_t localData, std::uint32_t section,
                                  ErrStatus* status);
    int PriSetToolStationMonoDt(std::uint32_t localData, ErrStatus* status);
    int PriSetToolStationSpecHeader(std::uint32_t localData, ErrStatus* status);
    int PriSetToolStationEntries(std::uint32_t localData, bool marks, ErrStatus* status);
    int PriSetToolStationSpecData(std::uint32_t localData, ErrStatus* status);
    int PriSet1ToolStationRec(std::uint32_t localData, std::uint32_t section, ErrStatus* status);

    template <class Read, class Field>
    int PriSetNumber(const NumberRule& rule, std::uint32_t line, const void* area, std::int32_t record,
                     const char* text, Field* field, int count, const char* const* args, ErrStatus* status,
                     bool* stored = nullptr);
    // Stores the text (rule.kept characters) in field when given; *passed tells that the text
    // passed its check (and was stored).
    int PriSetText(const TextRule& rule, std::uint32_t line, const void* area, std::int32_t record, const char* text,
                   char* field, int count, const char* const* args, ErrStatus* status, bool* passed = nullptr);
    // Sizes and the calibration-unit position: stored values set the size-set flag.
    template <class Read>
    int PriSetSize(const NumberRule& rule, std::uint32_t line, const char* text, double* field, ErrStatus* status);
    // False (status 0x5501 with the text) for a mark or nozzle-ID entry index above 1.
    bool PriEntryOk(const char* func, std::int32_t record, const char* tooBig, ErrStatus* status) const;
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

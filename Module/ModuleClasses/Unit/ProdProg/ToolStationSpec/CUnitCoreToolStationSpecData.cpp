/*
 * Loads up to two tool stations from the job's MACHINECONFIG data into pool records and answers
 * getters from them. Each named position first gets a fresh header record, then its names from
 * NESTCONFIG, then HEADER, MARK and NOZZLEID, then a socket array sized by the header's total, and
 * last the NEST records. A station called "None" skips the job data and feeds fixed texts through
 * the same setters. All steps work on the position held in m_sPos, so it must be set before any of
 * them runs. The getters take their position as an argument and answer from whatever the last load
 * left.
 */
#include "ModuleClasses/Unit/ProdProg/ToolStationSpec/CUnitCoreToolStationSpecData.h"

#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Board/RecordItemWalk.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <strings.h>

namespace {

constexpr std::int32_t kItemsData = 1;  // HEADER: one record of items
constexpr std::int32_t kListData = 2;   // NESTCONFIG, MARK, NOZZLEID, NEST: record lists
constexpr std::uint32_t kMissingNestConfig = 0x5509;
constexpr std::uint32_t kNoNickname = 0x550B;
constexpr std::uint32_t kNoSpecName = 0x550C;
constexpr std::uint32_t kNoSocketRecord = 0x5511;
constexpr std::uint32_t kNoSocketNumber = 0x5512;
constexpr std::uint32_t kSocketCount = 0x5517;
constexpr std::uint32_t kMissingMark = 0x551E;
constexpr std::uint32_t kNoMarkRecord = 0x551F;
constexpr std::uint32_t kMissingToolID = 0x5523;
constexpr std::uint32_t kNoToolIDRecord = 0x5524;
constexpr std::uint32_t kNoNestConfigRecord = 0x5547;
constexpr std::uint32_t kMissingHeader = 0x5548;
constexpr std::uint32_t kMissingNest = 0x5549;
constexpr std::uint32_t kNoStationEntry = 0x554F;

using U = CUnitCoreToolStationSpecData;

// The ids tie each item to its setter in the table that follows, so a new item needs a row with
// the same id in both; the row with id 0 ends a table.
constexpr UnitItem kHeaderItems[] = {{1, "NESTSN"},        {2, "NESUNITID"},    {3, "NESUSEMODULE"}, {4, "NESUSESTAGE"},
                                     {5, "NESLENTOP"},     {6, "NESLENBTM"},    {7, "NESWIDTHLEFT"}, {8, "NESWIDTHRIGHT"},
                                     {9, "NESTDSCPOSX"},   {10, "NESTDSCPOSY"}, {0, nullptr}};
constexpr UnitSetter<U> kHeaderSetters[] = {
    {1, &U::PriSetSocketTotal}, {2, &U::PriSetUnitID},    {3, &U::PriSetModuleType}, {4, &U::PriSetStageType},
    {5, &U::PriSetSizeTop},     {6, &U::PriSetSizeBottom}, {7, &U::PriSetSizeLeft},  {8, &U::PriSetSizeRight},
    {9, &U::PriSetTDSPosX},     {10, &U::PriSetTDSPosY},  {0, nullptr}};

constexpr UnitItem kMarkItems[] = {{1, "NESMKN"}, {2, "NESMKX"}, {3, "NESMKY"}, {0, nullptr}};
constexpr UnitSetter<U> kMarkSetters[] = {{1, &U::PriSetMarkNumber},
                                          {2, &U::PriSetMarkPositionX},
                                          {3, &U::PriSetMarkPositionY},
                                          {0, nullptr}};

constexpr UnitItem kToolIDItems[] = {{1, "NESNZIDN"}, {2, "NESNZIDX"}, {3, "NESNZIDY"}, {4, "NESATT"}, {0, nullptr}};
constexpr UnitSetter<U> kToolIDSetters[] = {{1, &U::PriSetToolIDNumber},
                                            {2, &U::PriSetToolIDPositionX},
                                            {3, &U::PriSetToolIDPositionY},
                                            {4, &U::PriSetToolIDToolType},
                                            {0, nullptr}};

// "NESN" is read first (it addresses the socket); the items that follow it.
constexpr UnitItem kSocketItems[] = {{2, "NESX"}, {3, "NESY"},  {4, "NESH"},  {5, "NESQ"},
                                     {6, "NESST"}, {7, "NESATT"}, {0, nullptr}};
constexpr UnitSetter<U> kSocketSetters[] = {{2, &U::PriSetSocketPosX},   {3, &U::PriSetSocketPosY},
                                            {4, &U::PriSetSocketHeight}, {5, &U::PriSetSocketPosQ},
                                            {6, &U::PriSetSocketType},   {7, &U::PriSetToolType},
                                            {0, nullptr}};

// The two record-list sections of a station's entries: marks and nozzle IDs.
struct EntrySection {
    // Name under which the findings of this section are reported.
    const char* func;
    // Last part of the section path, after the station-specification name.
    const char* suffix;
    // `missing` is the code when the section cannot be opened, `empty` the code when it opens but
    // has no first record.
    std::uint32_t missing, empty;
    bool fullPathArgument;  // the missing section is reported with its full name, else the station-specification name
    const UnitItem* items;
    const UnitSetter<U>* setters;
};
constexpr EntrySection kMarks{"PriSetToolStationSpecMark", "MARK", kMissingMark, kNoMarkRecord, true,
                              kMarkItems, kMarkSetters};
constexpr EntrySection kToolIDs{"PriSetToolStationSpecToolID", "NOZZLEID", kMissingToolID, kNoToolIDRecord, false,
                                kToolIDItems, kToolIDSetters};

// Job-access reasons such as "no next record" are compared by the low byte of the code, whatever
// the higher bits hold: 0x1203 is compared as 0x03.
std::uint32_t LowByte(const ErrStatus* s) { return s->ErrCode & 0xFFu; }

// Closes a section; a failed close is evaluated when the answer so far is 1.
int Close(const BUnitProdProg& unit, const char* func, std::uint32_t local, std::uint32_t section,
          std::int32_t dataType, int answer, ErrStatus* status) {
    // The close gets a status of its own, so a finding already in the caller's status is not
    // overwritten. The close call stands first in the condition and therefore runs even when the
    // answer is already 0.
    ErrStatus close{0, 0};
    if (!JobLocalCloseSectionByMode(local, section, &close, dataType) && answer == 1)
        return unit.ChkCloseSectionResult(func, __LINE__, status, &close);
    return answer;
}

// For the name "ABC" and the suffix "MARK" this gives "MACHINECONFIG.NESTSPEC.ABC.MARK". The
// longest result is 23 + 35 + 1 + 8 = 67 characters (suffix NOZZLEID), which fits the callers'
// 96-byte buffers; a longer one would be cut without notice.
void SpecPath(char* path, std::size_t size, const char* specName, const char* suffix) {
    std::snprintf(path, size, "MACHINECONFIG.NESTSPEC.%s.%s", specName, suffix);
}

}  // namespace

CUnitCoreToolStationSpecData* CUnitCoreToolStationSpecData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreToolStationSpecData, kCoreIndexes>::Get(coreIndex, "CUnitCoreToolStationSpecData");
}

// --- Loading ---------------------------------------------------------------------------------

int CUnitCoreToolStationSpecData::CreateToolStationSpecData(const char (*names)[kStationNameSize],
                                                            std::uint32_t localData, ErrStatus* status) {
    Trace("CreateToolStationSpecData PrgSt");
    ErrStatus scratch{0, 0};
    // A caller may pass no status; the steps below write through the pointer unchecked, so they
    // get the scratch one.
    ErrStatus* st = status != nullptr ? status : &scratch;
    // A null list loads nothing and answers 1. The first station that fails ends the load, so a
    // failure at position 0 leaves position 1 untouched.
    for (std::int16_t pos = 0; names != nullptr && pos < kToolStations; ++pos) {
        char name[kStationNameSize];
        // The name is copied whole and cut at 35 characters, because a full 36-byte entry may come
        // without a terminator and is compared and printed as a string below.
        std::memcpy(name, names[pos], sizeof name);
        name[sizeof name - 1] = '\0';
        // A skipped position keeps the records of an earlier load; ClearInsideData is what removes
        // them.
        if (name[0] == '\0') continue;
        TracePrintf("ToolStationPosIdx:[%d]", pos);
        TracePrintf("ToolStationName:[%s]", name);
        // Spec(), the allocations and the setters all find their station through m_sPos, so it is
        // switched before the first of them.
        m_sPos = pos;
        if (strcasecmp(name, "None") == 0) {
            if (!PriCreateToolStationSpecData_NoSpec_NONE(name, st)) return 0;
        } else if (!PriCreateToolStationSpecData(name, localData, st)) {
            Trace("CreateToolStationSpecData ERR1");
            Trace("CreateToolStationSpecData PrgNG1");
            return 0;
        }
    }
    Trace("CreateToolStationSpecData PrgOK");
    return 1;
}

int CUnitCoreToolStationSpecData::PriCreateToolStationSpecData(const char* name, std::uint32_t localData,
                                                               ErrStatus* status) {
    // Allocation comes first because every later step stores into the record, and it also drops
    // what the position held before.
    if (!PriAlocToolStationMonoDt(status)) {
        Trace("PriCreateNestData ERR1");
        return 0;
    }
    // The steps in order; the first that answers 0 ends the station.
    int step = 2;
    // The order carries the data: the names step stores the specification name that the section
    // paths are built from, the header step stores the socket total that sizes the array, and the
    // NEST step fills that array. `++step` is never 0 here, so it just counts: a failed names step
    // traces ERR2, a failed header ERR3, the socket array ERR4 and NEST ERR5.
    const bool done = PriSetToolStationSpecName(name, localData, status) && ++step &&
                      PriSetToolStationMonoDt(localData, status) && ++step && PriAllocPolyData(status) && ++step &&
                      PriSetToolStationSpecData(localData, status);
    if (done) return 1;
    TracePrintf("PriCreateToolStationSpecData ERR%d", step);
    return 0;
}

// Builds the one-socket station by running the ordinary setters over a fixed list of texts, so the
// built-in values pass through the same setters as loaded ones. The nickname keeps the caller's
// spelling ("none" stays "none"), while the specification name is "None".
int CUnitCoreToolStationSpecData::PriCreateToolStationSpecData_NoSpec_NONE(const char* name, ErrStatus* status) {
    struct Step {
        int (U::*set)(std::int32_t, const char*, ErrStatus*);  // null: allocation
        std::int32_t record;
        const char* text;
    };
    // The order matters: the record must exist before the first setter, the total "1" must be
    // stored before the socket array is allocated, and the array must exist before the socket
    // number is set.
    const Step steps[] = {
        {nullptr, 0, nullptr},  // 1: the station-specification record
        {&U::PriSetToolStationNickname, 0, name},
        {&U::PriSetToolStationSpecName_NECNAME, 0, "None"},
        {&U::PriSetSocketTotal, 0, "1"},
        {&U::PriSetUnitID, 0, "NONE"},
        {&U::PriSetModuleType, 0, "JAV/JEK"},
        {&U::PriSetStageType, 0, "Feeder/Tray"},
        {&U::PriSetMarkNumber, 0, "1"},  // 8 to 10: marks 1 and 2
        {&U::PriSetMarkPositionX, 0, "0.0"},
        {&U::PriSetMarkPositionY, 0, "0.0"},
        {&U::PriSetToolIDNumber, 0, "1"},  // 11 to 14: the nozzle-ID entry
        {&U::PriSetToolIDPositionX, 0, "0.0"},
        {&U::PriSetToolIDPositionY, 0, "0.0"},
        {&U::PriSetToolIDToolType, 0, "VYJ/VY"},
        {nullptr, 0, nullptr},  // 15: the socket array
        {&U::PriSetSocketNum, 0, "1"},
        {&U::PriSetSocketPosX, 0, "0.0"},
        {&U::PriSetSocketPosY, 0, "0.0"},
        {&U::PriSetSocketHeight, 0, "0.0"},
        {&U::PriSetSocketPosQ, 0, "0.0"},
        {&U::PriSetSocketType, 0, "Tool"},
        {&U::PriSetToolType, 0, "VYJ/VY"},
    };
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        const Step& s = steps[i];
        int ok = 0;
        if (s.set != nullptr) {
            ok = (this->*s.set)(s.record, s.text, status);
        } else {
            // Two rows have no setter: the first allocates the header record, the later one the
            // socket array.
            ok = i == 0 ? PriAlocToolStationMonoDt(status) : PriAllocPolyData(status);
        }
        if (ok && s.set == &U::PriSetMarkNumber) {
            // The second mark is set with the first, as one step of each item.
            ok = PriSetMarkNumber(1, "2", status) && PriSetMarkPositionX(1, "0.0", status) &&
                 PriSetMarkPositionY(1, "0.0", status);
        }
        // The traced number is the row counted from 1, so a failed socket array shows as ERR15. A
        // failure on the second mark shows as ERR8, the row of the mark number.
        if (!ok) {
            TracePrintf("ERR%d:PriCreateToolStationSpecData_NoSpec_NONE", i + 1);
            return 0;
        }
    }
    // No section is walked for this station, so the counts that PriSetToolStationEntries would
    // have stored are set by hand: two marks and one nozzle-ID entry.
    m_sMarkCount[m_sPos] = 2;
    m_sToolIDCount[m_sPos] = 1;
    return 1;
}

// Replaces the header record of the current position. The old record and socket array go back to
// the pool first, so loading a position again does not leak them, and the counts return to 0 so
// that they cannot describe the old station.
int CUnitCoreToolStationSpecData::PriAlocToolStationMonoDt(ErrStatus* status) {
    PoolFree(m_pSpec[m_sPos], m_pPrgAlloc);
    PoolFree(m_pSockets[m_sPos], m_pPrgAlloc);
    m_pSockets[m_sPos] = nullptr;
    m_sMarkCount[m_sPos] = m_sToolIDCount[m_sPos] = 0;
    void* block = PoolAlloc(static_cast<std::uint32_t>(sizeof(ToolStationSpecRecord)), m_pPrgAlloc);
    // On a failed allocation the pointer becomes null rather than keeping the freed record, and
    // the getters then answer kNoData for this position.
    m_pSpec[m_sPos] = block != nullptr ? InitToolStationSpecRecord(static_cast<ToolStationSpecRecord*>(block)) : nullptr;
    if (block != nullptr) return 1;
    *status = {kAllocFailed, 0};
    TracePrintf("CUnitCoreToolStationSpecData %d", __LINE__);
    Trace("PriAlocToolStationMonoDt PrgNG1");
    return 0;
}

// Allocates one record per socket for the current position. The total must already be stored, and
// the old array must already be released, as PriAlocToolStationMonoDt does; the pointer is
// overwritten here without a free.
int CUnitCoreToolStationSpecData::PriAllocPolyData(ErrStatus* status) {
    const std::int16_t total = Spec() != nullptr ? Spec()->socketTotal : 0;
    // A station without sockets is valid: the array pointer stays null, and socket getters answer
    // kNoData while the header getters still work.
    if (total <= 0) {
        Trace("PriAllocPolyData NoSocket");
        return 1;
    }
    // The total is a positive 16-bit number, so the product stays well inside 32 bits.
    const std::uint32_t size = static_cast<std::uint32_t>(sizeof(ToolStationSocketRecord)) * static_cast<std::uint32_t>(total);
    auto* sockets = static_cast<ToolStationSocketRecord*>(PoolAlloc(size, m_pPrgAlloc));
    if (sockets == nullptr) {
        *status = {kAllocFailed, 0};
        TracePrintf("CUnitCoreToolStationSpecData %d", __LINE__);
        Trace("PriAllocPolyData PrgNG");
        return 0;
    }
    for (std::int16_t i = 0; i < total; ++i) InitToolStationSocketRecord(&sockets[i]);
    m_pSockets[m_sPos] = sockets;
    return 1;
}

// Finds the station's entry in NESTCONFIG and stores its nickname and specification name. Without
// local data it answers 1 and leaves the new record as initialised; the later steps then find no
// sockets to load.
int CUnitCoreToolStationSpecData::PriSetToolStationSpecName(const char* name, std::uint32_t localData,
                                                            ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetToolStationSpecName";
    if (localData == 0) {
        unittrace::Line(0, "%s PrgOK0", kFunc);
        return 1;
    }
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, "MACHINECONFIG.NESTCONFIG", &section, status, kListData))
        return ChkOpenSectionResult(true, kFunc, __LINE__, kMissingNestConfig, 0, nullptr, status);
    // Once the section is open, the search result goes through Close, so each outcome of the
    // search releases the section.
    const int walked = PriSetToolStationSpcName2(name, localData, section, status);
    return Close(*this, kFunc, localData, section, kListData, walked, status);
}

// Goes through the NESTCONFIG records from the first until the nickname matches, ignoring case.
// The first match wins, so a later entry with the same nickname is not reached. The nickname
// stored is the entry's spelling, not the one asked for.
int CUnitCoreToolStationSpecData::PriSetToolStationSpcName2(const char* name, std::uint32_t localData,
                                                            std::uint32_t section, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetToolStationSpcName2";
    if (!JobLocalMoveRecordByMode(localData, section, 1, 1, status, kListData))
        return ChkMoveFirstRecordResult(true, kFunc, __LINE__, kNoNestConfigRecord, 0, nullptr, status);
    // One mandatory item of the current record; false when the read failed (reported, answer set).
    auto read = [&](const char* item, std::uint32_t code, char* value, int* answer) {
        // The length is passed by pointer, so it is set again for each read to the full buffer
        // size.
        std::uint32_t length = kStationNameSize;
        std::int32_t type = 0;
        value[0] = '\0';
        if (JobLocalGetItemValueByMode(localData, section, item, value, &length, &type, status, kListData)) return true;
        // The evaluation may clear `skip`; the caller then goes on with the text in the buffer as
        // if the read had succeeded, and the answer is not used. If `skip` stays set, the caller
        // returns the answer at once, which also ends the search for a matching entry.
        int skip = 1;
        *answer = ChkGetItemResult(kFunc, __LINE__, item, code, value, &skip, status, true);
        return skip == 0;
    };
    for (;;) {
        char nick[kStationNameSize];
        int answer = 1;
        if (!read("NECNICK", kNoNickname, nick, &answer)) return answer;
        // A value that fills all 36 bytes may have no terminator, and the comparison needs one.
        nick[sizeof nick - 1] = '\0';
        if (strcasecmp(nick, name) == 0) {
            if (!PriSetToolStationNickname(0, nick, status)) return 0;
            char spec[kStationNameSize];
            if (!read("NECNAME", kNoSpecName, spec, &answer)) return answer;
            spec[sizeof spec - 1] = '\0';
            return PriSetToolStationSpecName_NECNAME(0, spec, status);
        }
        if (!JobLocalMoveRecordByMode(localData, section, 3, 1, status, kListData)) {
            // Running out of records means the name has no entry, which gets its own code in place
            // of the job-access one. Other failed moves are evaluated as access errors.
            if (LowByte(status) != jobstatus::kNoNext) return ChkMoveRecordResult(kFunc, __LINE__, status);
            *status = {kNoStationEntry, 0};
            return ReportPrgNG(kFunc, status);
        }
    }
}

// Fills the header record from HEADER, then MARK, then NOZZLEID; the first section that answers 0
// keeps the later ones from being read.
int CUnitCoreToolStationSpecData::PriSetToolStationMonoDt(std::uint32_t localData, ErrStatus* status) {
    if (Spec() == nullptr) {
        *status = {kUnitCode, 0};
        Trace("PriSetToolStationMonoDt PrgNG1");
        return 0;
    }
    if (localData == 0) return 1;
    return PriSetToolStationSpecHeader(localData, status) && PriSetToolStationEntries(localData, true, status) &&
                   PriSetToolStationEntries(localData, false, status)
               ? 1
               : 0;
}

int CUnitCoreToolStationSpecData::PriSetToolStationSpecHeader(std::uint32_t localData, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetToolStationSpecHeader";
    char path[96];
    // The path uses the specification name, which the names step must have stored before.
    SpecPath(path, sizeof path, Spec()->specName, "HEADER");
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, path, &section, status, kItemsData)) {
        if (LowByte(status) == jobstatus::kNoSection) {
            Trace("ToolStationSpecName is");
            TracePrintf("[%s]", Spec()->specName);
            TracePrintf("Posistion Index [%d]", m_sPos);
        }
        return ChkOpenSectionResult(true, kFunc, __LINE__, kMissingHeader, 0, nullptr, status);
    }
    // HEADER holds a single record, so its items are walked without a record move and with record
    // index 0.
    const int walked = WalkRecordItems(*this, {"PriSetToolStationMonoDt2", localData, section, kItemsData},
                                       kHeaderItems, kHeaderSetters, 0, status);
    return Close(*this, kFunc, localData, section, kItemsData, walked, status);
}

// Reads the MARK or NOZZLEID section, chosen by the flag; codes, items and setters come from the
// matching EntrySection, so both kinds share one loop.
int CUnitCoreToolStationSpecData::PriSetToolStationEntries(std::uint32_t localData, bool marks, ErrStatus* status) {
    const EntrySection& e = marks ? kMarks : kToolIDs;
    char path[96];
    SpecPath(path, sizeof path, Spec()->specName, e.suffix);
    const char* specArg[] = {Spec()->specName};
    const char* pathArg[] = {path};
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, path, &section, status, kListData))
        return ChkOpenSectionResult(true, e.func, __LINE__, e.missing, 1, e.fullPathArgument ? pathArg : specArg,
                                    status);
    if (!JobLocalMoveRecordByMode(localData, section, 1, 1, status, kListData)) {
        // The section is already open here, so even an empty one is closed. The count stays at the
        // 0 set when the record was allocated.
        const int answer = ChkMoveFirstRecordResult(true, e.func, __LINE__, e.empty, 1, specArg, status);
        return Close(*this, e.func, localData, section, kListData, answer, status);
    }
    int answer = 1;
    std::int16_t read = 0;
    while (read < kStationEntries) {
        // The number of entries read so far is also the index the setters store at: 0 for the
        // first record, 1 for the second. A failed walk leaves before the increment, so the failed
        // entry is not counted.
        if (!WalkRecordItems(*this, {e.func, localData, section, kListData}, e.items, e.setters, read, status)) {
            answer = 0;
            break;
        }
        ++read;
        if (!JobLocalMoveRecordByMode(localData, section, 3, 1, status, kListData)) {
            // The end of the list is the normal way out, so its status is cleared and does not
            // look like an error to the caller. With one record the count is 1; with three, the
            // loop condition stops it at 2.
            if (LowByte(status) == jobstatus::kNoNext) {
                *status = {0, 0};
            } else {
                answer = ChkMoveRecordResult(e.func, __LINE__, status);
            }
            break;
        }
    }
    // Records beyond the second are not read; the count is that of the entries read.
    (marks ? m_sMarkCount : m_sToolIDCount)[m_sPos] = read;
    return Close(*this, e.func, localData, section, kListData, answer, status);
}

// Reads the NEST records into the socket array. The array must have been allocated from the same
// total, since the record reader uses it without checking for null.
int CUnitCoreToolStationSpecData::PriSetToolStationSpecData(std::uint32_t localData, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetToolStationSpecData";
    const std::int16_t total = Spec()->socketTotal;
    if (total <= 0) {
        Trace("PriSetToolStationSpecData NoSock");
        return 1;
    }
    if (localData == 0) return 1;
    char path[96];
    SpecPath(path, sizeof path, Spec()->specName, "NEST");
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, path, &section, status, kListData))
        return ChkOpenSectionResult(true, kFunc, __LINE__, kMissingNest, 0, nullptr, status);
    // The name stands twice because the socket-count report takes two arguments; the report of an
    // empty section uses just the first.
    const char* specArg[] = {Spec()->specName, Spec()->specName};
    if (!JobLocalMoveRecordByMode(localData, section, 1, 1, status, kListData)) {
        const int answer =
            ChkMoveFirstRecordResult(true, "PriSetToolStationSpcDt2", __LINE__, kNoSocketRecord, 1, specArg, status);
        return Close(*this, kFunc, localData, section, kListData, answer, status);
    }
    int answer = 1;
    // `c` is the index of the current record, counted from 0. With a total of 3 and two records,
    // the list ends at c = 1, which is not 2, and the difference is reported. With four records,
    // the move after the third makes c = 3 and the loop ends without a report.
    for (std::int16_t c = 0;;) {
        if (!PriSet1ToolStationRec(localData, section, status)) {
            // Passing 0 as the answer closes the section without evaluating a failed close, so the
            // status keeps the reason of the failed record.
            Close(*this, kFunc, localData, section, kListData, 0, status);
            Trace("PriSetToolStationSpecData PrgNG3");
            return 0;
        }
        if (JobLocalMoveRecordByMode(localData, section, 3, 1, status, kListData)) {
            if (++c < total) continue;
            break;  // records beyond the socket total are not read
        }
        if (LowByte(status) != jobstatus::kNoNext) {
            answer = ChkMoveRecordResult(kFunc, __LINE__, status);
            break;
        }
        *status = {0, 0};
        // Too few records is a finding, not a failure: the answer stays 1, the sockets read so far
        // are kept, and the remaining ones stay as initialised.
        if (c != total - 1) {
            TracePrintf("   ToolStationPosIdx:[%d]", m_sPos);
            TracePrintf("  SocketTotal:[%d]", total);
            TracePrintf("shCurrentLine:[%d]", c);
            *status = {kSocketCount, 0};
            ReportPrgNGArgs("PriSetToolStationSpcDt2", 2, specArg, status);
        }
        break;
    }
    return Close(*this, kFunc, localData, section, kListData, answer, status);
}

// Reads one NEST record. Its number, not its place in the list, selects the socket: NESN 3 goes to
// index 2 wherever the record stands, and a second record with the same number writes to the same
// socket again.
int CUnitCoreToolStationSpecData::PriSet1ToolStationRec(std::uint32_t localData, std::uint32_t section,
                                                        ErrStatus* status) {
    static constexpr const char* kFunc = "PriSet1ToolStationRec";
    char value[kRecordItemSize] = {};
    std::uint32_t length = sizeof value;
    std::int32_t type = 0;
    if (!JobLocalGetItemValueByMode(localData, section, "NESN", value, &length, &type, status, kListData)) {
        int skip = 1;
        // The socket key of the messages names the first socket when the record has no number.
        std::snprintf(m_szSocketKey, sizeof m_szSocketKey, "NES%02d", m_pSockets[m_sPos][0].number);
        // If the evaluation clears `skip`, the record goes on with the text in `value`, which
        // starts out empty; otherwise the record ends here with the evaluated answer.
        const int answer = ChkGetItemResult(kFunc, __LINE__, "NESN", kNoSocketNumber, value, &skip, status, true);
        if (skip != 0) return answer;
    }
    // PriSetSocketNum sets the index when the number addresses a socket. Without this reset, a
    // record with an unusable number would write its items over the socket of the record before
    // it.
    m_lSocket = -1;
    if (!PriSetSocketNum(0, value, status)) return 0;
    if (m_lSocket < 0) {
        // A record whose number addresses no socket of the station: its items are not stored.
        Trace("PriSet1ToolStationRec NoSocket");
        return 1;
    }
    // The remaining items all go to the index that the number selected.
    return WalkRecordItems(*this, {kFunc, localData, section, kListData}, kSocketItems, kSocketSetters, m_lSocket,
                           status);
}

// The pointers are set to null after the free, so a second call or a later load does not free the
// same block twice and the getters answer kNoData.
void CUnitCoreToolStationSpecData::ClearInsideData() {
    for (int pos = 0; pos < kToolStations; ++pos) {
        PoolFree(m_pSpec[pos], m_pPrgAlloc);
        PoolFree(m_pSockets[pos], m_pPrgAlloc);
        m_pSpec[pos] = nullptr;
        m_pSockets[pos] = nullptr;
        m_sMarkCount[pos] = m_sToolIDCount[pos] = 0;
    }
    Trace("ClearInsideData PrgOK");
}

// --- Getters ---------------------------------------------------------------------------------

int CUnitCoreToolStationSpecData::ChkParamPosIdx(const char* func, std::int16_t position, const void* out,
                                                 ErrStatus* status) const {
    // The null check comes first and reports instead of writing a status, because the status
    // pointer may be the one that is null.
    if (out == nullptr || status == nullptr) {
        ReportInternalError(kUnitCode, 0, ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    std::uint32_t code = 0;
    // The cast turns a negative position into a large number (-1 becomes 65535), so one comparison
    // rejects both ends. It must come before the lookup in the next branch, which uses the
    // position as an array index.
    if (static_cast<std::uint16_t>(position) > 1) {
        code = kPosRange;
        Trace("ChkParam:[PosIdx Range Err]");
        TracePrintf("  PosIdx:[%d]", position);
    } else if (m_pSpec[position] == nullptr) {
        code = kNoData;
        Trace("ChkParam:[Null Data Object]");
    }
    if (code == 0) return 1;
    TracePrintf("   %s", func);
    TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
    *status = {code, 0};
    return 0;
}

int CUnitCoreToolStationSpecData::GetProgToolStationNickname(std::int16_t position, char* value, ErrStatus* status) {
    if (!ChkParamPosIdx("GetProgToolStationNickname", position, value, status)) return 0;
    // Copies all 36 bytes whatever the text length, so the caller's buffer must hold
    // kStationNameSize characters.
    std::memcpy(value, m_pSpec[position]->nickname, kStationNameSize);
    return 1;
}

int CUnitCoreToolStationSpecData::GetProgSocketTotal(std::int16_t position, std::uint16_t* value, ErrStatus* status) {
    if (!ChkParamPosIdx("GetProgSocketTotal", position, value, status)) return 0;
    *value = static_cast<std::uint16_t>(m_pSpec[position]->socketTotal);
    return 1;
}

int CUnitCoreToolStationSpecData::GetProgSocketType(std::int16_t position, std::int16_t socket, char* value,
                                                    ErrStatus* status) {
    static constexpr const char* kFunc = "GetProgSocketType";
    if (!ChkParamPosIdx(kFunc, position, value, status)) return 0;
    std::uint32_t code = 0;
    // A station with a header but no sockets passes the position check, so the array needs its own
    // test before it is indexed.
    if (m_pSockets[position] == nullptr) {
        code = kNoData;
        Trace("ChkParam:[Null Data Object]");
    } else if (socket < 0 || socket >= m_pSpec[position]->socketTotal) {
        code = kIndexRange;
        Trace("ChkParam:[Index Range Error]");
        TracePrintf("   Index:[%d]", socket);
    }
    if (code != 0) {
        TracePrintf("   %s", kFunc);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {code, 0};
        return 0;
    }
    // The copy has a fixed length of kSocketTypeSize, 24 bytes, which the caller's buffer must
    // provide.
    std::memcpy(value, m_pSockets[position][socket].socketType, kSocketTypeSize);
    return 1;
}

// These accessors answer null or 0 for a position out of range and report nothing. The pointers
// refer to the live pool records, so they end with the next load of that position or with
// ClearInsideData.
const ToolStationSpecRecord* CUnitCoreToolStationSpecData::SpecRecord(int position) const {
    return position >= 0 && position < kToolStations ? m_pSpec[position] : nullptr;
}
const ToolStationSocketRecord* CUnitCoreToolStationSpecData::SocketRecords(int position) const {
    return position >= 0 && position < kToolStations ? m_pSockets[position] : nullptr;
}
std::int16_t CUnitCoreToolStationSpecData::MarkCount(int position) const {
    return position >= 0 && position < kToolStations ? m_sMarkCount[position] : 0;
}
std::int16_t CUnitCoreToolStationSpecData::ToolIDCount(int position) const {
    return position >= 0 && position < kToolStations ? m_sToolIDCount[position] : 0;
}

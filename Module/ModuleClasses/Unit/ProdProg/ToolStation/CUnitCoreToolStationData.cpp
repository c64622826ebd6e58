/*
 * Loads the specification of each named tool station from the MACHINECONFIG block into one record
 * and one socket array per position, and answers queries by position. CreateToolStationSpecData
 * walks the names and sets m_sPos, which the loading steps below it use to pick the station. A
 * named station goes through its configuration entry, then the HEADER, MARK and NOZZLEID sections,
 * then the socket allocation and the NEST section; a station called "None" gets fixed values
 * through the same kind of row setters. The order is binding, because the section paths need the
 * specification name and the allocation needs the socket total.
 */
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"

#include "jobimage/JobStatus.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationUnit.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <strings.h>

namespace {

constexpr std::int32_t kItemsData = 1;  // HEADER: one record of items
constexpr std::int32_t kListData = 2;   // NESTCONFIG, MARK, NOZZLEID, NEST: record lists
constexpr std::uint32_t kMissingNestConfig = kMsg5509;
constexpr std::uint32_t kNoSocketRecord = kMsg5511;
constexpr std::uint32_t kSocketCount = kMsg5517;
constexpr std::uint32_t kMissingMark = kMsg551E;
constexpr std::uint32_t kNoMarkRecord = kMsg551F;
constexpr std::uint32_t kMissingToolID = kMsg5523;
constexpr std::uint32_t kNoToolIDRecord = kMsg5524;
constexpr std::uint32_t kNoNestConfigRecord = kMsg5547;
constexpr std::uint32_t kMissingHeader = kMsg5548;
constexpr std::uint32_t kMissingNest = kMsg5549;
constexpr std::uint32_t kNoStationEntry = kMsg554F;

using U = CUnitCoreToolStationSpecData;

// Handed to the shared position and socket checks, so that those answer with this unit's own
// codes.
constexpr StationCodes kCodes{U::kUnitCode, 0, U::kPosRange, U::kNoData, U::kIndexRange};

// The two record-list sections of a station's entries: marks and nozzle IDs.
struct EntrySection {
    const char* func;
    // Last part of the section path that SpecPath builds.
    const char* suffix;
    // The first is used when the section does not open, the second when it opens but has no first
    // record.
    std::uint32_t missing, empty;
    bool fullPathArgument;  // the missing section is reported with its full name, else the station type name
    const UnitRow* rows;
};
constexpr EntrySection kMarks{"PriSetToolStationSpecMark", "MARK", kMissingMark, kNoMarkRecord, true,
                              ToolStationRows::kMark};
constexpr EntrySection kToolIDs{"PriSetToolStationSpecToolID", "NOZZLEID", kMissingToolID, kNoToolIDRecord, false,
                                ToolStationRows::kNozzleID};

// Keeps the low eight bits of the code, so 0x1234 gives 0x34, for comparison with the job status
// values.
std::uint32_t LowByte(const ErrStatus* s) { return s->ErrCode & 0xFFu; }

// With the specification name "ABC" and the suffix "MARK" the path is
// "MACHINECONFIG.NESTSPEC.ABC.MARK". A longer result is cut to fit size and still terminated.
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
    // Takes the place of a null status, because the steps below write through the pointer
    // unconditionally.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    // A null names array skips the loop, and the answer is 1 with nothing loaded.
    for (std::int16_t pos = 0; names != nullptr && pos < kToolStations; ++pos) {
        char name[kStationNameSize];
        // The copy is terminated by force, so an entry that fills its whole width is still a
        // proper string, at the cost of its last character.
        std::memcpy(name, names[pos], sizeof name);
        name[sizeof name - 1] = '\0';
        // An unnamed position is passed over; the positions after it are still loaded.
        if (name[0] == '\0') continue;
        TracePrintf("ToolStationPosIdx:[%d]", pos);
        TracePrintf("ToolStationName:[%s]", name);
        // Must be set before any loading step, since the allocations, counts and setters work on
        // the station at m_sPos.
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
    // The record comes first because the later steps store into it. This is step 1, which is why
    // the counter below starts at 2.
    if (!PriAlocToolStationMonoDt(status)) {
        Trace("PriCreateNestData ERR1");
        return 0;
    }
    // The steps in order; the first that answers 0 ends the station.
    int step = 2;
    // ++step is never 0 here, so it only counts and does not break the chain. If the name step
    // fails, the trace shows ERR2; if the sections fail, ERR3; the socket allocation gives ERR4
    // and the socket data ERR5.
    const bool done = PriSetToolStationSpecName(name, localData, status) && ++step &&
                      PriSetToolStationMonoDt(localData, status) && ++step && PriAllocPolyData(status) && ++step &&
                      PriSetToolStationSpecData(localData, status);
    if (done) return 1;
    TracePrintf("PriCreateToolStationSpecData ERR%d", step);
    return 0;
}

// Builds a station without reading the job: one socket, two marks and one nozzle-ID entry, all
// from the fixed texts in the table. Going through the row setters gives the values the same
// handling as texts that were read.
int CUnitCoreToolStationSpecData::PriCreateToolStationSpecData_NoSpec_NONE(const char* name, ErrStatus* status) {
    using R = ToolStationRows;
    struct Step {
        const UnitRow* row;  // null: allocation
        const char* text;
    };
    // The entries run from top to bottom, and the position plus 1 is the number in the error
    // trace, so inserting one shifts the numbers after it. Both allocations must stay ahead of the
    // rows that store into what they create.
    const Step steps[] = {
        {nullptr, nullptr},  // 1: the station type record
        {&R::kNestConfig[0], name},
        {&R::kNestConfig[1], "None"},
        {&R::kHeader[0], "1"},
        {&R::kHeader[1], "NONE"},
        {&R::kHeader[2], "JAV/JEK"},
        {&R::kHeader[3], "Feeder/Tray"},
        {&R::kMark[0], "1"},  // 8 to 10: marks 1 and 2
        {&R::kMark[1], "0.0"},
        {&R::kMark[2], "0.0"},
        {&R::kNozzleID[0], "1"},  // 11 to 14: the nozzle-ID entry
        {&R::kNozzleID[1], "0.0"},
        {&R::kNozzleID[2], "0.0"},
        {&R::kNozzleID[3], "VYJ/VY"},
        {nullptr, nullptr},  // 15: the socket array
        {&R::kSocketNumber, "1"},
        {&R::kSocket[0], "0.0"},
        {&R::kSocket[1], "0.0"},
        {&R::kSocket[2], "0.0"},
        {&R::kSocket[3], "0.0"},
        {&R::kSocket[4], "Tool"},
        {&R::kSocket[5], "VYJ/VY"},
    };
    // Calls the setter named in the row on this object, with the text presented as an item that
    // was read.
    auto set = [&](const UnitRow& row, std::int32_t record, const char* text) {
        return (this->*(row.set))(row, ItemRead{text, true, record}, status);
    };
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        const Step& s = steps[i];
        int ok = 0;
        if (s.row != nullptr) {
            ok = set(*s.row, 0, s.text);
        } else {
            // Two entries have no row: the one at index 0 allocates the station record, the other,
            // at index 14, the socket array.
            ok = i == 0 ? PriAlocToolStationMonoDt(status) : PriAllocPolyData(status);
        }
        // Recognised by the row's address, so this runs once, at index 7. It sets all three items
        // of the second mark, and a failure among them is traced as ERR8.
        if (ok && s.row == &R::kMark[0]) {
            // The second mark is set with the first, as one step of each item.
            ok = set(R::kMark[0], 1, "2") && set(R::kMark[1], 1, "0.0") && set(R::kMark[2], 1, "0.0");
        }
        if (!ok) {
            TracePrintf("ERR%d:PriCreateToolStationSpecData_NoSpec_NONE", i + 1);
            return 0;
        }
    }
    // No section is walked here to count entries, and PriAlocToolStationMonoDt has zeroed both
    // counts, so they are set by hand once every step has succeeded.
    m_sMarkCount[m_sPos] = 2;
    m_sToolIDCount[m_sPos] = 1;
    return 1;
}

// Gives back what an earlier load left at this position, sockets included, and starts again with a
// cleared record. If the allocation fails, both pointers are null and both counts 0, so no freed
// memory stays reachable.
int CUnitCoreToolStationSpecData::PriAlocToolStationMonoDt(ErrStatus* status) {
    PoolFree(m_pSpec[m_sPos], m_pPrgAlloc);
    PoolFree(m_pSockets[m_sPos], m_pPrgAlloc);
    m_pSockets[m_sPos] = nullptr;
    m_sMarkCount[m_sPos] = m_sToolIDCount[m_sPos] = 0;
    m_pSpec[m_sPos] = PoolClearedRecords<ToolStationSpecRecord>(1, m_pPrgAlloc);
    if (m_pSpec[m_sPos] != nullptr) return 1;
    *status = {kAllocFailed, 0};
    TracePrintf("CUnitCoreToolStationSpecData %d", __LINE__);
    Trace("PriAlocToolStationMonoDt PrgNG1");
    return 0;
}

// The socket total is taken from the station record, so the steps that fill the record must have
// run. Without a record the total is 0.
int CUnitCoreToolStationSpecData::PriAllocPolyData(ErrStatus* status) {
    const std::int16_t total = Spec() != nullptr ? Spec()->socketTotal : 0;
    return AllocStationSockets(*this, total, m_pSockets[m_sPos], kAllocFailed, "PriAllocPolyData NoSocket", true,
                               status);
}

// The station's record of NESTCONFIG; a list without it is reported.
int CUnitCoreToolStationSpecData::PriSetToolStationSpecName(const char* name, std::uint32_t localData,
                                                            ErrStatus* status) {
    static constexpr StationConfigSteps kSteps{"PriSetToolStationSpecName", "PriSetToolStationSpcName2",
                                              kMissingNestConfig, kNoNestConfigRecord, nullptr, nullptr, nullptr};
    // The lambda at the end supplies the answer for a station that is not in the list: it sets
    // kNoStationEntry and reports under the name of the search step.
    return LoadStationConfig(*this, localData, name, ToolStationRows::kNestConfig, kSteps, status, [&] {
        *status = {kNoStationEntry, 0};
        return ReportPrgNG(kSteps.searchFunc, status);
    });
}

int CUnitCoreToolStationSpecData::PriSetToolStationMonoDt(std::uint32_t localData, ErrStatus* status) {
    // The steps called below use the record without testing it, so a missing one has to be stopped
    // here.
    if (Spec() == nullptr) {
        *status = {kUnitCode, 0};
        Trace("PriSetToolStationMonoDt PrgNG1");
        return 0;
    }
    // With no local data there are no sections to read, and this counts as success.
    if (localData == 0) return 1;
    // Header, marks and nozzle IDs are read in that order, and the first failure leaves the rest
    // unread. The flag passed to PriSetToolStationEntries is true for marks and false for nozzle
    // IDs.
    return PriSetToolStationSpecHeader(localData, status) && PriSetToolStationEntries(localData, true, status) &&
                   PriSetToolStationEntries(localData, false, status)
               ? 1
               : 0;
}

int CUnitCoreToolStationSpecData::PriSetToolStationSpecHeader(std::uint32_t localData, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetToolStationSpecHeader";
    char path[96];
    SpecPath(path, sizeof path, Spec()->specName, "HEADER");
    CUnitSection section(*this, localData, kItemsData, kFunc);
    // The first lambda deals with a section that did not open, the second reads the items of one
    // that did.
    return LoadStationSection(
        section, path, status,
        [&] {
            // The station type is traced only when the status says that the section does not
            // exist, and before EvaluateOpen is given the same status.
            if (LowByte(status) == jobstatus::kNoSection) TraceStationType("ToolStationSpecName", Spec()->specName, m_sPos);
            return section.EvaluateOpen(true, kMissingHeader, status);
        },
        [&] { return ReadStationHeader(section, kFunc, "PriSetToolStationMonoDt2", ToolStationRows::kHeader, status); });
}

// One routine serves both lists; marks picks the section's names, codes and rows and, at the end,
// the counter that is written.
int CUnitCoreToolStationSpecData::PriSetToolStationEntries(std::uint32_t localData, bool marks, ErrStatus* status) {
    const EntrySection& e = marks ? kMarks : kToolIDs;
    char path[96];
    SpecPath(path, sizeof path, Spec()->specName, e.suffix);
    const char* specArg[] = {Spec()->specName};
    const char* pathArg[] = {path};
    CUnitSection section(*this, localData, kListData, e.func);
    const auto notOpened = [&] {
        // Missing marks are reported with the full section path, missing nozzle IDs with the
        // specification name alone.
        return section.EvaluateOpen(true, e.missing, status, 1, e.fullPathArgument ? pathArg : specArg);
    };
    return LoadStationSection(section, path, status, notOpened, [&] {
        // The section exists but has no record: EvaluateFirst decides the answer, and the count
        // stays at the 0 set with the allocation.
        if (!section.First(status)) return section.EvaluateFirst(true, e.empty, status, 1, specArg);
        std::int16_t read = 0;
        // The number read is stored whatever the walk answers, so the count also holds after a
        // walk that ended early.
        const int answer = WalkStationEntries(section, e.rows, kStationEntries, &read, status);
        // Records beyond the second are not read; the count is that of the entries read.
        (marks ? m_sMarkCount : m_sToolIDCount)[m_sPos] = read;
        return answer;
    });
}

int CUnitCoreToolStationSpecData::PriSetToolStationSpecData(std::uint32_t localData, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetToolStationSpecData";
    const std::int16_t total = Spec()->socketTotal;
    // A station without sockets is valid: the NEST section is not opened and the answer is 1.
    if (total <= 0) {
        Trace("PriSetToolStationSpecData NoSock");
        return 1;
    }
    if (localData == 0) return 1;
    char path[96];
    SpecPath(path, sizeof path, Spec()->specName, "NEST");
    static constexpr StationSocketSteps kSteps{kFunc, "PriSetToolStationSpcDt2", "PriSet1ToolStationRec",
                                               "PriSetToolStationSpecData PrgNG3", "ToolStationPosIdx", true, false};
    // Read as a record list, one record per socket, unlike HEADER, which is a single record of
    // items.
    CUnitSection section(*this, localData, kListData, kFunc);
    const char* specArg[] = {Spec()->specName, Spec()->specName};
    // A short list is reported with the index of its last record.
    return LoadStationSection(
        section, path, status, [&] { return section.EvaluateOpen(true, kMissingNest, status); },
        [&] {
            // The lambda stores one record into the socket array, which PriAllocPolyData must have
            // made for this total beforehand.
            return ReadStationSockets(*this, section, total, m_sPos, specArg, kNoSocketRecord, kSocketCount, kSteps,
                                      status, [&] { return PriSet1ToolStationRec(section, status); });
        });
}

// "NESN" is read first: it addresses the socket that the record's other items go to.
int CUnitCoreToolStationSpecData::PriSet1ToolStationRec(CUnitSection& section, ErrStatus* status) {
    const UnitRow& numberRow = ToolStationRows::kSocketNumber;
    char value[CUnitSection::kValueSize];
    // A failed read does not end the record at once. The message key is prepared first, for
    // example "NES01" when the first socket has number 1, because EvaluateRead may report; if it
    // answers 0, the record is given up with 1, which is not a failure.
    if (!section.Read(numberRow.name, value, sizeof value, status)) {
        // The socket key of the messages names the first socket when the record has no number.
        std::snprintf(m_szSocketKey, sizeof m_szSocketKey, "NES%02d", m_pSockets[m_sPos][0].number);
        if (!section.EvaluateRead(numberRow.name, value, true, numberRow.code, status)) return 1;
    }
    // Marks the socket as not found. Without this reset, a number that matches nothing would leave
    // the index of the previous record, and its socket would be overwritten.
    m_lSocket = -1;
    if (!PriSetSocketNum(numberRow, ItemRead{value, true, 0}, status)) return 0;
    if (m_lSocket < 0) {
        // A record whose number addresses no socket of the station: its items are not stored.
        Trace("PriSet1ToolStationRec NoSocket");
        return 1;
    }
    // Stores the remaining items at the socket just found. Only 0 from Rows counts as failure;
    // other answers become 1.
    return section.Rows(ToolStationRows::kSocket, m_lSocket, status) == 0 ? 0 : 1;
}

// Returns every position to the unloaded state. The pointers are nulled along with the release, so
// a second call or a new load does not free the same memory twice.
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
    // The whole table of records goes to the shared check, together with the position and the
    // caller's output pointer, so the getters can use m_pSpec[position] once it has passed.
    return ChkStationPos(*this, kCodes, func, position, m_pSpec, out, status);
}

// Each WOX_FIELD entry of the included list becomes one getter for a numeric field. #name hands
// the getter's own name to the check, and the value is cast to the type the entry asks for. The
// facade argument is not used in these expansions.
#define WOX_FIELD(name, type, field, facade)                                                        \
    int CUnitCoreToolStationSpecData::name(std::int16_t position, type* value, ErrStatus* status) { \
        if (!ChkParamPosIdx(#name, position, value, status)) return 0;                              \
        *value = static_cast<type>(m_pSpec[position]->field);                                       \
        return 1;                                                                                   \
    }
// The text form copies the field at its full size, not just up to the terminator, so the caller's
// buffer must be as large as the field.
#define WOX_TEXT(name, field, facade)                                                               \
    int CUnitCoreToolStationSpecData::name(std::int16_t position, char* value, ErrStatus* status) { \
        if (!ChkParamPosIdx(#name, position, value, status)) return 0;                              \
        std::memcpy(value, m_pSpec[position]->field, sizeof(ToolStationSpecRecord::field));         \
        return 1;                                                                                   \
    }
// Expands to nothing: a getter listed this way gets no generated body here and has to be written
// out by hand.
#define WOX_OWN(name, params, args, facade)
#include "ModuleClasses/Unit/ProdProg/ToolStation/ToolStationGetters.def"

int CUnitCoreToolStationSpecData::GetProgSocketType(std::int16_t position, std::int16_t socket, char* value,
                                                    ErrStatus* status) {
    static constexpr const char* kFunc = "GetProgSocketType";
    // The position check has to come first, because the socket check reads socketTotal through
    // m_pSpec[position].
    if (!ChkParamPosIdx(kFunc, position, value, status) ||
        !ChkStationSocket(*this, kCodes, kFunc, m_pSockets[position], socket, m_pSpec[position]->socketTotal, status))
        return 0;
    // Copies kSocketTypeSize bytes whatever the length of the text; the caller provides that much
    // room.
    std::memcpy(value, m_pSockets[position][socket].socketType, kSocketTypeSize);
    return 1;
}

// Null means either a position out of range or a station that is not loaded, with no status or
// trace. The record stays with this unit and is released by the next load of the position or by
// ClearInsideData.
const ToolStationSpecRecord* CUnitCoreToolStationSpecData::SpecRecord(int position) const {
    return position >= 0 && position < kToolStations ? m_pSpec[position] : nullptr;
}
// The array carries no length of its own; its size is the socketTotal of the record at the same
// position.
const ToolStationSocketRecord* CUnitCoreToolStationSpecData::SocketRecords(int position) const {
    return position >= 0 && position < kToolStations ? m_pSockets[position] : nullptr;
}
// Counts the marks held for the position: those read from the section, or 2 for a "None" station.
// A position out of range gives 0, the same as a station without marks.
std::int16_t CUnitCoreToolStationSpecData::MarkCount(int position) const {
    return position >= 0 && position < kToolStations ? m_sMarkCount[position] : 0;
}
// Works like MarkCount for the nozzle-ID entries, where a "None" station has 1.
std::int16_t CUnitCoreToolStationSpecData::ToolIDCount(int position) const {
    return position >= 0 && position < kToolStations ? m_sToolIDCount[position] : 0;
}

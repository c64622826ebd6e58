#pragma once
// What the nest and tool-station units share: their records taken cleared from the program pool,
// the parameter checks of their getters (a station position, then a socket of it), the search of
// a station's NESTCONFIG record, the frame of a station type's section loads and the walks of its
// entry records (MARK, NOZZLEID) and socket records (NEST).
#include "MemoryAllocator/BAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationRecords.h"
#include "jobimage/JobStatus.h"
#include "platform/ErrorReport.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// `count` records of R from the pool, every byte 0; null when the pool has no room.
template <class R>
R* PoolClearedRecords(std::int16_t count, CPrgAlloc* pool) {
    const std::uint32_t size = static_cast<std::uint32_t>(sizeof(R)) * static_cast<std::uint32_t>(count);
    void* block = PoolAlloc(size, pool);
    if (block != nullptr) std::memset(block, 0, size);
    return static_cast<R*>(block);
}

// The record of a station unit's row: the station type's record, its mark or nozzle-ID entry
// `record` (null past them) or its socket (socket(record)); null without the type's record.
template <class R, std::size_t M, std::size_t N, class Socket>
void* StationRowRecord(R* type, StationMark (R::*marks)[M], StationNozzleID (R::*ids)[N], std::uint8_t area,
                       std::int32_t record, Socket socket) {
    if (type == nullptr) return nullptr;
    const auto in = [record](std::size_t n) { return record >= 0 && static_cast<std::size_t>(record) < n; };
    switch (area) {
        case StationAreas::kTypeArea: return type;
        case StationAreas::kMarkArea: return in(M) ? &(type->*marks)[record] : nullptr;
        case StationAreas::kNozzleIDArea: return in(N) ? &(type->*ids)[record] : nullptr;
        default: return socket(record);
    }
}

// The arguments of a station unit's row report: the station type's name and the text; a socket
// row's the nickname, the socket's number or key and the text. Answers the count.
int StationRecordArgs(const UnitRow& row, const char* typeName, const char* nickname, const char* socket,
                      const char* text, const char* (&args)[BUnitProdProg::kMaxArgs]);

// The `total` socket records of the station type being loaded, cleared, into `sockets`: none
// for a total of 0 or less (traced as `none`); a pool without room is {failed, 0} (traced, after
// the unit's class name and source line where `lineTrace` says so). 0 only then.
template <class S>
int AllocStationSockets(const BUnitCore& unit, std::int16_t total, S*& sockets, std::uint32_t failed,
                        const char* none, bool lineTrace, ErrStatus* status) {
    if (total <= 0) {
        Trace(none);
        return 1;
    }
    sockets = PoolClearedRecords<S>(total, unit.ProgramPool());
    if (sockets != nullptr) return 1;
    *status = {failed, 0};
    if (lineTrace) TracePrintf("%s %d", unit.ClassName(), __LINE__);
    Trace("PriAllocPolyData PrgNG");
    return 0;
}

// The unit's own parts of a NEST load: the names in its traces (the load, the reports of an empty
// or short list, a record being read, the failed walk), the label of the position, and whether
// a short list shows the index of its last record and traces the report's source line.
struct StationSocketSteps {
    const char* func;
    const char* listFunc;
    const char* recordFunc;
    const char* failed;
    const char* positionLabel;
    bool lastIndex;
    bool lineTrace;
};

// Reads the open NEST list of the station type at `position`: no record is {noRecord} with the
// type's name twice (spec); at most `total` records through each() (0: the load ends, 0); a list
// shorter than the total is {shortList} with the same texts. The answer for the section's close.
template <class Each>
int ReadStationSockets(const BUnitCore& unit, CUnitSection& section, std::int16_t total, int position,
                       const char* const (&spec)[2], std::uint32_t noRecord, std::uint32_t shortList,
                       const StationSocketSteps& steps, ErrStatus* status, Each each) {
    if (!section.First(status)) {
        section.Name(steps.listFunc);
        const int answer = section.EvaluateFirst(true, noRecord, status, 1, spec);
        section.Name(steps.func);
        return answer;
    }
    // Records beyond the socket total are not read.
    std::int16_t read = 0;
    const int walked =
        WalkStationSockets(section, total, steps.recordFunc, steps.func, steps.failed, &read, status, each);
    if (walked == CUnitSection::kFailed) return 0;
    if (walked == CUnitSection::kDone && read != total) {
        TracePrintf("   %s:[%d]", steps.positionLabel, position);
        TracePrintf("  SocketTotal:[%d]", total);
        TracePrintf("shCurrentLine:[%d]", steps.lastIndex ? read - 1 : read);
        *status = {shortList, 0};
        if (steps.lineTrace) unit.ReportPrgNGArgsLine(steps.listFunc, __LINE__, 2, spec, status);
        else unit.ReportPrgNGArgs(steps.listFunc, 2, spec, status);
    }
    return CUnitSection::kDone;
}

// The codes of a station unit's getter checks.
struct StationCodes {
    std::uint32_t internal, internalSub;  // a missing output or status (the internal fault)
    std::uint32_t posRange, noData, indexRange;
};

// A failed getter check: the getter's name and the core index traced, the status {code, 0}. 0.
int StationParamFails(const BUnitCore& unit, const char* func, std::uint32_t code, ErrStatus* status);

// The output and status given, the position one of the N with its record loaded.
template <class R, std::size_t N>
int ChkStationPos(const BUnitCore& unit, const StationCodes& codes, const char* func, std::int16_t position,
                  R* const (&records)[N], const void* out, ErrStatus* status) {
    if (out == nullptr || status == nullptr) {
        ReportInternalError(codes.internal, codes.internalSub, unit.ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    if (static_cast<std::uint16_t>(position) >= N) {
        Trace("ChkParam:[PosIdx Range Err]");
        TracePrintf("  PosIdx:[%d]", position);
        return StationParamFails(unit, func, codes.posRange, status);
    }
    if (records[position] != nullptr) return 1;
    Trace("ChkParam:[Null Data Object]");
    return StationParamFails(unit, func, codes.noData, status);
}

// The sockets of a checked position loaded and `socket` one of its `total`.
int ChkStationSocket(const BUnitCore& unit, const StationCodes& codes, const char* func, const void* sockets,
                     std::int16_t socket, std::int16_t total, ErrStatus* status);

// The unit's own parts of the NESTCONFIG search: the names of the load and of the search in the
// traces, the codes of a missing section and of a section without records, and the traces of a
// refused nickname, of the station found and of a failed search (null: none).
struct StationConfigSteps {
    const char* func;
    const char* searchFunc;
    std::uint32_t missing, noRecord;
    const char* nickRefused;
    const char* found;
    const char* failed;
};

// The text size of a station's nickname and type name as NESTCONFIG is read.
inline constexpr std::uint32_t kStationConfigText = 36;

// Loads the station's record of MACHINECONFIG.NESTCONFIG: the first whose nickname item (rows[0])
// names it in any case gives its nickname and then its type name (rows[1]), each through its
// row's setter; an item that cannot be read ends the search with 1. A list without the station
// answers what `ended` answers. Without local data 1.
template <class Ended>
int LoadStationConfig(BUnitCore& unit, std::uint32_t localData, const char* name, const UnitRow* rows,
                      const StationConfigSteps& steps, ErrStatus* status, Ended ended) {
    if (localData == 0) {
        unittrace::Line(0, "%s PrgOK0", steps.func);
        return 1;
    }
    CUnitSection section(unit, localData, 2, steps.func, kStationConfigText);
    if (!section.Open("MACHINECONFIG.NESTCONFIG", status)) return section.EvaluateOpen(true, steps.missing, status);
    auto search = [&]() {
        section.Name(steps.searchFunc);
        if (!section.First(status)) return section.EvaluateFirst(true, steps.noRecord, status);
        for (;;) {
            char nick[kStationConfigText];
            if (!section.ReadItem(rows[0].name, nick, sizeof nick, true, rows[0].code, status)) return 1;
            nick[sizeof nick - 1] = '\0';
            if (SameTextNoCase(nick, name)) {
                if (!(unit.*rows[0].set)(rows[0], ItemRead{nick, true, 0}, status)) {
                    if (steps.nickRefused != nullptr) Trace(steps.nickRefused);
                    return 0;
                }
                char spec[kStationConfigText];
                if (!section.ReadItem(rows[1].name, spec, sizeof spec, true, rows[1].code, status)) return 1;
                spec[sizeof spec - 1] = '\0';
                if (!(unit.*rows[1].set)(rows[1], ItemRead{spec, true, 0}, status)) return 0;
                if (steps.found != nullptr) Trace(steps.found);
                return 1;
            }
            if (!section.Step(status)) {
                if ((status->ErrCode & 0xFFu) != jobstatus::kNoNext) return section.EvaluateMove(status);
                return ended();
            }
        }
    };
    const int walked = search();
    section.Name(steps.func);
    if (!walked) {
        section.Close(0, status);
        if (steps.failed != nullptr) Trace(steps.failed);
        return 0;
    }
    return section.Close(walked, status);
}

// The frame of a load of a station type's section: opened at `path` (null: the type names no
// section, taken as a missing one), else `notOpened` answers; `read` reads the open section and
// answers what its close is given.
template <class NotOpened, class Read>
int LoadStationSection(CUnitSection& section, const char* path, ErrStatus* status, NotOpened notOpened, Read read) {
    if (path == nullptr) *status = {jobstatus::kNoSection, 0};
    if (path == nullptr || !section.Open(path, status)) return notOpened();
    return section.Close(read(), status);
}

// The items of the HEADER section through `rows`, traced as `rowsFunc` while they are read.
int ReadStationHeader(CUnitSection& section, const char* func, const char* rowsFunc, const UnitRow* rows,
                      ErrStatus* status);

// The trace of a station type whose section cannot be opened: its kind's label, name and position.
void TraceStationType(const char* label, const char* spec, int position);

// Reads at most `entries` records of an open entry list from its first through `rows`, the
// record index the entry's; *read the records read. 0 when a setter ended the load, else 1.
int WalkStationEntries(CUnitSection& section, const UnitRow* rows, std::int16_t entries, std::int16_t* read,
                       ErrStatus* status);

// Reads the sockets of an open NEST list from its first: at most `total` records through
// each() (0: the load ends), the section named `recordFunc` while a record is read and `func`
// between them; *read the records read. kFailed when each() ended the load (the section closed,
// `failTrace` traced); kLeft when a move failed; kDone else, the list maybe shorter than total.
template <class Each>
int WalkStationSockets(CUnitSection& section, std::int16_t total, const char* recordFunc, const char* func,
                       const char* failTrace, std::int16_t* read, ErrStatus* status, Each each) {
    *read = 0;
    const int walked = section.Walk(total, status, [&](std::int32_t) {
        section.Name(recordFunc);
        const int ok = each();
        section.Name(func);
        if (!ok) return CUnitSection::kFailed;
        ++*read;
        return CUnitSection::kDone;
    });
    if (walked == CUnitSection::kEnd) return CUnitSection::kDone;
    if (walked != CUnitSection::kFailed) return walked;
    section.Close(0, status);
    Trace(failTrace);
    return CUnitSection::kFailed;
}

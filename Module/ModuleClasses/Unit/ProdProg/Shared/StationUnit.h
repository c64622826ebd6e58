#pragma once
// What the nest and tool-station units share: their records taken cleared from the program pool,
// the parameter checks of their getters (a station position, then a socket of it) and the walks
// of a station type's entry records (MARK, NOZZLEID) and socket records (NEST).
#include "MemoryAllocator/BAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "platform/ErrorReport.h"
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

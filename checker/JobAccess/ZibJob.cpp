/*
 * Forwards job calls to the local job API and adds filters of its own on top, which rest on the
 * shared zibjob::State. ZibJobOpen comes first, as it selects the cache slot and the core index
 * that later filters use. A module-number count keeps its local data open and answers a marker
 * filter; WrapJobReadBlockFilterId turns that into a marker block, and ZibJobLocalCreateData turns
 * the block into the kept handle. Filtered record moves then use the module number left by the
 * count, or ask the unit lookup about sequence ids.
 */
#include "JobAccess/ZibJob.h"

#include <cstdlib>
#include <cstring>

#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "jobimage/JobStatus.h"
#include "JobAccess/JobTrace.h"
#include "JobAccess/LocalJobApi.h"

namespace zibjob {
// One object for all callers, built on first use. Nothing here locks it, so calls that depend on
// its values must not overlap.
State& GetState() {
    static State s;
    return s;
}
}  // namespace zibjob

namespace {

namespace st = jobstatus;
using jobtrace::Line2;
using jobtrace::TimedCall;
using zibjob::GetState;

// A null text contains nothing. The search is case-sensitive.
bool Contains(const char* s, const char* part) { return s && std::strstr(s, part) != nullptr; }

// Counts the records of the open section whose `item` equals `value`.
int CountSameModuleNum(std::uint32_t local, std::uint32_t section, const char* item, const char* value,
                       std::int32_t& count, ERROR_INFO* status) {
    constexpr const char* kFn = "s_CountSameModuleNumRecInGlueOrder";
    count = 0;
    // Move type 1 goes to the first record. A section without records is a valid count of 0, so
    // its status code is cleared; other failures keep theirs. Only the low byte of the code is
    // compared.
    if (!NcJobLocalMoveRecord(local, section, 1, 1, status)) {
        if ((status->ErrCode & 0xFF) == st::kNoRecords) {
            status->ErrCode = 0;
            return 1;
        }
        Line2(kFn, "!!!!!JobLocalMoveRecord Begin");
        return 0;
    }
    while (true) {
        char buf[8];
        // The length goes in by pointer, so it is set to the full buffer size again for each
        // record.
        std::uint32_t len = sizeof buf;
        std::int32_t type = 0;
        if (!NcJobLocalGetItemValue(local, section, item, buf, &len, &type, status)) {
            Line2(kFn, "!!!!! JobLocalGetItemValue");
            return 0;
        }
        // Compares text, not numbers: "01" does not count for the value "1".
        if (std::strcmp(buf, value) == 0) ++count;
        // Move type 3 goes to the next record. Running out of records is the normal way out of
        // this loop, so that code is cleared and the result stored.
        if (!NcJobLocalMoveRecord(local, section, 3, 1, status)) {
            if ((status->ErrCode & 0xFF) != st::kNoNext) {
                Line2(kFn, "!!!!!JobLocalMoveRecord Next");
                return 0;
            }
            status->ErrCode = 0;
            // Passes compares records with this number, and ZibJobSetBlockFilter hands out the
            // count. For the value "3" found on two records, the state becomes number 3, count 2.
            GetState().moduleNumber = std::strtol(value, nullptr, 10);
            GetState().moduleCount = count;
            return 1;
        }
    }
}

// The module-number count of a glue, inspection or solder-inspection section.
int CountGlueOrderRecord(std::uint32_t job, std::int32_t kind, const char* block, const char* section,
                         const char* item, const char* value, std::int32_t* count, std::uint32_t* filterId,
                         ERROR_INFO* status) {
    constexpr const char* kFn = "!!!!! s_CountGlueOrderRecord";
    // Picks the section path to open inside the block. Since the search is case-sensitive,
    // "SolderInspection" does not match the first test and reaches its own; a name matching
    // neither is walked as "GLUE".
    const char* walk = Contains(section, "INSPECTION")         ? "INSPECTION"
                       : Contains(section, "SolderInspection") ? "SolderInspection"
                                                               : "GLUE";
    std::uint32_t b = 0, local = 0, sec = 0;
    if (!NcJobReadBlock(job, kind, block, section, &b, status)) return Line2(kFn, "ZibJobReadBlock Error"), 0;
    if (!NcJobLocalCreateData(b, &local, status)) return Line2(kFn, "ZibJobLocalCreateData Error"), 0;
    zibjob::State& state = GetState();
    // Kept so that ZibJobLocalCreateData can hand out this same local data for kModuleCountBlock
    // instead of creating it again.
    state.keptLocalData = local;
    if (!NcJobLocalOpenSection(local, walk, &sec, status)) return Line2(kFn, "ZibJobLocalOpenSection Error"), 0;
    std::int32_t n = 0;
    if (!CountSameModuleNum(local, sec, item, value, n, status)) {
        Line2(kFn, "s_CountSameModuleNumRecInGlueOrder");
        return 0;
    }
    if (!NcJobLocalCloseSection(local, sec, status)) return Line2(kFn, "ZibJobLocalCloseSection Error"), 0;
    // With no match there is nothing to walk later, so the local data is closed at once. The close
    // gets a status record of its own, so its outcome does not reach the caller. With matches the
    // data stays open until ZibJobLocalCloseData.
    if (n == 0) {
        ERROR_INFO own{};
        NcJobLocalCloseData(local, &own);
        state.keptLocalData = 0;
    }
    *count = n;
    *filterId = zibjob::kModuleCountFilter;
    status->ErrCode = 0;
    return 1;
}

// Whether the current record passes the filter of `dataType`; false with 206 when the item
// cannot be read.
bool Passes(std::uint32_t local, std::uint32_t section, std::int32_t dataType, bool& pass, ERROR_INFO* status) {
    // Types 5, 10 and 12 filter by module number; the other filtered types, 6, 11 and 13, look up
    // the record's ID.
    const bool byModule = dataType == 5 || dataType == 10 || dataType == 12;
    char buf[16];
    std::uint32_t len = sizeof buf;
    std::int32_t type = 0;
    if (!NcJobLocalGetItemValue(local, section, byModule ? "ModuleNumber" : "ID", buf, &len, &type, status)) {
        status->ErrCode = st::kNoRecords;
        return false;
    }
    const long v = std::strtol(buf, nullptr, 10);
    const zibjob::State& state = GetState();
    if (byModule) {
        // The number comes from the last module count, so that count has to run before a filtered
        // walk of these types.
        pass = v == state.moduleNumber;
        return true;
    }
    // Type 11 asks for inspection ids, 13 for solder-inspection ids, and the remaining type 6 for
    // glue ids.
    const JobSeqKind kind = dataType == 11 ? JobSeqKind::Inspection
                            : dataType == 13 ? JobSeqKind::SolderInspection
                                             : JobSeqKind::Glue;
    IJobUnitLookup* units = jobaccess::GetContext().units;
    // Without a unit lookup no record passes. The core index is the one given to ZibJobOpen.
    pass = units && units->HasSeqId(kind, state.coreIndex, v);
    return true;
}

// Steps one record at a time until one passes or the moves run out. The record it starts from is
// not tested. fromFirst tells the two endings apart: a search that began at the first record
// reports no records, while a later one keeps the "no next" code as the end of the walk.
int FilteredMoveNext(std::uint32_t local, std::uint32_t section, std::int32_t dataType, ERROR_INFO* status,
                     const char* fn, bool fromFirst) {
    while (true) {
        if (!NcJobLocalMoveRecord(local, section, 3, 1, status)) {
            if ((status->ErrCode & 0xFF) == st::kNoNext) {
                if (fromFirst) status->ErrCode = st::kNoRecords;  // no record passes
            } else {
                Line2(fn, "!!!!!JobLocalMoveRecord Next");
            }
            return 0;
        }
        bool pass = false;
        if (!Passes(local, section, dataType, pass, status)) return Line2(fn, "!!!!! JobLocalGetItemValue"), 0;
        if (pass) return 1;
    }
}

// Goes to the first record and tests it, then leaves the search to FilteredMoveNext if it fails.
// With module numbers 1, 2, 1, 2 and a filter on 2, it stops at the second record, and the next
// move stops at the fourth.
int FilteredMoveBegin(std::uint32_t local, std::uint32_t section, std::int32_t dataType, ERROR_INFO* status) {
    constexpr const char* kFn = "FilteredMoveBegin";
    if (!NcJobLocalMoveRecord(local, section, 1, 1, status)) return Line2(kFn, "!!!!! JobLocalMoveRecord"), 0;
    bool pass = false;
    if (!Passes(local, section, dataType, pass, status)) return Line2(kFn, "!!!!! JobLocalGetItemValue"), 0;
    return pass ? 1 : FilteredMoveNext(local, section, dataType, status, kFn, true);
}

bool FilteredDataType(std::int32_t t) { return t == 5 || t == 6 || (t >= 10 && t <= 13); }

}  // namespace

int ZibJobOpen(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
               const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
               ERROR_INFO* status, int coreIndex) {
    // Kept for the sequence-id lookup in Passes.
    GetState().coreIndex = coreIndex;
    // Must come before NcJobOpen, which works on the current slot and caches the job there.
    jobcache::SelectSlot(coreIndex);
    TimedCall t(0, "ZibJobOpen");
    return NcJobOpen(logonId, openType, serverType, jobName, revision, upperType, upperName, jobHandle, status);
}

int ZibJobClose(std::uint32_t jobHandle, ERROR_INFO* status) {
    TimedCall t(1, "ZibJobClose");
    return NcJobClose(jobHandle, status);
}

int ZibJobReadBlock(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                    std::uint32_t* blockHandle, ERROR_INFO* status) {
    TimedCall t(2, "ZibJobReadBlock");
    return NcJobReadBlock(jobHandle, kind, blockName, sectionName, blockHandle, status);
}

int ZibJobCountBlockFilter(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                           const char* item, const char* value, std::int32_t compare, const char* item2,
                           const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t* count,
                           std::uint32_t* filterId, ERROR_INFO* status) {
    TimedCall t(255, "ZibJobCountBlockFilter");
    // A null section name matches neither word and so ends up in the argument check below.
    if (Contains(sectionName, "MARK") || Contains(sectionName, "PLACEMENT"))
        return NcJobCountBlockFilter(jobHandle, kind, blockName, sectionName, item, value, compare, item2, value2,
                                     compare2, combine, count, filterId, status);
    if (!status) return 0;
    if (!blockName || !sectionName || !item || !value || !count || !filterId) {
        status->ErrCode = st::kBadArgument;
        return 0;
    }
    // Only item and value take part in this count; compare, the second condition and combine are
    // not passed on.
    return CountGlueOrderRecord(jobHandle, kind, blockName, sectionName, item, value, count, filterId, status);
}

// Reads no job: it stores where to look, and WrapJobReadBlockFilterId reads that block once it
// gets the marker back. The names are copied, so the caller's strings need not last, and null
// becomes an empty name. The count reported is the one from the last module count.
int ZibJobSetBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, std::int32_t* count,
                         std::uint32_t* filterId) {
    zibjob::State& state = GetState();
    state.rememberedKind = kind;
    state.rememberedBlock = blockName ? blockName : "";
    state.rememberedSection = sectionName ? sectionName : "";
    if (count) *count = state.moduleCount;
    if (filterId) *filterId = zibjob::kRememberedFilter;
    return 1;
}

int WrapJobReadBlockFilterId(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                             ERROR_INFO* status) {
    // No block is read here, because the count has already opened its local data. The marker block
    // only leads ZibJobLocalCreateData to it.
    if (filterId == zibjob::kModuleCountFilter) {
        if (blockHandle) *blockHandle = zibjob::kModuleCountBlock;
        return 1;
    }
    if (filterId == zibjob::kRememberedFilter) {
        const zibjob::State& state = GetState();
        TimedCall t(2, "ZibJobReadBlock");
        if (!NcJobReadBlock(jobHandle, state.rememberedKind, state.rememberedBlock.c_str(),
                            state.rememberedSection.c_str(), blockHandle, status)) {
            Line2("WrapJobReadBlockFilterId", "!!!!! JobReadBlock Error");
            return 0;
        }
        return 1;
    }
    TimedCall t(2, "ZibJobReadBlockFilterId");
    return NcJobReadBlockFilterId(jobHandle, filterId, blockHandle, status);
}

int ZibJobFreeFilterId(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status) {
    TimedCall t(255, "ZibJobFreeFilterId");
    // The markers are unknown to the local job API, so freeing one just resets state. The kept
    // local data is not closed here; that is left to ZibJobLocalCloseData.
    if (filterId == zibjob::kModuleCountFilter || filterId == zibjob::kRememberedFilter) {
        zibjob::State& state = GetState();
        state.moduleNumber = 0;
        state.moduleCount = 0;
        state.rememberedSection.clear();
        return 1;
    }
    return NcJobFreeFilterId(jobHandle, filterId, status);
}

int ZibJobCountRefListId(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                         const char* item, const char* value, std::int32_t compare, const char* item2,
                         const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t kind2,
                         const char* blockName2, const char* sectionName2, std::int32_t* count,
                         std::uint32_t* filterId, ERROR_INFO* status) {
    TimedCall t(255, "ZibJobCountRefListId");
    return NcJobCountRefListId(jobHandle, kind, blockName, sectionName, item, value, compare, item2, value2, compare2,
                               combine, kind2, blockName2, sectionName2, count, filterId, status);
}

int ZibJobLocalCreateData(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status) {
    TimedCall t(3, "ZibJobLocalCreateData");
    // Hands out the handle kept by the last count, with its data already open; it is 0 once that
    // has been closed or when nothing matched.
    if (blockHandle == zibjob::kModuleCountBlock) {
        if (localHandle) *localHandle = GetState().keptLocalData;
        return 1;
    }
    return NcJobLocalCreateData(blockHandle, localHandle, status);
}

int ZibJobLocalCloseData(std::uint32_t localHandle, ERROR_INFO* status) {
    TimedCall t(4, "ZibJobLocalCloseData");
    // Forgotten on closing, so that the marker block cannot lead to a closed handle.
    GetState().keptLocalData = 0;
    return NcJobLocalCloseData(localHandle, status);
}

int ZibJobLocalOpenSection(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                           ERROR_INFO* status) {
    TimedCall t(5, "ZibJobLocalOpenSection");
    return NcJobLocalOpenSection(localHandle, path, sectionHandle, status);
}

int ZibJobLocalCloseSection(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status) {
    TimedCall t(6, "ZibJobLocalCloseSection");
    return NcJobLocalCloseSection(localHandle, sectionHandle, status);
}

int ZibJobLocalMoveRecord(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                          std::int32_t steps, ERROR_INFO* status, std::int32_t dataType) {
    TimedCall t(8, "ZibJobLocalMoveRecord");
    if (!FilteredDataType(dataType)) return NcJobLocalMoveRecord(localHandle, sectionHandle, moveType, steps, status);
    // The filtered moves write their codes straight into status, so it must exist.
    if (!status) return 0;
    // Filtered moves take no step count: each call advances to the next passing record.
    if (moveType == 1) return FilteredMoveBegin(localHandle, sectionHandle, dataType, status);
    if (moveType == 3) return FilteredMoveNext(localHandle, sectionHandle, dataType, status, "FilteredMoveNext", false);
    return 0;
}

int ZibJobLocalGetItemValue(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item, char* buffer,
                            std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status) {
    TimedCall t(7, "ZibJobLocalGetItemValue");
    return NcJobLocalGetItemValue(localHandle, sectionHandle, item, buffer, length, valueType, status);
}

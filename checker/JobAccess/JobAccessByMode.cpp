/*
 * Routes each job-access call to one of two back ends by the mode of the current context: the
 * ZibJob functions in image mode, the hostmode functions otherwise. The mode is looked up again on
 * each call, so a handle has to be used and closed under the mode it was opened in. Host mode
 * keeps its position in its own state and hands out kHostHandle here as a mere token, which the
 * later calls test for zero only. Most calls given a zero handle return 1 without reaching a back
 * end and leave their outputs untouched. Moves replayed in host mode may run ahead of the real
 * cursor, which the catch-up call brings level.
 */
#include "JobAccess/JobAccessByMode.h"

#include "JobAccess/HostReaderMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/ZibJob.h"

namespace jobaccess {
namespace {
// Written by SetContext only; other code gets it through GetContext as const.
Context g_context;
}  // namespace
SlotReader g_slotReader;
// `record` is where the replayed moves have got to, `cursor` where the host's own cursor stands;
// the two may differ until a catch-up.
ReplayMoves g_replay;

void SetContext(int jobArea, int laneKind, IHostJobReader* reader, IJobUnitLookup* units) {
    // Must come before the assignment below: a pending catch-up moves a cursor that belongs to the
    // old reader.
    JobLocalCatchUpByMode();  // with the reader of the open cursor
    // The mode goes first here, while the parameters start with the job area; both are ints, so a
    // mix-up would compile.
    g_context = {laneKind, jobArea, reader, units};
    // Another lane's or reader's moves go through the calls (the replay keeps its place).
    g_replay.goTo = nullptr;
}
// Gives a reference, not a snapshot: a caller that holds on to it sees the values of the next
// SetContext.
const Context& GetContext() { return g_context; }

}  // namespace jobaccess

namespace {
bool ImageMode() { return jobaccess::GetContext().mode == jobaccess::kImageMode; }
void Put(std::uint32_t* out, std::uint32_t v) {
    if (out) *out = v;
}
}  // namespace

int JobOpenByMode(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
                  const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
                  ERROR_INFO* status, int coreIndex) {
    if (ImageMode())
        return ZibJobOpen(logonId, openType, serverType, jobName, revision, upperType, upperName, jobHandle, status,
                          coreIndex);
    // Nothing is opened in host mode. The token must not be zero, or the calls that follow would
    // return early.
    Put(jobHandle, kHostHandle);
    return 1;
}

int JobCloseByMode(std::uint32_t jobHandle, ERROR_INFO* status) {
    if (jobHandle == 0 || !ImageMode()) return 1;
    return ZibJobClose(jobHandle, status);
}

int JobReadBlockByMode(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                       std::uint32_t* blockHandle, ERROR_INFO* status) {
    // The caller's blockHandle keeps its old value here, so it should be set to 0 beforehand.
    if (jobHandle == 0) return 1;
    if (ImageMode()) return ZibJobReadBlock(jobHandle, kind, blockName, sectionName, blockHandle, status);
    return hostmode::ReadBlock(kind, blockName, sectionName, blockHandle);
}

int JobCountBlockFilterByMode(std::uint32_t jobHandle, std::int32_t kind, const char* blockName,
                              const char* sectionName, const char* item, const char* value, std::int32_t compare,
                              const char* item2, const char* value2, std::int32_t compare2, std::int32_t combine,
                              std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status) {
    if (jobHandle == 0) return 1;
    if (ImageMode())
        return ZibJobCountBlockFilter(jobHandle, kind, blockName, sectionName, item, value, compare, item2, value2,
                                      compare2, combine, count, filterId, status);
    // Only the first item and value go to the host side; the compare codes, the second condition
    // and `combine` count in image mode alone.
    return hostmode::CountBlockFilter(kind, blockName, sectionName, item, value, count, filterId, status);
}

int JobSetBlockFilterByMode(std::uint32_t, std::uint32_t, const char*, std::int32_t kind, const char* blockName,
                            const char* sectionName, const char*, std::int32_t* count, std::uint32_t* filterId,
                            ERROR_INFO*) {
    // Neither mode uses the handles, so unlike its neighbours this call has no test for zero.
    if (ImageMode()) return ZibJobSetBlockFilter(kind, blockName, sectionName, count, filterId);
    return hostmode::SetBlockFilter(kind, blockName, sectionName, count, filterId);
}

int JobReadBlockFilterIdByMode(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                               ERROR_INFO* status) {
    if (jobHandle == 0 || filterId == 0) return 1;
    if (ImageMode()) return WrapJobReadBlockFilterId(jobHandle, filterId, blockHandle, status);
    // No block is read by filter id in host mode; the token just lets the caller go on to create
    // local data.
    Put(blockHandle, kHostHandle);
    return 1;
}

int JobFreeFilterIdByMode(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status, std::int32_t dataType) {
    if (jobHandle == 0 || filterId == 0) return 1;
    if (ImageMode()) return ZibJobFreeFilterId(jobHandle, filterId, status);
    // The filter id has done its work in the zero test; the data type tells the host side what to
    // free.
    return hostmode::FreeFilter(dataType);
}

int JobCountRefListIdByMode(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                            const char* item, const char* value, std::int32_t compare, const char* item2,
                            const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t kind2,
                            const char* blockName2, const char* sectionName2, std::int32_t* count,
                            std::uint32_t* filterId, ERROR_INFO* status, std::int32_t dataType) {
    if (jobHandle == 0) return 1;
    if (ImageMode())
        return ZibJobCountRefListId(jobHandle, kind, blockName, sectionName, item, value, compare, item2, value2,
                                    compare2, combine, kind2, blockName2, sectionName2, count, filterId, status);
    // The host side gets just the second block and section; the first block with its conditions is
    // used in image mode only.
    return hostmode::CountRefList(kind2, blockName2, sectionName2, count, filterId, dataType);
}

int JobLocalCreateDataByMode(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status) {
    if (blockHandle == 0) return 1;
    if (ImageMode()) return ZibJobLocalCreateData(blockHandle, localHandle, status);
    Put(localHandle, kHostHandle);
    return 1;
}

int JobLocalCloseDataByMode(std::uint32_t localHandle, ERROR_INFO* status) {
    if (localHandle == 0 || !ImageMode()) return 1;
    return ZibJobLocalCloseData(localHandle, status);
}

int JobLocalOpenSectionByMode(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                              ERROR_INFO* status, std::int32_t dataType) {
    if (localHandle == 0) return 1;
    if (ImageMode()) return ZibJobLocalOpenSection(localHandle, path, sectionHandle, status);
    return hostmode::OpenSection(path, sectionHandle, status, dataType);
}

int JobLocalCloseSectionByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status,
                               std::int32_t dataType) {
    if (localHandle == 0 || sectionHandle == 0) return 1;
    if (ImageMode()) return ZibJobLocalCloseSection(localHandle, sectionHandle, status);
    // Both handles are tokens here, so the data type is all that is passed on to close the
    // section.
    return hostmode::CloseSection(dataType);
}

int JobLocalMoveRecordByModeCall(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                                 std::int32_t steps, ERROR_INFO* status, std::int32_t dataType) {
    if (localHandle == 0 || sectionHandle == 0) return 1;
    if (ImageMode()) return ZibJobLocalMoveRecord(localHandle, sectionHandle, moveType, steps, status, dataType);
    // `steps` is not passed on in host mode, so a move there depends on `moveType` alone.
    return hostmode::MoveRecord(moveType, status, dataType);
}

int JobLocalGetItemValueByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item, char* buffer,
                               std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status,
                               std::int32_t dataType) {
    if (localHandle == 0 || sectionHandle == 0) return 1;
    if (ImageMode())
        return ZibJobLocalGetItemValue(localHandle, sectionHandle, item, buffer, length, valueType, status);
    // `valueType` is not handed on, so in host mode it stays as the caller set it.
    return hostmode::GetItemValue(item, buffer, length, status, dataType);
}

void JobLocalCatchUpByModeCall() {
    // Straight to a record beyond the next through the host's go-to entry, else as the moves go.
    jobaccess::ReplayMoves& m = jobaccess::g_replay;
    // With the cursor at 4 and the replay at 9, 9 > 5 holds and one go-to replaces the single
    // moves; with the replay at 5 the ordinary path is taken. A go-to that returns 0 leaves
    // `cursor` unchanged, so CatchUp below still starts from the right place.
    if (m.goTo != nullptr && m.record > m.cursor + 1 && m.goTo(m.handle, m.record) != 0) {
        m.cursor = m.record;
        return;
    }
    hostmode::CatchUp();
}

bool JobLocalSlotNumbersByMode(const std::int32_t* slots, std::int32_t count, const std::int64_t** table,
                               std::int32_t* records) {
    // On false in image mode `table` and `records` have not been written, so the caller must test
    // the result before using them.
    return !ImageMode() && hostmode::SlotNumbers(slots, count, table, records);
}

std::int32_t JobLocalItemSlotByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item,
                                    std::int32_t dataType) {
    // kSlotByName tells the caller to read the item by its name; image mode has no slots to offer.
    if (localHandle == 0 || sectionHandle == 0 || ImageMode()) return kSlotByName;
    return hostmode::ItemSlot(item, dataType);
}

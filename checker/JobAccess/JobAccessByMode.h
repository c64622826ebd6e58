#pragma once
// The job-access calls of the loaders. Each is answered by the job image (lane kind 2, ZibJob.h)
// or through the host's job-reader entries (any other lane kind), as the context set for the
// lane says (JobAccessContext.h). A handle of 0 makes a call answer 1 and change nothing; the
// host-reader mode hands out the handle -1. The data type (1 to 13) says how the host-reader
// mode composes section names and which record filter the record moves apply.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <platform/ErrorInfo.h>

#include "jobimage/JobStatus.h"

inline constexpr std::uint32_t kHostHandle = 0xFFFFFFFFu;

int JobOpenByMode(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
                  const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
                  ERROR_INFO* status, int coreIndex);
int JobCloseByMode(std::uint32_t jobHandle, ERROR_INFO* status);
int JobReadBlockByMode(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                       std::uint32_t* blockHandle, ERROR_INFO* status);
int JobCountBlockFilterByMode(std::uint32_t jobHandle, std::int32_t kind, const char* blockName,
                              const char* sectionName, const char* item, const char* value, std::int32_t compare,
                              const char* item2, const char* value2, std::int32_t compare2, std::int32_t combine,
                              std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status);
int JobSetBlockFilterByMode(std::uint32_t jobHandle, std::uint32_t secondHandle, const char* item, std::int32_t kind,
                            const char* blockName, const char* sectionName, const char* item2, std::int32_t* count,
                            std::uint32_t* filterId, ERROR_INFO* status);
int JobReadBlockFilterIdByMode(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                               ERROR_INFO* status);
int JobFreeFilterIdByMode(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status, std::int32_t dataType);
int JobCountRefListIdByMode(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                            const char* item, const char* value, std::int32_t compare, const char* item2,
                            const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t kind2,
                            const char* blockName2, const char* sectionName2, std::int32_t* count,
                            std::uint32_t* filterId, ERROR_INFO* status, std::int32_t dataType);
int JobLocalCreateDataByMode(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status);
int JobLocalCloseDataByMode(std::uint32_t localHandle, ERROR_INFO* status);
int JobLocalOpenSectionByMode(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                              ERROR_INFO* status, std::int32_t dataType);
int JobLocalCloseSectionByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status,
                               std::int32_t dataType);
// Every record move (JobLocalMoveRecordByMode below takes the replayed next-record moves itself).
int JobLocalMoveRecordByModeCall(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                                 std::int32_t steps, ERROR_INFO* status, std::int32_t dataType);
int JobLocalGetItemValueByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item, char* buffer,
                               std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status,
                               std::int32_t dataType);

// Column-resolved reads: the slot of an item in the open section, resolved once while it is
// open, then the current record's item read by its slot, which answers exactly as the read by
// name (the same text cut to the buffer, the same status). Slots are offered in the host-reader
// mode by a host with column entries, for the data types with a cursor; elsewhere (the job
// image's calls, each timed, simple items) the slot is kSlotByName and the caller reads by name.
// A slot holds until the section is closed or another one opened (JobLocalSectionEpochByMode).
inline constexpr std::int32_t kSlotByName = -1;
inline constexpr std::int32_t kSlotAbsent = -2;  // the section has no such item: no record has it
std::int32_t JobLocalItemSlotByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item,
                                    std::int32_t dataType);
// The answer of a read whose slot is kSlotAbsent into a buffer: the read by name's, without a call.
inline int JobLocalAbsentItem(ERROR_INFO* status) {
    if (status) status->ErrCode = jobstatus::kNoItem;
    return 0;
}

namespace jobaccess {
// The host's column-value read of the open section in the host-reader mode (null: none, or no
// section open), set as sections open and close, so that a read by slot calls it straight.
struct SlotReader {
    std::int32_t (*value)(std::intptr_t handle, std::int32_t column, const char** text, std::size_t* length) = nullptr;
    // The host's record-wide column read beside it (null: not offered).
    std::int32_t (*values)(std::intptr_t handle, std::int32_t count, const std::int32_t* columns, const char** texts,
                           std::size_t* lengths) = nullptr;
    std::intptr_t handle = 0;
    std::uint32_t epoch = 0;  // the section epoch: changes on every open and close of a section
};
extern SlotReader g_slotReader;
}  // namespace jobaccess

namespace jobaccess {
// The host-reader mode's moves through an open placement section (data type 3) whose records the
// place-order count passed (HostReaderMode.cpp keeps them): the passed records, the next one to
// go to, the record the moves went to and the host cursor's record, with the host's go-to entry
// while such a section is open and the host offers it (null otherwise). A move to the next passed
// record only notes it; the host cursor goes there when a read of the record needs it
// (JobLocalCatchUpByMode), so that a record whose items are all taken elsewhere is not visited.
struct ReplayMoves {
    std::int32_t (*goTo)(std::intptr_t handle, std::int32_t record) = nullptr;
    std::intptr_t handle = 0;
    const std::int32_t* passed = nullptr;
    std::size_t count = 0;
    std::size_t next = 0;     // the entry of `passed` the next move goes to
    std::int32_t record = 0;  // the record the moves went to
    std::int32_t cursor = 0;  // the host cursor's record: behind `record` until a read catches up
    bool replays = false;     // such a section is open
};
extern ReplayMoves g_replay;
}  // namespace jobaccess

// Brings the host cursor to the record the replayed moves went to, as the moves themselves would
// have: straight there where the reader can go to a record, else with its next-record moves.
void JobLocalCatchUpByModeCall();
inline void JobLocalCatchUpByMode() {
    if (jobaccess::g_replay.cursor != jobaccess::g_replay.record) JobLocalCatchUpByModeCall();
}

inline int JobLocalMoveRecordByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                                    std::int32_t steps, ERROR_INFO* status, std::int32_t dataType) {
    jobaccess::ReplayMoves& m = jobaccess::g_replay;
    // A move to the next passed record (the replay itself moves past the last one).
    if (moveType == 3 && dataType == 3 && m.replays && m.next < m.count && localHandle != 0 && sectionHandle != 0) {
        m.record = m.passed[m.next++];
        return 1;
    }
    return JobLocalMoveRecordByModeCall(localHandle, sectionHandle, moveType, steps, status, dataType);
}

// Changes whenever the host-reader mode opens or closes a section.
inline std::uint32_t JobLocalSectionEpochByMode() { return jobaccess::g_slotReader.epoch; }

namespace jobaccess {
// The values of JobLocalSlotNumbersByMode's tables that are no number: an empty text (or one
// starting with a zero byte), and a text that is absent or no plain whole number.
inline constexpr std::int64_t kNumberEmpty = INT64_MIN + 1;
inline constexpr std::int64_t kNumberNotPlain = INT64_MIN;
}  // namespace jobaccess

// The open placement section's items of `count` slots (each 0 up) as whole numbers of every
// record, in the host-reader mode while the section moves through the records the place-order
// count passed: a row of `count` a record, table[record * count + i] the value
// TextToLongLongInPlace reads from the record's text of slots[i] where it reads one, else
// jobaccess::kNumberEmpty or kNumberNotPlain; `records` the records it holds, the moves' record
// JobLocalNumbersRecordByMode(). Made once a run for a section and slot list; valid while the
// section epoch stays. False where not offered (the caller reads the texts).
bool JobLocalSlotNumbersByMode(const std::int32_t* slots, std::int32_t count, const std::int64_t** table,
                               std::int32_t* records);
inline std::int32_t JobLocalNumbersRecordByMode() { return jobaccess::g_replay.record; }

// Slot texts of up to this many bytes are copied byte by byte; a longer one (a reference list) is
// found and copied whole.
inline constexpr std::size_t kSlotTextShort = 32;

// A read by slot of the text that the host gave as `size` bytes at v (null: absent) into buffer
// (`length` bytes), as the read by name answers: the text up to its first zero byte, cut to the
// buffer; an absent item with its status.
inline int JobLocalSlotText(const char* v, std::size_t size, char* buffer, std::uint32_t length, ERROR_INFO* status) {
    if (v == nullptr) return JobLocalAbsentItem(status);
    if (length == 0) return 1;
    std::size_t n = size < length - 1 ? size : length - 1;
    if (n > kSlotTextShort) {
        if (const void* zero = std::memchr(v, '\0', n)) n = static_cast<std::size_t>(static_cast<const char*>(zero) - v);
        std::memcpy(buffer, v, n);
    } else {
        std::size_t i = 0;
        for (; i < n && v[i] != '\0'; ++i) buffer[i] = v[i];
        n = i;
    }
    buffer[n] = '\0';
    return 1;
}

inline int JobLocalGetItemValueBySlotByMode(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t slot,
                                            char* buffer, std::uint32_t* length, ERROR_INFO* status) {
    if (localHandle == 0 || sectionHandle == 0) return 1;
    if (!buffer || !length) {
        if (status) status->ErrCode = jobstatus::kBadArgument;
        return 0;
    }
    JobLocalCatchUpByMode();
    const jobaccess::SlotReader& r = jobaccess::g_slotReader;
    const char* v = nullptr;
    std::size_t size = 0;
    // A closed section reads as the read by name on no cursor does: absent.
    if (slot < 0 || r.value == nullptr || r.value(r.handle, slot, &v, &size) == 0) v = nullptr;
    return JobLocalSlotText(v, size, buffer, *length, status);
}

// The current record's items of `count` slots (each 0 up) at once, through the host's record-wide
// read: texts[i] and lengths[i] as the host gave them, texts[i] null where the item reads absent;
// JobLocalSlotText answers each as its read by slot. False where the host does not offer it or
// no section is open (the caller reads slot by slot).
inline bool JobLocalSlotValuesByMode(const std::int32_t* slots, std::int32_t count, const char** texts,
                                     std::size_t* lengths) {
    const jobaccess::SlotReader& r = jobaccess::g_slotReader;
    if (r.values == nullptr) return false;
    JobLocalCatchUpByMode();
    r.values(r.handle, count, slots, texts, lengths);
    return true;
}

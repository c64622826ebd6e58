/*
 * Remembers, for the duplicated-sequence check, a board number, a sequence index and the last
 * reported code per entry in one shared instance. Reset clears everything, while ClearSeqs keeps
 * the board numbers. IsReported compares a board and a code with what SetBoardNums and
 * SetReportedErr stored. The free functions at the end handle a separate, bounded list of IDs.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"

#include "MemoryAllocator/CDRamAlloc.h"
#include "MessageCodes.gen.h"
#include "platform/Trace.h"

#include <algorithm>
#include <iterator>

namespace {

// Check codes of the duplicated-sequence check types 1 to 19.
constexpr std::uint32_t kCheckCodes[] = {kMsg531B, kMsg5CA8, kMsg531C, kMsg5CA9, kMsg5D23, kMsg531D, kMsg54E6, kMsg54E7, kMsg5CAA, kMsg5CAB,
                                         kFault2101, kMsg531E, kMsg531F, kMsg5320, kMsg5321, kMsg5322, kMsg5323, kMsg5324, kMsg5325};

// Guards the entry accessors: with a bad entry the setters do nothing, and the getters trace it
// and answer -1 or 0.
bool ValidEntry(int entry) { return entry >= 0 && entry < CDupSeqBoardInfo::kEntries; }

}  // namespace

CDupSeqBoardInfo* CDupSeqBoardInfo::GetInstance() {
    static CDupSeqBoardInfo* instance = nullptr;
    // After a failed allocation the pointer stays null, so the next call tries again.
    if (instance == nullptr) {
        instance = PoolNew<CDupSeqBoardInfo>(CDRamAlloc::GetInstance());
        if (instance == nullptr)
            ReportInternalError(ERR_OBJECT_ALLOC, 0, "CDupSeqBoardInfo", "GetInstance", REPORT_EXCEPTION, __LINE__);
    }
    return instance;
}

void CDupSeqBoardInfo::Reset() {
    // -1 marks an entry without a board; IsReported passes over negative numbers.
    std::fill(std::begin(m_sBoardNum), std::end(m_sBoardNum), static_cast<std::int16_t>(-1));
    ClearSeqs();
}

void CDupSeqBoardInfo::ClearSeqs() {
    std::fill(std::begin(m_usSeqIndex), std::end(m_usSeqIndex), static_cast<std::uint16_t>(0));
    std::fill(std::begin(m_ulReportedErr), std::end(m_ulReportedErr), 0u);
    m_lCount = 0;
}

void CDupSeqBoardInfo::SetBoardNums(std::int16_t b0, std::int16_t b1, std::int16_t b2, std::int16_t b3) {
    m_sBoardNum[0] = b0;
    m_sBoardNum[1] = b1;
    m_sBoardNum[2] = b2;
    m_sBoardNum[3] = b3;
}

std::int16_t CDupSeqBoardInfo::GetBoardNum(int entry) const {
    if (ValidEntry(entry)) return m_sBoardNum[entry];
    TracePrintf("%s %ld", "Err:GetBoardNum", static_cast<long>(entry));
    return -1;
}

void CDupSeqBoardInfo::SetSeqIndex(int entry, std::uint16_t index) {
    if (ValidEntry(entry)) m_usSeqIndex[entry] = index;
}

std::uint16_t CDupSeqBoardInfo::GetSeqIndex(int entry) const {
    if (ValidEntry(entry)) return m_usSeqIndex[entry];
    TracePrintf("%s %ld", "Err:GetSeqIndex", static_cast<long>(entry));
    return 0;
}

void CDupSeqBoardInfo::SetReportedErr(int entry, std::uint32_t code) {
    // Only the low 16 bits are kept, and IsReported masks its code the same way; the two must stay
    // alike.
    if (ValidEntry(entry)) m_ulReportedErr[entry] = code & 0xFFFFu;
}

int CDupSeqBoardInfo::GetEntryCount(int kind) {
    if (kind == 0 || kind == 1) return 4;
    // An unknown kind has no entries, so IsReported then answers 0.
    return kind == 2 ? 2 : 0;
}

int CDupSeqBoardInfo::IsReported(int kind, std::int16_t boardNum, const ErrStatus* status) const {
    const std::uint32_t code = status != nullptr ? status->ErrCode & 0xFFFFu : 0;
    for (int i = 0; i < GetEntryCount(kind); ++i)
        if (m_sBoardNum[i] >= 0 && m_sBoardNum[i] == boardNum && m_ulReportedErr[i] == code) return 1;
    return 0;
}

int CDupSeqBoardInfo::GetErrorCode(int checkType, ErrStatus* status) const {
    if (status == nullptr) {
        ReportNullError(0, "CDupSeqBoardInfo", "GetErrorCode", __LINE__);
        return 0;
    }
    if (checkType < 1 || checkType > static_cast<int>(std::size(kCheckCodes))) {
        *status = {kFault2101, 0};
        return 0;
    }
    // Types count from 1, so type 3 takes kCheckCodes[2], kMsg531C. Type 11 yields kFault2101 as a
    // bad type does; only the answer tells them apart.
    status->ErrCode = kCheckCodes[checkType - 1];
    return 1;
}

void InitDupMarkSeqIdList(DupMarkSeqIdList* list) {
    if (list == nullptr) return;
    list->resumeIndex = list->matchedCount = 0;
    list->passFlag = 1;
    list->completionFlag = 0;
    ClearDupMarkSeqIdList(list);
}

// Empties the IDs but keeps the resume index, the matched count and the flags, which
// InitDupMarkSeqIdList sets too.
void ClearDupMarkSeqIdList(DupMarkSeqIdList* list) {
    if (list == nullptr) return;
    list->count = 0;
    std::fill(std::begin(list->ids), std::end(list->ids), -1);
}

int AddDupMarkSeqId(DupMarkSeqIdList* list, std::int32_t id) {
    if (list == nullptr) return 0;
    if (list->count >= 0 && list->count < DupMarkSeqIdList::kMaxIds) list->ids[list->count++] = id;
    // Tells whether room is left, not whether the ID was stored: the one that fills the last slot
    // is stored and still answers 0.
    return list->count < DupMarkSeqIdList::kMaxIds ? 1 : 0;
}

int HasDupMarkSeqId(const DupMarkSeqIdList* list, std::int32_t id) {
    if (list == nullptr) return 0;
    // Clamped so that the search stays inside the array whatever the count holds.
    const int n = std::clamp(list->count, 0, DupMarkSeqIdList::kMaxIds);
    return std::find(list->ids, list->ids + n, id) != list->ids + n ? 1 : 0;
}

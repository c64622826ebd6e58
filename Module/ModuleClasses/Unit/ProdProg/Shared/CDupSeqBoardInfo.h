#pragma once
// Bookkeeping of the duplicated-sequence checks: the boards with duplicated sequences and the
// check codes already reported for them, so that each finding is reported once per board.
#include "platform/ErrorReport.h"

#include <cstdint>

class CDupSeqBoardInfo {
public:
    static constexpr int kEntries = 4;

    // The library's object, made on first use in the object pool.
    static CDupSeqBoardInfo* GetInstance();
    CDupSeqBoardInfo() { Reset(); }

    void Reset();      // board numbers -1, the rest 0
    void ClearSeqs();  // sequence indexes, reported codes and count 0; board numbers kept
    void SetBoardNums(std::int16_t b0, std::int16_t b1, std::int16_t b2, std::int16_t b3);
    std::int16_t GetBoardNum(int entry) const;  // -1 for an entry outside 0 to 3
    void SetSeqIndex(int entry, std::uint16_t index);
    std::uint16_t GetSeqIndex(int entry) const;  // 0 for an entry outside 0 to 3
    void SetReportedErr(int entry, std::uint32_t code);
    // The pass flag of the duplicated-board pass of the position limits (1 while it runs).
    std::int32_t GetCount() const { return m_lCount; }
    void SetCount(std::int32_t count) { m_lCount = count; }
    // Entries that a duplicate kind uses: kinds 0 and 1: 4; kind 2: 2; else 0.
    static int GetEntryCount(int kind);
    // 1 when the board's entry already carries the status's check code.
    int IsReported(int kind, std::int16_t boardNum, const ErrStatus* status) const;
    // ErrCode := the check code of a check type (1 to 19), answer 1; other types {kFault2101, 0}, 0.
    int GetErrorCode(int checkType, ErrStatus* status) const;

private:
    std::int16_t m_sBoardNum[kEntries];
    std::uint16_t m_usSeqIndex[kEntries];
    std::uint32_t m_ulReportedErr[kEntries];
    std::int32_t m_lCount;
};

// The list of duplicated mark sequences that the duplicated mark reader keeps for its passes.
struct DupMarkSeqIdList {
    static constexpr int kMaxIds = 1000;
    std::int32_t count;
    std::int32_t resumeIndex;     // the first order line not listed yet
    std::int32_t matchedCount;    // board-level F lines listed, over all passes
    std::int32_t passFlag;        // preset 1
    std::int32_t completionFlag;  // preset 0
    std::int32_t ids[kMaxIds];    // preset -1
};
void InitDupMarkSeqIdList(DupMarkSeqIdList* list);
// Empties the ids (count 0); the resume index, the matched count and the flags stay.
void ClearDupMarkSeqIdList(DupMarkSeqIdList* list);
// Appends while the count is below 1000; answers whether it still is after the call.
int AddDupMarkSeqId(DupMarkSeqIdList* list, std::int32_t id);
int HasDupMarkSeqId(const DupMarkSeqIdList* list, std::int32_t id);

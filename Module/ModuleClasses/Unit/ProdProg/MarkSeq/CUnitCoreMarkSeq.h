#pragma once
// The mark sequence of one core index (job area x 2 + side): one record per line of the job's
// MARK section, loaded in three passes (order lines, sequence lines found by sequence ID,
// reference lists). Item values are stored as read; their ranges are checked once the marks in
// use are known. Getters answer 1 with the value, or 0 with the status set: no records
// {0x5E02, 0}, an index not below the records in use {0x5E03, 0}; a null output or status is the
// internal fault 0xEB0001 with 0x5E01.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqRecord.h"

#include <cstdint>
#include <functional>

struct UnitRow;

class CUnitCoreMarkSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5E15;
    static constexpr std::uint32_t kUnitCode = 0x5E15;
    static constexpr std::uint32_t kNullObject = 0x5E01;
    static constexpr std::uint32_t kNoData = 0x5E02;
    static constexpr std::uint32_t kIndexRange = 0x5E03;
    static constexpr int kMaxGbsLists = 500;
    static constexpr int kMaxBoards = 7500;  // boards 1 to 7500 in a GBS board set
    static constexpr int kRefListSize = 22000;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreMarkSeq* GetInstance(int coreIndex);

    explicit CUnitCoreMarkSeq(int coreIndex) : BUnitCore("CUnitCoreMarkSeq", kErrBase, kUnitCode, coreIndex) {}

    // --- Loading ---------------------------------------------------------------------------
    // Empties the records, names and counts before a job's sequences are loaded.
    void ClearInsideData();
    // The order pass: one record per line of the MARK section with its ID and insert order.
    int CreateMarkData(std::uint32_t localData, ErrStatus* status);
    // The sequence pass, the reference-list pass and the check of skipped bad marks.
    int SetMarkSeqData(std::uint32_t localData, ErrStatus* status);
    // The first record loaded whose sequence ID is `id` (records in ID order); 0 when none.
    int PriSrchSeqIDIdx(std::int32_t id, std::int16_t* index) const;
    void PriSetOrderKey(std::int16_t index);
    int SetMarkGroupIndex(std::int16_t index, std::int16_t group);

    // --- Sorts of the records in use (quicksort, then an insertion pass), for the use-flag step
    void PriSortByBrdNum();
    void PriSortByOrder();
    // Used records first, then by order key.
    void PriSortByUsedOrder();

    // --- Item checks ------------------------------------------------------------------------
    // The range checks of every used record not made for a duplicated sequence, in record order.
    int CheckUsedMarkItems(ErrStatus* status);
    // The twelve item checks of one record; every finding is reported; answers 1.
    int PriChkMarkItems(std::int16_t index, ErrStatus* status);

    // --- Getters ---------------------------------------------------------------------------
    // The records in use; always 1.
    int GetProgTotalMarkSeq(std::uint16_t* value, ErrStatus* status);
    int GetProgMarkType(std::int16_t index, char* value, ErrStatus* status);  // char[4]
    int GetProgBoardNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgRef(std::int16_t index, char* value, ErrStatus* status);  // char[32]
    int GetProgSeqID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgMarkClass(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgMarkShapeInfoIndex(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetMarkGroupIndex(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgSeqMarkName(std::int16_t index, char* value, ErrStatus* status);  // char[32]
    // The job's position of the mark, mm.
    int GetProgMarkPosX(std::int16_t index, double* value, ErrStatus* status);
    int GetProgMarkPosY(std::int16_t index, double* value, ErrStatus* status);
    // The index of the first record in use that is a job-judge mark, else -1.
    std::int32_t GetJogJudgeMarkIndex() const;
    // 0: no L mark; 1: only panel-level L marks; 2: an L mark on a board.
    std::int32_t GetLMarkExistState() const;
    // 1 when an L mark names the placement sequence as its label placement.
    std::int32_t IsLabelPlaceSeq(std::int32_t seqId) const;
    // The two counts of marks of kind 'H' kept while loading.
    std::uint16_t GetHMarkCount1() const { return m_usHMarkCount1; }
    std::uint16_t GetHMarkCount2() const { return m_usHMarkCount2; }

    // The records (tests and the checks after loading).
    const MarkSeqRecord* Records() const { return m_pMarkSeqRecords; }
    std::int16_t LoadedCount() const { return m_sLoadedCount; }

    // --- Setters of the item tables ---------------------------------------------------------
    int PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetRef(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSeqSkip(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetType(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetRefMark(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetMarkName(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetNumber(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetClass(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetStackTarget(const UnitRow& row, const ItemRead& read, ErrStatus* status);

protected:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return kNullObject; }

private:
    int PriCountMarkOrderData(class CUnitSection& section, ErrStatus* status);
    int PriAllocMarkPolyDt(ErrStatus* status);
    int PriSetMarkOrderData(CUnitSection& section, ErrStatus* status);
    int PriSetMarkSeqData(CUnitSection& section, ErrStatus* status);
    int PriSetMarkSeq1Rcd(CUnitSection& section, ErrStatus* status);
    int PriSetMrkRefList(CUnitSection& section, ErrStatus* status);
    int PriGetRefList(CUnitSection& section, bool* stop, ErrStatus* status);
    // Hands each number of a tab-separated list of sequence IDs to take (false: stop); false when
    // the list ended early, after a 0x5D12 report for a number negative or over 10 characters.
    bool PriSplitRefList(const char* text, const std::function<bool(std::int32_t)>& take, ErrStatus* status);
    int PriSetRefList(const char* text, ErrStatus* status);
    int PriGetLabelPlaceSeqID(std::int16_t record, const char* text, ErrStatus* status);
    int PriAddGbsBoards(std::int16_t record, ErrStatus* status);
    int PriBSMarkSkipCheck(ErrStatus* status);
    void PriSortBySeqId();
    // A missing item of a sequence line: the code with the record index, board-number text,
    // Ref and the (empty) value.
    int PriReportMissing(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int ChkParam(const char* func, std::uint32_t line, std::int16_t index, const void* out, ErrStatus* status) const;
    MarkSeqRecord* Record(std::int32_t index) const { return &m_pMarkSeqRecords[index]; }

    MarkSeqRecord* m_pMarkSeqRecords = nullptr;
    MarkMonoRecord* m_pMarkMono = nullptr;
    FMarkMonoRecord* m_pFMarkMono = nullptr;
    LMarkMonoRecord* m_pLMarkMono = nullptr;
    std::int16_t m_sMarkSeqCount = 0;  // records in use: the bound of every getter and sort
    std::int16_t m_sLoadedCount = 0;   // records loaded: the bound of the search by ID
    std::int16_t m_sDupSeqReserved = 0;
    char m_szBoardNumText[32] = {};    // the line's "GSQBN" text, the first argument of its reports
    std::uint16_t m_usHMarkCount1 = 0;
    std::uint16_t m_usHMarkCount2 = 0;
    BitSet* m_pGbsLists[kMaxGbsLists] = {};
    std::int16_t m_sGbsListCount = 0;
    std::int16_t m_sRefBoards[kMaxBoards] = {};  // the boards of one line's reference list
    std::int32_t m_lRefBoardCount = 0;
    char m_szRefList[kRefListSize] = {};
};

#pragma once
// The temporary marks of one core index (builds up to release 0121): every mark line of the
// side's coordinate data read into a record, the use flags set by the placements, the glue
// sequences, the partner module and the marks' own references, the insert order read from the
// order data; the used records are handed to the mark sequence in order-key order.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkLineUnit.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/TmpMarkRecord.h"

#include <cstdint>
#include <functional>

class CUnitSection;

class CUnitCoreTmpMark : public TMarkLineUnit<TmpMarkRecord> {
public:
    static constexpr std::uint32_t kErrBase = kMsg5D07;
    static constexpr std::uint32_t kNullObject = kFault5D01;
    static constexpr std::uint32_t kNoData = kFault5D02;
    static constexpr int kMaxGroupBadMarks = 500;
    static constexpr int kNameSize = 32;
    // The known mark kinds.
    static constexpr const char* kKinds[] = {"F", "B", "L", "M", "E", "H", nullptr};

    static CUnitCoreTmpMark* GetInstance(int coreIndex);

    explicit CUnitCoreTmpMark(int coreIndex)
        : TMarkLineUnit(kKinds, "CUnitCoreTmpMark", kErrBase, kErrBase, coreIndex) {}

    // Forgets the records and their reference lists.
    void ClearInsideData();
    // `count` records from the core's program pool, each cleared; none for 0. 0 (kFault5D06) when the
    // pool has no room.
    int CreateTmpMrk(std::int32_t traceId, std::uint16_t count, ErrStatus* status);
    // The MARK section of the side's filtered mark block: the lines into the records (kMsg5D0B when
    // fewer than the records), then the reference lists of the group bad marks (kMsg5D20 for the
    // 501st). 0 when a setter cannot go on.
    int SetMarkSeqData(std::int32_t traceId, std::uint32_t localData, ErrStatus* status);
    // The use flags (the mark sequence's rules on these records).
    int SetUseFlagByPlace(std::int32_t traceId, ErrStatus* status);
    int SetUseFlagByGlue(std::int32_t traceId, ErrStatus* status);
    // The reference marks of the partner module's placements in the opened data.
    int SetUseFlagByPair(std::int32_t traceId, std::uint32_t localData, ErrStatus* status);
    // The marks' own references; the records without an insert order lose their use flag; the
    // used records are counted (kMsg5D1E above 3505 in the builds with stored keys) and left in
    // order-key order.
    int SetUseFlagByMark(std::int32_t traceId, ErrStatus* status);
    // The MARK section of the module's order data: each line's insert order on the record of its
    // ID (kMsg5D19 for an ID no record has, kMsg5D16 for a line beyond the records).
    int SetOrderData(std::int32_t traceId, std::uint32_t localData, ErrStatus* status);
    // 1 when every record is used.
    int IsAllUseFlagSet() const;

    // --- Getters: 1, or 0 with the status set ---------------------------------------------------
    int GetProgTotalTmpMrk(std::uint16_t* count, ErrStatus* status) const;
    int GetProgUseMrk(std::uint16_t* count, ErrStatus* status) const;
    int GetUseFlag(std::int16_t index, std::int32_t* flag, ErrStatus* status) const;
    // The record (type cut to 3 characters, texts to 31); null output for a field not wanted.
    int GetAllTmpDt(std::int16_t index, TmpMarkRecord* record, ErrStatus* status) const;

    const TmpMarkRecord* Records() const { return m_pRecords; }

    // --- Setters of the item table --------------------------------------------------------------
    int PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetClass(const UnitRow& row, const ItemRead& read, ErrStatus* status);

protected:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // A number's report names the board number, the record's reference and the text.
    int PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                      const char* (&args)[kMaxArgs]) const override;
    std::uint32_t PriNoRecordCode() const override { return kNullObject; }

private:
    enum class Sorted : std::uint8_t { None, BySeqId, ByBoard, ByOrder };
    TmpMarkRecord* Record(std::int32_t index) const { return &m_pRecords[index]; }
    int PriSetMrkSeqDt(CUnitSection& section, ErrStatus* status);
    int PriSetMrkRefList(CUnitSection& section, ErrStatus* status);
    int PriSetOdrDt(CUnitSection& section, ErrStatus* status);
    int PriSetOrd1Rcd(CUnitSection& section, ErrStatus* status);
    // The record of the sequence ID in the records sorted by ID (lower bound); -1 when none.
    std::int32_t FindOrderRecord(std::int32_t id) const;
    void PriSetOrderKey(TmpMarkRecord& r) const;
    // The walk of a sequence unit's reference marks (its count and each sequence's names).
    using SeqRefs = std::function<int(std::int16_t n, char (&refs)[4][kNameSize], std::int16_t* board, ErrStatus*)>;
    int PriUseFlagBySeqs(const char* func, std::uint16_t total, const SeqRefs& refs, ErrStatus* status);
    void PriSort(Sorted by);
    void PriCountupUsedMarkSeq(ErrStatus* status);
    int ChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;

    TmpMarkRecord* m_pRecords = nullptr;
    std::uint16_t m_usTotal = 0;
    std::uint16_t m_usUsed = 0;
    TmpMarkRefList* m_pRefLists[kMaxGroupBadMarks] = {};
    std::int16_t m_sRefListCount = 0;
    Sorted m_eSorted = Sorted::None;
    char m_szBoardNumText[32] = {};  // the line's "GSQBN" text, the first argument of its reports
};

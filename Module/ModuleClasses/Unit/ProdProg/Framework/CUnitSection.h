#pragma once
// The section loader of every data unit: open a section of the local data, walk its records,
// hand each row's text to the row's setter, close it, and evaluate every failed job-access call
// through the unit's evaluators (see docs/units.md). A section still open when the loader goes
// is closed, so that a load that ends early leaves the local data closable.
//
// The evaluations trace under the loader's name (Name) and source line (the line that made the
// loader, unless given).
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"
#include "JobAccess/JobAccessByMode.h"
#include "jobimage/JobStatus.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CUnitSection {
public:
    // Answers of Rows and Load.
    static constexpr int kFailed = 0;       // a setter answered 0, or a row has no setter
    static constexpr int kDone = 1;
    static constexpr int kLeft = 2;         // Rows: a failed read was reported and the record left
    static constexpr int kEnd = 3;          // Walk: the list ended
    static constexpr int kStop = 6;         // a Walk's each: the walk ends here
    static constexpr int kSkip = 7;         // a Walk's each: the record is not counted
    static constexpr int kPassThrough = 5;  // a setter asked that the module be passed through
    static constexpr std::uint32_t kValueSize = 32;   // the usual value buffer of an item
    static constexpr std::uint32_t kMaxValueSize = 400;  // also of a row's own value buffer

    enum class Move { Moved, End, Failed };  // End: the status is cleared; Failed: reported

    CUnitSection(BUnitProdProg& unit, std::uint32_t localData, std::int32_t dataType, const char* func,
                 std::uint32_t valueSize = kValueSize,
                 // The caller's line; __builtin_LINE, since clang 14 has no std::source_location.
                 std::uint32_t line = __builtin_LINE());
    ~CUnitSection();
    CUnitSection(const CUnitSection&) = delete;
    CUnitSection& operator=(const CUnitSection&) = delete;

    // The name the evaluations trace under from now on.
    void Name(const char* func) { m_pszFunc = func; }
    // Rows reads its items into this buffer of `size` bytes instead of its own, for items longer
    // than kMaxValueSize (a list of numbers).
    void Buffer(char* value, std::uint32_t size) {
        m_pBuffer = value;
        m_ulBufferSize = size;
        m_planTable = nullptr;
        m_bColumnsRead = false;
    }
    std::uint32_t Handle() const { return m_ulSection; }
    // The section could not be opened or has no records (set by the evaluations of the open and
    // of the first move).
    bool Missing() const { return m_bMissing; }

    // --- The whole section --------------------------------------------------------------------
    // Opens the section, walks it (every record of a list, else the one record) through the
    // table, closes it and traces " PrgOK" (" PrgOK0" without local data, nothing read). A
    // missing section or list is evaluated (" NoDt", or reported with missingCode and the
    // arguments when mandatory) and answers 1 with Missing(). A failed read ends the walk.
    // Answers kDone, kFailed or kPassThrough.
    int Load(const char* path, bool list, bool mandatory, std::uint32_t missingCode, const UnitRow* table,
             ErrStatus* status, int count = 0, const char* const* args = nullptr, bool twoHead = false);

    // Opens a record list and moves to its first record: true there; else the failed open or
    // move evaluated with the same code and arguments (a list without records closed again) and
    // *answer the load's answer.
    bool OpenList(const char* path, bool mandatory, std::uint32_t code, ErrStatus* status, int* answer, int count = 0,
                  const char* const* args = nullptr);

    // --- The counted form: count the records, allocate once, read each ------------------------
    // Counts the records of the open list, at most cap: the first move is evaluated as by
    // EvaluateFirst (mandatory, code), a later failed one with the base code. True with the count
    // in *records and the status cleared; false with the evaluation's answer in *answer and in
    // *records 0 (no first record) or the records counted before the failed move.
    bool Count(bool mandatory, std::uint32_t code, ErrStatus* status, std::int32_t* records, int* answer,
               std::int32_t cap = INT32_MAX);
    // Reads `records` records from the current one through each(record), moving to the next
    // between them, and after the last one too when pastLast (INT32_MAX: the whole list). Besides
    // the answers of Rows, each may answer kStop (the walk ends there, no move) or kSkip (the
    // record does not count towards `records`; `record` stays). Answers kFailed when each did,
    // kLeft when a move failed (reported), kEnd when a move found the end of the list (status
    // cleared), else kDone (the records read, or each stopped the walk). *read (when given) holds
    // the records read when it returns, the one at which each stopped the walk not counted.
    template <class Each>
    int Walk(std::int32_t records, ErrStatus* status, Each each, bool pastLast = false, std::int32_t* read = nullptr);

    // --- The steps ----------------------------------------------------------------------------
    // True when the section is open; else the status says why.
    bool Open(const char* path, ErrStatus* status);
    // A failed open: a missing section is " NoDt" (optional) or reported with code and arguments
    // (mandatory); any other failure is reported with the base code. Answers 1.
    int EvaluateOpen(bool mandatory, std::uint32_t code, ErrStatus* status, int count = 0,
                     const char* const* args = nullptr);
    // Moves to the first record; false with the status of the move.
    bool First(ErrStatus* status);
    // A failed first move: no records as a missing section, any other failure reported. Answers 1.
    int EvaluateFirst(bool mandatory, std::uint32_t code, ErrStatus* status, int count = 0,
                      const char* const* args = nullptr);
    // Moves to the next record; false with the status of the move.
    bool Step(ErrStatus* status);
    // Step with its evaluation: the end of the list clears the status, a failure is reported.
    Move Next(ErrStatus* status);
    // A failed move reported with the base code. Answers 1.
    int EvaluateMove(ErrStatus* status) const;
    // Reads one item of the current record into value (size bytes); false with the status.
    bool Read(const char* item, char* value, std::uint32_t size, ErrStatus* status) {
        value[0] = '\0';
        std::uint32_t length = size;
        std::int32_t type = 0;
        return JobLocalGetItemValueByMode(m_ulLocal, m_ulSection, item, value, &length, &type, status,
                                          m_lDataType) != 0;
    }
    // The slots in the open section of the fixed table `names` (JobLocalItemSlotByMode), worked
    // out on the first call for the table and kept while the section stays open.
    std::span<const std::int32_t> SlotsOf(std::span<const char* const> names);
    // Read of `item` by its slot: the slot's read, the absent answer without a call, or (slot
    // kSlotByName) the read by name.
    bool ReadAt(std::int32_t slot, const char* item, char* value, std::uint32_t size, ErrStatus* status) {
        if (slot == kSlotByName) return Read(item, value, size, status);
        value[0] = '\0';
        if (slot == kSlotAbsent) return JobLocalAbsentItem(status) != 0;
        std::uint32_t length = size;
        return JobLocalGetItemValueBySlotByMode(m_ulLocal, m_ulSection, slot, value, &length, status) != 0;
    }
    // ReadItem of `item` by its slot.
    bool ReadItemAt(std::int32_t slot, const char* item, char* value, std::uint32_t size, bool required,
                    std::uint32_t code, ErrStatus* status) {
        return ReadAt(slot, item, value, size, status) || EvaluateRead(item, value, required, code, status);
    }
    // Read with its evaluation: true when value holds the text (an absent item that is not
    // required reads as empty); false when the failure was reported and the record must be left.
    bool ReadItem(const char* item, char* value, std::uint32_t size, bool required, std::uint32_t code,
                  ErrStatus* status) {
        return Read(item, value, size, status) || EvaluateRead(item, value, required, code, status);
    }
    // The evaluation of a failed read: true when the item was absent and is not required (value
    // emptied, status cleared), else reported and false.
    bool EvaluateRead(const char* item, char* value, bool required, std::uint32_t code, ErrStatus* status) const {
        if (!required && status != nullptr && value != nullptr && Absent(*status)) {
            value[0] = '\0';
            *status = {0, 0};
            return true;
        }
        return EvaluateFailure(item, value, required, code, status);
    }
    // Reads every row of the current record (in the two-head layout when asked; a row without a
    // name in the layout is passed over; a row with a value size of its own is read into that many
    // bytes) and hands its text to the row's setter; `record` is the index the setters store at.
    // Answers kDone, kFailed, kLeft or kPassThrough. The rows to read, their names, sizes and
    // slots in the open section are worked out on the first call for a table and walked on the
    // records after; an item that the section does not have reads absent without a call, and an
    // absent row whose setter leaves the record as it is for an empty text is passed over. Where
    // the host reads a record's columns at once, the slots of the plan are read so on each record.
    int Rows(const UnitRow* table, std::int32_t record, ErrStatus* status, bool twoHead = false);
    // Read of the item `lead` of the current record, as ReadAt of its slot answers, before Rows of
    // `table` on the same record: where the host reads a record's columns at once, the lead's
    // column is read with the plan's (first), and Rows takes its texts from that read.
    bool ReadLead(const UnitRow* table, const char* lead, char* value, std::uint32_t size, ErrStatus* status,
                  bool twoHead = false);
    // Closes the section; a failed close is evaluated when answer is 1 (0 with a finding pending,
    // else reported and 1). Answers the answer otherwise.
    int Close(int answer, ErrStatus* status);
    // Closes the section; false with the close's own status in call.
    bool CloseRaw(ErrStatus* call);

private:
    // The status of a read whose item is absent (ChkGetItemResult's rule, which the fast road of
    // EvaluateRead takes for an item that is not required).
    static bool Absent(const ErrStatus& status) {
        const std::uint32_t s = status.ErrCode & 0xFFu;
        return s == jobstatus::kNoItem || s == jobstatus::kNoRecords;
    }
    bool EvaluateFailure(const char* item, char* value, bool required, std::uint32_t code, ErrStatus* status) const;

    // What Rows does first with a planned row on a record whose row record exists: Kept (the status
    // cleared), Defaulted (and the default stored), InPlace (its text handed to PriPutInPlace
    // where the host holds it), or Read (every step: the read, its evaluation, the pass test, the
    // setter).
    enum class Act : std::uint8_t { Kept, Defaulted, InPlace, Read };
    // One row of Rows' plan: a row in the build with its name in the layout, value size and slot.
    struct PlannedRow {
        const UnitRow* row;
        const char* name;
        std::uint32_t size;
        std::int32_t slot;     // JobLocalItemSlotByMode's answer
        std::int32_t column;   // the place of the slot in the record-wide read (-1: none)
        // The row's setter leaves the record as it is for an empty text once the record exists
        // (BUnitProdProg::KeepsEmptyRow, or the unit's own setter by OwnEmptyAsShared).
        bool keepsEmpty;
        BUnitProdProg::Road road;
        // The road on which an InPlace row's text is handed to BUnitProdProg::PriPutInPlace where
        // the host holds it: a row on a road of the shared setter (or of its own setter's,
        // OwnRoad) without pass test, read into the section's own buffer.
        BUnitProdProg::Road inPlaceRoad;
        // Kept: an absent item (not required) of a keepsEmpty row; Defaulted: an absent item (not
        // required) of a row without pass test that stores its default then (a Default row on a
        // road of the shared setter, or by OwnEmptyAsShared).
        Act act;
        // The row's range test and exact test (BUnitProdProg::RangedRow, Check::Exact).
        bool ranged;
        bool exact;
        // The row's setter is the unit's own and leaves the row records and whether the unit checks
        // them as they were (BUnitProdProg::OwnKeepsRecords).
        bool keepsRecords;
        // Kept rows come between the row before this one (or the record's start) and this one.
        bool clearsBefore;
    };
    // Works out the plan of `table` for the open section, with the item `lead` read first (null: none).
    void Plan(const UnitRow* table, bool twoHead, const char* lead = nullptr);
    // The plan's columns of the current record at once (with the lead's); false where the host
    // does not offer it.
    bool ReadColumns() {
        return !m_columns.empty() && m_ulLocal != 0 && m_ulSection != 0 &&
               JobLocalSlotValuesByMode(m_columns.data(), static_cast<std::int32_t>(m_columns.size()), m_texts.data(),
                                        m_lengths.data());
    }
    // An InPlace row's text where the host holds it (null for an absent item not required, whose
    // status is cleared then), clamped to the row's size; false where the row reads the usual way.
    bool InPlaceText(const PlannedRow& planned, bool batched, ErrStatus* status, const char*& text,
                     std::size_t& length) const;
    bool Planned(const UnitRow* table, bool twoHead) const {
        return table == m_planTable && twoHead == m_bPlanTwoHead && m_ulPlanEpoch == JobLocalSectionEpochByMode();
    }

    BUnitProdProg& m_unit;
    std::uint32_t m_ulLocal;
    std::int32_t m_lDataType;
    const char* m_pszFunc;
    std::uint32_t m_ulValueSize;
    std::uint32_t m_ulLine;
    std::uint32_t m_ulSection = 0;
    char* m_pBuffer = nullptr;
    std::uint32_t m_ulBufferSize = 0;
    bool m_bOpen = false;
    bool m_bMissing = false;
    // Rows' plan; forgotten (no table) when the section is opened or closed or the buffer changes.
    const UnitRow* m_planTable = nullptr;
    bool m_bPlanTwoHead = false;
    std::uint32_t m_ulPlanEpoch = 0;
    std::vector<PlannedRow> m_plan;
    // The plan's lean walk: whether it applies, the rows it walks (by index) and whether kept rows
    // end the plan.
    bool m_bLean = false;
    bool m_bLeanClearsLast = false;
    std::vector<std::uint32_t> m_lean;
    // The plan's lead item, its slot and its place in the record-wide read (-1: none); the record's
    // columns read by ReadLead and not yet taken by Rows (forgotten at every move, open and close).
    const char* m_planLead = nullptr;
    std::int32_t m_leadSlot = kSlotByName;
    std::int32_t m_leadColumn = -1;
    bool m_bColumnsRead = false;
    // The plan's slots read at once on each record, and their answers.
    std::vector<std::int32_t> m_columns;
    std::vector<const char*> m_texts;
    std::vector<std::size_t> m_lengths;
    // SlotsOf's table and its slots, forgotten with the plan.
    const char* const* m_slotNames = nullptr;
    std::uint32_t m_ulSlotsEpoch = 0;
    std::vector<std::int32_t> m_slots;
};

template <class Each>
int CUnitSection::Walk(std::int32_t records, ErrStatus* status, Each each, bool pastLast, std::int32_t* read) {
    std::int32_t record = 0;
    const auto walk = [&] {
        while (record < records) {
            const int answer = each(record);
            if (answer == kFailed) return kFailed;
            if (answer == kStop) return kDone;
            if (answer != kSkip) ++record;
            if (record == records && !pastLast) break;
            const Move move = Next(status);
            if (move == Move::End) return kEnd;
            if (move == Move::Failed) return kLeft;
        }
        return kDone;
    };
    const int answer = walk();
    if (read != nullptr) *read = record;
    return answer;
}

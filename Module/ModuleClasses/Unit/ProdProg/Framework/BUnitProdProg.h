#pragma once
// The base of every data unit: identity (class name, error-code base, unit code), the error
// setters with their trace lines, the range-check front ends that honour "IgnoreRangeCheck",
// the reports that hand a finding to ReportError and clear the status, the evaluators of failed
// job-access calls, the getter parameter check, and the shared setter of the item rows (the
// section loader that calls the setters is CUnitSection).
//
// Every function takes the caller's function name (func) and source line (line) for its trace
// lines, and the error status last. A missing status is tolerated everywhere.
#include "ModuleClasses/Unit/ProdProg/Framework/ReturnZero.h"
#include "ModuleClasses/Unit/ProdProg/Framework/RowRoads.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"
#include "platform/ErrorReport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class BUnitProdProg {
public:
    static constexpr int kMaxArgs = 16;

    static constexpr std::int16_t kObjectMark = 0x2731;
    // The mode of a two-pass unit's read that checks what its earlier reads stored.
    static constexpr std::int16_t kCheckPass = 3;

    // The object header keeps the registration word of the object mark and the class number,
    // which the checker's registration stub answers as 0.
    BUnitProdProg(const char* className, std::uint32_t errBase, std::uint32_t unitCode, std::int16_t classNumber = 0)
        : m_pszClassName(className),
          m_ulErrBase(errBase),
          m_ulUnitCode(unitCode),
          m_sClassWord(ReturnZero(kObjectMark, classNumber)) {}
    virtual ~BUnitProdProg() = default;
    // Binds the unit to the program pool of its core index and takes the sibling units it reads.
    virtual void InitPerJob() = 0;

    const char* ClassName() const { return m_pszClassName; }
    // The code of the unit's own faults (record area missing, item without setter).
    std::uint32_t UnitCode() const { return m_ulUnitCode; }
    std::int16_t ClassWord() const { return m_sClassWord; }

    // --- Error setters ---------------------------------------------------------------------
    // kind 1 "Null Data Object", 2 "Not Exist Essential Data", 3 "Value Range Error".
    void SetError(const char* func, std::uint32_t line, std::uint32_t code, int kind, ErrStatus* status) const;
    // ErrCode := code unless code is 0; the text is traced when not empty.
    void SetErrorWithText(const char* func, std::uint32_t line, std::uint32_t code, const char* text,
                          ErrStatus* status) const;
    // SubErrCode := first word of the call's status (of status itself when call is null),
    // ErrCode := the error-code base.
    void SetJobApiError(const char* callName, std::uint32_t line, ErrStatus* status,
                        const ErrStatus* call = nullptr) const;

    // --- Range-check front ends: result 0 while "IgnoreRangeCheck" is on --------------------
    void RangeCheckShort(std::int16_t v, std::int16_t min, std::int16_t max, std::uint32_t mode, std::int32_t* r) const;
    void RangeCheckUShort(std::uint16_t v, std::uint16_t min, std::uint16_t max, std::uint32_t mode,
                          std::int32_t* r) const;
    void RangeCheckLong(std::int32_t v, std::int32_t min, std::int32_t max, std::uint32_t mode, std::int32_t* r) const;
    void RangeCheckULong(std::uint32_t v, std::uint32_t min, std::uint32_t max, std::uint32_t mode,
                         std::int32_t* r) const;
    void RangeCheckDouble(double v, double min, double max, std::uint32_t mode, std::int32_t* r) const;
    void RangeCheckList(std::int16_t v, const std::int16_t* list, std::int32_t count, std::int32_t* r) const;
    void RangeCheckStrLen(const char* text, std::int16_t minLen, std::int16_t maxLen, std::int32_t* r) const;
    void RangeCheckStrList(const char* text, const char* const* list, std::int32_t* r) const;

    // --- Reports: hand the status and up to 16 texts to ReportError, clear it, answer 1 ------
    int ReportCheckError(int count, const char* const* args, ErrStatus* status) const;
    // The reports the units made on the calling thread: a loader that keeps a result for reuse
    // keeps one whose steps reported nothing.
    static std::uint64_t ReportCount();
    int ReportPrgNG(const char* func, ErrStatus* status) const;
    int ReportPrgNGArgs(const char* func, int count, const char* const* args, ErrStatus* status) const;
    int ReportPrgNGLine(const char* func, std::uint32_t line, ErrStatus* status) const;
    int ReportPrgNGArgsLine(const char* func, std::uint32_t line, int count, const char* const* args,
                            ErrStatus* status) const;
    int ReportEssentialDataError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                                 const char* const* args, ErrStatus* status) const;
    int ReportValueRangeError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                              const char* const* args, ErrStatus* status) const;

    // --- Evaluators of failed job-access calls (all answer 1 but the close) -----------------
    int ChkOpenSectionResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t code, int count,
                             const char* const* args, ErrStatus* status) const;
    int ChkMoveFirstRecordResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t code, int count,
                                 const char* const* args, ErrStatus* status) const;
    int ChkMoveRecordResult(const char* func, std::uint32_t line, ErrStatus* status) const;
    // *skip stays 1 when the caller must leave the record (and return the answer).
    int ChkGetItemResult(const char* func, std::uint32_t line, const char* itemName, std::uint32_t code, char* value,
                         int* skip, ErrStatus* status, bool mandatory) const;
    // 0 when a finding was pending, else the close failure is reported and 1.
    int ChkCloseSectionResult(const char* func, std::uint32_t line, ErrStatus* status, const ErrStatus* call) const;

    // The number of the module being checked (0 without an engine); answers 1.
    int GetOwnModuleNumber(std::int32_t* out) const;

    // Getter shape: 1 when out and status are given, the record area exists and, when count >= 0,
    // 0 <= index < count. Else 0: a missing pointer is the internal fault 0xEB0001 (sub-code the
    // unit code), a missing area "Null Data Object", a bad index "Index Range Error".
    int PriCheckProgParam(const char* func, std::uint32_t line, const void* area, const void* out, ErrStatus* status,
                          std::int32_t index = 0, std::int32_t count = -1) const;

    // --- The shared setter of the item rows ----------------------------------------------------
    // No record: "Null Data Object" with the no-record code, 0. An empty text as the row's
    // `empty` says (Essential: reported as missing essential data; Range: reported as out of
    // range; Default: `def` stored). Else the text is checked against the row's list, or
    // converted as its `whole` column says and range-checked: out of range reported and not
    // stored (ZeroOutside: 0 stored, no report; Stored: stored and reported); else stored at the
    // field's size, times `scale` where given (dropOutside: out of range neither stored nor
    // reported; on a Kes line a row's `kesMax` is its maximum). A record the unit does not check (PriChecked)
    // takes `def` for an empty text and any value unchecked. A row that checks later stores a
    // given text; the record's checking pass reports the item missing (Essential) or range-checks
    // the stored value (whole numbers as the unit noted them). 1.
    int PriSetItem(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // True when the row's setter is the shared one and it would leave the field of the record as
    // it is for an empty text (the row keeps its field then, checks at once, has no store for an
    // unlisted text, and the record exists), so that the loader need not call it.
    bool KeepsEmpty(const UnitRow& row, std::int32_t record) const {
        return KeepsEmptyRow(row) && PriRowRecord(row.area, record) != nullptr;
    }
    // KeepsEmpty's test of the row alone, without its record.
    static bool KeepsEmptyRow(const UnitRow& row) {
        return row.empty == OnEmpty::Keep && !row.checkLater && row.unlisted == nullptr && row.kesMax == 0 &&
               row.set == &BUnitProdProg::PriSetItem;
    }
    // True when the row's setter is one of the unit's own that does with an empty text what the
    // shared setter does by the row's `empty` column, Keep (the record left as it is) or Default
    // (`def` stored), with no report once the row's record exists (PriOwnEmptyAsShared), so that
    // the loader may do it without calling the setter.
    bool OwnEmptyAsShared(const UnitRow& row) const {
        return row.set != nullptr && row.set != &BUnitProdProg::PriSetItem &&
               (row.empty == OnEmpty::Keep || row.empty == OnEmpty::Default) && PriOwnEmptyAsShared(row);
    }
    // The row's default stored into its field of `record` as the shared setter stores it for an
    // empty text of a Default row.
    static void StoreDefault(const UnitRow& row, void* record) {
        PriRowStoreAt(row, static_cast<unsigned char*>(record) + row.offset, row.def);
    }
    // KeepsEmpty of a row that KeepsEmptyRow passed.
    bool KeepsEmptyRecord(const UnitRow& row, std::int32_t record) const { return PriRowRecord(row.area, record) != nullptr; }

    // The steps PriSetItem takes for a row by its columns alone, decided once per row: Own (the
    // row's setter is another), General (every step of PriSetItem), or one of the roads of a row
    // without Kes maximum, later check, store of unlisted texts, list of values, text taken as
    // empty, allowed values or scale: a text field, a double field or a whole number not read wide.
    enum class Road : std::uint8_t { Own, General, Text, Real, Whole };
    static Road RoadOf(const UnitRow& row);
    // The road on which a row of the unit's own setter may be read in place (PriOwnRoad; Own: none):
    // for every text that PriSetInPlace stores or keeps on it, the own setter answers, stores and
    // reports alike.
    Road OwnRoad(const UnitRow& row) const {
        return row.set != nullptr && row.set != &BUnitProdProg::PriSetItem ? PriOwnRoad(row) : Road::Own;
    }
    // True when the row's setter is one of the unit's own that leaves the records the rows store
    // into, and whether the unit checks them, as they were (PriOwnKeepsRecords), so that a loader
    // need not ask for them again after it.
    bool OwnKeepsRecords(const UnitRow& row) const {
        return row.set != nullptr && row.set != &BUnitProdProg::PriSetItem && PriOwnKeepsRecords(row);
    }
    // The record the rows of `area` store into at index `record` (PriRowRecord) and whether the
    // unit checks what a read of that record gives (PriChecked): a loader may keep both for the
    // rows of one record between setters of the unit's own.
    void* RowRecord(std::uint8_t area, std::int32_t record) const { return PriRowRecord(area, record); }
    bool RowChecked(const ItemRead& read) const { return PriChecked(read); }
    // PriSetItem of a row on a road other than Own and General, whose record `record` exists and
    // is `checked` as RowRecord and RowChecked answer: the same answer, stores and reports.
    int PriSetOnRoad(Road road, const UnitRow& row, const ItemRead& read, void* record, bool checked,
                     ErrStatus* status) const {
        void* const field = static_cast<unsigned char*>(record) + row.offset;
        if (read.text[0] == '\0') return PriRowEmpty(row, read, field, checked, status);
        if (road == Road::Text) return PriRowText(row, read, field, checked, status);
        if (road == Road::Real) return PriRowReal(row, read, field, checked, status);
        return PriRowWhole(row, read, field, checked, status);
    }
    // PriSetOnRoad of the text of `length` bytes at `text` (null: the empty text), which need not
    // end with a zero, read as its zero-terminated copy would be (up to its first zero byte), with
    // `lenient` what IgnoreRangeCheck answers: true where the road stores it, or keeps the field,
    // without a report; false where it would report or the text is not one the road reads in
    // place, with nothing changed (the caller then reads it through the copy and PriSetOnRoad).
    [[gnu::always_inline]] static bool PriSetInPlace(Road road, const UnitRow& row, const char* text,
                                                     std::size_t length, void* record, bool checked, bool lenient) {
        return PriPutInPlace(road, row, text, length, record, checked, checked && RangedRow(row) && !lenient,
                             checked && row.check == Check::Exact);
    }
    // The row's range test of PriRowText, PriRowReal and PriRowWhole applies while the record is
    // checked and range checks are on.
    static bool RangedRow(const UnitRow& row) { return row.check != Check::None && row.check != Check::Exact; }
    // PriSetInPlace with its two range tests worked out: `ranged` the row's range test (checked,
    // RangedRow, not lenient), `exact` its exact test (checked, Check::Exact).
    [[gnu::always_inline]] static bool PriPutInPlace(Road road, const UnitRow& row, const char* text,
                                                     std::size_t length, void* record, bool checked, bool ranged,
                                                     bool exact) {
        void* const field = static_cast<unsigned char*>(record) + row.offset;
        if (length == 0 || text[0] == '\0') return row.empty == OnEmpty::Keep || PriEmptyInPlace(row, field, checked);
        // The range tests passed in range or unchecked.
        if (road == Road::Text) {
            std::size_t n = 0;
            while (n < length && text[n] != '\0') ++n;
            if (ranged && row.check == Check::Range &&
                RangeLength(n, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max)) != RANGE_OK)
                return false;
            if (row.size == 0) return true;
            const std::size_t copied = n < row.size - 1u ? n : row.size - 1u;
            std::memcpy(field, text, copied);
            std::memset(static_cast<char*>(field) + copied, 0, row.size - copied);
            return true;
        }
        if (road == Road::Real) {
            double value = 0;
            if (!TextToDoubleInPlace(text, length, value) || (exact && (value < row.min || value > row.max))) return false;
            if (ranged && (row.check == Check::WholePart || RangeDouble(value, row.min, row.max, 0) != RANGE_OK))
                return false;
            *static_cast<double*>(field) = value;
            return true;
        }
        long long n = 0;
        if (!TextToLongLongInPlace(text, length, n)) return false;
        const std::int32_t whole = rowroad::WholeOf(row, n);
        if (exact && (whole < row.min || whole > row.max)) return false;
        if (ranged && rowroad::RangeOfWhole(row, n, whole) != RANGE_OK) return false;
        rowroad::StoreWhole(row, field, whole);
        return true;
    }

protected:
    // The record the rows of `area` store into at index `record`; null while the unit has none.
    virtual void* PriRowRecord(std::uint8_t area, std::int32_t record) const;
    // OwnEmptyAsShared and OwnRoad of a row whose setter is the unit's own: none unless the unit
    // names it.
    virtual bool PriOwnEmptyAsShared(const UnitRow&) const { return false; }
    virtual Road PriOwnRoad(const UnitRow&) const { return Road::Own; }
    // OwnKeepsRecords of a row whose setter is the unit's own: not unless the unit says so.
    virtual bool PriOwnKeepsRecords(const UnitRow&) const { return false; }
    // The code of a setter that finds no record: the unit code unless the unit has its own.
    virtual std::uint32_t PriNoRecordCode() const { return m_ulUnitCode; }
    // The arguments of a row's report: the item's text alone, unless the unit names the record
    // first (a sequence's board and reference). Answers the count.
    virtual int PriItemArgs(const char* text, const char* (&args)[kMaxArgs]) const;
    // The record's name in the reports of rows with Args::Record or Args::RecordNote.
    virtual const char* PriRecordName(const UnitRow& row, std::int32_t record) const;
    // The arguments of a report of a row with Args::Record: the record's name and the text,
    // unless the unit names the record by more texts. Answers the count.
    virtual int PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                              const char* (&args)[kMaxArgs]) const;
    // False while the unit stores the items of this read's record without any check.
    virtual bool PriChecked(const ItemRead& read) const;
    // True when the unit's line is of the Kes machine type (rows with a `kesMax`).
    virtual bool PriKesLine() const;
    // Rows that check later: the unit notes that the row's item was given for the record, with
    // its whole value, and takes the note back in the checking pass (false: it was not given).
    virtual void PriNoteGiven(const UnitRow& row, const ItemRead& read, std::int32_t whole);
    virtual bool PriTakeGiven(const UnitRow& row, const ItemRead& read, std::int32_t* whole);

    // Setter helpers for the rows: the field of the row in the record, the no-record fault (0),
    // the range result at the field's width (0 in range or while "IgnoreRangeCheck" is on), the
    // two reports with the text as argument (1), the conversion as the field reads it (16-bit
    // fields keep the low 16 bits) and the stores.
    void* PriField(const UnitRow& row, std::int32_t record) const;
    int PriNoRecord(const UnitRow& row, ErrStatus* status) const;
    std::int32_t PriRange(const UnitRow& row, double value, double min, double max) const;
    int PriReportRange(const UnitRow& row, const char* text, ErrStatus* status) const;
    int PriReportEssential(const UnitRow& row, const char* text, ErrStatus* status) const;
    static double PriNumber(const UnitRow& row, const char* text);
    void PriStoreValue(const UnitRow& row, std::int32_t record, double value) const;
    void PriStoreText(const UnitRow& row, std::int32_t record, const char* text) const;

private:
    // The steps of PriSetItem by the row's columns: the reports with the row's arguments, the
    // number as `whole` reads it, the range result by `check`, the store at the field's size.
    // The report of kind 2 or 3; a value given is shown in the row's printed form.
    int PriRowReport(const UnitRow& row, const ItemRead& read, int kind, const double* value, ErrStatus* status) const;
    int PriRowTwoPass(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    static double PriRowNumber(const UnitRow& row, const char* text);
    static bool PriNoNumber(const UnitRow& row, const char* text);
    std::int32_t PriRowOutside(const UnitRow& row, const char* text, double value) const;
    void PriRowStore(const UnitRow& row, std::int32_t record, double value) const;
    static void PriRowStoreAt(const UnitRow& row, void* field, double value);
    // The roads of the whole-number and the decimal rows without scale or list of values (whole
    // numbers without a wide read too): the same results as the steps above by fewer.
    int PriRowWhole(const UnitRow& row, const ItemRead& read, void* field, bool checked, ErrStatus* status) const;
    int PriRowReal(const UnitRow& row, const ItemRead& read, void* field, bool checked, ErrStatus* status) const;
    int PriRowList(const UnitRow& row, const ItemRead& read, bool checked, ErrStatus* status) const;
    // An empty text as the row's `empty` says, and a text into a text field.
    int PriRowEmpty(const UnitRow& row, const ItemRead& read, void* field, bool checked, ErrStatus* status) const;
    int PriRowText(const UnitRow& row, const ItemRead& read, void* field, bool checked, ErrStatus* status) const;
    // PriSetInPlace of an empty text on a row that does not keep its field.
    static bool PriEmptyInPlace(const UnitRow& row, void* field, bool checked);

    const char* m_pszClassName;
    std::uint32_t m_ulErrBase;
    std::uint32_t m_ulUnitCode;
    std::int16_t m_sClassWord;
};

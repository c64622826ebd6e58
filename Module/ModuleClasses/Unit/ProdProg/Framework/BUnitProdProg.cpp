/*
 * Turns texts read from the job into checked fields of the program records and reports what is
 * missing or out of range. Each item is described by a UnitRow: PriSetItem finds the record, picks
 * a path by the row's settings, converts and checks the text, then stores it or reports it.
 * Reports run through SetError, which fills and traces the status, and end in ReportCheckError,
 * which passes the arguments to the engine, clears the status and answers 1. So a reported fault
 * lets the caller go on, while 0 stands for a failure such as a missing record. The Chk...Result
 * methods sort failed job reads into absent data and real errors.
 */
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"

#include "Engine/CDataCheckEngine.h"
#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Common/RangeCheck.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Indexed by the kind given to SetError; kind 0 writes no text.
constexpr const char* kKindText[] = {"", "Null Data Object", "Not Exist Essential Data", "Value Range Error"};

// The job status sits in the lowest 8 bits of the error code, so a code of 0x1205 yields 5. A null
// status yields 0.
std::uint32_t LowByte(const ErrStatus* s) { return s != nullptr ? s->ErrCode & 0xFFu : 0; }

void Clear(ErrStatus* s) {
    if (s != nullptr) *s = {0, 0};
}

}  // namespace

// --- Error setters -------------------------------------------------------------------------

void BUnitProdProg::SetError(const char* func, std::uint32_t line, std::uint32_t code, int kind,
                             ErrStatus* status) const {
    unittrace::Head(func, m_pszClassName, line);
    // Stored before the trace so that the trace shows the new code. The sub code is left alone, so
    // a caller wanting one must set it beforehand.
    if (status != nullptr) status->ErrCode = code;
    if (kind >= 1 && kind <= 3) unittrace::Cut(kKindText[kind], unittrace::kCutLine);
    if (status != nullptr) unittrace::Codes(status->ErrCode, status->SubErrCode);
}

void BUnitProdProg::SetErrorWithText(const char* func, std::uint32_t line, std::uint32_t code, const char* text,
                                     ErrStatus* status) const {
    unittrace::Head(func, m_pszClassName, line);
    // Code 0 keeps the error code that is already in the status.
    if (status != nullptr && code != 0) status->ErrCode = code;
    if (text != nullptr && text[0] != '\0') unittrace::Cut(text, unittrace::kCutLine);
    if (status != nullptr) unittrace::Codes(status->ErrCode, status->SubErrCode);
}

void BUnitProdProg::SetJobApiError(const char* callName, std::uint32_t line, ErrStatus* status,
                                   const ErrStatus* call) const {
    // Without a separate call status, the status itself holds the code of the failed call.
    const ErrStatus* source = call != nullptr ? call : status;
    unittrace::Head(callName, m_pszClassName, line);
    if (source != nullptr) unittrace::Codes(source->ErrCode, source->SubErrCode);
    if (status == nullptr) return;
    // The order matters when source and status are the same object: the call's code must move to
    // the sub code before the unit's base code overwrites it. {0x205, 0} becomes {base, 0x205}.
    status->SubErrCode = source->ErrCode;
    status->ErrCode = m_ulErrBase;
}

// --- Range-check front ends ------------------------------------------------------------------

namespace {
void Store(std::int32_t* r, std::int32_t value) {
    // With range checks switched off every front end answers RANGE_OK, whatever was measured. Code
    // that calls the Range functions directly bypasses this switch.
    if (r != nullptr) *r = IgnoreRangeCheck() ? RANGE_OK : value;
}
}  // namespace

void BUnitProdProg::RangeCheckShort(std::int16_t v, std::int16_t min, std::int16_t max, std::uint32_t mode,
                                    std::int32_t* r) const {
    Store(r, RangeShort(v, min, max, mode));
}
void BUnitProdProg::RangeCheckUShort(std::uint16_t v, std::uint16_t min, std::uint16_t max, std::uint32_t mode,
                                     std::int32_t* r) const {
    Store(r, RangeUShort(v, min, max, mode));
}
void BUnitProdProg::RangeCheckLong(std::int32_t v, std::int32_t min, std::int32_t max, std::uint32_t mode,
                                   std::int32_t* r) const {
    Store(r, RangeLong(v, min, max, mode));
}
void BUnitProdProg::RangeCheckULong(std::uint32_t v, std::uint32_t min, std::uint32_t max, std::uint32_t mode,
                                    std::int32_t* r) const {
    Store(r, RangeULong(v, min, max, mode));
}
void BUnitProdProg::RangeCheckDouble(double v, double min, double max, std::uint32_t mode, std::int32_t* r) const {
    Store(r, RangeDouble(v, min, max, mode));
}
void BUnitProdProg::RangeCheckList(std::int16_t v, const std::int16_t* list, std::int32_t count,
                                   std::int32_t* r) const {
    Store(r, RangeList(v, list, count));
}
void BUnitProdProg::RangeCheckStrLen(const char* text, std::int16_t minLen, std::int16_t maxLen,
                                     std::int32_t* r) const {
    Store(r, RangeStrLen(text, minLen, maxLen));
}
void BUnitProdProg::RangeCheckStrList(const char* text, const char* const* list, std::int32_t* r) const {
    Store(r, RangeStrList(text, list));
}

// --- Reports ---------------------------------------------------------------------------------

namespace {
// Each thread counts its own reports, so comparing two readings is meaningful only within one
// thread.
thread_local std::uint64_t t_reports = 0;
}  // namespace

std::uint64_t BUnitProdProg::ReportCount() { return t_reports; }

int BUnitProdProg::ReportCheckError(int count, const char* const* args, ErrStatus* status) const {
    // Counted before the engine is looked up, so a report counts even when no engine exists.
    ++t_reports;
    ReportArgs block;
    // A null array or a count of zero or less gives no arguments, and anything beyond kMaxArgs is
    // dropped.
    const int given = args != nullptr && count > 0 ? (count < kMaxArgs ? count : kMaxArgs) : 0;
    // The block carries addresses and not copies, so the argument texts must outlive the
    // ReportError call.
    for (int i = 0; i < given; ++i) block.word[i] = reinterpret_cast<std::uintptr_t>(args[i]);
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, static_cast<std::uint16_t>(given), block);
    // Cleared only after the engine has had the status. Callers therefore see 1 and an empty
    // status and carry on with the next item.
    Clear(status);
    return 1;
}

int BUnitProdProg::ReportPrgNG(const char* func, ErrStatus* status) const {
    return ReportPrgNGArgs(func, 0, nullptr, status);
}

int BUnitProdProg::ReportPrgNGArgs(const char* func, int count, const char* const* args, ErrStatus* status) const {
    unittrace::PrgNG(func);
    return ReportCheckError(count, args, status);
}

int BUnitProdProg::ReportPrgNGLine(const char* func, std::uint32_t line, ErrStatus* status) const {
    return ReportPrgNGArgsLine(func, line, 0, nullptr, status);
}

int BUnitProdProg::ReportPrgNGArgsLine(const char* func, std::uint32_t line, int count, const char* const* args,
                                       ErrStatus* status) const {
    // Adds a trace of the class and line ahead of the plain report.
    unittrace::Line(0, "%s [%lu]", m_pszClassName, static_cast<unsigned long>(line));
    return ReportPrgNGArgs(func, count, args, status);
}

int BUnitProdProg::ReportEssentialDataError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                                            const char* const* args, ErrStatus* status) const {
    // Sets the error code that the engine receives in the report below; kind 2 selects the text
    // for missing essential data.
    SetError(func, line, code, 2, status);
    return ReportCheckError(count, args, status);
}

int BUnitProdProg::ReportValueRangeError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                                         const char* const* args, ErrStatus* status) const {
    // The same path as the essential report, with kind 3 for a value out of range.
    SetError(func, line, code, 3, status);
    return ReportCheckError(count, args, status);
}

// --- Evaluators ------------------------------------------------------------------------------

namespace {
// The absent-data branch shared by the section open and the first record move.
int Absent(const BUnitProdProg& u, bool mandatory, const char* func, std::uint32_t line, std::uint32_t code, int count,
           const char* const* args, ErrStatus* status) {
    // The sub code is dropped in both cases, so nothing of the failed call remains in the report.
    if (status != nullptr) status->SubErrCode = 0;
    // Optional data may be absent: the status is emptied, a trace is left and nothing is reported.
    if (!mandatory) {
        if (status != nullptr) status->ErrCode = 0;
        unittrace::NoDt(func);
        return 1;
    }
    if (status != nullptr) status->ErrCode = code;
    unittrace::Line(0, "%s %lu", u.ClassName(), static_cast<unsigned long>(line));
    return u.ReportPrgNGArgs(func, count, args, status);
}
}  // namespace

int BUnitProdProg::ChkOpenSectionResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t code,
                                        int count, const char* const* args, ErrStatus* status) const {
    // A missing section is judged by whether it is mandatory; any other failure is a job error and
    // is reported in either case.
    if (LowByte(status) == jobstatus::kNoSection)
        return Absent(*this, mandatory, func, line, code, count, args, status);
    SetJobApiError("ZibJobLocalOpenSection", line, status);
    return ReportPrgNG(func, status);
}

int BUnitProdProg::ChkMoveFirstRecordResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t code,
                                            int count, const char* const* args, ErrStatus* status) const {
    // An empty section is treated like a missing one. Other failures take the path of a move to a
    // later record.
    if (LowByte(status) == jobstatus::kNoRecords)
        return Absent(*this, mandatory, func, line, code, count, args, status);
    return ChkMoveRecordResult(func, line, status);
}

int BUnitProdProg::ChkMoveRecordResult(const char* func, std::uint32_t line, ErrStatus* status) const {
    SetJobApiError("ZibJobLocalMoveRecord", line, status);
    return ReportPrgNG(func, status);
}

int BUnitProdProg::ChkGetItemResult(const char* func, std::uint32_t line, const char* itemName, std::uint32_t code,
                                    char* value, int* skip, ErrStatus* status, bool mandatory) const {
    // Read before anything below changes the status.
    const std::uint32_t s = LowByte(status);
    // Both codes mean that the item has no value here.
    if (s == jobstatus::kNoItem || s == jobstatus::kNoRecords) {
        if (!mandatory) {
            if (value != nullptr) value[0] = '\0';
            Clear(status);
            // With skip at 0 the caller goes on with the empty text, so the setter can apply the
            // row's rule for empty values.
            if (skip != nullptr) *skip = 0;
            return 1;
        }
        if (status != nullptr) status->ErrCode = code;
        // A missing mandatory item is reported right here, and skip tells the caller to leave out
        // the setter.
        if (skip != nullptr) *skip = 1;
        unittrace::Line(unittrace::kCutLine, "%s [%lu]", m_pszClassName, static_cast<unsigned long>(line));
        return ReportPrgNG(func, status);
    }
    // Any other failure to read is reported even for an optional item.
    if (skip != nullptr) *skip = 1;
    Trace("GetItem Err, ItemName: ");
    unittrace::Line(unittrace::kCutLine, "  %s", itemName != nullptr ? itemName : "");
    SetJobApiError("ZibJobLocalGetItemValue", line, status);
    return ReportPrgNG(func, status);
}

int BUnitProdProg::ChkCloseSectionResult(const char* func, std::uint32_t line, ErrStatus* status,
                                         const ErrStatus* call) const {
    // An error already in the status takes precedence over the failed close: it is left untouched
    // for the caller, and 0 is returned without a report.
    if (status != nullptr && status->ErrCode != 0) {
        unittrace::PrgNG(func);
        return 0;
    }
    SetJobApiError("ZibJobLocalCloseSection", line, status, call);
    return ReportCheckError(0, nullptr, status);
}

int BUnitProdProg::GetOwnModuleNumber(std::int32_t* out) const {
    if (out == nullptr) return 1;
    // Only looks for an existing engine; without one the module number is 0.
    const CDataCheckEngine* engine = CDataCheckEngine::Existing();
    *out = engine != nullptr ? engine->GetCurModuleNumber() : 0;
    return 1;
}

int BUnitProdProg::PriCheckProgParam(const char* func, std::uint32_t line, const void* area, const void* out,
                                     ErrStatus* status, std::int32_t index, std::int32_t count) const {
    // Without a status there is nowhere to put a code, so this goes out as an internal error.
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, m_ulUnitCode, m_pszClassName, func, REPORT_NULL, line);
        return 0;
    }
    if (area == nullptr) {
        SetError(func, line, m_ulUnitCode, 1, status);
        return 0;
    }
    // A negative count turns the index test off, for data that is not indexed.
    if (count >= 0 && (index < 0 || index >= count)) {
        SetErrorWithText(func, line, m_ulUnitCode, "Index Range Error", status);
        return 0;
    }
    return 1;
}

// --- The shared setter ----------------------------------------------------------------------


void* BUnitProdProg::PriRowRecord(std::uint8_t, std::int32_t) const { return nullptr; }

// Adds the offset without testing the record, so callers must first make sure that PriRowRecord
// finds one.
void* BUnitProdProg::PriField(const UnitRow& row, std::int32_t record) const {
    return static_cast<unsigned char*>(PriRowRecord(row.area, record)) + row.offset;
}

int BUnitProdProg::PriNoRecord(const UnitRow& row, ErrStatus* status) const {
    SetError(row.func, __LINE__, PriNoRecordCode(), 1, status);
    return 0;
}

// Decimal texts as the machine reads them: leading number, the rest ignored.
double BUnitProdProg::PriNumber(const UnitRow& row, const char* text) {
    // The whole kinds are cut to the width of the field and not limited: "70000" in a Short row
    // becomes 70000 - 65536 = 4464, and that is the value a later range check sees.
    switch (row.kind) {
        case FieldKind::Short: return static_cast<std::int16_t>(TextToLongLong(text));
        case FieldKind::Long: return static_cast<std::int32_t>(TextToLongLong(text));
        default: return TextToDouble(text);
    }
}

// As the range-check front ends answer, switch and all.
std::int32_t BUnitProdProg::PriRange(const UnitRow& row, double value, double min, double max) const {
    // Needed here because the Range functions below are called directly and not through the front
    // ends.
    if (IgnoreRangeCheck()) return RANGE_OK;
    switch (row.kind) {
        case FieldKind::Short:
            return RangeShort(TruncToShort(value), static_cast<std::int16_t>(min), static_cast<std::int16_t>(max), 0);
        case FieldKind::Long:
            return RangeLong(TruncToInt(value), static_cast<std::int32_t>(min), static_cast<std::int32_t>(max), 0);
        default: return RangeDouble(value, min, max, 0);
    }
}

void BUnitProdProg::PriStoreValue(const UnitRow& row, std::int32_t record, double value) const {
    void* field = PriField(row, record);
    switch (row.kind) {
        case FieldKind::Short: *static_cast<std::int16_t*>(field) = TruncToShort(value); break;
        case FieldKind::Long: *static_cast<std::int32_t*>(field) = TruncToInt(value); break;
        case FieldKind::Double: *static_cast<double*>(field) = value; break;
        // A number has no place in a text field, so storing one empties the text.
        case FieldKind::Text: static_cast<char*>(field)[0] = '\0'; break;
    }
}

void BUnitProdProg::PriStoreText(const UnitRow& row, std::int32_t record, const char* text) const {
    if (row.kind == FieldKind::Text)
        CopyText(static_cast<char*>(PriField(row, record)), row.size, text);
    else
        PriStoreValue(row, record, PriNumber(row, text));
}

// This version passes the text as the only argument; the result is the number of entries filled.
int BUnitProdProg::PriItemArgs(const char* text, const char* (&args)[kMaxArgs]) const {
    args[0] = text;
    return 1;
}

int BUnitProdProg::PriReportRange(const UnitRow& row, const char* text, ErrStatus* status) const {
    const char* args[kMaxArgs] = {};
    const int count = PriItemArgs(text, args);
    return ReportValueRangeError(row.func, __LINE__, row.code, count, args, status);
}

int BUnitProdProg::PriReportEssential(const UnitRow& row, const char* text, ErrStatus* status) const {
    const char* args[kMaxArgs] = {};
    const int count = PriItemArgs(text, args);
    return ReportEssentialDataError(row.func, __LINE__, row.code, count, args, status);
}

const char* BUnitProdProg::PriRecordName(const UnitRow&, std::int32_t) const { return ""; }

// Name first, then the text, which is the order in which the report's arguments are numbered.
int BUnitProdProg::PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                                 const char* (&args)[kMaxArgs]) const {
    args[0] = PriRecordName(row, record);
    args[1] = text;
    return 2;
}

// Here every read counts as checked.
bool BUnitProdProg::PriChecked(const ItemRead&) const { return true; }

namespace {
// True when the last conversion of a printf form takes a real (f, e or g).
bool RealForm(const char* form) {
    bool real = false;
    // Steps from one '%' to the next and keeps the verdict of the last one. For "%0.2lf" the
    // characters "0.2l" are skipped and 'f' makes it real; "%d" ends as false.
    for (const char* c = std::strchr(form, '%'); c != nullptr; c = std::strchr(c, '%')) {
        ++c;
        while (*c != '\0' && std::strchr("-+ #0123456789.l", *c) != nullptr) ++c;
        // Must come before the search below, since strchr also finds the terminating zero and
        // would take the end of the form for a match.
        if (*c == '\0') break;
        real = std::strchr("eEfFgG", *c) != nullptr;
        ++c;
    }
    return real;
}
}  // namespace

// Builds the argument list that the row's message expects and reports it. The value is null when
// there is no number to show, as with an empty or unlisted text.
int BUnitProdProg::PriRowReport(const UnitRow& row, const ItemRead& read, int kind, const double* value,
                                ErrStatus* status) const {
    const char* shown = read.text;
    char formed[64];
    if (value != nullptr && row.shown != nullptr) {
        // The argument type has to match the conversion: a double for a real form, otherwise an
        // int.
        if (RealForm(row.shown)) std::snprintf(formed, sizeof formed, row.shown, *value);
        else std::snprintf(formed, sizeof formed, row.shown, TruncToInt(*value));
        shown = formed;
    }
    const char* args[kMaxArgs] = {};
    int count = 0;
    // Declared outside the branches, as the arguments point into it until the report is made.
    char bounds[2][32];
    if (row.args == Args::Unit) {
        count = PriItemArgs(shown, args);
    } else if (row.args == Args::Bounds) {
        // Bounds are shown with three decimals, so 0.5 appears as "0.500".
        std::snprintf(bounds[0], sizeof bounds[0], "%.3f", row.min);
        std::snprintf(bounds[1], sizeof bounds[1], "%.3f", row.max);
        args[count++] = read.text;
        args[count++] = bounds[0];
        args[count++] = bounds[1];
    } else if (row.args == Args::AroundValue) {
        // Without a value this layout passes no arguments at all.
        if (value != nullptr) {
            args[count++] = shown;
            args[count++] = read.text;
            args[count++] = shown;
        }
    } else if (row.args == Args::Record) {
        count = PriRecordArgs(row, read.record, shown, args);
    } else if (row.args == Args::Name) {
        args[count++] = PriRecordName(row, read.record);
    } else if (row.args != Args::None) {
        // The remaining layouts share name and value; only RecordNote appends the row's note, if
        // it has one.
        args[count++] = PriRecordName(row, read.record);
        args[count++] = shown;
        if (row.args == Args::RecordNote && row.note != nullptr) args[count++] = row.note;
    }
    if (kind == 3) return ReportValueRangeError(row.func, __LINE__, row.code, count, args, status);
    // Only essential reports carry the record number as sub code. It is set before the report,
    // which traces it and then clears the status.
    if (row.indexSub && status != nullptr) status->SubErrCode = static_cast<std::uint32_t>(read.record);
    return ReportEssentialDataError(row.func, __LINE__, row.code, count, args, status);
}

double BUnitProdProg::PriRowNumber(const UnitRow& row, const char* text) {
    // What becomes of "70000" in a Short row depends on the row's reading: Cut gives 4464, Wide
    // keeps 70000, HeldToField stops at 32767, and the remaining case holds it to 32 bits, where
    // 70000 still fits.
    if (row.kind == FieldKind::Double || row.whole == WholeRead::Cut) return PriNumber(row, text);
    if (row.whole == WholeRead::Wide) return static_cast<double>(TextToLongLong(text));
    const bool narrow = row.whole == WholeRead::HeldToField && row.kind == FieldKind::Short;
    const long long lo = narrow ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
    const long long hi = narrow ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
    return static_cast<double>(std::clamp(TextToLongLong(text), lo, hi));
}

std::int32_t BUnitProdProg::PriRowOutside(const UnitRow& row, const char* text, double value) const {
    // A list of allowed values replaces the bounds: min and max are not looked at.
    if (!row.allowed.empty() && row.check != Check::None) {
        std::int32_t result = 0;
        RangeCheckList(TruncToShort(value), row.allowed.data(), static_cast<std::int32_t>(row.allowed.size()), &result);
        return result;
    }
    switch (row.check) {
        case Check::None: return 0;
        // Compares directly, so this check also holds while range checks are switched off.
        case Check::Exact: return value < row.min || value > row.max ? 1 : 0;
        case Check::WholePart: {
            // Works on a copy of the row set to Long, so the text is read again as a whole number.
            // With a maximum of 10, "10.9" is read as 10 and passes.
            UnitRow whole = row;
            whole.kind = FieldKind::Long;
            return PriRange(whole, PriNumber(whole, text), row.min, row.max);
        }
        default: break;
    }
    if (row.kind == FieldKind::Double || row.whole == WholeRead::Cut) return PriRange(row, value, row.min, row.max);
    if (IgnoreRangeCheck()) return RANGE_OK;
    // Checked as 32 bits even for a Short field, so a 70000 is found out of range and not first
    // cut to 4464.
    return RangeLong(TruncToInt(value), static_cast<std::int32_t>(row.min), static_cast<std::int32_t>(row.max), 0);
}

void BUnitProdProg::PriRowStore(const UnitRow& row, std::int32_t record, double value) const {
    PriRowStoreAt(row, PriField(row, record), value);
}

// Stores by the size of the field and not by the row's kind, so a decimal value can end up in a
// whole-number field. The caller has done the checking.
void BUnitProdProg::PriRowStoreAt(const UnitRow& row, void* field, double value) {
    if (row.kind == FieldKind::Text) {
        static_cast<char*>(field)[0] = '\0';
        return;
    }
    // A field the size of a double takes the value unrounded; scale 0 means no scaling.
    if (row.size == sizeof(double)) {
        *static_cast<double*>(field) = row.scale != 0 ? value * row.scale : value;
        return;
    }
    // With scale 10 a value of 1.26 becomes 12.6 and is rounded to 13. A nonzero cutBias is added
    // to the 12.6 instead, and the fraction is then cut off.
    const std::int32_t whole = row.scale == 0     ? TruncToInt(value)
                               : row.cutBias != 0 ? TruncToInt(value * row.scale + row.cutBias)
                                                  : RoundToInt(value * row.scale);
    rowroad::StoreWhole(row, field, whole);
}

int BUnitProdProg::PriRowList(const UnitRow& row, const ItemRead& read, bool checked, ErrStatus* status) const {
    std::int32_t outside = 0;
    // Exact goes straight to the list and ignores the switch; the other checks go through the
    // front end and obey it.
    if (checked && row.check == Check::Exact) outside = RangeStrList(read.text, row.list);
    else if (checked && row.check != Check::None) RangeCheckStrList(read.text, row.list, &outside);
    if (outside != 0) return PriRowReport(row, read, 3, nullptr, status);
    // A row without values keeps the text itself, or the number it spells.
    if (row.values == nullptr) {
        PriStoreText(row, read.record, read.text);
        return 1;
    }
    // list and values run in parallel, and the list ends with a null entry. Each entry is tried as
    // a list of its own, so the comparison is the one the check used. With entries "A", "B" and
    // values 0, 1, the text "B" stores 1.
    for (int i = 0; row.list[i] != nullptr; ++i) {
        const char* const one[] = {row.list[i], nullptr};
        if (RangeStrList(read.text, one) == RANGE_OK) {
            PriRowStore(row, read.record, row.values[i]);
            break;
        }
    }
    // A text matching no entry gets here when it was not checked or the checks are off; the field
    // then keeps its old value.
    return 1;
}

// Does nothing here; PriRowTwoPass calls it for each value given, for units that remember them.
void BUnitProdProg::PriNoteGiven(const UnitRow&, const ItemRead&, std::int32_t) {}

// Answers that no value was given. PriRowTwoPass then reports an Essential row and accepts any
// other.
bool BUnitProdProg::PriTakeGiven(const UnitRow&, const ItemRead&, std::int32_t*) { return false; }

// Stores a given value at once and judges it only in the check pass. A value may thus be replaced
// by a later read before it is checked, and an item is missing only if none of the reads gave it.
int BUnitProdProg::PriRowTwoPass(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (read.text[0] != '\0') {
        const double value = PriRowNumber(row, read.text);
        PriRowStore(row, read.record, value);
        PriNoteGiven(row, read, row.kind == FieldKind::Double ? 0 : TruncToInt(value));
    }
    // Passes other than the check pass are done once the value is stored.
    if (read.mode != kCheckPass) return 1;
    std::int32_t whole = 0;
    if (!PriTakeGiven(row, read, &whole))
        return row.empty == OnEmpty::Essential ? PriRowReport(row, read, 2, nullptr, status) : 1;
    if (row.check == Check::None) return 1;
    std::int32_t outside = 0;
    double value = whole;
    // The note holds 0 for a double, so the stored field is read back for the check.
    if (row.kind == FieldKind::Double) {
        value = *static_cast<const double*>(PriField(row, read.record));
        RangeCheckDouble(value, row.min, row.max, 0, &outside);
    } else {
        RangeCheckLong(whole, static_cast<std::int32_t>(row.min), static_cast<std::int32_t>(row.max), 0, &outside);
    }
    return outside != 0 ? PriRowReport(row, read, 3, &value, status) : 1;
}

// While this answers false, a row's kesMax has no effect.
bool BUnitProdProg::PriKesLine() const { return false; }

// The whole-number rows without scale or list of values: the text read and range-checked as a
// whole number, with the results PriRowNumber, PriRowOutside and PriRowStoreAt give.
int BUnitProdProg::PriRowWhole(const UnitRow& row, const ItemRead& read, void* field, bool checked,
                               ErrStatus* status) const {
    // The full reading is kept beside the value cut or held for the field, because the range check
    // below takes both.
    const long long n = TextToLongLong(read.text);
    const std::int32_t whole = rowroad::WholeOf(row, n);
    std::int32_t outside = RANGE_OK;
    if (checked && row.check == Check::Exact) {
        outside = whole < row.min || whole > row.max ? 1 : 0;
    } else if (checked && row.check != Check::None && !IgnoreRangeCheck()) {
        outside = rowroad::RangeOfWhole(row, n, whole);
    }
    if (outside == RANGE_OK) {
        rowroad::StoreWhole(row, field, whole);
        return 1;
    }
    // Four outcomes for "150" with a maximum of 100: dropOutside keeps the old value silently,
    // ZeroOutside stores 0 silently, Stored keeps 150 and reports it, and the other checks report
    // and leave the field unchanged. dropOutside is tested first and so wins.
    if (row.dropOutside) return 1;
    if (row.check == Check::ZeroOutside) {
        rowroad::StoreWhole(row, field, 0);
        return 1;
    }
    if (row.check == Check::Stored) rowroad::StoreWhole(row, field, whole);
    const double value = whole;
    return PriRowReport(row, read, 3, &value, status);
}

// The decimal rows of a double field without scale or list of values, as PriRowOutside and
// PriRowStoreAt check and store them.
int BUnitProdProg::PriRowReal(const UnitRow& row, const ItemRead& read, void* field, bool checked,
                              ErrStatus* status) const {
    const double value = TextToDouble(read.text);
    std::int32_t outside = RANGE_OK;
    if (checked && row.check == Check::Exact) {
        outside = value < row.min || value > row.max ? 1 : 0;
    } else if (checked && row.check != Check::None && !IgnoreRangeCheck()) {
        // WholePart ranges the whole number at the start of the text, but the field still receives
        // the decimal value.
        outside = row.check == Check::WholePart
                      ? RangeLong(static_cast<std::int32_t>(TextToLongLong(read.text)),
                                  static_cast<std::int32_t>(row.min), static_cast<std::int32_t>(row.max), 0)
                      : RangeDouble(value, row.min, row.max, 0);
    }
    if (outside == RANGE_OK) {
        *static_cast<double*>(field) = value;
        return 1;
    }
    // Handled in the same order as in PriRowWhole, so both kinds of row treat a value out of range
    // alike.
    if (row.dropOutside) return 1;
    if (row.check == Check::ZeroOutside) {
        *static_cast<double*>(field) = 0;
        return 1;
    }
    if (row.check == Check::Stored) *static_cast<double*>(field) = value;
    return PriRowReport(row, read, 3, &value, status);
}

int BUnitProdProg::PriRowEmpty(const UnitRow& row, const ItemRead& read, void* field, bool checked,
                               ErrStatus* status) const {
    if (row.empty == OnEmpty::Keep) return 1;
    // Essential and Range report only on a checked read. Unchecked, they fall through and store
    // the default like any other row.
    if (checked && row.empty == OnEmpty::Essential) return PriRowReport(row, read, 2, nullptr, status);
    if (checked && row.empty == OnEmpty::Range) return PriRowReport(row, read, 3, nullptr, status);
    PriRowStoreAt(row, field, row.def);
    return 1;
}

// Answers false, with the field untouched, when the empty value calls for a report; this method
// has neither status nor read to make one.
bool BUnitProdProg::PriEmptyInPlace(const UnitRow& row, void* field, bool checked) {
    if (checked && (row.empty == OnEmpty::Essential || row.empty == OnEmpty::Range)) return false;
    PriRowStoreAt(row, field, row.def);
    return true;
}

int BUnitProdProg::PriRowText(const UnitRow& row, const ItemRead& read, void* field, bool checked,
                              ErrStatus* status) const {
    // The length measured once, for the range and for the copy (CopyText's cut and zeros).
    const std::size_t length = std::strlen(read.text);
    // Only Check::Range limits the length of a text; with other checks a longer text is simply cut
    // below.
    if (checked && row.check == Check::Range && !IgnoreRangeCheck() &&
        RangeLength(length, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max)) != RANGE_OK)
        return PriRowReport(row, read, 3, nullptr, status);
    // Also keeps size - 1 from wrapping round to a huge number.
    if (row.size == 0) return 1;
    // One byte is kept for the terminator: in a field of 8, a text of 10 characters is cut to 7,
    // and "ABC" is followed by five zeros.
    const std::size_t copied = std::min<std::size_t>(length, row.size - 1u);
    std::memcpy(field, read.text, copied);
    // Clearing the whole rest ends the text and leaves nothing of a longer earlier one.
    std::memset(static_cast<char*>(field) + copied, 0, row.size - copied);
    return 1;
}

// Sorts a row by the path it would take through PriSetItem, so the two must be changed together.
// Whatever needs more than a plain read, check and store is General.
BUnitProdProg::Road BUnitProdProg::RoadOf(const UnitRow& row) {
    if (row.set != &BUnitProdProg::PriSetItem) return Road::Own;
    // Tested before the kinds, since a text or number row with one of these settings cannot take
    // the short path of its kind.
    if (row.kesMax != 0 || row.checkLater || row.unlisted != nullptr || row.noNumberEmpty || row.list != nullptr)
        return Road::General;
    if (row.kind == FieldKind::Text) return Road::Text;
    if (!row.allowed.empty() || row.scale != 0) return Road::General;
    if (row.kind == FieldKind::Double) return row.size == sizeof(double) ? Road::Real : Road::General;
    // Wide rows stay General because they check one reading of the text and store another.
    return row.whole != WholeRead::Wide ? Road::Whole : Road::General;
}

bool BUnitProdProg::PriNoNumber(const UnitRow& row, const char* text) {
    char* end = nullptr;
    if (row.kind == FieldKind::Double) std::strtod(text, &end);
    else std::strtoll(text, &end, 10);
    // The end pointer stays at the start when nothing could be converted: "abc" has no number,
    // while "12mm" has one.
    return end == text;
}

int BUnitProdProg::PriSetItem(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    auto* const record = static_cast<unsigned char*>(PriRowRecord(row.area, read.record));
    if (record == nullptr) {
        // With no text for this case, or without even a first record, the data as a whole is
        // missing. Otherwise only this record lies beyond the area, and the row's own text is
        // traced.
        if (row.beyond == nullptr || PriRowRecord(0, 0) == nullptr) return PriNoRecord(row, status);
        SetErrorWithText(row.func, __LINE__, PriNoRecordCode(), row.beyond, status);
        if (status != nullptr) status->SubErrCode = 0;
        return 0;
    }
    // Runs the row again with the other maximum. Clearing kesMax in the copy is what ends the
    // recursion.
    if (row.kesMax != 0 && PriKesLine()) {
        UnitRow kes = row;
        kes.max = row.kesMax;
        kes.kesMax = 0;
        return PriSetItem(kes, read, status);
    }
    // Branches off before the empty test, because an empty text in one pass does not yet mean that
    // the item is missing.
    if (row.checkLater) return PriRowTwoPass(row, read, status);
    void* const field = record + row.offset;
    const char* text = read.text;
    const bool checked = PriChecked(read);
    // With checks off, a text that is not in the list stores the row's substitute value. This
    // precedes the empty test, so an empty text not in the list takes it too.
    if (row.unlisted != nullptr && IgnoreRangeCheck() && RangeStrList(text, row.list) != RANGE_OK) {
        PriRowStoreAt(row, field, *row.unlisted);
        return 1;
    }
    if (text[0] == '\0' || (row.noNumberEmpty && PriNoNumber(row, text))) return PriRowEmpty(row, read, field, checked, status);
    // Comes before the text kind, as a text row may have a list as well.
    if (row.list != nullptr) return PriRowList(row, read, checked, status);
    if (row.kind == FieldKind::Text) return PriRowText(row, read, field, checked, status);
    // Plain rows leave here. What remains has allowed values, a scale, a wide read or a double
    // kept in a field of another size.
    if (row.allowed.empty() && row.scale == 0) {
        if (row.kind == FieldKind::Double && row.size == sizeof(double)) return PriRowReal(row, read, field, checked, status);
        if (row.kind != FieldKind::Double && row.whole != WholeRead::Wide)
            return PriRowWhole(row, read, field, checked, status);
    }
    const double value = PriRowNumber(row, text);
    // A wide read is stored as the field reads the text.
    const double stored = row.whole == WholeRead::Wide ? PriNumber(row, text) : value;
    if ((checked ? PriRowOutside(row, text, value) : 0) != 0) {
        // The same order of outcomes as in PriRowWhole; a Stored row keeps the value and is still
        // reported.
        if (row.dropOutside) return 1;
        if (row.check == Check::ZeroOutside) {
            PriRowStoreAt(row, field, 0);
            return 1;
        }
        if (row.check == Check::Stored) PriRowStoreAt(row, field, stored);
        return PriRowReport(row, read, 3, &value, status);
    }
    PriRowStoreAt(row, field, stored);
    return 1;
}

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"

#include "Engine/CDataCheckEngine.h"
#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Common/RangeCheck.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kKindText[] = {"", "Null Data Object", "Not Exist Essential Data", "Value Range Error"};

std::uint32_t LowByte(const ErrStatus* s) { return s != nullptr ? s->ErrCode & 0xFFu : 0; }

void Clear(ErrStatus* s) {
    if (s != nullptr) *s = {0, 0};
}

}  // namespace

// --- Error setters -------------------------------------------------------------------------

void BUnitProdProg::SetError(const char* func, std::uint32_t line, std::uint32_t code, int kind,
                             ErrStatus* status) const {
    unittrace::Head(func, m_pszClassName, line);
    if (status != nullptr) status->ErrCode = code;
    if (kind >= 1 && kind <= 3) unittrace::Cut(kKindText[kind], unittrace::kCutLine);
    if (status != nullptr) unittrace::Codes(status->ErrCode, status->SubErrCode);
}

void BUnitProdProg::SetErrorWithText(const char* func, std::uint32_t line, std::uint32_t code, const char* text,
                                     ErrStatus* status) const {
    unittrace::Head(func, m_pszClassName, line);
    if (status != nullptr && code != 0) status->ErrCode = code;
    if (text != nullptr && text[0] != '\0') unittrace::Cut(text, unittrace::kCutLine);
    if (status != nullptr) unittrace::Codes(status->ErrCode, status->SubErrCode);
}

void BUnitProdProg::SetJobApiError(const char* callName, std::uint32_t line, ErrStatus* status,
                                   const ErrStatus* call) const {
    const ErrStatus* source = call != nullptr ? call : status;
    unittrace::Head(callName, m_pszClassName, line);
    if (source != nullptr) unittrace::Codes(source->ErrCode, source->SubErrCode);
    if (status == nullptr) return;
    status->SubErrCode = source->ErrCode;
    status->ErrCode = m_ulErrBase;
}

// --- Range-check front ends ------------------------------------------------------------------

namespace {
void Store(std::int32_t* r, std::int32_t value) {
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

int BUnitProdProg::ReportCheckError(int count, const char* const* args, ErrStatus* status) const {
    ReportArgs block;
    const int given = args != nullptr && count > 0 ? (count < kMaxArgs ? count : kMaxArgs) : 0;
    for (int i = 0; i < given; ++i) block.word[i] = reinterpret_cast<std::uintptr_t>(args[i]);
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, static_cast<std::uint16_t>(given), block);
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
    unittrace::Line(0, "%s [%lu]", m_pszClassName, static_cast<unsigned long>(line));
    return ReportPrgNGArgs(func, count, args, status);
}

int BUnitProdProg::ReportEssentialDataError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                                            const char* const* args, ErrStatus* status) const {
    SetError(func, line, code, 2, status);
    return ReportCheckError(count, args, status);
}

int BUnitProdProg::ReportValueRangeError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                                         const char* const* args, ErrStatus* status) const {
    SetError(func, line, code, 3, status);
    return ReportCheckError(count, args, status);
}

// --- Evaluators ------------------------------------------------------------------------------

namespace {
// The absent-data branch shared by the section open and the first record move.
int Absent(const BUnitProdProg& u, bool mandatory, const char* func, std::uint32_t line, std::uint32_t code, int count,
           const char* const* args, ErrStatus* status) {
    if (status != nullptr) status->SubErrCode = 0;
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
    if (LowByte(status) == jobstatus::kNoSection)
        return Absent(*this, mandatory, func, line, code, count, args, status);
    SetJobApiError("ZibJobLocalOpenSection", line, status);
    return ReportPrgNG(func, status);
}

int BUnitProdProg::ChkMoveFirstRecordResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t code,
                                            int count, const char* const* args, ErrStatus* status) const {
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
    const std::uint32_t s = LowByte(status);
    if (s == jobstatus::kNoItem || s == jobstatus::kNoRecords) {
        if (!mandatory) {
            if (value != nullptr) value[0] = '\0';
            Clear(status);
            if (skip != nullptr) *skip = 0;
            return 1;
        }
        if (status != nullptr) status->ErrCode = code;
        if (skip != nullptr) *skip = 1;
        unittrace::Line(unittrace::kCutLine, "%s [%lu]", m_pszClassName, static_cast<unsigned long>(line));
        return ReportPrgNG(func, status);
    }
    if (skip != nullptr) *skip = 1;
    Trace("GetItem Err, ItemName: ");
    unittrace::Line(unittrace::kCutLine, "  %s", itemName != nullptr ? itemName : "");
    SetJobApiError("ZibJobLocalGetItemValue", line, status);
    return ReportPrgNG(func, status);
}

int BUnitProdProg::ChkCloseSectionResult(const char* func, std::uint32_t line, ErrStatus* status,
                                         const ErrStatus* call) const {
    if (status != nullptr && status->ErrCode != 0) {
        unittrace::PrgNG(func);
        return 0;
    }
    SetJobApiError("ZibJobLocalCloseSection", line, status, call);
    return ReportCheckError(0, nullptr, status);
}

int BUnitProdProg::GetOwnModuleNumber(std::int32_t* out) const {
    if (out == nullptr) return 1;
    const CDataCheckEngine* engine = CDataCheckEngine::Existing();
    *out = engine != nullptr ? engine->GetCurModuleNumber() : 0;
    return 1;
}

int BUnitProdProg::PriCheckProgParam(const char* func, std::uint32_t line, const void* area, const void* out,
                                     ErrStatus* status, std::int32_t index, std::int32_t count) const {
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, m_ulUnitCode, m_pszClassName, func, REPORT_NULL, line);
        return 0;
    }
    if (area == nullptr) {
        SetError(func, line, m_ulUnitCode, 1, status);
        return 0;
    }
    if (count >= 0 && (index < 0 || index >= count)) {
        SetErrorWithText(func, line, m_ulUnitCode, "Index Range Error", status);
        return 0;
    }
    return 1;
}

// --- The shared setter ----------------------------------------------------------------------


void* BUnitProdProg::PriRowRecord(std::uint8_t, std::int32_t) const { return nullptr; }

void* BUnitProdProg::PriField(const UnitRow& row, std::int32_t record) const {
    return static_cast<unsigned char*>(PriRowRecord(row.area, record)) + row.offset;
}

int BUnitProdProg::PriNoRecord(const UnitRow& row, ErrStatus* status) const {
    SetError(row.func, __LINE__, PriNoRecordCode(), 1, status);
    return 0;
}

// Decimal texts as the machine reads them: leading number, the rest ignored.
double BUnitProdProg::PriNumber(const UnitRow& row, const char* text) {
    switch (row.kind) {
        case FieldKind::Short: return static_cast<std::int16_t>(std::strtol(text, nullptr, 10));
        case FieldKind::Long: return static_cast<std::int32_t>(std::strtoll(text, nullptr, 10));
        default: return std::strtod(text, nullptr);
    }
}

std::int32_t BUnitProdProg::PriRange(const UnitRow& row, double value, double min, double max) const {
    std::int32_t result = 0;
    switch (row.kind) {
        case FieldKind::Short:
            RangeCheckShort(TruncToShort(value), static_cast<std::int16_t>(min),
                            static_cast<std::int16_t>(max), 0, &result);
            break;
        case FieldKind::Long:
            RangeCheckLong(TruncToInt(value), static_cast<std::int32_t>(min),
                           static_cast<std::int32_t>(max), 0, &result);
            break;
        default: RangeCheckDouble(value, min, max, 0, &result); break;
    }
    return result;
}

void BUnitProdProg::PriStoreValue(const UnitRow& row, std::int32_t record, double value) const {
    void* field = PriField(row, record);
    switch (row.kind) {
        case FieldKind::Short: *static_cast<std::int16_t*>(field) = TruncToShort(value); break;
        case FieldKind::Long: *static_cast<std::int32_t*>(field) = TruncToInt(value); break;
        case FieldKind::Double: *static_cast<double*>(field) = value; break;
        case FieldKind::Text: static_cast<char*>(field)[0] = '\0'; break;
    }
}

void BUnitProdProg::PriStoreText(const UnitRow& row, std::int32_t record, const char* text) const {
    if (row.kind == FieldKind::Text)
        CopyText(static_cast<char*>(PriField(row, record)), row.size, text);
    else
        PriStoreValue(row, record, PriNumber(row, text));
}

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

int BUnitProdProg::PriSetItem(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    const char* text = read.text;
    if (text[0] == '\0') {
        if (row.empty == OnEmpty::Essential) return PriReportEssential(row, text, status);
        if (row.empty == OnEmpty::Range) return PriReportRange(row, text, status);
        if (row.empty == OnEmpty::Default) PriStoreValue(row, read.record, row.def);
        return 1;
    }
    std::int32_t outside = 0;
    if (row.kind == FieldKind::Text) {
        if (row.check == Check::Range)
            RangeCheckStrLen(text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    } else if (row.check == Check::WholePart) {
        UnitRow whole = row;
        whole.kind = FieldKind::Long;
        outside = PriRange(whole, PriNumber(whole, text), row.min, row.max);
    } else if (row.check != Check::None) {
        outside = PriRange(row, PriNumber(row, text), row.min, row.max);
    }
    if (outside != 0) {
        if (row.check != Check::ZeroOutside) return PriReportRange(row, text, status);
        PriStoreValue(row, read.record, 0);
        return 1;
    }
    PriStoreText(row, read.record, text);
    return 1;
}

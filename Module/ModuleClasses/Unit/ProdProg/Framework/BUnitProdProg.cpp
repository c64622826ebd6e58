#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"

#include "Engine/CDataCheckEngine.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Common/RangeCheck.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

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

std::int32_t BUnitProdProg::PriRangeOf(std::int16_t v, const ItemRule& r) const {
    std::int32_t result = 0;
    RangeCheckShort(v, static_cast<std::int16_t>(r.min), static_cast<std::int16_t>(r.max), r.mode, &result);
    return result;
}
std::int32_t BUnitProdProg::PriRangeOf(std::uint16_t v, const ItemRule& r) const {
    std::int32_t result = 0;
    RangeCheckUShort(v, static_cast<std::uint16_t>(r.min), static_cast<std::uint16_t>(r.max), r.mode, &result);
    return result;
}
std::int32_t BUnitProdProg::PriRangeOf(std::int32_t v, const ItemRule& r) const {
    std::int32_t result = 0;
    RangeCheckLong(v, static_cast<std::int32_t>(r.min), static_cast<std::int32_t>(r.max), r.mode, &result);
    return result;
}
std::int32_t BUnitProdProg::PriRangeOf(std::uint32_t v, const ItemRule& r) const {
    std::int32_t result = 0;
    RangeCheckULong(v, static_cast<std::uint32_t>(r.min), static_cast<std::uint32_t>(r.max), r.mode, &result);
    return result;
}
std::int32_t BUnitProdProg::PriRangeOf(double v, const ItemRule& r) const {
    std::int32_t result = 0;
    RangeCheckDouble(v, r.min, r.max, r.mode, &result);
    return result;
}

// Decimal texts as the machine reads them: leading number, the rest ignored.
void BUnitProdProg::PriConvert(const char* text, std::int16_t* v) {
    *v = static_cast<std::int16_t>(std::strtol(text, nullptr, 10));
}
void BUnitProdProg::PriConvert(const char* text, std::uint16_t* v) {
    *v = static_cast<std::uint16_t>(std::strtol(text, nullptr, 10));
}
void BUnitProdProg::PriConvert(const char* text, std::int32_t* v) {
    *v = static_cast<std::int32_t>(std::strtoll(text, nullptr, 10));
}
void BUnitProdProg::PriConvert(const char* text, std::uint32_t* v) {
    *v = static_cast<std::uint32_t>(std::strtoll(text, nullptr, 10));
}
void BUnitProdProg::PriConvert(const char* text, double* v) { *v = std::strtod(text, nullptr); }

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

// --- Section loader --------------------------------------------------------------------------

int BUnitProdProg::LoadSection(const UnitSection& sec, std::uint32_t localData, ItemDispatch dispatch,
                               const void* setters, std::uint32_t line, int count, const char* const* args,
                               ErrStatus* status) {
    if (localData == 0 || sec.path == nullptr) {
        unittrace::Line(0, "%s PrgOK0", sec.func);
        return 1;
    }
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    std::uint32_t section = 0;
    if (!JobLocalOpenSectionByMode(localData, sec.path, &section, st, sec.dataType))
        return ChkOpenSectionResult(sec.mandatory, sec.func, line, sec.missingCode, count, args, st);
    // A load that ends early still closes its section, so that the local data can be closed.
    auto leave = [&](int answer) {
        ErrStatus ignored{0, 0};
        JobLocalCloseSectionByMode(localData, section, &ignored, sec.dataType);
        return answer;
    };
    if (!JobLocalMoveRecordByMode(localData, section, 1, 1, st, sec.dataType))
        return leave(ChkMoveFirstRecordResult(sec.mandatory, sec.func, line, sec.missingCode, count, args, st));
    char value[kItemValueSize];
    for (std::int32_t record = 0;; ++record) {
        for (const UnitItem* item = sec.items; item->id != 0; ++item) {
            value[0] = '\0';
            std::uint32_t length = sizeof value;
            std::int32_t type = 0;
            if (!JobLocalGetItemValueByMode(localData, section, item->name, value, &length, &type, st, sec.dataType)) {
                int skip = 1;
                const int answer =
                    ChkGetItemResult(sec.func, line, item->name, sec.missingCode, value, &skip, st, item->mandatory);
                if (skip == 1) return leave(answer);
            }
            const int set = dispatch(*this, setters, item->id, record, value, st);
            if (set < 0) {
                // A table row without setter: a fault of the unit itself.
                st->ErrCode = m_ulUnitCode;
                st->SubErrCode = 0;
                OSErrorCall();
                unittrace::PrgNG(sec.func, 2);
                return leave(0);
            }
            if (set == 0) {
                unittrace::PrgNG(sec.func, 1);
                return leave(0);
            }
        }
        if (!JobLocalMoveRecordByMode(localData, section, 3, 1, st, sec.dataType)) {
            if (LowByte(st) == jobstatus::kNoNext) break;
            return leave(ChkMoveRecordResult(sec.func, line, st));
        }
    }
    Clear(st);
    ErrStatus close{0, 0};
    if (!JobLocalCloseSectionByMode(localData, section, &close, sec.dataType))
        return ChkCloseSectionResult(sec.func, line, st, &close);
    unittrace::Line(0, "%s PrgOK", sec.func);
    return 1;
}

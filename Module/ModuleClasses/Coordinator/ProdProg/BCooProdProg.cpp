/*
 * Turns failed job-access calls and failed checks into reported findings for the coordinators. A
 * caller brings the status of the failed call and its own check codes; the chosen code is put into
 * the status, traced, and handed with the finding's texts to the data-check engine. The Chk
 * operations first sort the failure: absent data, a real access failure, or a close failure that
 * may come on top of a finding already held. The status carries the finding from step to step and
 * a report clears it, so a code needed later must be read before reporting.
 */
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"

#include "Engine/CDataCheckEngine.h"
#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"

namespace {

void Clear(ErrStatus* s) {
    if (s != nullptr) *s = {0, 0};
}

// Answers 1 and clears the status with or without an engine, so a finding handed on here is not
// taken for a pending one by a later step. Null args or a count of 0 or less give no texts; a
// count of 20 passes on the first 16.
int Report(int count, const char* const* args, ErrStatus* status) {
    ReportArgs block;
    const int given =
        args != nullptr && count > 0 ? (count < BCooProdProg::kMaxArgs ? count : BCooProdProg::kMaxArgs) : 0;
    for (int i = 0; i < given; ++i) block.word[i] = reinterpret_cast<std::uintptr_t>(args[i]);
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, static_cast<std::uint16_t>(given), block);
    Clear(status);
    return 1;
}

}  // namespace

void BCooProdProg::SetErrorWithText(const char* className, const char* func, std::uint32_t line, std::uint32_t code,
                                    const char* text, ErrStatus* status) const {
    unittrace::Head(func, className, line);
    // SubErrCode stays as it is and nothing is reported here: the finding remains held in the
    // status until a report operation takes it.
    if (status != nullptr && code != 0) status->ErrCode = code;
    if (text != nullptr && text[0] != '\0') unittrace::Cut(text, unittrace::kCutLine);
    if (status != nullptr) unittrace::Codes(status->ErrCode, status->SubErrCode);
}

void BCooProdProg::SetJobApiError(const char* className, const char* callName, std::uint32_t line, std::uint32_t code,
                                  ErrStatus* status, const ErrStatus* call) const {
    const ErrStatus* source = call != nullptr ? call : status;
    unittrace::Head(callName, className, line);
    if (source != nullptr) unittrace::Codes(source->ErrCode, source->SubErrCode);
    if (status == nullptr) return;
    // The sub-code is set first because source may be status itself: {193, 0} with code 500
    // becomes {500, 193}, while the other order would leave 500 in both. Source is not null here,
    // since status is not.
    status->SubErrCode = source->ErrCode;
    status->ErrCode = code;
}

int BCooProdProg::ReportPrgNG(const char* func, ErrStatus* status) const {
    return ReportPrgNGArgs(func, 0, nullptr, status);
}

int BCooProdProg::ReportPrgNGArgs(const char* func, int count, const char* const* args, ErrStatus* status) const {
    unittrace::PrgNG(func);
    return Report(count, args, status);
}

int BCooProdProg::ReportPrgNGLine(const char* func, std::uint32_t line, ErrStatus* status) const {
    unittrace::Line(0, "%s [%lu]", m_pszClassName, static_cast<unsigned long>(line));
    return ReportPrgNG(func, status);
}

int BCooProdProg::PriChkAbsent(bool mandatory, bool absent, const char* callName, const char* func, std::uint32_t line,
                               std::uint32_t absentCode, std::uint32_t failCode, int count, const char* const* args,
                               ErrStatus* status) const {
    // Data that is there but failed to read is reported even for an optional block, with failCode
    // and without the caller's texts; those go only with the report of absent mandatory data.
    if (!absent) {
        SetJobApiError(m_pszClassName, callName, line, failCode, status);
        return ReportPrgNG(func, status);
    }
    if (status != nullptr) status->SubErrCode = 0;
    if (!mandatory) {
        if (status != nullptr) status->ErrCode = 0;
        unittrace::NoDt(func);
        return 1;
    }
    if (status != nullptr) status->ErrCode = absentCode;
    unittrace::Line(0, "%s %lu", m_pszClassName, static_cast<unsigned long>(line));
    return ReportPrgNGArgs(func, count, args, status);
}

int BCooProdProg::ChkReadBlockResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t absentCode,
                                     std::uint32_t failCode, int count, const char* const* args,
                                     ErrStatus* status) const {
    // Only the low byte is compared, so 0x1C1 counts as 193 (0xC1). A null status gives 0 and is
    // therefore handled as an access failure, also for an optional block.
    const std::uint32_t s = status != nullptr ? status->ErrCode & 0xFFu : 0;
    return PriChkAbsent(mandatory, s == jobstatus::kNoBlock || s == jobstatus::kNoItem, "ReadBlock or ReadBlockFilter",
                        func, line, absentCode, failCode, count, args, status);
}

int BCooProdProg::ChkCreateDataResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t absentCode,
                                      std::uint32_t failCode, int count, const char* const* args,
                                      ErrStatus* status) const {
    const std::uint32_t s = status != nullptr ? status->ErrCode & 0xFFu : 0;
    return PriChkAbsent(mandatory, s == jobstatus::kNoBlock, "ZibJobLocalCreateData", func, line, absentCode, failCode,
                        count, args, status);
}

int BCooProdProg::PriChkClose(const char* callName, const char* func, std::uint32_t line, std::uint32_t failCode,
                              ErrStatus* status, const ErrStatus* call) const {
    // An earlier finding outranks the close failure: it stays in the status unreported, and the 0
    // tells the caller to deal with it. Only with a clear status does the close failure become a
    // finding of its own.
    if (status != nullptr && status->ErrCode != 0) {
        unittrace::PrgNG(func);
        return 0;
    }
    SetJobApiError(m_pszClassName, callName, line, failCode, status, call);
    return Report(0, nullptr, status);
}

int BCooProdProg::ChkCloseDataResult(const char* func, std::uint32_t line, std::uint32_t failCode, ErrStatus* status,
                                     const ErrStatus* call) const {
    return PriChkClose("ZibJobLocalCloseData", func, line, failCode, status, call);
}

int BCooProdProg::ChkFreeFilterIdResult(const char* func, std::uint32_t line, std::uint32_t failCode, ErrStatus* status,
                                        const ErrStatus* call) const {
    return PriChkClose("ZibJobFreeFilterId", func, line, failCode, status, call);
}

int BCooProdProg::CountAvailablePositions(std::int32_t* count, std::int32_t*, ErrStatus*) const {
    if (count != nullptr) *count = 2;
    return 1;
}

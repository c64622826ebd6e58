#pragma once
// The base of every coordinator and coordinator facade: class name and index (the job area of a
// facade, the core index of a core), and the coordinators' error and job-access evaluation
// operations. They trace with the data units' cuts and take the check code from the caller.
#include "platform/ErrorReport.h"

#include <cstdint>

class BCooProdProg {
public:
    static constexpr int kMaxArgs = 16;

    BCooProdProg(const char* className, int index) : m_pszClassName(className), m_lIndex(index) {}
    virtual ~BCooProdProg() = default;
    virtual void InitPerJob() = 0;

    const char* ClassName() const { return m_pszClassName; }
    int Index() const { return m_lIndex; }

    // ErrCode := code unless code is 0; the text traced (cut to 30) when not empty.
    void SetErrorWithText(const char* className, const char* func, std::uint32_t line, std::uint32_t code,
                          const char* text, ErrStatus* status) const;
    // SubErrCode := first word of the call's status (of status itself when call is null), ErrCode := code.
    void SetJobApiError(const char* className, const char* callName, std::uint32_t line, std::uint32_t code,
                        ErrStatus* status, const ErrStatus* call = nullptr) const;
    // Trace func " PrgNG", hand the status and texts to ReportError, clear the status; answer 1.
    int ReportPrgNG(const char* func, ErrStatus* status) const;
    int ReportPrgNGArgs(const char* func, int count, const char* const* args, ErrStatus* status) const;
    int ReportPrgNGLine(const char* func, std::uint32_t line, ErrStatus* status) const;
    // A failed block read (status 193 or 97: absent data) or data creation (193); answer 1.
    int ChkReadBlockResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t absentCode,
                           std::uint32_t failCode, int count, const char* const* args, ErrStatus* status) const;
    int ChkCreateDataResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t absentCode,
                            std::uint32_t failCode, int count, const char* const* args, ErrStatus* status) const;
    // 0 when a finding was pending; else the close failure is reported and 1.
    int ChkCloseDataResult(const char* func, std::uint32_t line, std::uint32_t failCode, ErrStatus* status,
                           const ErrStatus* call) const;
    int ChkFreeFilterIdResult(const char* func, std::uint32_t line, std::uint32_t failCode, ErrStatus* status,
                              const ErrStatus* call) const;
    // Both positions are available on the PC: count 2, the list left as it is, answer 1.
    int CountAvailablePositions(std::int32_t* count, std::int32_t* list, ErrStatus* status) const;

private:
    int PriChkAbsent(bool mandatory, bool absent, const char* callName, const char* func, std::uint32_t line,
                     std::uint32_t absentCode, std::uint32_t failCode, int count, const char* const* args,
                     ErrStatus* status) const;
    int PriChkClose(const char* callName, const char* func, std::uint32_t line, std::uint32_t failCode,
                    ErrStatus* status, const ErrStatus* call) const;

    const char* m_pszClassName;
    int m_lIndex;
};

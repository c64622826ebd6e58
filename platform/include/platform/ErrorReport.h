#pragma once
// The error status of unit and coordinator operations and the internal-fault report.
//
// ErrCode: low 16 bits the check code (its high byte the code group), high 16 bits the multi-lane
// scenario code. SubErrCode: a detail code, for records often the record number in BCD digits.
// Every function accepts a missing status and then does nothing with it.
#include "platform/ErrorInfo.h"

#include <cstdint>

using ErrStatus = ERROR_INFO;

// Internal-fault codes.
inline constexpr std::uint32_t ERR_NULL_OBJECT = 0xEB0001;   // a null object or output
inline constexpr std::uint32_t ERR_BAD_VALUE = 0xEB0008;     // a value the function does not handle
inline constexpr std::uint32_t ERR_SPEC_ALLOC = 0xEB000A;    // special-spec or auto-tool singleton
inline constexpr std::uint32_t ERR_OBJECT_ALLOC = 0xEB000B;  // any other singleton or pool object

// Report kinds.
inline constexpr int REPORT_EXCEPTION = 0;
inline constexpr int REPORT_NULL = 1;
inline constexpr int REPORT_APPLICATION = 2;

// Sets ErrCode to the unit error (whole word) and SubErrCode, tracing the change.
void SetUnitErr(std::uint32_t unitErr, std::uint32_t subErr, ErrStatus* status);
// Puts the scenario code in the high half keeping the check code, and sets SubErrCode; traced.
void SetScenarioErrKeep(std::uint32_t scenario, std::uint32_t subErr, ErrStatus* status);
// As SetScenarioErrKeep, with the check code cleared.
void SetScenarioErr(std::uint32_t scenario, std::uint32_t subErr, ErrStatus* status);
std::uint32_t GetErrCode(const ErrStatus* status);      // the check code, 0 without status
std::uint32_t GetScenarioErr(const ErrStatus* status);  // the scenario code, 0 without status

// Writes the number as eight BCD digits into the word shifted up by position - 1 nibbles (the
// nibbles below keep their value); position outside 1 to 8 does nothing; clear != 0 zeroes the
// word first. SetBcdNibbles(index + 1, 1, &sub, 1) gives record 12 the sub-code 0x12.
void SetBcdNibbles(std::uint32_t number, int position, std::uint32_t* word, int clear);

// Writes the fault dump to the trace (header by kind, short source name, function, line, codes);
// changes no status.
void TraceInternalError(std::uint32_t errCode, std::uint32_t subErr, const char* source, const char* function,
                        int kind, long line);
// The dump, then the platform's error box.
void ReportInternalError(std::uint32_t errCode, std::uint32_t subErr, const char* source, const char* function,
                         int kind, long line);
// ReportInternalError with ERR_NULL_OBJECT and REPORT_NULL.
void ReportNullError(std::uint32_t subErr, const char* source, const char* function, long line);

/*
 * Keeps the two-word error status and writes error reports to the trace. The upper 16 bits of
 * ErrCode hold the scenario error and the lower 16 the unit error, and the setters trace the old
 * and new values before they overwrite them. With a null status the setters do nothing and the
 * getters give 0. Internal errors are traced first and then passed to OSErrorCall, while
 * TraceInternalError alone stops after the trace.
 */
#include "platform/ErrorReport.h"

#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kShortNameMax = 29;

void trace_change(const char* title, const char* what, std::uint32_t oldCode, std::uint32_t oldSub,
                  std::uint32_t newCode, std::uint32_t newSub) {
    const TraceSilence own(false);  // the platform's lines, also inside silenced unit code
    char line[64];
    Trace(title);
    std::snprintf(line, sizeof line, "Old %s:0x%04X", what, oldCode);
    Trace(line);
    std::snprintf(line, sizeof line, "Old SubErr:0x%08X", oldSub);
    Trace(line);
    std::snprintf(line, sizeof line, "New %s:0x%04X", what, newCode);
    Trace(line);
    std::snprintf(line, sizeof line, "New SubErr:0x%08X", newSub);
    Trace(line);
    Trace("----------------------------");
}

// keepMask chooses what is left of the old code. With ErrCode 0x00120034 and scenario 0x56, the
// mask 0xFFFF gives 0x00560034 and the mask 0 gives 0x00560000.
void set_scenario(std::uint32_t scenario, std::uint32_t subErr, ErrStatus* s, std::uint32_t keepMask) {
    if (!s) return;
    // Must come before the assignments, since it reads the old values from the status.
    trace_change("------ Scenario Error ------", "ScenarioErr", s->ErrCode >> 16, s->SubErrCode, scenario, subErr);
    s->ErrCode = (scenario << 16) | (s->ErrCode & keepMask);
    s->SubErrCode = subErr;
}

}  // namespace

// Replaces the whole word, so a scenario error set earlier is gone unless unitErr carries one in
// its upper half.
void SetUnitErr(std::uint32_t unitErr, std::uint32_t subErr, ErrStatus* s) {
    if (!s) return;
    trace_change("-------- Unit Error --------", "UnitErr", s->ErrCode, s->SubErrCode, unitErr, subErr);
    s->ErrCode = unitErr;
    s->SubErrCode = subErr;
}

void SetScenarioErrKeep(std::uint32_t scenario, std::uint32_t subErr, ErrStatus* s) {
    set_scenario(scenario, subErr, s, 0xFFFF);
}

void SetScenarioErr(std::uint32_t scenario, std::uint32_t subErr, ErrStatus* s) { set_scenario(scenario, subErr, s, 0); }

std::uint32_t GetErrCode(const ErrStatus* s) { return s ? s->ErrCode & 0xFFFF : 0; }
std::uint32_t GetScenarioErr(const ErrStatus* s) { return s ? s->ErrCode >> 16 : 0; }

// Writes number as decimal digits, four bits each, from the given digit position upwards. Digits
// below the position are kept unless clear is set; all from it upwards are replaced. Number 12 at
// position 3 in the word 0x99 gives 0x1299. Positions 1 to 8 keep the shift at 28 bits or less.
void SetBcdNibbles(std::uint32_t number, int position, std::uint32_t* word, int clear) {
    if (!word || position < 1 || position > 8) return;
    if (clear) *word = 0;
    std::uint32_t bcd = 0;
    // Takes the lowest eight decimal digits; higher ones are dropped, as are those the shift below
    // moves out of the word.
    for (int digit = 0; digit < 8; ++digit, number /= 10) bcd |= (number % 10) << (4 * digit);
    const int shift = 4 * (position - 1);
    const std::uint32_t low = shift ? *word & ((1u << shift) - 1) : 0;
    *word = (bcd << shift) | low;
}

void TraceInternalError(std::uint32_t errCode, std::uint32_t subErr, const char* source, const char* function,
                        int kind, long line) {
    static constexpr const char* kHeaders[] = {"****** Exception Error ******", "****** Null Error ******",
                                               "****** ApplicationError ******"};
    // Short source name: after the last backslash, without the extension, at most 29 characters.
    char name[256];
    // A copy, because the extension is cut off in place; a null source becomes an empty name.
    std::snprintf(name, sizeof name, "%s", source ? source : "");
    char* base = std::strrchr(name, '\\');
    base = base ? base + 1 : name;
    // The search starts at the base name, so a dot in a folder name does no harm: "a.b\Main.cpp"
    // becomes "Main".
    if (char* dot = std::strrchr(base, '.')) *dot = '\0';
    char shortName[kShortNameMax + 1];
    // The limit leaves one byte of shortName for the terminator.
    const std::size_t len = ::strnlen(base, kShortNameMax);
    std::memcpy(shortName, base, len);
    shortName[len] = '\0';
    char text[64];
    const TraceSilence own(false);  // the platform's lines, also inside silenced unit code
    // The kind is the index into kHeaders, so the order of the headers must follow the REPORT_
    // values. Another kind is traced without a header.
    if (kind >= REPORT_EXCEPTION && kind <= REPORT_APPLICATION) Trace(kHeaders[kind]);
    Trace(shortName);
    Trace(function ? function : "");
    std::snprintf(text, sizeof text, "line:%10ld", line);
    Trace(text);
    std::snprintf(text, sizeof text, "   ERRCODE : %8X", errCode);
    Trace(text);
    std::snprintf(text, sizeof text, "   SUBERR  : %8X", subErr);
    Trace(text);
    Trace("----------------------------");
}

// The trace comes first, so the details are written before OSErrorCall takes over.
void ReportInternalError(std::uint32_t errCode, std::uint32_t subErr, const char* source, const char* function,
                         int kind, long line) {
    TraceInternalError(errCode, subErr, source, function, kind, line);
    OSErrorCall();
}

void ReportNullError(std::uint32_t subErr, const char* source, const char* function, long line) {
    ReportInternalError(ERR_NULL_OBJECT, subErr, source, function, REPORT_NULL, line);
}

/*
 * Builds trace lines and hands each one to Trace. Cut and Line do the work; the other functions
 * only choose the text, the suffix and the cut before calling them. Both open a UnitTraceScope
 * first and refill the shared g_line, so a line is gone once the next one is built.
 */
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"

#include "legacy/Release/UnitTraceScope.h"
#include "platform/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace unittrace {

namespace {
char g_line[TRACE_LINE_MAX];
}

void Cut(const char* text, std::size_t cut, const char* suffix) {
    const wox::UnitTraceScope rule;
    const std::size_t len = ::strnlen(text != nullptr ? text : "", cut);
    std::snprintf(g_line, sizeof g_line, "%.*s%s", static_cast<int>(len), text != nullptr ? text : "",
                  suffix != nullptr ? suffix : "");
    Trace(g_line);
}

void Line(std::size_t cut, const char* format, ...) {
    const wox::UnitTraceScope rule;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(g_line, sizeof g_line, format, ap);
    va_end(ap);
    // The finished line is cut here, whereas Cut shortens only the text and spares the suffix. A
    // cut past the line's end changes nothing, since the terminator comes first.
    if (cut != 0 && cut < sizeof g_line) g_line[cut] = '\0';
    Trace(g_line);
}

void PrgNG(const char* func, int number) {
    if (number < 0) {
        Cut(func, kCutPrgNG, " PrgNG");
        return;
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, " PrgNG%d", number);
    Cut(func, kCutPrgNG, suffix);
}

void NoDt(const char* func) { Cut(func, kCutNoDt, " NoDt"); }

void Head(const char* name, const char* className, std::uint32_t line) {
    Line(kCutLine, "!!!!! %s", name != nullptr ? name : "");
    Line(kCutLine, "%s [%lu]", className, static_cast<unsigned long>(line));
}

void Codes(std::uint32_t errCode, std::uint32_t subErrCode) {
    Line(kCutLine, "  ErrCode   = %08lx", static_cast<unsigned long>(errCode));
    Line(kCutLine, "  SubErrCode= %08lx", static_cast<unsigned long>(subErrCode));
}

}  // namespace unittrace

#pragma once
// Trace lines of the units and coordinators, built in one static line buffer (no allocation;
// units run on the host's thread only), under the trace rule of the release profile
// (legacy/Release/UnitTraceScope.h).
#include <cstddef>
#include <cstdint>

namespace unittrace {

inline constexpr std::size_t kCutLine = 30;   // error-setter and item-read lines
inline constexpr std::size_t kCutPrgNG = 24;  // function name before " PrgNG"
inline constexpr std::size_t kCutNoDt = 25;   // function name before " NoDt"

// Traces the first `cut` characters of the text followed by the suffix (null: none).
void Cut(const char* text, std::size_t cut, const char* suffix = nullptr);
// Traces the formatted line whole (cut = 0) or cut to `cut` characters.
void Line(std::size_t cut, const char* format, ...) __attribute__((format(printf, 2, 3)));
// "func PrgNG", the name cut to 24 characters; with a number "func PrgNG<n>".
void PrgNG(const char* func, int number = -1);
// "func NoDt", the name cut to 25 characters.
void NoDt(const char* func);
// "!!!!! <name>" and "<class> [<line>]", both cut to 30 characters.
void Head(const char* name, const char* className, std::uint32_t line);
// "  ErrCode   = %08lx" and "  SubErrCode= %08lx".
void Codes(std::uint32_t errCode, std::uint32_t subErrCode);

}  // namespace unittrace

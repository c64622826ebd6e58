#pragma once
// Bounded formatting of message lines. Every placeholder of a table text takes a text: the
// builders hand each value over already formatted, so a conversion ("%s", "%08X", "%d", with
// flags or width) is replaced by the next value as it stands and "%%" by '%'. A '%' that starts
// no conversion stays as it is; a placeholder without a value stays empty; values beyond the
// placeholders are left out. Nothing is ever read past a text's end, and the line is cut to
// size - 1 characters.
#include <cstddef>

namespace msg {

void FormatLine(char* out, std::size_t size, const char* format, const char* const* values, std::size_t count);

}  // namespace msg

#pragma once
// The message lines that the checker library hands over, as WoxHost shows them: code page 932
// converted to UTF-8, every byte that is not a printable character of code page 932 shown as
// "\xNN", so that job bytes in a line cannot drive the terminal.
#include <string>

namespace woxhost {

std::string ShownLine(const char* line);

}  // namespace woxhost

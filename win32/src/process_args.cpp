// Splitting of a Windows command line into arguments, as the C run-time does it.
#include "w32/process.h"

namespace w32 {

std::vector<std::string> command_line_args(const char* command_line) {
    std::vector<std::string> args;
    if (!command_line) return args;
    const char* p = command_line;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };

    // The program name: quoted as a whole or up to the first blank; backslashes are literal.
    std::string first;
    if (*p == '"') {
        for (++p; *p && *p != '"'; ++p) first += *p;
        if (*p == '"') ++p;
    } else {
        for (; *p && !blank(*p); ++p) first += *p;
    }
    if (first.empty() && !*command_line) return args;
    args.push_back(first);

    for (;;) {
        while (blank(*p)) ++p;
        if (!*p) break;
        std::string arg;
        bool quoted = false;
        while (*p && (quoted || !blank(*p))) {
            if (*p == '\\') {
                size_t n = 0;
                while (*p == '\\') ++n, ++p;
                if (*p == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2) arg += *p++;  // an escaped quote
                } else {
                    arg.append(n, '\\');
                }
            } else if (*p == '"') {
                if (quoted && p[1] == '"') {
                    arg += '"';  // "" inside quotes
                    p += 2;
                } else {
                    quoted = !quoted;
                    ++p;
                }
            } else {
                arg += *p++;
            }
        }
        args.push_back(arg);
    }
    return args;
}

}  // namespace w32

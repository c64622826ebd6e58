/*
 * ShownLine walks the line byte by byte, pairs a lead byte with its trail byte, and passes each
 * character or stray byte to AppendCharacter or AppendEscaped, which add to the one output string.
 * A single converter serves the whole line and is closed at its end. Without one, two-byte
 * characters and katakana come out escaped.
 */
#include "WoxHostLines.h"

#include <iconv.h>

#include <cstdio>
#include <string_view>

namespace woxhost {
namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
// Single printable bytes: ASCII and the half-width katakana.
bool IsPrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const unsigned char c : bytes) {
        // Room for backslash, x, two digits and the end mark: 0x1B gives \x1B.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    }
}

// Appends one character of code page 932 in UTF-8, or its bytes escaped when it has no UTF-8 form.
void AppendCharacter(iconv_t cd, std::string& out, std::string_view ch) {
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        char in[2], utf8[8];
        ch.copy(in, sizeof in);
        char* ip = in;
        char* op = utf8;
        std::size_t il = ch.size(), ol = sizeof utf8;
        // Back to the initial state, so that a character that failed before cannot affect this
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0) {
            out.append(utf8, sizeof utf8 - ol);
            return;
        }
    }
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x7F) {
        out += ch;  // ASCII stays itself without a converter
        return;
    }
    AppendEscaped(out, ch);
}

}  // namespace

std::string ShownLine(const char* line) {
    const std::string_view in = line != nullptr ? line : "";
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        // 0x83 0x41 is taken as one character, though the second byte alone would read as "A". A
        // lead byte at the end of the line, or before a byte that is no trail byte, is escaped
        // alone.
        if (IsLeadByte(c) && i + 1 < in.size() && IsTrailByte(static_cast<unsigned char>(in[i + 1]))) {
            AppendCharacter(cd, out, in.substr(i++, 2));
        } else if (IsPrintable(c)) {
            AppendCharacter(cd, out, in.substr(i, 1));
        } else {
            AppendEscaped(out, in.substr(i, 1));
        }
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return out;
}

}  // namespace woxhost

/*
 * Turns a byte buffer into short text lines, and TraceDump passes them to the trace one by one.
 * Line formats one row, while DumpLines decides how many rows appear and whether the dump is cut
 * off.
 */
#include "Socket/CommDump.h"

#include "platform/Trace.h"

#include <cstdio>

namespace comm {

namespace {

constexpr std::size_t kLineBytes = 16;
constexpr std::size_t kMaxFullLines = 4;

// "0x%04X" and the bytes, a blank before every fourth byte counted from the first.
std::string Line(std::size_t number, const std::uint8_t* bytes, std::size_t count) {
    char buf[8];
    // The mask keeps the number to four digits, so the text and its zero fit the 8 bytes.
    std::snprintf(buf, sizeof buf, "0x%04zX", number & 0xFFFF);
    std::string line = buf;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 4 == 0) line += ' ';
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        line += buf;
    }
    return line;
}

}  // namespace

std::vector<std::string> DumpLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    char buf[32];
    std::snprintf(buf, sizeof buf, "Size:%zu", size);
    lines.emplace_back(buf);
    std::size_t line = 0;
    if (size > kLineBytes) {
        for (; line < size / kLineBytes; ++line) {
            if (line == kMaxFullLines) break;
            lines.push_back(Line(line, data + line * kLineBytes, kLineBytes));
        }
        // Exactly 64 bytes also end with "0x0004 ...", though nothing is left to show.
        if (line == kMaxFullLines) {
            std::snprintf(buf, sizeof buf, "0x%04zX ...", line);
            lines.emplace_back(buf);
            return lines;
        }
    }
    const std::size_t rest = size - line * kLineBytes;
    if (rest > 0) lines.push_back(Line(line, data + line * kLineBytes, rest));
    return lines;
}

void TraceDump(const void* data, std::size_t size) {
    if (TraceGetSink() == nullptr) return;  // nothing is written with the trace off
    for (const auto& l : DumpLines(static_cast<const std::uint8_t*>(data), size)) Trace(l.c_str());
}

}  // namespace comm

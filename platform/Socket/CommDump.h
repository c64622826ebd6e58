#pragma once
// The short hex dump of the bytes a socket call moved: "Size:%d", then up to four lines of 16
// bytes ("0x%04X" line number and four groups of four bytes), "0x%04X ..." once 64 bytes are
// shown, else one line for the bytes after the last full line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace comm {

std::vector<std::string> DumpLines(const std::uint8_t* data, std::size_t size);

// Writes the dump lines to the trace.
void TraceDump(const void* data, std::size_t size);

}  // namespace comm

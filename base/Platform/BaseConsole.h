#pragma once
// Console print of the base programs: formats into one process-wide 1024-byte buffer, prints it on
// the console and writes it as a trace line. Several tasks may print at once; the buffer is used
// under a lock, so their texts never mix. A text longer than the buffer is cut.
#include <cstddef>

inline constexpr std::size_t kConsoleBufferBytes = 1024;

void BasePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

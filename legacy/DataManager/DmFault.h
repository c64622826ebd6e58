#pragma once
// Fault texts and answers of the in-library data manager of the builds that read the job block
// by block.
#include <cstdint>

#include <platform/ErrorInfo.h>

namespace legacydm {

// Fault kinds of the fault hook: the start, end, error and state words.
enum class FaultKind { Start = 0, End = 1, Error = 2, State = 3 };

// Writes one fault line "[op][source:line] kind text" to the trace through the data manager's
// fault hook; an error text also becomes the data manager's last-error text. The text is cut
// to the hook's buffer.
void Hook(const char* op, FaultKind kind, const char* source, long line, const char* text);
void Fault(const char* op, const char* source, long line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The status of a call that ends with the code that a platform call left in its status record.
inline constexpr std::uint32_t kCodeLeft = 0xFFFFFFFFu;

// The answer of a data-manager call: 1 with code 0 for status 0; 0 with the status record as it
// is for kCodeLeft; otherwise 0 with the code word 0x6E00 plus the status's low byte (0x6F00 plus
// it for manager type 3).
int Answer(std::uint8_t managerType, std::uint32_t status, ERROR_INFO* info);

// 0 for manager type 1 or 3, else status 17 with its fault text.
std::uint32_t CheckManagerType(std::uint8_t managerType, const char* op, const char* source);

// The data manager's lock (2,000 ms). Taken: true; else the lock fault text and false.
bool Lock(const char* op, const char* source);
void Unlock();

inline constexpr std::uint32_t kLockNumber = 168;  // the lock of the job channel

// Advances the generation in bits 0-23 of a key (1 after 0xFFFFFF); the area number stays 1.
std::uint32_t NextKey(std::uint32_t key);

}  // namespace legacydm

#define DM_FAULT(op, ...) ::legacydm::Fault(op, kSource, __LINE__, __VA_ARGS__)

#pragma once
// The base programs' controls of the communication trace and the system log: the two switches,
// the two trace buffers (a 28-byte start header and 1598 records of 128 bytes each) and the
// 102,400-byte system-log ring. Semaphore 171 guards the trace buffers, 172 the system log; an
// operation that cannot take its semaphore within 20,000 ms does nothing.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kTrsHeaderBytes = 28;
inline constexpr std::size_t kTrsRecords = 1598;
inline constexpr std::size_t kTrsRecordBytes = 128;
inline constexpr std::size_t kTrsRingBytes = 102400;
inline constexpr const char* kTrsTraceFile = "TRS_LogTrace.txt";
inline constexpr const char* kTrsSysLogFile = "TRS_SysLog.txt";

// Mode codes: 0 trace off, 1 trace on (deletes TRS_LogTrace.txt), 10 log off, 11 log on (deletes
// TRS_SysLog.txt); other codes change nothing.
inline constexpr int TRS_TRACE_OFF = 0;
inline constexpr int TRS_TRACE_ON = 1;
inline constexpr int TRS_LOG_OFF = 10;
inline constexpr int TRS_LOG_ON = 11;

// Writes the start headers of both trace buffers (the local date and time); both switches off.
void TRS_PrepareBuffers();
// 1, or 0 when semaphore 171 was not taken in time.
int TRS_SetMode(int code);
// Clears the records of both trace buffers and the system-log ring, its position and line count.
void TRS_Clear();
// Appends one line of the module (kind id 1 to 24) to the ring and to TRS_SysLog.txt in the
// working directory while the log is switched on. A line that does not fit behind the write
// position starts again at the front; one longer than the ring goes to the file only.
void TRS_SysLogWrite(std::uint16_t moduleId, const char* text);

// State for the maintenance report and tests.
std::uint8_t TRS_TraceSwitch();
std::uint8_t TRS_LogSwitch();  // 0 off, 1 on, 2 on and written at least once
std::size_t TRS_RingPosition();
// Copies `size` bytes of the ring from `offset` (cut at the ring's end); answers the bytes copied.
std::size_t TRS_ReadRing(std::size_t offset, char* out, std::size_t size);

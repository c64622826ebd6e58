/*
 * Keeps one process-wide state: two trace buffers with a dated header, a switch each for trace and
 * log, and a text ring. TRS_PrepareBuffers stamps the buffers and turns both switches off;
 * TRS_SetMode changes the switches later. While the log switch is not 0, TRS_SysLogWrite puts a
 * line into the ring and appends it to the log file, and TRS_ReadRing copies ring bytes out by
 * offset.
 */
#include "base/Platform/TrsControl.h"

#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kLockMs = 20000;
constexpr char kEndMark[] = "FFFF";
constexpr std::size_t kEndMarkBytes = 4;

using TraceBuffer = std::array<std::uint8_t, kTrsHeaderBytes + kTrsRecords * kTrsRecordBytes>;

struct TrsState {
    std::atomic<std::uint8_t> traceSwitch{0};
    std::atomic<std::uint8_t> logSwitch{0};
    TraceBuffer buffers[2]{};
    char ring[kTrsRingBytes]{};
    std::size_t position = 0;
    std::uint32_t lines = 0;
};

TrsState& State() {
    static TrsState state;
    return state;
}

// Takes the semaphore for the duration of one operation; `taken` tells whether it was had.
class SemGuard {
public:
    explicit SemGuard(int sem) : sem_(sem), taken_(OSLockObject(sem, kLockMs, nullptr, 0) == 1) {}
    // Unlocks only what was taken, so a failed wait does not release a semaphore that another task
    // holds.
    ~SemGuard() {
        if (taken_) OSUnlockObject(sem_, nullptr, 0);
    }
    SemGuard(const SemGuard&) = delete;
    SemGuard& operator=(const SemGuard&) = delete;
    bool taken() const { return taken_; }

private:
    int sem_;
    bool taken_;
};

struct LocalTime {
    std::uint16_t year = 0;
    std::uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

LocalTime Now() {
    LocalTime t;
    Kw_GetLocalDate(&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, nullptr, 0);
    return t;
}

}  // namespace

// Takes no semaphore; the platform start calls it before creating the timer task. The header is
// copied without its terminator, but the zero fill comes first, so unused header bytes stay 0.
void TRS_PrepareBuffers() {
    TrsState& s = State();
    const LocalTime t = Now();
    char header[64];
    std::snprintf(header, sizeof header, "TRS %04u/%02u/%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    for (auto& buffer : s.buffers) {
        buffer.fill(0);
        std::memcpy(buffer.data(), header, std::min(std::strlen(header), kTrsHeaderBytes));
    }
    s.traceSwitch = 0;
    s.logSwitch = 0;
}

// Answers 0 only when the semaphore was not had; an unknown code changes nothing and still answers
// 1.
int TRS_SetMode(int code) {
    SemGuard guard(TRS_TRACE_SEM);
    if (!guard.taken()) return 0;
    TrsState& s = State();
    switch (code) {
        case TRS_TRACE_OFF: s.traceSwitch = 0; break;
        case TRS_TRACE_ON: std::remove(kTrsTraceFile); s.traceSwitch = 1; break;
        case TRS_LOG_OFF: s.logSwitch = 0; break;
        // The old file goes before the switch is set, so when the log was off, the first line let
        // in is not deleted with it.
        case TRS_LOG_ON: std::remove(kTrsSysLogFile); s.logSwitch = 1; break;
        default: break;
    }
    return 1;
}

// Keeps the buffer headers and both switches; only the records, the ring and its counts go back to
// zero.
void TRS_Clear() {
    SemGuard guard(TRS_TRACE_SEM);
    if (!guard.taken()) return;
    TrsState& s = State();
    for (auto& buffer : s.buffers) std::fill(buffer.begin() + kTrsHeaderBytes, buffer.end(), 0);
    std::memset(s.ring, 0, sizeof s.ring);
    s.position = 0;
    s.lines = 0;
}

void TRS_SysLogWrite(std::uint16_t moduleId, const char* text) {
    TrsState& s = State();
    // Tested before the semaphore, so a switched-off log costs no wait.
    if (s.logSwitch == 0 || text == nullptr) return;
    SemGuard guard(TRS_LOG_SEM);
    if (!guard.taken()) return;

    const LocalTime t = Now();
    std::uint32_t ms = 0, high = 0;
    OSGetSystemTime(&ms, &high, nullptr, 0);
    char header[96];
    const int n = std::snprintf(header, sizeof header, "\n[%s] %04u/%02u/%02u %02u:%02u:%02u<x%08x%08xmsec> ",
                                TRS_ModuleName(moduleId), t.year, t.month, t.day, t.hour, t.minute, t.second,
                                high, ms);
    // snprintf reports the length it wanted, which can exceed what was stored; the cap of 95 keeps
    // the copies below inside the header array.
    const std::size_t headerBytes = n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof header - 1) : 0;
    const std::size_t textBytes = std::strlen(text);

    const std::size_t line = headerBytes + textBytes;
    // A line is not split at the ring's end: when it does not fit with its end mark and one spare
    // byte, writing restarts at 0 over the oldest text.
    if (s.position + line + kEndMarkBytes + 1 > kTrsRingBytes - 1) s.position = 0;
    // Still false for a line longer than the whole ring; that line goes to the file only.
    if (s.position + line + kEndMarkBytes < kTrsRingBytes) {
        std::memcpy(s.ring + s.position, header, headerBytes);
        std::memcpy(s.ring + s.position + headerBytes, text, textBytes);
        std::memcpy(s.ring + s.position + line, kEndMark, kEndMarkBytes);
        // Moves past the line but not the mark, so the next line overwrites it. A 50-byte header
        // with 20 bytes of text advances by 70, and "FFFF" sits in the 4 bytes after.
        s.position += line;
        ++s.lines;
    }
    // 2 still counts as on in the test at the top, and tells that a write has come this far since
    // the switch was set to 1.
    s.logSwitch = 2;
    if (std::FILE* f = std::fopen(kTrsSysLogFile, "a")) {
        std::fwrite(header, 1, headerBytes, f);
        std::fwrite(text, 1, textBytes, f);
        std::fclose(f);
    }
}

std::uint8_t TRS_TraceSwitch() { return State().traceSwitch; }
std::uint8_t TRS_LogSwitch() { return State().logSwitch; }
std::size_t TRS_RingPosition() {
    SemGuard guard(TRS_LOG_SEM);
    return State().position;
}

std::size_t TRS_ReadRing(std::size_t offset, char* out, std::size_t size) {
    if (offset >= kTrsRingBytes || out == nullptr) return 0;
    SemGuard guard(TRS_LOG_SEM);
    // The offset check above keeps this subtraction above zero: 10 bytes before the end, a request
    // for 64 gives 10. The copy is raw, with no terminator added and no wrap to the start.
    const std::size_t n = std::min(size, kTrsRingBytes - offset);
    std::memcpy(out, State().ring + offset, n);
    return n;
}

/*
 * Turns the data manager's failures into trace lines and answer codes. Fault formats a message and
 * passes it to Hook, which writes the trace line and keeps an error text as the last error.
 * CheckManagerType and Lock report through Fault themselves, so a caller need not add a text.
 */
#include "legacy/DataManager/DmFault.h"

#include "RUV/DATAAPI/ZDMAPI.h"
#include "platform/Trace.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace legacydm {

namespace {
const char* Word(FaultKind kind) {
    switch (kind) {
        case FaultKind::Start: return "ST";
        case FaultKind::End: return "ED";
        case FaultKind::Error: return "ER";
        case FaultKind::State: break;
    }
    return "SS";
}
}  // namespace

void Hook(const char* op, FaultKind kind, const char* source, long line, const char* text) {
    // The text is cut to a trace line here and the whole line by Trace.
    char out[2 * TRACE_LINE_MAX];
    std::snprintf(out, sizeof out, "[%s][%s:%5ld] %s %.*s", op ? op : "", source ? source : "", line, Word(kind),
                  static_cast<int>(TRACE_LINE_MAX), text ? text : "");
    const TraceSilence own(false);  // the data manager's line, also inside silenced unit code
    Trace(out);
    if (kind == FaultKind::Error) ZDMAPI_SetLastErrorText(text);
}

void Fault(const char* op, const char* source, long line, const char* format, ...) {
    char text[512];
    va_list ap;
    va_start(ap, format);
    // A longer message is cut to 511 characters and still ends in a zero.
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    Hook(op, FaultKind::Error, source, line, text);
}

int Answer(std::uint8_t managerType, std::uint32_t status, ERROR_INFO* info) {
    if (status == 0) {
        info->ErrCode = 0;
        return 1;
    }
    if (status == kCodeLeft) return 0;
    // Status 17 gives 0x6E11, or 0x6F11 for the line manager; higher status bits are masked off so
    // they cannot alter the code word.
    info->ErrCode = (managerType == ZDMAPI_MGR_LINE ? 0x6F00u : 0x6E00u) + (status & 0xFF);
    return 0;
}

std::uint32_t CheckManagerType(std::uint8_t managerType, const char* op, const char* source) {
    if (managerType == ZDMAPI_MGR_JOB || managerType == ZDMAPI_MGR_LINE) return 0;
    Fault(op, source, __LINE__, "Invalid Value, ManagerType[0x%02X].", managerType);
    return 17;
}

// Unlock may follow only a true answer, as after false this thread does not hold the lock.
bool Lock(const char* op, const char* source) {
    if (ZDMAPI_Lock().try_lock_for(std::chrono::milliseconds(2000))) return true;
    Fault(op, source, __LINE__, "Lock Error LockName[0x%08X].", kLockNumber);
    return false;
}

void Unlock() { ZDMAPI_Lock().unlock(); }

std::uint32_t NextKey(std::uint32_t key) {
    // The generation skips 0 when it wraps: 0x01FFFFFF is followed by 0x01000001.
    const std::uint32_t low = (key & 0xFFFFFF) + 1;
    return 0x01000000u | (low > 0xFFFFFF ? 1u : low);
}

}  // namespace legacydm

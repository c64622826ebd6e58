/*
 * Formats each text once under a lock, then hands the result to stdout, through fputs as plain
 * data, and to the trace.
 */
#include "base/Platform/BaseConsole.h"

#include "platform/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

void BasePrintf(const char* format, ...) {
    static std::mutex lock;
    static char buffer[kConsoleBufferBytes];
    std::lock_guard guard(lock);
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fputs(buffer, stdout);
    std::fflush(stdout);
    Trace(buffer);
}

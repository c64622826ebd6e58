// The trace writers over the process-wide logger.
#include "platform/Trace.h"

#include "Trace/TraceLogger.h"
#include "w32/profile.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

TraceLogger& logger() { return TraceLogger::process(); }

// Set while the calling thread holds a TraceSilence(true).
thread_local bool t_silent = false;
// The writer calls on this thread that found the trace on (TraceWriteCount).
thread_local std::uint64_t t_writes = 0;

// The mode is asked first: with the trace off no thread-local is touched.
bool off() {
    if (logger().sink() == TraceLogger::Sink::None || t_silent) return true;
    // Counts a forwarded call once: the short writers such as TraceL3 do not ask off() themselves,
    // only the TraceStr writer they call does.
    ++t_writes;
    return false;
}

// Formats the text of a fixed-format writer into its 128-byte buffer (cut when longer).
void formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf leaves room for the terminator, so a text of 200 characters keeps its first 127. The
// stamp and the line break are added later by write_text.
void formatted(const char* format, ...) {
    char text[TRACE_TEXT_MAX];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    logger().write_text(text);
}

// A null pointer for %s is undefined behaviour, so the writers pass their text through here first.
const char* str(const char* s) { return s ? s : ""; }

// The line layout of the value writers and the job-API timer (TraceSetValueLayout).
std::atomic<bool> g_valueLayout{false};

// Lines taken this way go straight to deliver: they get no stamp, and neither t_silent nor
// t_writes plays a part.
void memory_sink(const char* line) { logger().deliver(TraceLogger::Sink::Memory, line); }
void file_sink(const char* line) { logger().deliver(TraceLogger::Sink::File, line); }

}  // namespace

void Trace(const char* text) {
    if (off()) return;
    logger().write_text(text);
}

void TracePrintf(const char* format, ...) {
    // off() is asked first, so a call with a null format still counts as a write although it
    // leaves no line.
    if (off() || !format) return;
    // Taken from the heap so that the long buffer does not burden the stack of the calling task.
    auto text = std::make_unique<char[]>(TRACE_PRINTF_MAX);
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text.get(), TRACE_PRINTF_MAX, format, ap);
    va_end(ap);
    // The 24 extra bytes hold what write_text adds: 12 for the time, 10 for the thread id in
    // brackets with its blanks, and 2 for the line break and the terminator. A full text therefore
    // fits uncut while the id has at most five hex digits.
    logger().write_text(text.get(), TRACE_PRINTF_MAX + 24);
}

// The commas inside the signature's own parentheses do not split it, so a whole parameter list
// passes as one macro argument. The values are formatted only after off() has let the call
// through.
#define TRACE_WRITER(signature, format, ...) \
    void signature {                         \
        if (off()) return;                   \
        formatted(format, __VA_ARGS__);      \
    }

// TraceStrL1("n", 5) gives the text "n 5".
TRACE_WRITER(TraceStrL1(const char* t, std::int32_t a), "%s %d", str(t), a)
TRACE_WRITER(TraceStrL2(const char* t, std::int32_t a, std::int32_t b), "%s %d %d", str(t), a, b)
// In the value layout a line of three values is "text<a>  <b>", line break, "<c>" in the trace
// file (the memory list keeps the plain layout); one of four values adds its fourth value in a
// line of its own in both.
void TraceStrL3(const char* t, std::int32_t a, std::int32_t b, std::int32_t c) {
    if (off()) return;
    // TraceStrL3("x", 1, 2, 3) gives "x1  2" and "3" in the file, "x 1 2 3" in memory. Both file
    // lines belong to one text, so only the first carries a stamp.
    if (g_valueLayout.load(std::memory_order_relaxed) && logger().sink() == TraceLogger::Sink::File)
        formatted("%s%d  %d\n%d", str(t), a, b, c);
    else
        formatted("%s %d %d %d", str(t), a, b, c);
}
void TraceStrL4(const char* t, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    if (off()) return;
    // The sink is not asked here: ("x", 1, 2, 3, 4) becomes "x1  2", "3" and "4" in memory as
    // well, where the three lines take one entry.
    if (g_valueLayout.load(std::memory_order_relaxed))
        formatted("%s%d  %d\n%d\n%d", str(t), a, b, c, d);
    else
        formatted("%s %d %d %d %d", str(t), a, b, c, d);
}
// The unsigned writers show 0xFFFFFFFF as 4294967295, where the signed ones show -1.
TRACE_WRITER(TraceStrU1(const char* t, std::uint32_t a), "%s %u", str(t), a)
TRACE_WRITER(TraceStrU2(const char* t, std::uint32_t a, std::uint32_t b), "%s %u %u", str(t), a, b)
TRACE_WRITER(TraceStrU3(const char* t, std::uint32_t a, std::uint32_t b, std::uint32_t c), "%s %u %u %u", str(t), a, b, c)
TRACE_WRITER(TraceStrU4(const char* t, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d),
             "%s %u %u %u %u", str(t), a, b, c, d)
TRACE_WRITER(TraceStrD1(const char* t, double a), "%s %lf", str(t), a)
TRACE_WRITER(TraceStrD2(const char* t, double a, double b), "%s %lf %lf", str(t), a, b)
TRACE_WRITER(TraceStrD3(const char* t, double a, double b, double c), "%s %lf %lf %lf", str(t), a, b, c)
TRACE_WRITER(TraceStrD4(const char* t, double a, double b, double c, double d), "%s %lf %lf %lf %lf", str(t), a, b, c, d)
TRACE_WRITER(TraceFuncStart(const char* name), "%s Start", str(name))
TRACE_WRITER(TraceFuncReturn(const char* name), "%s Return", str(name))
TRACE_WRITER(TraceCall(std::int16_t v), "%s %d", "Call ", v)
TRACE_WRITER(TraceRet(std::int16_t v), "%s %d", "Ret ", v)
#undef TRACE_WRITER

void TraceL1(std::int32_t a) { TraceStrL1("", a); }
void TraceL2(std::int32_t a, std::int32_t b) { TraceStrL2("", a, b); }
// Goes through TraceStrL3 and so follows the value layout too.
void TraceL3(std::int32_t a, std::int32_t b, std::int32_t c) { TraceStrL3("", a, b, c); }
void TraceU2(std::uint32_t a, std::uint32_t b) { TraceStrU2("", a, b); }
void TraceU3(std::uint32_t a, std::uint32_t b, std::uint32_t c) { TraceStrU3("", a, b, c); }
void TraceD1(double a) { TraceStrD1("", a); }
void TraceD2(double a, double b) { TraceStrD2("", a, b); }

void TraceMemoryStart() { logger().memory_start(); }
void TraceSetMode(std::uint32_t bits, int on) { logger().set_mode(bits, on); }
std::uint32_t TraceGetMode() { return logger().mode(); }
// The count belongs to the calling thread; two readings are comparable only when both are taken on
// the same thread.
std::uint64_t TraceWriteCount() { return t_writes; }

// The answer is fixed at the time of the call: a function fetched in memory mode keeps adding to
// the memory list after a switch to the file. Null means that the trace is off.
TraceSink TraceGetSink() {
    switch (logger().sink()) {
        case TraceLogger::Sink::Memory: return memory_sink;
        case TraceLogger::Sink::File: return file_sink;
        case TraceLogger::Sink::None: break;
    }
    return nullptr;
}

void TraceFlush() { logger().flush(); }
void TraceSetFileStem(const char* stem) { logger().set_stem(stem); }
void TraceOpenFile(const char* stem, const char* extension) { logger().open_file(stem, extension); }
void JobApiTimer(int phase, std::int16_t index, const char* name) {
    // Both timers use the same start and end tables, so a layout change between start and end
    // still finds the start time.
    if (g_valueLayout.load(std::memory_order_relaxed)) logger().job_api_timer_micros(phase, index, name);
    else logger().job_api_timer(phase, index, name);
}
// Keeps the earlier state for the destructor, so scopes can nest; an inner TraceSilence(false)
// lets the trace through until it ends. Constructor and destructor must run on the same thread, as
// the flag is thread-local.
TraceSilence::TraceSilence(bool silent) : previous_(t_silent) { t_silent = silent; }
TraceSilence::~TraceSilence() { t_silent = previous_; }

void TraceSetValueLayout(int on) { g_valueLayout.store(on != 0, std::memory_order_relaxed); }

void MakeTimeStampText(char* buf, std::size_t size) {
    if (!buf || size == 0) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // Milliseconds are cut, not rounded: 987654321 ns gives .987. The text has 12 characters, so a
    // buffer of 13 bytes holds it whole.
    std::snprintf(buf, size, "%02d:%02d:%02d.%03u", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<unsigned>(now.tv_nsec / 1000000));
}

bool GetClientDataFolder(char* buf, std::size_t size) {
    if (!buf || size == 0) return false;
    // From here on a false answer leaves buf empty.
    buf[0] = '\0';
    const char* windir = std::getenv("WINDIR");
    if (!windir) return false;
    char ini[MAX_PATH];
    char install[MAX_PATH];
    int n = std::snprintf(ini, sizeof ini, "%s/qeltnc.ini", windir);
    // snprintf answers the length it needed, so a value of the buffer size or more means a cut
    // path, which could name another file.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof ini) return false;
    GetPrivateProfileStringA("SETUP", "Install", "", install, sizeof install, ini);
    // Without an install path the result would be "/Client/Data", a folder at the root.
    if (install[0] == '\0') return false;
    n = std::snprintf(buf, size, "%s/Client/Data", install);
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        // Removes the cut path so that a caller cannot take it for a real folder.
        buf[0] = '\0';
        return false;
    }
    return true;
}

#pragma once
// The trace logger: one line per step, kept in memory or written straight to a rotating trace
// file ("<stem>00.log" newest to "<stem>04.log" oldest) below the host's data folder.
//
// A line is "hh:mm:ss.mmm (TTTTT)  text\n": local time, the calling thread's id in upper-case hex
// (at least five digits) and the text. Writers never fail their caller; a text too long for its
// buffer is cut. With the trace off a writer costs one look at the mode word.
//
// Mode bits: 1 the mode was set, 2 the trace is on, 4 lines go straight to the file. Until the
// first TraceSetMode every line is kept in memory; a settings reader that finds neither trace key
// calls TraceSetMode(0, 0), which switches the trace off and drops what was kept.
#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t TRACE_MODE_SET = 1;
inline constexpr std::uint32_t TRACE_MODE_ON = 2;
inline constexpr std::uint32_t TRACE_MODE_FILE = 4;

inline constexpr std::size_t TRACE_LINE_MAX = 256;      // a line of Trace and the fixed writers
inline constexpr std::size_t TRACE_TEXT_MAX = 128;      // the text of the fixed-format writers
inline constexpr std::size_t TRACE_PRINTF_MAX = 5120;   // the text of TracePrintf
inline constexpr int JOB_API_TIMER_SLOTS = 9;           // job-API indexes 0 to 8

// Writer of one finished line (time stamp to line break).
using TraceSink = void (*)(const char* line);

void Trace(const char* text);
void TracePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

void TraceStrL1(const char* text, std::int32_t a);
void TraceStrL2(const char* text, std::int32_t a, std::int32_t b);
void TraceStrL3(const char* text, std::int32_t a, std::int32_t b, std::int32_t c);
void TraceStrL4(const char* text, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void TraceStrU1(const char* text, std::uint32_t a);
void TraceStrU2(const char* text, std::uint32_t a, std::uint32_t b);
void TraceStrU3(const char* text, std::uint32_t a, std::uint32_t b, std::uint32_t c);
void TraceStrU4(const char* text, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
void TraceStrD1(const char* text, double a);
void TraceStrD2(const char* text, double a, double b);
void TraceStrD3(const char* text, double a, double b, double c);
void TraceStrD4(const char* text, double a, double b, double c, double d);
void TraceL1(std::int32_t a);
void TraceL2(std::int32_t a, std::int32_t b);
void TraceL3(std::int32_t a, std::int32_t b, std::int32_t c);
void TraceU2(std::uint32_t a, std::uint32_t b);
void TraceU3(std::uint32_t a, std::uint32_t b, std::uint32_t c);
void TraceD1(double a);
void TraceD2(double a, double b);
// Base-program writers: "<name> Start", "<name> Return", "Call <value>", "Ret <value>".
void TraceFuncStart(const char* name);
void TraceFuncReturn(const char* name);
void TraceCall(std::int16_t value);
void TraceRet(std::int16_t value);

// Appends the column header "hh.mm.ss.msec" to the memory list (no time stamp).
void TraceMemoryStart();
// Sets (on != 0) or clears mode bits; see the mode bits above.
void TraceSetMode(std::uint32_t bits, int on);
std::uint32_t TraceGetMode();
// The number of writer calls on the calling thread that found the trace on: a caller that keeps
// a result for reuse keeps one whose steps wrote no line, so that reusing it drops no line.
std::uint64_t TraceWriteCount();
// The sink of the current mode, or null when the trace is off.
TraceSink TraceGetSink();
// Ends the trace: closes the file, or writes the memory list to the open file (see TraceLogger).
void TraceFlush();
// Stem of the trace files: "WoxChkTrace" unless a program sets its own before TraceSetMode.
void TraceSetFileStem(const char* stem);
// Rotates the five generations of <stem>NN<extension> and opens generation 00.
void TraceOpenFile(const char* stem, const char* extension);
// Times one job-API call: phase 0 starts, any other phase stops; indexes 3 to 8 are not timed,
// every other index (255) shares one spare slot.
void JobApiTimer(int phase, std::int16_t index, const char* name);
// The layout of some builds for older releases (off by default): three- and four-value lines
// write their third and fourth value in lines of their own (three values so in the trace file
// only), and the job-API timer writes nothing at a start and, at a stop of index 1, 2, 6 or 8,
// "<microseconds>  <name>" to the trace file.
void TraceSetValueLayout(int on);

// Silences the writers on the calling thread (silent = true) or lets them write again inside a
// silenced stretch (false) while the object lives; the thread's previous state comes back at its
// end. The builds for the oldest releases silence the trace points of their units this way.
class TraceSilence {
public:
    explicit TraceSilence(bool silent);
    ~TraceSilence();
    TraceSilence(const TraceSilence&) = delete;
    TraceSilence& operator=(const TraceSilence&) = delete;

private:
    bool previous_;
};

// "hh:mm:ss.mmm" of the local time into buf (cut to size).
void MakeTimeStampText(char* buf, std::size_t size);
// The host's data folder, "<Install>/Client/Data", from [SETUP] "Install" of qeltnc.ini in the
// folder named by WINDIR. Answers false (buf empty) when any of that is missing.
bool GetClientDataFolder(char* buf, std::size_t size);

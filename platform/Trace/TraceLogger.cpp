/*
 * Turns trace texts into stamped lines and keeps them in a bounded memory list or writes them to a
 * file, as the mode word decides. write_text builds a line without the lock and passes it to
 * deliver, which stores it under mutex_. set_mode switches the target and moves collected lines
 * into the newly opened file; flush ends a trace and closes the file. The mutex is not recursive,
 * so code that holds it must not call a method that locks again.
 */
#include "Trace/TraceLogger.h"

#include "w32/file.h"
#include "w32/thread.h"
#include "OS/KwClock.h"

#include <algorithm>
#include <cstring>

namespace {

bool is_folder(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test, so it is ruled
    // out first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// A limit of 0 becomes 1, because append_memory computes its ring position modulo limit_.
TraceLogger::TraceLogger(std::size_t memoryLimit, std::string folder)
    : limit_(memoryLimit ? memoryLimit : 1), folder_(std::move(folder)) {}

TraceLogger::~TraceLogger() {
    if (file_) std::fclose(file_);
}

TraceLogger& TraceLogger::process() {
    // Never destroyed: tasks may still trace while the process exits.
    static TraceLogger* logger = new TraceLogger();
    return *logger;
}

// lineSize must cover at least the stamp head plus 2 bytes, since the room for the text is an
// unsigned difference.
void TraceLogger::write_text(const char* text, std::size_t lineSize) {
    // Read once, so that the line goes to the sink found here even if the mode changes while it is
    // built.
    Sink s = sink();
    if (s == Sink::None) return;
    std::vector<char> heap;
    char stack[TRACE_LINE_MAX];
    char* line = stack;
    if (lineSize > sizeof stack) {
        heap.resize(lineSize);
        line = heap.data();
    }
    char stamp[16];
    MakeTimeStampText(stamp, sizeof stamp);
    int head = std::snprintf(line, lineSize, "%s (%05X)  ", stamp, static_cast<unsigned>(GetCurrentThreadId()));
    std::size_t used = head > 0 ? static_cast<std::size_t>(head) : 0;
    // Cut the text so that the line break still fits.
    std::size_t room = lineSize - used - 2;
    // Looks at no more than room bytes, so a long text is cut without being read to its end.
    std::size_t len = ::strnlen(text ? text : "", room);
    std::memcpy(line + used, text ? text : "", len);
    line[used + len] = '\n';
    line[used + len + 1] = '\0';
    deliver(s, line);
}

// The lock keeps lines of different threads from mixing. With the file sink and no open file the
// line is dropped.
void TraceLogger::deliver(Sink s, const char* line) {
    std::lock_guard lock(mutex_);
    if (s == Sink::Memory) {
        append_memory(line);
    } else if (s == Sink::File && file_) {
        std::fputs(line, file_);
    }
}

// The caller holds mutex_. With a limit of 3, lines A, B, C fill the list, then D replaces A in
// slot 0 and oldest_ becomes 1, so reading from there gives B, C, D.
void TraceLogger::append_memory(const char* line) {
    if (memory_.size() < limit_) {
        // Reserving step by step keeps the vector from growing by its own factor: with the default
        // limit the capacity is raised at 0, 20000, 40000 lines and so on, and not beyond limit_.
        if (memory_.size() == memory_.capacity()) memory_.reserve(std::min(limit_, memory_.size() + kMemoryStep));
        memory_.emplace_back(line);
        return;
    }
    memory_[oldest_] = line;
    oldest_ = (oldest_ + 1) % limit_;
}

void TraceLogger::drop_memory_locked() {
    // The swap gives the memory back, which clear() would not do. oldest_ must return to 0 with
    // it, as a list that is still filling is read from slot 0.
    std::vector<std::string>().swap(memory_);
    oldest_ = 0;
}

void TraceLogger::dump_memory_locked() {
    if (!file_) return;
    // Until the list is full oldest_ is 0 and this is plain order; once full, the size equals
    // limit_ and the index wraps from the newest slot to the oldest.
    for (std::size_t i = 0; i < memory_.size(); ++i) std::fputs(memory_[(oldest_ + i) % memory_.size()].c_str(), file_);
}

void TraceLogger::memory_start() {
    std::lock_guard lock(mutex_);
    append_memory("hh.mm.ss.msec\n");
}

void TraceLogger::set_mode(std::uint32_t bits, int on) {
    // Until this bit is set, sink() answers Memory whatever the other bits say.
    std::uint32_t m = mode() | TRACE_MODE_SET;
    m = on ? (m | bits) : (m & ~bits);
    mode_.store(m, std::memory_order_relaxed);
    if (!(m & TRACE_MODE_ON)) {
        std::lock_guard lock(mutex_);
        drop_memory_locked();
    }
    // Each call that leaves the file bit set opens a new file and moves the earlier ones on, even
    // when the bit was set before.
    if (m & TRACE_MODE_FILE) {
        std::string stem;
        {
            std::lock_guard lock(mutex_);
            // Copied under the lock, which is then released because open_file takes the same
            // mutex.
            stem = stem_;
        }
        open_file(stem.c_str(), ".log");
        std::lock_guard lock(mutex_);
        dump_memory_locked();
        drop_memory_locked();
    }
}

void TraceLogger::flush() {
    std::uint32_t m = mode();
    // Mode 0, the state before the first set_mode, has no ON bit either, so a flush then changes
    // nothing.
    if (!(m & TRACE_MODE_ON)) return;
    std::lock_guard lock(mutex_);
    if (m & TRACE_MODE_FILE) {
        if (file_) std::fputs("FileTraceEnd\n", file_);
    } else {
        append_memory("MemoryTraceEnd Start. I write trace strings in memory to a file.\n");
        if (file_) {
            dump_memory_locked();
            char stamp[16];
            // The stamp is made by hand because write_text would end in deliver and lock mutex_ a
            // second time.
            MakeTimeStampText(stamp, sizeof stamp);
            std::fprintf(file_, "%s  MemoryTraceEnd End\n", stamp);
        }
        drop_memory_locked();
    }
    if (file_) std::fclose(file_);
    // Until open_file runs again, deliver drops the lines meant for the file.
    file_ = nullptr;
}

void TraceLogger::set_stem(const char* stem) {
    std::lock_guard lock(mutex_);
    stem_ = stem ? stem : "";
}

std::string TraceLogger::trace_folder() const {
    if (!folder_.empty()) return folder_ + "/";
    char data[MAX_PATH];
    if (!GetClientDataFolder(data, sizeof data) || !is_folder(data)) return "./";
    std::string folder = std::string(data) + "/";
    std::string log = folder + "DataChkLog";
    // The folder is looked for first because CreateDirectoryA fails on an existing one. If it can
    // be neither found nor made, the data folder itself is used.
    if (is_folder(log) || CreateDirectoryA(log.c_str(), nullptr)) folder = log + "/";
    return folder;
}

// Keeps five generations: with stem "T" and ".log" the new file is T00.log, the previous one
// becomes T01.log, and T04.log is the oldest.
void TraceLogger::open_file(const char* stem, const char* extension) {
    std::string folder = trace_folder();
    auto name = [&](int generation) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", generation);
        return folder + (stem ? stem : "") + digits + (extension ? extension : "");
    };
    std::lock_guard lock(mutex_);
    // Closing first writes out the buffered lines before the file is renamed.
    if (file_) std::fclose(file_);
    // A generation that cannot be deleted or moved stays where it is.
    if (exists(name(4))) DeleteFileA(name(4).c_str());
    // Runs from the oldest down so that each target name has been vacated; MoveFileA does not
    // replace an existing file.
    for (int n = 3; n >= 0; --n) {
        if (exists(name(n))) MoveFileA(name(n).c_str(), name(n + 1).c_str());
    }
    // If generation 0 could not be moved, "w" empties it here.
    file_ = w32::fopen(name(0).c_str(), "w");
}

void TraceLogger::job_api_timer(int phase, std::int16_t index, const char* name) {
    if (sink() == Sink::None || (index >= 3 && index <= 8)) return;
    // Indexes outside the table share the extra last slot, so their overlapping timings overwrite
    // each other.
    int slot = (index >= 0 && index < JOB_API_TIMER_SLOTS) ? index : JOB_API_TIMER_SLOTS;
    char text[TRACE_TEXT_MAX];
    if (phase == 0) {
        {
            // The lock ends with this block, before write_text below takes it again in deliver.
            std::lock_guard lock(mutex_);
            timerStart_[slot] = kw::counter();
        }
        std::snprintf(text, sizeof text, "%s start", name ? name : "");
    } else {
        std::int64_t elapsed;
        {
            std::lock_guard lock(mutex_);
            timerEnd_[slot] = kw::counter();
            // The frequency's low 32 bits, taken as unsigned.
            double freq = static_cast<double>(static_cast<std::uint32_t>(kw::counter_frequency()));
            // 5000 ticks at 10000000 per second give 500 microseconds; a frequency of 0 gives 0
            // instead of a division by zero.
            double us = freq > 0 ? static_cast<double>(timerEnd_[slot] - timerStart_[slot]) * 1000000.0 / freq : 0.0;
            elapsed = static_cast<std::int64_t>(us);
        }
        std::snprintf(text, sizeof text, "%s end :%d", name ? name : "", static_cast<std::int32_t>(elapsed));
    }
    write_text(text);
}

// Unlike job_api_timer, it writes no line for a start, and ends are timed for indexes 1, 2, 6 and
// 8 only.
void TraceLogger::job_api_timer_micros(int phase, std::int16_t index, const char* name) {
    if (sink() == Sink::None) return;
    const int slot = (index >= 0 && index < JOB_API_TIMER_SLOTS) ? index : JOB_API_TIMER_SLOTS;
    std::int64_t elapsed = 0;
    {
        std::lock_guard lock(mutex_);
        if (phase == 0) {
            timerStart_[slot] = kw::counter();
            return;
        }
        if (index != 1 && index != 2 && index != 6 && index != 8) return;
        timerEnd_[slot] = kw::counter();
        const double freq = static_cast<double>(kw::counter_frequency());
        elapsed = freq > 0 ? static_cast<std::int64_t>(static_cast<double>(timerEnd_[slot] - timerStart_[slot]) * 1000000.0 / freq) : 0;
    }
    // With the memory sink the end time has been stored, but no line is made.
    if (sink() != Sink::File) return;
    char text[TRACE_TEXT_MAX];
    std::snprintf(text, sizeof text, "%lld  %s", static_cast<long long>(elapsed), name ? name : "");
    write_text(text);
}

void TraceLogger::clear_memory() {
    std::lock_guard lock(mutex_);
    drop_memory_locked();
}

std::vector<std::string> TraceLogger::memory_lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(memory_.size());
    for (std::size_t i = 0; i < memory_.size(); ++i) out.push_back(memory_[(oldest_ + i) % memory_.size()]);
    return out;
}

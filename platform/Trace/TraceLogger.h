#pragma once
// The state behind the trace writers: mode word, bounded memory list, trace file, job-API timer.
// The writers of platform/Trace.h use one process-wide logger; tests build their own.
#include "platform/Trace.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

class TraceLogger {
public:
    enum class Sink { None, Memory, File };

    // Lines the memory list keeps at most (the newest are kept); it grows by kMemoryStep entries.
    static constexpr std::size_t kMemoryStep = 20000;
    static constexpr std::size_t kMemoryLimit = 20 * kMemoryStep;

    // folder: where trace files go; empty resolves the host's data folder at each open.
    explicit TraceLogger(std::size_t memoryLimit = kMemoryLimit, std::string folder = {});
    ~TraceLogger();
    TraceLogger(const TraceLogger&) = delete;
    TraceLogger& operator=(const TraceLogger&) = delete;

    static TraceLogger& process();

    std::uint32_t mode() const { return mode_.load(std::memory_order_relaxed); }
    Sink sink() const {
        const std::uint32_t m = mode();
        if (!(m & TRACE_MODE_SET)) return Sink::Memory;
        if (!(m & TRACE_MODE_ON)) return Sink::None;
        return (m & TRACE_MODE_FILE) ? Sink::File : Sink::Memory;
    }

    // Stamps the text (cut to fit `lineSize` bytes with the line break) and hands it to the sink.
    void write_text(const char* text, std::size_t lineSize = TRACE_LINE_MAX);
    // Hands a finished line to the memory list or the file.
    void deliver(Sink sink, const char* line);

    void memory_start();
    void set_mode(std::uint32_t bits, int on);
    void flush();
    void set_stem(const char* stem);
    void open_file(const char* stem, const char* extension);
    void job_api_timer(int phase, std::int16_t index, const char* name);
    // The timer of the value layout (TraceSetValueLayout).
    void job_api_timer_micros(int phase, std::int16_t index, const char* name);

    // A copy of the memory list, oldest first.
    std::vector<std::string> memory_lines() const;
    // Empties the memory list (a test's cases each start with an empty list).
    void clear_memory();

private:
    void append_memory(const char* line);
    void drop_memory_locked();
    void dump_memory_locked();
    std::string trace_folder() const;

    std::atomic<std::uint32_t> mode_{0};
    mutable std::mutex mutex_;  // memory list, file, stem, timer tables
    std::size_t limit_;
    std::vector<std::string> memory_;  // ring once it holds limit_ lines
    std::size_t oldest_ = 0;
    std::FILE* file_ = nullptr;
    std::string folder_;
    std::string stem_ = "WoxChkTrace";
    // Slots 0 to 8 for the job-API indexes, the last one shared by every other index.
    std::int64_t timerStart_[JOB_API_TIMER_SLOTS + 1] = {};
    std::int64_t timerEnd_[JOB_API_TIMER_SLOTS + 1] = {};
};

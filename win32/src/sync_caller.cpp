// Time-outs, the identity of a calling thread and the liveness of other processes.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "sync_object.h"

namespace w32::detail {

Deadline::Deadline(DWORD ms) : infinite_(ms == INFINITE), at_(Clock::now() + std::chrono::milliseconds(ms)) {}

Clock::time_point Deadline::within(std::chrono::milliseconds slice) const {
    const Clock::time_point soon = Clock::now() + slice;
    return infinite_ || soon < at_ ? soon : at_;
}

int Deadline::poll_ms() const {
    if (infinite_) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(at_ - Clock::now()).count();
    return left <= 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

std::mutex& local_lock() {
    static std::mutex& m = *new std::mutex;
    return m;
}

void wake_waiters(Waitable& w) {
    for (ThreadRec* t : w.waiters) t->cv.notify_all();
}

// Field 22 of /proc/<pid>/stat, the start time in clock ticks; 0 for a missing or ended
// (zombie) process.
std::uint64_t process_start(std::int32_t pid) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return 0;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    const char* p = std::strrchr(buf, ')');  // the command name may hold blanks and brackets
    if (!p) return 0;
    char state = 0;
    unsigned long long start = 0;
    // After the name: state (field 3), then fields 4 to 21 skipped, then the start time.
    if (std::sscanf(p + 1, " %c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu",
                    &state, &start) != 2)
        return 0;
    if (state == 'Z' || state == 'X') return 0;
    return start;
}

bool process_alive(std::int32_t pid, std::uint64_t start) {
    if (pid <= 0) return false;
    const std::uint64_t now = process_start(pid);
    return now != 0 && (start == 0 || now == start);
}

Caller process_caller() {
    static std::atomic<std::int32_t> cached_pid{0};
    static std::atomic<std::uint64_t> cached_start{0};
    const std::int32_t pid = ::getpid();
    if (cached_pid.load(std::memory_order_acquire) != pid) {
        cached_start.store(process_start(pid), std::memory_order_relaxed);
        cached_pid.store(pid, std::memory_order_release);
    }
    return {pid, cached_start.load(std::memory_order_relaxed), 0};
}

Caller caller() {
    Caller c = process_caller();
    c.tid = self().id;
    return c;
}

}  // namespace w32::detail

#pragma once
// The base program (the launcher in its own run) started in a test root as the checker starts it,
// and a module of the test's own on the far end of its two module links: plain TCP connections
// that speak link frames byte by byte and keep the links' health check going.
#include "test_root.h"
#include "w32/process.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace basejob {

using Bytes = std::vector<std::uint8_t>;

// A word of a frame, big-endian as the links and the host connection carry it: appended, and read
// at `at`.
inline void Be32(Bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline std::uint32_t GetBe32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// The launcher of the root's checker folder, run until the object goes out of scope (the exit
// event is set and the process waited for).
class BaseProgram {
public:
    // `workingFolder`: the Windows folder the program runs in (its TRS files lie there); by
    // default the test's own.
    explicit BaseProgram(const woxtest::TestRoot& root, const char* workingFolder = nullptr);
    ~BaseProgram();
    BaseProgram(const BaseProgram&) = delete;
    BaseProgram& operator=(const BaseProgram&) = delete;
    bool Started() const { return started_; }

private:
    PROCESS_INFORMATION pi_{};
    void* events_[3] = {};
    bool started_ = false;
};

struct LinkFrame {
    std::uint32_t type = 0;
    Bytes payload;
};

class Module {
public:
    explicit Module(const woxtest::TestRoot& root);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    bool Connected() const { return fd_[0] >= 0 && fd_[1] >= 0; }
    // The command frame the base sent when the links came up (its unit/id table); empty when none
    // came within the time.
    const Bytes& LinkUpTable() const { return linkUpTable_; }
    // Sends a frame of the data type on its port (types 1 and 4 on port 1, the others on port 0).
    bool Send(std::uint32_t type, const Bytes& payload);
    // The next frame of the port other than a health-check echo; none when the time ran out.
    std::optional<LinkFrame> Receive(int port, int timeoutMs = 10000);
    // Closes both links at once (the module's link fails).
    void Drop();

private:
    bool SendOn(int port, const Bytes& frame);
    int fd_[2] = {-1, -1};
    std::mutex sendLock_[2];
    std::atomic<bool> stop_{false};
    std::thread healthCheck_;
    Bytes linkUpTable_;
};

// Little-endian writers for request payloads.
void Le16(Bytes& b, std::uint16_t v);
void Le32(Bytes& b, std::uint32_t v);
std::uint32_t GetLe32(const Bytes& b, std::size_t at);

}  // namespace basejob

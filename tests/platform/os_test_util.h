#pragma once
// Helpers of the OS-layer tests: the layer started once per process, polling with a deadline,
// and the count of error boxes shown so far.
#include "Trace/TraceLogger.h"
#include "platform/KwOsInterface.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace ostest {

inline bool layer() {
    static const bool ready = [] {
        ERROR_INFO err{};
        return Kw_Init(&err, 0) == 1 || err.ErrCode == KW_E_SYSTEM;
    }();
    return ready;
}

// Polls until the condition holds or 5 s have passed.
inline bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline std::size_t boxes_shown() {
    auto lines = TraceLogger::process().memory_lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("  OSErrorCall() called.\n") != std::string::npos;
    }));
}

// Calls an operation with a fresh status and answers {result, code}.
template <class Fn>
std::pair<int, std::uint32_t> call(Fn&& fn) {
    ERROR_INFO err{0xDEAD, 0xDEAD};
    int r = fn(&err);
    return {r, err.ErrCode};
}

using Result = std::pair<int, std::uint32_t>;
inline const Result kOk{1, 0};
inline Result failed(std::uint32_t code) { return {0, code}; }

}  // namespace ostest

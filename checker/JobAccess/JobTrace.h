#pragma once
// Trace lines and call timing of the job access, written by the library's trace logger (its
// `JobApiTimer` and line writer, in the layout of the build's release).
#include <cstdint>

namespace jobtrace {

void Timer(int phase, std::int16_t index, const char* name);
void Line(const char* text);
void Line2(const char* text, const char* step);  // the function's name and the failing step

// Times one call: phase 0 when made, phase 1 when it goes.
class TimedCall {
public:
    TimedCall(std::int16_t index, const char* name) : index_(index), name_(name) { Timer(0, index_, name_); }
    ~TimedCall() { Timer(1, index_, name_); }
    TimedCall(const TimedCall&) = delete;
    TimedCall& operator=(const TimedCall&) = delete;

private:
    std::int16_t index_;
    const char* name_;
};

}  // namespace jobtrace

#pragma once
// Trace lines and call timing of the job access. The library's trace logger plugs in its
// `JobApiTimer` and line writer here; until it does, the job access traces nothing.
#include <cstdint>

namespace jobtrace {

using TimerFn = void (*)(int phase, std::int16_t index, const char* name);
using LineFn = void (*)(const char* text);

void SetSinks(TimerFn timer, LineFn line);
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

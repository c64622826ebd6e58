#include "JobAccess/JobTrace.h"

#include <string>

namespace jobtrace {
namespace {
TimerFn g_timer = nullptr;
LineFn g_line = nullptr;
}  // namespace

void SetSinks(TimerFn timer, LineFn line) {
    g_timer = timer;
    g_line = line;
}

void Timer(int phase, std::int16_t index, const char* name) {
    if (g_timer) g_timer(phase, index, name);
}

void Line(const char* text) {
    if (g_line) g_line(text);
}

void Line2(const char* text, const char* step) {
    Line(text);
    Line(step);
}

}  // namespace jobtrace

/*
 * Passes call timings and text lines on unchanged; a failure is written as two lines.
 */
#include "JobAccess/JobTrace.h"

#include "platform/Trace.h"

namespace jobtrace {

void Timer(int phase, std::int16_t index, const char* name) { JobApiTimer(phase, index, name); }

void Line(const char* text) { Trace(text); }

void Line2(const char* text, const char* step) {
    Line(text);
    Line(step);
}

}  // namespace jobtrace

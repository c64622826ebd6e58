/*
 * Reads the Windows performance counter and its frequency, which is never given below 1 so that
 * callers can divide by it.
 */
#include "OS/KwClock.h"

#include "w32/time.h"

namespace kw {

std::int64_t counter() {
    LARGE_INTEGER v{};
    QueryPerformanceCounter(&v);
    return v.QuadPart;
}

std::int64_t counter_frequency() {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f.QuadPart > 0 ? f.QuadPart : 1;
}

}  // namespace kw

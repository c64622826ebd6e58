#include "OS/KwClock.h"

#include <ctime>

namespace kw {

std::int64_t counter() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t counter_frequency() { return 1000000000; }

}  // namespace kw

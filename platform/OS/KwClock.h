#pragma once
// The high-resolution counter behind the layer's millisecond count and the job-API timer.
#include <cstdint>

namespace kw {

std::int64_t counter();
std::int64_t counter_frequency();  // counts per second

}  // namespace kw

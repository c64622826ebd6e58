/*
 * Divides tick counts by a factor read from the environment once, at the first call.
 */
#include "base/ZIBPC/HostTimeScale.h"

#include <cstdlib>

namespace {

std::int32_t ReadScale() {
    const char* text = std::getenv("WOX_HOST_TIME_SCALE");
    if (!text || !*text) return 1;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *end == '\0' && v >= 1 && v <= 600 ? static_cast<std::int32_t>(v) : 1;
}

}  // namespace

std::int32_t HostScaledTicks(std::int32_t ticks) {
    static const std::int32_t scale = ReadScale();
    // Whole-number division: 30 ticks at scale 60 give 0, raised to 1.
    const std::int32_t scaled = ticks / scale;
    return scaled > 0 ? scaled : 1;
}

/*
 * Reads counters into a local array and copies them to the caller only when the whole set fits.
 */
#include "base/Platform/ResourceCounters.h"

#include "platform/CmmBlock.h"
#include "platform/CmmTimer.h"

#include <cstring>

namespace {

// Nothing is written before all checks pass: a length of 8 is enough for the timer counters but
// not for the 16 bytes of pool counters.
int Write(void* buffer, std::uint32_t* length, const std::uint32_t* words, std::uint32_t bytes) {
    if (buffer == nullptr || length == nullptr || *length < bytes) return 0;
    std::memcpy(buffer, words, bytes);
    *length = bytes;
    return 1;
}

}  // namespace

int CMM_ReadCounters(void* buffer, std::uint32_t* length) {
    std::uint32_t counters[4] = {};
    CMM_GetCounters(counters);
    return Write(buffer, length, counters, sizeof counters);
}

int TIM_ReadCounters(void* buffer, std::uint32_t* length) {
    std::uint32_t counters[2] = {};
    TIM_GetCounters(counters);
    return Write(buffer, length, counters, sizeof counters);
}

#include "ModuleClasses/Coordinator/ProdProg/JobOpenRetry.h"

#include <cstdlib>

std::uint32_t JobOpenRetryDelayMs() {
    constexpr std::uint32_t kDelay = 1000;
    const char* text = std::getenv("WOX_JOB_OPEN_RETRY_MS");
    if (text == nullptr || *text == '\0') return kDelay;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *end == '\0' && v >= 0 && v <= static_cast<long>(kDelay) ? static_cast<std::uint32_t>(v) : kDelay;
}

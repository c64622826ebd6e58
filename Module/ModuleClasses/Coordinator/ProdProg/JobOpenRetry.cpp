#include "ModuleClasses/Coordinator/ProdProg/JobOpenRetry.h"

#include <cstdlib>

namespace {

constexpr std::uint32_t kJobSendFailed = 0x6EB1;  // the job manager's status 177, the base's code beside it
constexpr std::uint32_t kBaseNoAnswer = 24965;    // no answer from the server within 50 s

}  // namespace

std::uint32_t JobOpenRetryDelayMs() {
    constexpr std::uint32_t kDelay = 1000;
    const char* text = std::getenv("WOX_JOB_OPEN_RETRY_MS");
    if (text == nullptr || *text == '\0') return kDelay;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *end == '\0' && v >= 0 && v <= static_cast<long>(kDelay) ? static_cast<std::uint32_t>(v) : kDelay;
}

bool JobOpenWorthRetrying(const ErrStatus& status) {
    return !(status.ErrCode == kJobSendFailed && status.SubErrCode == kBaseNoAnswer);
}

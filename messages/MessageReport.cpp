/*
 * Tells scenario findings from check codes by the top twelve bits of ErrCode before handing them
 * to SendMessage, and formats whole-code lines.
 */
#include "MessageReport.h"

#include "MessageBuilder.h"

#include <cstdio>

namespace msg {

const char kSkipMarker[] = "Skip";

namespace {

// High twelve bits of ErrCode that carry a multi-lane scenario code.
constexpr std::uint32_t kScenarioRanges[] = {0x81300000u, 0x83C00000u, 0x85700000u, 0x90100000u, 0x93C00000u};

bool IsScenario(std::uint32_t errCode) {
    // 0x81345678 is masked to 0x81300000 and matches; 0x81400000 matches no range and counts as a
    // check code.
    for (auto r : kScenarioRanges)
        if ((errCode & 0xFFF00000u) == r) return true;
    return false;
}

}  // namespace

void ReportFinding(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args) {
    if (status) SendMessage(host, *status, IsScenario(status->ErrCode), count, args);
}

void RunControlLine(std::uint32_t code, char* out, std::size_t size) {
    std::snprintf(out, size, "Error : %08X", static_cast<unsigned>(code));
}

}  // namespace msg

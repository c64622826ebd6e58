#include "MessageReport.h"

#include "MessageBuilder.h"

namespace msg {
namespace {

// High twelve bits of ErrCode that carry a multi-lane scenario code.
constexpr std::uint32_t kScenarioRanges[] = {0x81300000u, 0x83C00000u, 0x85700000u, 0x90100000u, 0x93C00000u};

bool IsScenario(std::uint32_t errCode) {
    for (auto r : kScenarioRanges)
        if ((errCode & 0xFFF00000u) == r) return true;
    return false;
}

void ReportCheck(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args) {
    if (status) SendMessage(host, *status, false, count, args);
}

}  // namespace

void RouteFinding(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args) {
    if (status && IsScenario(status->ErrCode))
        ReportScenario(host, status, count, args);
    else
        ReportCheck(host, status, count, args);
}

void ReportScenario(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args) {
    if (status) SendMessage(host, *status, true, count, args);
}

#define MSG_DEFINE_GROUP(g)                                                                   \
    void ReportGroup##g(IMessageHost& host, const ERROR_INFO* status, WORD count, MsgArgs args) { \
        ReportCheck(host, status, count, args);                                               \
    }
MSG_GROUP_DISPATCHERS(MSG_DEFINE_GROUP)
#undef MSG_DEFINE_GROUP

}  // namespace msg

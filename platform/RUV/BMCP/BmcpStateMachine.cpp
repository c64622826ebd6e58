/*
 * Keeps the link state machine as constant data: a state and an event select one row, which names
 * the steps to run, the status to report, the completion result of a synchronous send and the next
 * state. Nothing here runs a step or remembers a link's state; both are left to the caller. The
 * name lookups are indexed by the same enum values.
 */
#include "RUV/BMCP/BmcpStateMachine.h"

namespace bmcp {

namespace {

// After these steps the link sits in S_OBSTACLE, where the reconnect event that kActRetry posts
// selects the kActConnect row.
constexpr std::uint16_t kFail = kActClose | kActReport | kActRetry;

// [state][event]; events in the order DEVINS, DEVOUS, SND_ASYNC, SND_SYNC, RECOBS, RECONNECT,
// HLTCHK_NG.
constexpr Transition kTable[3][kLinkEventCount] = {
    {
        // S_INIT
        {kActConnect, 0, 0, S_SEND_OK},
        {0, 0, 0, S_INIT},
        {kActRelease, 0, 0, S_INIT},
        {kActComplete, 0, kSyncNotSentInit, S_INIT},
        {0, 0, 0, S_INIT},
        {0, 0, 0, S_INIT},
        {0, 0, 0, S_INIT},
    },
    {
        // S_SEND_OK
        {0, 0, 0, S_SEND_OK},
        {kActClose | kActReport | kActRecvReset, kLinkDeviceGone, 0, S_INIT},
        {kActSend, 0, 0, S_SEND_OK},
        {kActSend, 0, 0, S_SEND_OK},
        {kFail, kLinkRecvObstacle, 0, S_OBSTACLE},
        {0, 0, 0, S_SEND_OK},
        {kFail, kLinkHealthCheckFailed, 0, S_OBSTACLE},
    },
    {
        // S_OBSTACLE
        {0, 0, 0, S_OBSTACLE},
        {kActReport, kLinkDeviceGone, 0, S_INIT},
        {kActRelease, 0, 0, S_OBSTACLE},
        {kActComplete, 0, kSyncNotSentObstacle, S_OBSTACLE},
        {kActRetry, 0, 0, S_OBSTACLE},
        {kActConnect, 0, 0, S_SEND_OK},
        {kFail, kLinkHealthCheckFailed, 0, S_OBSTACLE},
    },
};

// Indexed directly by the enum value, so the order has to follow LinkState.
constexpr const char* kStateNames[] = {"S_INIT", "S_SEND_OK", "S_OBSTACLE"};
constexpr const char* kEventNames[] = {
    "S_SND_EVENT_DEVINS",   "S_SND_EVENT_DEVOUS",    "S_SND_EVENT_SND_ASYNC", "S_SND_EVENT_SND_SYNC",
    "S_SND_EVENT_RECOBS",   "S_SND_EVENT_RECONNECT", "S_SND_EVENT_HLTCHK_NG",
};

}  // namespace

const Transition& LinkTransition(LinkState state, LinkEvent event) { return kTable[state][event]; }

const char* LinkStateName(LinkState state) { return kStateNames[state]; }

const char* LinkEventName(LinkEvent event) { return kEventNames[event]; }

}  // namespace bmcp

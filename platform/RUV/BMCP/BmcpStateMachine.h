#pragma once
// The per-link state machine of the module side: one row per (state, event) that says what the
// send task does and where the link goes. Connect and send have two outcomes; the row's `next`
// is the outcome on success, and a failed connect or send always ends in S_OBSTACLE after
// "close (send only), report, retry later".
#include <cstdint>

namespace bmcp {

enum LinkState : std::int32_t { S_INIT = 0, S_SEND_OK = 1, S_OBSTACLE = 2 };

enum LinkEvent : std::int32_t {
    S_SND_EVENT_DEVINS = 0,
    S_SND_EVENT_DEVOUS = 1,
    S_SND_EVENT_SND_ASYNC = 2,
    S_SND_EVENT_SND_SYNC = 3,
    S_SND_EVENT_RECOBS = 4,
    S_SND_EVENT_RECONNECT = 5,
    S_SND_EVENT_HLTCHK_NG = 6,
};
inline constexpr int kLinkEventCount = 7;

// Steps of a row, run in this order: close, report, receive state 0, retry later, then the
// message steps.
enum LinkAction : std::uint16_t {
    kActClose = 1,           // close the connection, clear the handle
    kActReport = 2,          // report `report` to BMCC for the link's port
    kActRecvReset = 4,       // receive state 0 (no connection)
    kActRetry = 8,           // post a reconnect event about a second later
    kActRelease = 16,        // release the message
    kActComplete = 32,       // end a synchronous send with `complete`
    kActConnect = 64,        // connect; success: report 0 + link-up message
    kActSend = 128,          // send the frame (async releases, sync completes 0)
};

// Link statuses reported to BMCC.
enum LinkStatus : std::uint32_t {
    kLinkConnected = 0,
    kLinkSendFailed = 1,
    kLinkRecvObstacle = 2,
    kLinkHealthCheckFailed = 4,
    kLinkDeviceGone = 8,
    kLinkConnectFailed = 16,
};

// Completion results of a synchronous send.
inline constexpr std::uint32_t kSyncSent = 0;
inline constexpr std::uint32_t kSyncNotSentInit = 1;  // also after a failed send
inline constexpr std::uint32_t kSyncNotSentObstacle = 2;

struct Transition {
    std::uint16_t actions;
    std::uint32_t report;
    std::uint32_t complete;
    LinkState next;
};

// The row for a state and an event (both in range).
const Transition& LinkTransition(LinkState state, LinkEvent event);

// Names used in the trace line of each event.
const char* LinkStateName(LinkState state);
const char* LinkEventName(LinkEvent event);

}  // namespace bmcp

// The send task of a link: takes the link's events and runs them through the state table.
#include "base/BMCP/BmcpLinks.h"

#include "RUV/BMCC/BmccQueue.h"
#include "base/BMCC/BMCC.h"
#include "base/Platform/FatalError.h"
#include "Socket/CommSocket.h"
#include "base/Socket/CommServer.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

namespace bmcpb {
namespace {

enum Event : int {
    S_SND_EVENT_DEVINS, S_SND_EVENT_DEVOUS, S_SND_EVENT_SND_ASYNC, S_SND_EVENT_SND_SYNC,
    S_SND_EVENT_RECOBS, S_SND_EVENT_RECONNECT, S_SND_EVENT_HLTCHK_NG, kEventCount
};
constexpr const char* kEventNames[kEventCount] = {
    "S_SND_EVENT_DEVINS", "S_SND_EVENT_DEVOUS", "S_SND_EVENT_SND_ASYNC", "S_SND_EVENT_SND_SYNC",
    "S_SND_EVENT_RECOBS", "S_SND_EVENT_RECONNECT", "S_SND_EVENT_HLTCHK_NG"};
constexpr const char* kStateNames[3] = {"S_INIT", "S_SEND_OK", "S_OBSTACLE"};
constexpr int kCloseWaitMs = 2000;  // longest wait for the receive task to let go of a socket

// Steps of a row, run in this order.
enum Step : std::uint16_t {
    kConnect = 1,     // listen and accept, report 0
    kSend = 2,        // send the frame; failure: close, report 1, retry, next S_OBSTACLE
    kClose = 4,       // close the connection
    kReport = 8,      // report the row's bits to BMCC
    kRecvReset = 16,  // receive state 0
    kRetry = 32,      // reconnect 10 ms later
    kFree = 64,       // release the chain (asynchronous send)
    kAnswer = 128,    // answer a synchronous sender with the row's result (0 after a good send)
};

struct Row {
    std::uint16_t steps;
    std::uint32_t bits;    // kReport
    std::uint32_t answer;  // kAnswer without kSend
    BmcpLinkState next;    // on success of kConnect / kSend
};

constexpr Row kNothing[3] = {{0, 0, 0, S_INIT}, {0, 0, 0, S_SEND_OK}, {0, 0, 0, S_OBSTACLE}};
constexpr Row kConnectRow = {kConnect, 0, 0, S_SEND_OK};

// [state][event]
constexpr Row kTable[3][kEventCount] = {
    // S_INIT
    {kConnectRow, kNothing[0], {kFree, 0, 0, S_INIT}, {kAnswer, 0, 1, S_INIT}, kNothing[0], kNothing[0],
     kNothing[0]},
    // S_SEND_OK
    {kNothing[1], {kClose | kReport | kRecvReset, BMCP_ERR_PULLED_OUT, 0, S_INIT}, {kSend | kFree, 0, 0, S_SEND_OK},
     {kSend | kAnswer, 0, 0, S_SEND_OK}, {kClose | kReport | kRetry, BMCP_ERR_RECV, 0, S_OBSTACLE}, kNothing[1],
     {kClose | kReport | kRetry, BMCP_ERR_HEALTH, 0, S_OBSTACLE}},
    // S_OBSTACLE
    {kNothing[2], {kReport, BMCP_ERR_PULLED_OUT, 0, S_INIT}, {kFree, 0, 0, S_OBSTACLE},
     {kAnswer, 0, 2, S_OBSTACLE}, {kRetry, 0, 0, S_OBSTACLE}, kConnectRow,
     {kClose | kReport | kRetry, BMCP_ERR_HEALTH, 0, S_OBSTACLE}},
};

[[noreturn]] void Fatal(std::uint16_t point) { FatalErrorReport(FatalCode(FATAL_BMCPB, point)); }

void Report(Link& l, std::uint32_t bits) {
    Trace("s_ConnErrRep");
    if (!BMCC_SetLinkState(1, l.module, l.port(), l.socket.load(), bits, nullptr)) Fatal(0x1301);
}

// Closes the connection of both sides (BMCP_CommErr may have cleared the receive side already).
// The shutdown ends a receive under way; the sockets are closed only once the receive task has
// let go of them, so a socket number is never closed or reused under a running recv.
void CloseConnection(Link& l) {
    l.sendActivity |= kActClose;
    const std::int32_t r = l.recvSocket.exchange(0);
    const std::int32_t s = l.socket.exchange(0);
    if (r != 0) CommShutdown(r);
    if (s != 0) CommShutdown(s);
    for (int waited = 0; waited < kCloseWaitMs; ++waited) {
        const std::int32_t busy = l.recvBusy.load();
        if (busy == 0 || (busy != r && busy != s)) break;
        Kw_Sleep(1, nullptr, 0);
    }
    CloseSocket(s);
    if (r != s) CloseSocket(r);
    l.sendActivity &= ~kActClose;
}

void ReconnectLater(Link& l) {
    Trace("s_ConnectEventSnd");
    CmmBlock* b = RequestBlock(kReqReconnect, 0, 0x1401);
    Kw_Sleep(10, nullptr, 0);
    if (!PostMsgQueue(kBmcpModuleKind, l.requestQueue, b, nullptr)) Fatal(0x1402);
    TraceStrU3("SendEv:", kReqReconnect, l.requestQueue, l.sendTask);
    Wake(l);
}

void AnswerSender(Link& l, CmmBlock* chain, std::uint32_t result) {
    chain->ul_evt_result = result;
    TraceStrU1("BMCP_AnswerSyncSend", result);
    if (!PostMsgQueue(kBmcpModuleKind, l.doneQueue, chain, nullptr)) Fatal(0x1403);
    if (!Kw_SetFlag(kWaiterCode, l.doneFlag, 0, KW_FLAG_ASSIGN, nullptr, 0)) Fatal(0x1404);
}

// Listens on the link's port and waits for the module. A listening socket that cannot be made
// or an accept that fails parks the task, so a connect that returns has connected.
void Connect(Link& l) {
    Trace("s_ConnReq");
    if (l.recvSocket.load() != 0) CloseConnection(l);
    Trace("s_MakeSocket");
    TracePrintf("[Dev:%ld Port:%ld]Call CommSSocket()", static_cast<long>(l.module), static_cast<long>(l.port()));
    std::int32_t listening = 0;
    ERROR_INFO st{};
    l.sendActivity |= kActListen;
    // Address reuse lets the port be bound again while connections closed by this side are
    // still winding down; two listeners on one port are refused all the same.
    const int made = CommSSocket(l.index, 1, 1, 0, &listening, &st);
    l.sendActivity &= ~kActListen;
    TracePrintf("[Dev:%ld Port:%ld]CommSSocket bResult = %ld Handle:%ld", static_cast<long>(l.module),
                static_cast<long>(l.port()), static_cast<long>(made), static_cast<long>(listening));
    if (!made) {
        TracePrintf("[Dev:%ld Port:%ld]CommSSocket Err dwErrorCode = %ld", static_cast<long>(l.module),
                    static_cast<long>(l.port()), static_cast<long>(st.ErrCode));
        Fatal(st.ErrCode == 0xD802 ? 0x1501 : 0x1502);
    }
    l.socket = listening;
    SetConnectionReady(l.index, 1);
    Trace("s_EstablishConnection");
    TracePrintf("[Dev:%ld Port:%ld]Call CommAccept() Handle:%ld", static_cast<long>(l.module),
                static_cast<long>(l.port()), static_cast<long>(listening));
    std::uint32_t peer = 0;
    std::uint16_t peerPort = 0;
    std::int32_t connection = 0;
    l.sendActivity |= kActAccept;
    const int accepted = CommAccept(listening, 0, &peer, &peerPort, &connection, &st);
    l.sendActivity &= ~kActAccept;
    TracePrintf("[Dev:%ld Port:%ld]CommAccept() bResult = %ld newHandle = 0x%08X", static_cast<long>(l.module),
                static_cast<long>(l.port()), static_cast<long>(accepted), static_cast<unsigned>(connection));
    if (!accepted) Fatal(0x1702);
    CloseSocket(listening);
    l.socket = connection;
}

// Hands the connection to the receive task once the link is up, so that a health check that
// comes at once finds the link ready for its echo.
void StartReceiving(Link& l) {
    l.recvSocket = l.socket.load();
    l.recvState = kRecvConnected;
    Kw_WakeTask(l.recvTask, nullptr, 0);  // from its idle sleep
}

void Run(Link& l, Event ev, CmmBlock* chain) {
    const std::int32_t state = l.state.load();
    if (state < S_INIT || state > S_OBSTACLE) Fatal(0x1107);
    TracePrintf("[Dev:%ld Port:%ld]EventRecv Stat:%s Ev:%s", static_cast<long>(l.module), static_cast<long>(l.port()),
                kStateNames[state], kEventNames[ev]);
    const Row& row = kTable[state][ev];
    if (row.steps & kConnect) {
        Connect(l);
        // The link takes sends before its users learn that it is up: a user that sends at once
        // (the unit/id table at link-up) must not find it still in its old state.
        l.state = row.next;
        Report(l, 0);
        StartReceiving(l);
        return;
    }
    if (row.steps & kSend) {
        l.sendActivity |= kActSend;
        const int failed = SendFrame(l, chain);
        l.sendActivity &= ~kActSend;
        if (failed == 0) {
            ++l.framesSent;
            if (row.steps & kFree) CMM_Free_Mem(chain, nullptr);
            else AnswerSender(l, chain, 0);
            l.state = row.next;
            return;
        }
        CloseConnection(l);
        Report(l, BMCP_ERR_SEND);
        l.state = S_OBSTACLE;
        ReconnectLater(l);
        if (row.steps & kFree) CMM_Free_Mem(chain, nullptr);
        else AnswerSender(l, chain, 1);
        return;
    }
    if (row.steps & kClose) CloseConnection(l);
    if (row.steps & kReport) Report(l, row.bits);
    if (row.steps & kRecvReset) l.recvState = kRecvNone;
    l.state = row.next;
    if (row.steps & kRetry) ReconnectLater(l);
    if (row.steps & kFree) CMM_Free_Mem(chain, nullptr);
    if (row.steps & kAnswer) AnswerSender(l, chain, row.answer);
}

// The next event of the link, if any: a broken receive side first, then the urgent queue, then
// the normal requests.
bool NextEvent(Link& l, Event* ev, CmmBlock** chain) {
    *chain = nullptr;
    if (l.state.load() == S_SEND_OK && l.recvState.load() == kRecvBroken) {
        *ev = S_SND_EVENT_RECOBS;
        return true;
    }
    CmmBlock* b = nullptr;
    if (GetMsgQueue(kBmcpModuleKind, l.urgentQueue, &b, nullptr) && b) {
        switch (b->ul_evt_code) {
        case kReqDevIns: *ev = S_SND_EVENT_DEVINS; break;
        case kReqDevOut: *ev = S_SND_EVENT_DEVOUS; break;
        case kReqHealthNg: *ev = S_SND_EVENT_HLTCHK_NG; break;
        case kReqSendAsync: *ev = S_SND_EVENT_SND_ASYNC; *chain = b; return true;
        default: Fatal(0x1001);
        }
        CMM_Free_Mem(b, nullptr);
        return true;
    }
    if (GetMsgQueue(kBmcpModuleKind, l.requestQueue, &b, nullptr) && b) {
        switch (b->ul_evt_code) {
        case kReqSendAsync: *ev = S_SND_EVENT_SND_ASYNC; *chain = b; return true;
        case kReqSendSync: *ev = S_SND_EVENT_SND_SYNC; *chain = b; return true;
        case kReqReconnect: *ev = S_SND_EVENT_RECONNECT; break;
        default: Fatal(0x1002);
        }
        CMM_Free_Mem(b, nullptr);
        return true;
    }
    return false;
}

}  // namespace

void SendTask(void* arg) {
    Link& l = *static_cast<Link*>(arg);
    Trace("s_SendTaskBmcp");
    l.state = S_INIT;
    const std::uint16_t flag = static_cast<std::uint16_t>(l.wakeFlag);
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(kWaiterCode, 1, &flag, KW_FOREVER, &fired, &value, nullptr, 0)) Fatal(0x1003);
        Trace("      s_SendTaskBmcp()");
        Event ev;
        CmmBlock* chain = nullptr;
        while (NextEvent(l, &ev, &chain)) Run(l, ev, chain);
    }
}

}  // namespace bmcpb

// The socket package's task: serves COMC's requests, multiplexes every socket with one select,
// reassembles received frames into message blocks and hands them to COMC, sends the queued
// frames, and answers and watches the keep-alive frames. Nothing a peer sends ends the task: a
// bad frame closes its connection.
#include "base/COMP/CompInternal.h"

#include "base/COMP/CompFrameReader.h"

#include "base/COMAPI/ComapiFrame.h"
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"
#include "base/Main/ApEntries.h"
#include "base/Platform/TrsControl.h"
#include "platform/CmmTimer.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
#include "w32/winsock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace comapib;

namespace comp {
namespace {

constexpr std::uint8_t kKeepAliveRequest = 64, kKeepAliveAnswer = 65;
constexpr std::int32_t kConnectTicks = 600, kListenRetryTicks = 300;
constexpr std::uint16_t kWaiterCode = 7;

struct Entry {
    SOCKET socket = INVALID_SOCKET;
    std::uint32_t state = kFree;
    std::uint32_t peer = 0, peerPort = 0, localPort = 0;
    // Keep-alive fields; the timer task's expiry changes them.
    std::atomic<std::uint32_t> keepAlive{kNoKeepAlive}, answered{0}, missed{0};
    std::atomic<TimRecord*> keepAliveTimer{nullptr};
    std::uint32_t interval = 0, retryLimit = 0;
    TimRecord* connectTimer = nullptr;
    CmmBlock* listenRequest = nullptr;
    // Send state: the queue of whole messages, the one being sent, its block and position.
    CmmBlock* queueHead = nullptr;
    CmmBlock* queueTail = nullptr;
    CmmBlock* sending = nullptr;
    CmmBlock* sendBlock = nullptr;
    std::uint32_t sendAt = 0;
    bool sendBlocked = false;
    FrameAssembly received;  // the frame being received
};

Entry g_entries[kEntries];
std::uint16_t g_task = 0;

void Publish(int i) {
    PublicEntry& p = PublicEntries()[i];
    const Entry& e = g_entries[i];
    p.peer = e.peer;
    p.peerPort = e.peerPort;
    p.localPort = e.localPort;
    p.state = e.state;
}

void Release(CmmBlock* chain) {
    for (CmmBlock* b = chain; b; b = b->pst_next) b->pst_link = nullptr;
    if (chain && !CMM_Free_Mem(chain, nullptr)) Dead(kRelMemError, 0x6108);
}

sockaddr_in Address(std::uint32_t address, std::uint32_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

void SetNonBlocking(SOCKET s) {
    u_long on = 1;
    ioctlsocket(s, FIONBIO, &on);
}

int FreeEntry() {
    for (int i = 0; i < kEntries; ++i)
        if (g_entries[i].state == kFree && g_entries[i].socket == INVALID_SOCKET) return i;
    return -1;
}

bool IsService(const Entry& e) { return e.localPort == 0 || e.localPort == TheSettings().servicePort; }

// What COMC is told when a connection goes.
void TellClosed(const Entry& e) {
    if (e.state == kConnecting) COMC_StationLinkRetry(e.peer, nullptr);
    else if (!IsService(e)) COMC_HostLinkDown(e.peer, e.peerPort, e.localPort, nullptr);
    else COMC_StationLinkDown(e.peer, e.peerPort, e.localPort, nullptr);
}

void CancelTimer(TimRecord* timer) {
    ERROR_INFO st{};
    if (timer && !TIM_CancelTimer(timer, g_task, &st) && st.ErrCode != TIM_E_NOT_FOUND)
        Dead(kCancelTimerError, 0x610A);
}

void Close(int i, Reason reason, std::uint32_t word0 = 0, std::uint32_t word1 = 0) {
    Entry& e = g_entries[i];
    LogConnection(reason, e.peer, e.peerPort, e.localPort, word0, word1);
    const bool tell = reason != kAcceptError && reason != kSamePort && reason != kTracePort;
    if (tell && e.state != kListening) TellClosed(e);
    CancelTimer(e.keepAliveTimer.exchange(nullptr));
    CancelTimer(e.connectTimer);
    for (CmmBlock* m = e.queueHead; m;) {
        CmmBlock* next = m->pst_link;
        Release(m);
        m = next;
    }
    Release(e.sending);
    Release(e.received.first);
    if (e.socket != INVALID_SOCKET) closesocket(e.socket);
    CmmBlock* listen = e.listenRequest;
    e.socket = INVALID_SOCKET;
    e.state = kFree;
    e.peer = e.peerPort = e.localPort = 0;
    e.keepAlive = kNoKeepAlive;
    e.answered = 0;
    e.missed = 0;
    e.connectTimer = nullptr;
    e.listenRequest = nullptr;
    e.queueHead = e.queueTail = e.sending = e.sendBlock = nullptr;
    e.sendAt = 0;
    e.sendBlocked = false;
    e.received = {};
    Publish(i);
    if (listen) Release(listen);
}

void Enqueue(Entry& e, CmmBlock* message) {
    message->pst_link = nullptr;
    (e.queueTail ? e.queueTail->pst_link : e.queueHead) = message;
    e.queueTail = message;
}

// --- timers (run on the timer task) ---

int KeepAliveDue(std::uint16_t, TimRecord*, std::uint32_t index) {
    Entry& e = g_entries[index];
    e.keepAliveTimer = nullptr;
    if (e.answered) {
        e.missed = 0;
        e.keepAlive = kRequestDue;
    } else {
        const std::uint32_t missed = ++e.missed;
        e.keepAlive = missed > e.retryLimit ? kExpired : kRequestDue;
    }
    return 1;
}

int ConnectDue(std::uint16_t, TimRecord*, std::uint32_t index) {
    const Entry& e = g_entries[index];
    Log(kConnectTimeout);
    if (!COMP_CloseBase(e.peer, e.peerPort, 0, nullptr)) Dead(kCloseBaseError, 0x6111);
    return 1;
}

int ListenDue(std::uint16_t, TimRecord*, std::uint32_t port) {
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(g_task, CMM_POOL_SMALL, 1, &b, nullptr)) return 0;  // tried again at the next tick
    b->us_msg_kind = 1;
    b->us_msg_type = static_cast<std::uint16_t>(port);
    QueueSendRequest(b);
    return 1;
}

TimRecord* StartTimer(std::int32_t ticks, TimCallback callback, std::uint32_t data) {
    TimRecord* t = nullptr;
    if (!TIM_StartTimer(0, Ticks(ticks), callback, data, g_task, &t, nullptr)) Dead(kStartTimerError, 0x6109);
    return t;
}

// --- opening ---

void Listen(CmmBlock* request) {
    const std::uint32_t port = request->us_msg_type;
    const std::uint32_t own = TheSettings().ownAddress;
    const int i = FreeEntry();
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = Address(own, port);
    const int on = 1;
    if (s != INVALID_SOCKET) setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
    if (i < 0 || s == INVALID_SOCKET || bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        listen(s, 5) != 0) {
        const std::uint32_t error = s == INVALID_SOCKET ? 0u : static_cast<std::uint32_t>(WSAGetLastError());
        if (s != INVALID_SOCKET) closesocket(s);
        Log(kSSocketError, 0xD801, error);
        char line[32];
        std::snprintf(line, sizeof line, "BPORT:%d\r\n", static_cast<int>(port));
        TRS_SysLogWrite(kModuleId, line);
        Release(request);
        StartTimer(kListenRetryTicks, ListenDue, port);
        return;
    }
    SetNonBlocking(s);
    Entry& e = g_entries[i];
    e.socket = s;
    e.state = kListening;
    e.localPort = port;
    e.listenRequest = request;
    Publish(i);
    Log(kListen);
}

void StartKeepAlive(Entry& e, bool classA) {
    const Settings& s = TheSettings();
    e.interval = classA ? s.intervalA : s.intervalB;
    e.retryLimit = classA ? s.retryA : s.retryB;
    e.keepAlive = kRequestDue;
}

void Connected(int i) {
    Entry& e = g_entries[i];
    CancelTimer(e.connectTimer);
    e.connectTimer = nullptr;
    e.state = kConnected;
    StartKeepAlive(e, true);
    Publish(i);
    LogConnection(kConnect, e.peer, e.peerPort, e.localPort);
    COMC_StationLinkUp(e.peer, e.peerPort, e.localPort, nullptr);
}

void Connect(std::uint32_t address) {
    const Settings& set = TheSettings();
    for (const Entry& e : g_entries)
        if ((e.state == kAccepted || e.state == kConnecting || e.state == kConnected) && e.peer == address &&
            e.peerPort == set.servicePort)
            return;
    const int i = FreeEntry();
    // Only the loopback network is reached, and only a service port that is set.
    const bool reachable = (address >> 24) == 127 && set.servicePort != 0;
    SOCKET s = reachable && i >= 0 ? socket(AF_INET, SOCK_STREAM, 0) : INVALID_SOCKET;
    int error = 0;
    if (s != INVALID_SOCKET) {
        SetNonBlocking(s);
        const sockaddr_in own = Address(set.ownAddress, 0);
        const sockaddr_in peer = Address(address, set.servicePort);
        if (bind(s, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
            (connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 &&
             WSAGetLastError() != WSAEWOULDBLOCK && WSAGetLastError() != WSAEINPROGRESS))
            error = WSAGetLastError();
    }
    if (s == INVALID_SOCKET || error != 0) {
        if (s != INVALID_SOCKET) closesocket(s);
        LogConnection(kCSocketError, address, set.servicePort, 0, 0xD80A, static_cast<std::uint32_t>(error));
        COMC_StationLinkRetry(address, nullptr);
        return;
    }
    Entry& e = g_entries[i];
    e.socket = s;
    e.state = kConnecting;
    e.peer = address;
    e.peerPort = set.servicePort;
    e.localPort = 0;
    Publish(i);
    LogConnection(kConnectWait, e.peer, e.peerPort, 0);
    e.connectTimer = StartTimer(kConnectTicks, ConnectDue, static_cast<std::uint32_t>(i));
}

void CompleteConnect(int i) {
    Entry& e = g_entries[i];
    const sockaddr_in peer = Address(e.peer, e.peerPort);
    if (connect(e.socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 ||
        WSAGetLastError() == WSAEISCONN) {
        Connected(i);
        return;
    }
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS || error == WSAEALREADY) return;
    Close(i, kConnectError, 0xD80A, static_cast<std::uint32_t>(error));
}

void Accept(int listening) {
    Entry& l = g_entries[listening];
    sockaddr_in from{};
    int size = sizeof from;
    SOCKET s = accept(l.socket, reinterpret_cast<sockaddr*>(&from), &size);
    if (s == INVALID_SOCKET) return;  // nothing to take after all
    const int i = FreeEntry();
    if (i < 0) {
        // No socket slot left: the connection is not served.
        closesocket(s);
        LogConnection(kAcceptError, ntohl(from.sin_addr.s_addr), ntohs(from.sin_port), l.localPort);
        return;
    }
    SetNonBlocking(s);
    Entry& e = g_entries[i];
    e.socket = s;
    e.state = kAccepted;
    e.peer = ntohl(from.sin_addr.s_addr);
    e.peerPort = ntohs(from.sin_port);
    e.localPort = l.localPort;
    const bool service = e.localPort == TheSettings().servicePort;
    StartKeepAlive(e, service);
    Publish(i);
    LogConnection(kAccept, e.peer, e.peerPort, e.localPort);
    if (service) COMC_StationLinkUp(e.peer, e.peerPort, e.localPort, nullptr);
    else COMC_HostLinkUp(e.peer, e.peerPort, e.localPort, nullptr);
    for (int j = 0; j < kEntries; ++j) {
        Entry& o = g_entries[j];
        if (j == i || o.state != kAccepted || o.localPort != e.localPort) continue;
        if (o.peer == e.peer) Close(j, kSamePort);
        else if (TheSettings().exclusivePort != 0 && e.localPort == TheSettings().exclusivePort) {
            Close(i, kTracePort);
            return;
        }
    }
}

// --- receiving ---

void Dispatch(int i, CmmBlock* frame) {
    Entry& e = g_entries[i];
    frame->us_module = kModuleId;
    frame->id_send_evt = 947;
    TRS_TraceBlock(kModuleId, TRS_RECEIVED, frame);
    switch (frame->pst_data[kType]) {
    case kKeepAliveRequest: {
        std::uint8_t dest[16], src[16];
        std::memcpy(dest, frame->pst_data + kSource + 4, 8);
        std::memcpy(src, frame->pst_data + kDestination + 4, 12);
        std::memcpy(frame->pst_data + kDestination, dest, 8);
        std::memcpy(frame->pst_data + kSource, src, 12);
        frame->pst_data[kType] = kKeepAliveAnswer;
        SetField(frame, kDestination + 8, e.peer);
        SetField(frame, kDestination + 12, e.peerPort);
        SetField(frame, kSource + 12, e.localPort);
        Release(frame->pst_next);
        frame->pst_next = nullptr;
        frame->us_size = kHeaderBytes;
        SetField(frame, kPayloadLength, 0);
        if (!IsService(e) && Field(frame, kResult) != 0) SetField(frame, kResult, Field(frame, kResult) | 0x80000000u);
        Enqueue(e, frame);
        return;
    }
    case kKeepAliveAnswer:
        e.answered = 1;
        Release(frame);
        return;
    case kCommandWithReply:
    case kReply:
    case kCommandNoReply:
        SetField(frame, kSource + 8, e.peer);
        SetField(frame, kSource + 12, e.peerPort);
        SetField(frame, kDestination + 12, e.localPort);
        if (!COMC_PostHostMsg(frame, nullptr)) Dead(kOtherError, 0x6111);
        return;
    default: Release(frame);
    }
}

// Reads what the socket holds; false when the entry was closed.
bool Receive(int i) {
    Entry& e = g_entries[i];
    for (;;) {
        const ReadResult r = ReadFrame(e.socket, e.received, g_task);
        if (r.what == ReadResult::kWait) return true;
        if (r.what == ReadResult::kClosed) {
            Close(i, r.reason, r.word0, r.word1);
            return false;
        }
        Dispatch(i, r.frame);
    }
}

// --- sending ---

std::uint32_t ChainBytes(const CmmBlock* chain) {
    std::uint32_t n = 0;
    for (const CmmBlock* b = chain; b; b = b->pst_next) n += b->us_size;
    return n;
}

void Send(int i) {
    Entry& e = g_entries[i];
    for (;;) {
        if (!e.sending) {
            e.sending = e.queueHead;
            if (!e.sending) return;
            e.queueHead = e.sending->pst_link;
            if (!e.queueHead) e.queueTail = nullptr;
            e.sending->pst_link = nullptr;
            e.sendBlock = e.sending;
            e.sendAt = 0;
        }
        while (e.sendBlock && e.sendAt == e.sendBlock->us_size) {
            e.sendBlock = e.sendBlock->pst_next;
            e.sendAt = 0;
        }
        if (!e.sendBlock) {
            Release(e.sending);
            e.sending = nullptr;
            continue;
        }
        const int put = send(e.socket, reinterpret_cast<const char*>(e.sendBlock->pst_data + e.sendAt),
                             static_cast<int>(e.sendBlock->us_size - e.sendAt), 0);
        if (put < 0) {
            const int error = WSAGetLastError();
            if (error == WSAEWOULDBLOCK) {
                e.sendBlocked = true;
                return;
            }
            Close(i, kSendError, 0xD80D, static_cast<std::uint32_t>(error));
            return;
        }
        e.sendAt += static_cast<std::uint32_t>(put);
        e.sendBlocked = e.sendAt < e.sendBlock->us_size;
        if (e.sendBlocked) return;
    }
}

// A frame of type 128 with no connection comes back to COMC as an error reply.
void Undeliverable(CmmBlock* m) {
    if (m->us_size < kHeaderBytes || m->pst_data[kType] != kCommandWithReply) {
        Log(kSendToClose, m->us_size >= kHeaderBytes ? Field(m, kFreeWord) : 0,
            m->us_size >= kHeaderBytes ? Field(m, kCommandCode) : 0);
        Release(m);
        return;
    }
    Release(m->pst_next);
    m->pst_next = nullptr;
    m->us_size = kHeaderBytes;
    m->pst_data[kType] = kReply;
    std::uint8_t swap[16];
    std::memcpy(swap, m->pst_data + kDestination, 16);
    std::memcpy(m->pst_data + kDestination, m->pst_data + kSource, 16);
    std::memcpy(m->pst_data + kSource, swap, 16);
    SetField(m, kResult, COMP_E_NO_CONNECTION);
    SetField(m, kSubResult, 0);
    SetField(m, kPayloadLength, 0);
    m->us_module = kModuleId;
    if (!COMC_PostHostMsg(m, nullptr)) Dead(kOtherError, 0x6111);
}

void ServeSendRequests() {
    while (CmmBlock* m = TakeSendRequest()) {
        TRS_TraceBlock(kModuleId, TRS_RECEIVED, m);
        if (m->us_msg_kind == 1) {
            Listen(m);
            continue;
        }
        if (m->us_msg_kind != 0) Dead(kOtherError, 0x6111);
        if (m->us_size < kHeaderBytes || Field(m, kPayloadLength) + kHeaderBytes != ChainBytes(m)) {
            Log(kLengthUnmatch, m->us_size >= kHeaderBytes ? Field(m, kDestination + 8) : 0,
                m->us_size >= kHeaderBytes ? Field(m, kSource + 12) : 0);
            Release(m);
            continue;
        }
        const std::uint32_t peer = Field(m, kDestination + 8), local = Field(m, kSource + 12);
        Entry* to = nullptr;
        for (Entry& e : g_entries)
            if ((e.state == kAccepted || e.state == kConnected) && e.peer == peer && e.localPort == local) to = &e;
        if (to) Enqueue(*to, m);
        else Undeliverable(m);
    }
    for (int i = 0; i < kEntries; ++i)
        if (g_entries[i].state == kAccepted || g_entries[i].state == kConnected) Send(i);
}

void ServeCloses() {
    CloseRequest closes[30];
    const int n = TakeCloses(closes);
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < kEntries; ++i) {
            const Entry& e = g_entries[i];
            if (e.state != kFree && e.state != kListening && e.peer == closes[k].address &&
                e.peerPort == closes[k].peerPort && e.localPort == closes[k].localPort)
                Close(i, kRequest);
        }
}

void ServeConnects() {
    std::uint32_t connects[30];
    const int n = TakeConnects(connects);
    for (int k = 0; k < n; ++k) Connect(connects[k]);
}

// --- keep-alive ---

void KeepAliveStep(int i) {
    Entry& e = g_entries[i];
    switch (e.keepAlive.load()) {
    case kNoKeepAlive:
    case kWaiting: return;
    case kRequestDue: {
        CmmBlock* b = nullptr;
        ERROR_INFO st{};
        if (!CMM_Get_Mem(g_task, CMM_POOL_SMALL, 1, &b, &st)) {
            if (st.ErrCode == CMM_E_SHORT) return;
            Dead(kGetMemError, 0x6107);
        }
        std::memset(b->pst_data, 0, kHeaderBytes);
        b->pst_data[0] = kFrameMark;
        b->pst_data[kType] = kKeepAliveRequest;
        SetField(b, kDestination + 8, e.peer);
        SetField(b, kDestination + 12, e.peerPort);
        b->pst_data[kSource] = 0x80;
        SetField(b, kSource + 8, TheSettings().ownAddress);
        SetField(b, kSource + 12, e.localPort);
        const std::uint32_t missed = e.missed;
        std::memcpy(b->pst_data + kRequestId, &missed, 4);
        b->us_size = kHeaderBytes;
        Enqueue(e, b);
        e.answered = 0;
        if (!e.keepAliveTimer.load())
            e.keepAliveTimer = StartTimer(static_cast<std::int32_t>(e.interval), KeepAliveDue, static_cast<std::uint32_t>(i));
        e.keepAlive = kWaiting;
        Send(i);
        return;
    }
    case kExpired: Close(i, kKeepAliveTimeout, e.interval, e.retryLimit); return;
    default: Dead(kOtherError, 0x6110);
    }
}

void Poll() {
    fd_set readSet, writeSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    int top = 0;
    for (const Entry& e : g_entries) {
        if (e.socket == INVALID_SOCKET) continue;
        if (e.state == kListening || e.state == kAccepted || e.state == kConnected) FD_SET(e.socket, &readSet);
        if (e.state == kConnecting || e.sendBlocked) FD_SET(e.socket, &writeSet);
        top = std::max(top, static_cast<int>(e.socket) + 1);
    }
    timeval wait{0, 100000};
    if (top == 0) {
        Kw_Sleep(100, nullptr, 0);
        return;
    }
    if (select(top, &readSet, &writeSet, nullptr, &wait) <= 0) return;
    for (int i = 0; i < kEntries; ++i) {
        Entry& e = g_entries[i];
        if (e.socket == INVALID_SOCKET) continue;
        const bool readable = FD_ISSET(e.socket, &readSet), writable = FD_ISSET(e.socket, &writeSet);
        if (e.state == kListening && readable) Accept(i);
        else if (e.state == kConnecting && writable) CompleteConnect(i);
        else if ((e.state == kAccepted || e.state == kConnected) && readable && !Receive(i)) continue;
        if ((e.state == kAccepted || e.state == kConnected) && e.sendBlocked && writable) Send(i);
    }
}

}  // namespace
}  // namespace comp

using namespace comp;

void CompCmmMain(void*) {
    Trace("CompCmmMain");
    if (!Kw_GetTaskId(&g_task, nullptr, 0)) Dead(kOsError, 0x6104);
    for (const std::uint32_t port : TheSettings().listenPorts) {
        if (port == 0) break;
        CmmBlock* b = nullptr;
        ERROR_INFO st{};
        if (!CMM_Get_Mem(g_task, CMM_POOL_SMALL, 1, &b, &st))
            Dead(st.ErrCode == CMM_E_SHORT ? kNoMemory : kGetMemError, st.ErrCode == CMM_E_SHORT ? 0x6111 : 0x6107);
        b->us_msg_kind = 1;
        b->us_msg_type = static_cast<std::uint16_t>(port);
        Listen(b);
    }
    const std::uint16_t flags[3] = {kSendFlag, kConnectFlag, kCloseFlag};
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (OSWaitAnyEvent(kWaiterCode, 3, flags, 100, &fired, &value, nullptr, 0)) {
            if (fired == kSendFlag) ServeSendRequests();
            else if (fired == kConnectFlag) ServeConnects();
            else if (fired == kCloseFlag) ServeCloses();
        }
        Poll();
        for (int i = 0; i < kEntries; ++i) KeepAliveStep(i);
    }
}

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
#include "base/Socket/CommServer.h"
#include "platform/CmmTimer.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
#include "platform/Socket/CommSocket.h"
#include "w32/winsock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace comapib;

namespace comp {
namespace {

// Values of the type byte at kType. Dispatch() turns a received request of type 64 into an answer
// of type 65 in the same block.
constexpr std::uint8_t kKeepAliveRequest = 64, kKeepAliveAnswer = 65;
// Both delays pass through Ticks() in StartTimer(), so the real wait is the scaled value.
constexpr std::int32_t kConnectTicks = 600, kListenRetryTicks = 300;
constexpr std::uint16_t kWaiterCode = 7;

// One socket slot, used for a listener, a pending connect or a live connection. The slot owns its
// socket, its listen request, its queued and partly sent messages and the frame being received;
// Close() gives them all back. The socket task changes everything here except the atomic
// keep-alive fields, which the timer task also writes.
struct Entry {
    std::int32_t socket = kCommNoHandle;
    std::uint32_t state = kFree;
    // Connect() leaves localPort at 0, while an accepted connection takes the port of its
    // listener. The 0 therefore marks a connection opened from this side.
    std::uint32_t peer = 0, peerPort = 0, localPort = 0;
    // Keep-alive fields; the timer task's expiry changes them.
    std::atomic<std::uint32_t> keepAlive{kNoKeepAlive}, answered{0}, missed{0};
    // Cleared by KeepAliveDue() on the timer task and taken by Close() with an exchange, so it has
    // to stay atomic.
    std::atomic<TimRecord*> keepAliveTimer{nullptr};
    std::uint32_t interval = 0, retryLimit = 0;
    // Stays set after the timer has expired, because ConnectDue() does not touch it. CancelTimer()
    // accepts a timer that is no longer found.
    TimRecord* connectTimer = nullptr;
    CmmBlock* listenRequest = nullptr;
    // Send state: the queue of whole messages, the one being sent, its block and position.
    CmmBlock* queueHead = nullptr;
    // Messages are linked through pst_link, the blocks inside one message through pst_next. Mixing
    // the two would free or send the wrong blocks.
    CmmBlock* queueTail = nullptr;
    CmmBlock* sending = nullptr;
    // Points into the chain held by `sending` and is not released on its own.
    CmmBlock* sendBlock = nullptr;
    std::uint32_t sendAt = 0;
    // Set after a partial write; only then does Poll() ask select whether the socket is writable.
    bool sendBlocked = false;
    FrameAssembly received;  // the frame being received
};

Entry g_entries[kEntries];
// Filled in first by CompCmmMain(); memory requests and timers are made under this task id.
std::uint16_t g_task = 0;

// Copies the identity and state of slot i to the same index of the public table. It has to run
// after each change to these four fields, or readers of the table keep the old values.
void Publish(int i) {
    PublicEntry& p = PublicEntries()[i];
    const Entry& e = g_entries[i];
    p.peer = e.peer;
    p.peerPort = e.peerPort;
    p.localPort = e.localPort;
    p.state = e.state;
}

// Frees one message with all its blocks along pst_next and accepts null. Messages linked through
// pst_link are not followed, so a caller walking a queue must save the link first, as it is
// cleared here.
void Release(CmmBlock* chain) {
    for (CmmBlock* b = chain; b; b = b->pst_next) b->pst_link = nullptr;
    if (chain && !CMM_Free_Mem(chain, nullptr)) Dead(kRelMemError, 0x6108);
}


// A connection reported by select may be gone before it is accepted; a blocking listener would
// then hold up every other socket of the task.
void SetNonBlocking(std::int32_t s) {
    u_long on = 1;
    ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &on);
}

// A slot counts as free only when both its state and its socket say so. The answer is -1 when all
// are taken, and callers must test it before indexing.
int FreeEntry() {
    for (int i = 0; i < kEntries; ++i)
        if (g_entries[i].state == kFree && g_entries[i].socket == kCommNoHandle) return i;
    return -1;
}

// Separates station links from host links. The result picks the COMC notification and the queueing
// call used for a keep-alive answer.
bool IsService(const Entry& e) { return e.localPort == 0 || e.localPort == TheSettings().servicePort; }

// What COMC is told when a connection goes.
void TellClosed(const Entry& e) {
    // A connection still being opened was not yet reported as up, so COMC hears of a retry instead
    // of a link going down.
    if (e.state == kConnecting) COMC_StationLinkRetry(e.peer, nullptr);
    else if (!IsService(e)) COMC_HostLinkDown(e.peer, e.peerPort, e.localPort, nullptr);
    else COMC_StationLinkDown(e.peer, e.peerPort, e.localPort, nullptr);
}

// A timer that has already expired is reported as not found, which is accepted. Any other failure
// ends in Dead(); null is ignored.
void CancelTimer(TimRecord* timer) {
    ERROR_INFO st{};
    if (timer && !TIM_CancelTimer(timer, g_task, &st) && st.ErrCode != TIM_E_NOT_FOUND)
        Dead(kCancelTimerError, 0x610A);
}

// Ends any use of a slot and makes it free again. Logging and telling COMC come first because they
// read the peer and ports that are cleared further down. Callers must not go on using the entry as
// a connection afterwards.
void Close(int i, Reason reason, std::uint32_t word0 = 0, std::uint32_t word1 = 0) {
    Entry& e = g_entries[i];
    LogConnection(reason, e.peer, e.peerPort, e.localPort, word0, word1);
    const bool tell = reason != kAcceptError && reason != kSamePort && reason != kTracePort;
    if (tell && e.state != kListening) TellClosed(e);
    // The exchange takes the pointer and clears it in one step, so an expiry on the timer task at
    // the same moment cannot leave a stale pointer in the slot.
    CancelTimer(e.keepAliveTimer.exchange(nullptr));
    CancelTimer(e.connectTimer);
    for (CmmBlock* m = e.queueHead; m;) {
        // Release() clears pst_link, so the next message has to be read before this one is freed.
        CmmBlock* next = m->pst_link;
        Release(m);
        m = next;
    }
    Release(e.sending);
    Release(e.received.first);
    if (e.socket != kCommNoHandle) CommClose(e.socket);
    CmmBlock* listen = e.listenRequest;
    e.socket = kCommNoHandle;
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

// Takes ownership of the message and appends it. Nothing goes out until Send() runs for this
// entry.
void Enqueue(Entry& e, CmmBlock* message) {
    message->pst_link = nullptr;
    (e.queueTail ? e.queueTail->pst_link : e.queueHead) = message;
    e.queueTail = message;
}

// --- timers (run on the timer task) ---

int KeepAliveDue(std::uint16_t, TimRecord*, std::uint32_t index) {
    // Runs on the timer task, so it only changes atomic fields; KeepAliveStep() does the sending
    // or closing later on the socket task.
    Entry& e = g_entries[index];
    // Cleared before the new state is set: KeepAliveStep() starts a timer only when it finds none,
    // and without one the next silence would go unnoticed.
    e.keepAliveTimer = nullptr;
    if (e.answered) {
        e.missed = 0;
        e.keepAlive = kRequestDue;
    } else {
        // With a retry limit of 1, the first silent interval gives 1 > 1, false, and another
        // request is sent; the second gives 2 > 1 and the connection expires. A limit of 0 expires
        // at the first silence.
        const std::uint32_t missed = ++e.missed;
        e.keepAlive = missed > e.retryLimit ? kExpired : kRequestDue;
    }
    return 1;
}

int ConnectDue(std::uint16_t, TimRecord*, std::uint32_t index) {
    // Asks for the close by address and ports instead of calling Close() here, since the slot's
    // queues and socket belong to the socket task.
    const Entry& e = g_entries[index];
    Log(kConnectTimeout);
    if (!COMP_CloseBase(e.peer, e.peerPort, 0, nullptr)) Dead(kCloseBaseError, 0x6111);
    return 1;
}

int ListenDue(std::uint16_t, TimRecord*, std::uint32_t port) {
    // Builds the same block as CompCmmMain() does at the start, kind 1 with the port in
    // us_msg_type, and queues it so that Listen() runs on the socket task.
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(g_task, CMM_POOL_SMALL, 1, &b, nullptr)) return 0;  // tried again at the next tick
    b->us_msg_kind = 1;
    b->us_msg_type = static_cast<std::uint16_t>(port);
    QueueSendRequest(b);
    return 1;
}

// Callers give unscaled ticks and need not test the result, as a failed start goes to Dead().
// `data` comes back as the callback's last argument: a slot index or a port.
TimRecord* StartTimer(std::int32_t ticks, TimCallback callback, std::uint32_t data) {
    TimRecord* t = nullptr;
    if (!TIM_StartTimer(0, Ticks(ticks), callback, data, g_task, &t, nullptr)) Dead(kStartTimerError, 0x6109);
    return t;
}

// --- opening ---

void Listen(CmmBlock* request) {
    // Takes over the request block: it is either kept in the slot until Close() or released here.
    // The port is copied out now because the retry below still needs it after the release.
    const std::uint32_t port = request->us_msg_type;
    const std::uint32_t own = TheSettings().ownAddress;
    const int i = FreeEntry();
    std::int32_t s = kCommNoHandle;
    ERROR_INFO st{};
    // The slot is looked for first, so no socket is created that could not be stored. Without a
    // slot the error fields stay 0 and the retry path is taken.
    const bool made = i >= 0 && CommSSocket(port, 5, 1, 1, &s, &st, own) == 1;
    if (!made && st.ErrCode == kSocketDead) Dead(kSSocketDead, 0x6105);
    if (!made) {
        Log(kSSocketError, st.ErrCode, st.SubErrCode);
        char line[32];
        std::snprintf(line, sizeof line, "BPORT:%d\r\n", static_cast<int>(port));
        TRS_SysLogWrite(kModuleId, line);
        Release(request);
        // The expiry queues a new request for the same port, so a port that cannot be opened is
        // tried again after each failure.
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

// Starting in kRequestDue makes the next KeepAliveStep() send a request at once instead of after a
// full interval.
void StartKeepAlive(Entry& e, bool classA) {
    const Settings& s = TheSettings();
    e.interval = classA ? s.intervalA : s.intervalB;
    e.retryLimit = classA ? s.retryA : s.retryB;
    e.keepAlive = kRequestDue;
}

// Reached directly from Connect() when the connection is made at once, with no timer to cancel, or
// from CompleteConnect() once the wait is over.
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
    // An address that already has a link or a pending connect to the service port is skipped, so
    // repeated requests do not open a second one.
    for (const Entry& e : g_entries)
        if ((e.state == kAccepted || e.state == kConnecting || e.state == kConnected) && e.peer == address &&
            e.peerPort == set.servicePort)
            return;
    const int i = FreeEntry();
    std::int32_t s = kCommNoHandle;
    // Only the loopback network is reached: another address fails as an unreachable network.
    ERROR_INFO st{0xFFFFFFFFu, WSAENETUNREACH};
    const bool reachable = (address >> 24) == 127 && i >= 0;
    const bool connected = reachable && CommCSocket(address, set.servicePort, 1, 0, kCommDirect, &s, &st,
                                                    set.ownAddress) == 1;
    // A connect in progress is not a failure: the slot is filled and Poll() waits for the socket
    // to become writable.
    if (!connected && st.ErrCode != kCommConnectInProgress) {
        LogConnection(kCSocketError, address, set.servicePort, 0, st.ErrCode, st.SubErrCode);
        COMC_StationLinkRetry(address, nullptr);
        if (st.ErrCode == kSocketDead) Dead(kCSocketDead, 0x6106);
        return;
    }
    Entry& e = g_entries[i];
    e.socket = s;
    e.state = kConnecting;
    e.peer = address;
    e.peerPort = set.servicePort;
    e.localPort = 0;
    Publish(i);
    if (connected) {
        Connected(i);
        return;
    }
    LogConnection(kConnectWait, e.peer, e.peerPort, 0, st.ErrCode, st.SubErrCode);
    // Bounds the wait for the peer; Connected() or Close() cancels the timer.
    e.connectTimer = StartTimer(kConnectTicks, ConnectDue, static_cast<std::uint32_t>(i));
}

void CompleteConnect(int i) {
    Entry& e = g_entries[i];
    ERROR_INFO st{};
    // The socket became writable, which select reports for a failed connect as well, so the
    // outcome is asked for here. On failure the state is still kConnecting and Close() tells COMC
    // to retry.
    if (CommConnect(e.socket, e.peer, static_cast<std::uint16_t>(e.peerPort), &st)) {
        Connected(i);
        return;
    }
    if (st.ErrCode == kSocketDead) Dead(kConnectDead, 0x610D);
    Close(i, kConnectError, st.ErrCode, st.SubErrCode);
}

void Accept(int listening) {
    Entry& l = g_entries[listening];
    std::uint32_t peer = 0;
    std::uint16_t peerPort = 0;
    std::int32_t s = kCommNoHandle;
    ERROR_INFO st{};
    if (!CommAccept(l.socket, 1, &peer, &peerPort, &s, &st)) {
        if (st.ErrCode == kSocketDead) Dead(kAcceptDead, 0x610C);
        // The listening socket is made anew later.
        const std::uint32_t port = l.localPort;
        // Close() sets the slot's port to 0, so the retry timer uses the copy taken before it.
        Close(listening, kAcceptError, st.ErrCode, st.SubErrCode);
        StartTimer(kListenRetryTicks, ListenDue, port);
        return;
    }
    const int i = FreeEntry();
    if (i < 0) {
        // No socket slot left: the connection is not served.
        CommClose(s);
        LogConnection(kAcceptError, peer, peerPort, l.localPort);
        return;
    }
    Entry& e = g_entries[i];
    e.socket = s;
    e.state = kAccepted;
    e.peer = peer;
    e.peerPort = peerPort;
    e.localPort = l.localPort;
    // The service port gets the class A keep-alive values and a station link; any other listening
    // port gets class B and a host link.
    const bool service = e.localPort == TheSettings().servicePort;
    StartKeepAlive(e, service);
    Publish(i);
    LogConnection(kAccept, e.peer, e.peerPort, e.localPort);
    if (service) COMC_StationLinkUp(e.peer, e.peerPort, e.localPort, nullptr);
    else COMC_HostLinkUp(e.peer, e.peerPort, e.localPort, nullptr);
    for (int j = 0; j < kEntries; ++j) {
        Entry& o = g_entries[j];
        if (j == i || o.state != kAccepted || o.localPort != e.localPort) continue;
        // A newer connection from the same peer to the same port replaces the older one, which is
        // closed without a link-down report to COMC.
        if (o.peer == e.peer) Close(j, kSamePort);
        else if (TheSettings().exclusivePort != 0 && e.localPort == TheSettings().exclusivePort) {
            // On the exclusive port an earlier connection from another peer stays and the new one
            // gives way. The return matters, as slot i is free from here on.
            Close(i, kTracePort);
            return;
        }
    }
}

// --- receiving ---

void Dispatch(int i, CmmBlock* frame) {
    // Takes over the frame: each branch releases it, queues it or hands it to COMC, so the caller
    // must not touch it afterwards.
    Entry& e = g_entries[i];
    frame->us_module = kModuleId;
    frame->id_send_evt = 947;
    TRS_TraceBlock(kModuleId, TRS_RECEIVED, frame);
    switch (frame->pst_data[kType]) {
    case kKeepAliveRequest: {
        // The answer is built in the request's own block. Both address parts are copied out first,
        // because writing the destination would overwrite bytes still needed for the source.
        std::uint8_t dest[16], src[16];
        std::memcpy(dest, frame->pst_data + kSource + 4, 8);
        std::memcpy(src, frame->pst_data + kDestination + 4, 12);
        std::memcpy(frame->pst_data + kDestination, dest, 8);
        std::memcpy(frame->pst_data + kSource, src, 12);
        frame->pst_data[kType] = kKeepAliveAnswer;
        // ServeSendRequests() finds the connection by the peer at destination + 8 and the local
        // port at source + 12, so both are taken from the entry.
        SetField(frame, kDestination + 8, e.peer);
        SetField(frame, kDestination + 12, e.peerPort);
        SetField(frame, kSource + 12, e.localPort);
        // The answer is a bare header. Dropping the further blocks and setting the payload length
        // to 0 keeps the length check in ServeSendRequests() satisfied.
        Release(frame->pst_next);
        frame->pst_next = nullptr;
        frame->us_size = kHeaderBytes;
        SetField(frame, kPayloadLength, 0);
        // Through the send request queue, which wakes the task: the answer goes out at once.
        const int queued = IsService(e) ? COMP_SendMessage(frame, nullptr) : COMP_SendMessageMarked(frame, nullptr);
        if (!queued) Dead(kOtherError, 0x610F);
        return;
    }
    case kKeepAliveAnswer:
        // Only a mark: the running timer is not cut short, and KeepAliveDue() reads the mark when
        // the interval ends.
        e.answered = 1;
        Release(frame);
        return;
    case kCommandWithReply:
    case kReply:
    case kCommandNoReply:
        // COMC gets the address and ports of the real connection, whatever the peer wrote into
        // these fields.
        SetField(frame, kSource + 8, e.peer);
        SetField(frame, kSource + 12, e.peerPort);
        SetField(frame, kDestination + 12, e.localPort);
        if (!COMC_PostHostMsg(frame, nullptr)) Dead(kOtherError, 0x6111);
        return;
    // A frame of an unknown type is dropped and the connection stays open.
    default: Release(frame);
    }
}

// Reads what the socket holds; false when the entry was closed.
bool Receive(int i) {
    Entry& e = g_entries[i];
    for (;;) {
        // Reads frame after frame until the socket has no more. A frame that is only partly there
        // stays in e.received and is continued at the next call.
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

// Sends queued messages until the queue is empty or the socket takes no more. A partly sent
// message stays in `sending`, so the next call resumes it before starting another. A send error
// closes the entry.
void Send(int i) {
    Entry& e = g_entries[i];
    for (;;) {
        if (!e.sending) {
            e.sending = e.queueHead;
            if (!e.sending) return;
            e.queueHead = e.sending->pst_link;
            // With the queue empty the tail must go too, or Enqueue() would append to a message
            // that has already left the queue.
            if (!e.queueHead) e.queueTail = nullptr;
            e.sending->pst_link = nullptr;
            e.sendBlock = e.sending;
            e.sendAt = 0;
        }
        // Moves past finished blocks, and past empty ones, which have nothing to send.
        while (e.sendBlock && e.sendAt == e.sendBlock->us_size) {
            e.sendBlock = e.sendBlock->pst_next;
            e.sendAt = 0;
        }
        if (!e.sendBlock) {
            Release(e.sending);
            e.sending = nullptr;
            continue;
        }
        std::uint32_t put = 0;
        ERROR_INFO st{};
        if (!CommSendData(e.socket, e.sendBlock->pst_data + e.sendAt, e.sendBlock->us_size - e.sendAt, &put, &st)) {
            if (st.ErrCode == kSocketDead) Dead(kSendDead, 0x6112);
            Close(i, kSendError, st.ErrCode, st.SubErrCode);
            return;
        }
        e.sendAt += put;
        // If 600 of 1000 bytes are taken, sendAt becomes 600 and the entry is blocked; the next
        // call sends the remaining 400 from there.
        e.sendBlocked = e.sendAt < e.sendBlock->us_size;
        if (e.sendBlocked) return;
    }
}

// A frame of type 128 with no connection comes back to COMC as an error reply.
void Undeliverable(CmmBlock* m) {
    // The size is tested first, since the type byte of a block shorter than a header must not be
    // read. Such blocks and all other types are logged and dropped.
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
    // Source and destination change places, so that the reply is addressed to the sender of the
    // command.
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
        // Kind 1 is a listen request with the port in us_msg_type; it shares this queue with the
        // outgoing frames of kind 0.
        if (m->us_msg_kind == 1) {
            Listen(m);
            continue;
        }
        if (m->us_msg_kind != 0) Dead(kOtherError, 0x6111);
        // The header's payload length must agree with the blocks really present: a header with
        // length 100 needs kHeaderBytes + 100 bytes in the chain. The size test comes first so
        // that the field can be read.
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
    // Sending starts once the queue is drained, so several messages for one connection go out in
    // order in one run. Entries with nothing queued return at once.
    for (int i = 0; i < kEntries; ++i)
        if (g_entries[i].state == kAccepted || g_entries[i].state == kConnected) Send(i);
}

void ServeCloses() {
    CloseRequest closes[30];
    const int n = TakeCloses(closes);
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < kEntries; ++i) {
            // The peer and both ports must match. Listeners are left out, so a close request
            // cannot stop a listening port.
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
    // A round goes from kRequestDue to kWaiting here; KeepAliveDue() then moves it back to
    // kRequestDue or on to kExpired.
    switch (e.keepAlive.load()) {
    case kNoKeepAlive:
    case kWaiting: return;
    case kRequestDue: {
        CmmBlock* b = nullptr;
        ERROR_INFO st{};
        if (!CMM_Get_Mem(g_task, CMM_POOL_SMALL, 1, &b, &st)) {
            // Short memory is not fatal: the state stays kRequestDue and the next pass of the main
            // loop tries again.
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
        // Cleared before the request goes out, so that only an answer arriving in this round
        // counts when the timer expires.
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
        if (e.socket == kCommNoHandle) continue;
        if (e.state == kListening || e.state == kAccepted || e.state == kConnected) FD_SET(e.socket, &readSet);
        // An idle socket is nearly always writable, so asking without need would make select
        // return at once and the task would spin.
        if (e.state == kConnecting || e.sendBlocked) FD_SET(e.socket, &writeSet);
        top = std::max(top, static_cast<int>(e.socket) + 1);
    }
    // 100000 microseconds, so select gives the loop back after at most a tenth of a second.
    timeval wait{0, 100000};
    // With no socket open there is nothing to select on; the sleep keeps the loop from running
    // without pause.
    if (top == 0) {
        Kw_Sleep(100, nullptr, 0);
        return;
    }
    int found = 0;
    ERROR_INFO st{};
    if (!CommSelect(top, &readSet, &writeSet, nullptr, &wait, &found, &st)) {
        if (st.ErrCode == kSocketDead) Dead(kSelectDead, 0x610B);
        return;
    }
    for (int i = 0; i < kEntries; ++i) {
        Entry& e = g_entries[i];
        // Accept() can close other slots earlier in this same pass, so each slot is tested again
        // before its socket is used.
        if (e.socket == kCommNoHandle) continue;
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
    // The list ends at the first 0, which is how LoadSettings() leaves the unused places.
    for (const std::uint32_t port : TheSettings().listenPorts) {
        if (port == 0) break;
        CmmBlock* b = nullptr;
        ERROR_INFO st{};
        // At the start even short memory ends in Dead(), unlike in KeepAliveStep(), which waits
        // for a later pass.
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
        // The wait is bounded, so sockets and keep-alive states are served even when no request
        // arrives. One fired flag is handled per pass, followed by Poll() and the keep-alive
        // steps.
        if (OSWaitAnyEvent(kWaiterCode, 3, flags, 100, &fired, &value, nullptr, 0)) {
            if (fired == kSendFlag) ServeSendRequests();
            else if (fired == kConnectFlag) ServeConnects();
            else if (fired == kCloseFlag) ServeCloses();
        }
        Poll();
        for (int i = 0; i < kEntries; ++i) KeepAliveStep(i);
    }
}

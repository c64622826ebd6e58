// The host-channel task: its boxes, the event fetch, the socket sweeps and the channel records.
#include "base/Main/ApEntries.h"
#include "base/Platform/FatalError.h"
#include "base/Socket/CommServer.h"
#include "base/ZIBPC/ZibpcInternal.h"
#include "base/ZUM/ZUM.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

namespace zibpc {
namespace {

Channel g_channels[kChannels];
HostBox g_boxes[kBoxes] = {{901}, {902}, {903}, {904}};
std::uint16_t g_taskId = 0;
ERROR_INFO g_status{};
ZibpcReceiver g_owner = ZUM_SendMsgToZUM;
ZibpcReceiver g_data = nullptr;
// Wait of the next FetchEvent. Sweep raises it to 200 when no socket needs watching, and
// FetchEvent puts it back to 10 for the round after.
std::uint32_t g_waitMs = 10;
// A byte written here ends the sockets' select as soon as a box gets work; its period stays the
// time-out.
int g_wake[2] = {-1, -1};

void WakeSweep() {
    const char byte = 1;
    // A full pipe has a wake pending already.
    if (g_wake[1] >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(g_wake[1], &byte, 1);
    }
}

void DrainWake() {
    char bytes[64];
    // Both pipe ends are non-blocking, so the loop ends when the pipe is empty; several pending
    // wakes are taken as one.
    while (::read(g_wake[0], bytes, sizeof bytes) > 0) {
    }
}
// The status words as they stood after the last event, for readers on other tasks.
std::mutex g_statusLock;
std::uint32_t g_statusWords[30] = {};

void Snapshot() {
    // Collected without the lock, which is then held just for the copy, so readers do not wait on
    // the gathering.
    std::uint32_t words[30];
    for (int i = 0; i < kChannels; ++i) {
        const Channel& ch = g_channels[i];
        const std::uint32_t w[10] = {ch.address,     ch.port,       ch.state,   ch.sendState,
                                     ch.recvState,   static_cast<std::uint32_t>(ch.socket),
                                     ch.logonId,     ch.reserved[0], ch.reserved[1], 0};
        std::copy(std::begin(w), std::end(w), words + 10 * i);
    }
    std::lock_guard<std::mutex> g(g_statusLock);
    std::copy(std::begin(words), std::end(words), g_statusWords);
}

constexpr std::uint8_t kCodes[kChannels] = {kZibpcUser, kZibpcJob, kZibpcLine};
constexpr std::uint32_t kKindBits[kChannels] = {0x80000000u, 0x40000000u, 0x20000000u};
constexpr const char* kNames[kChannels] = {"USER", "JOB", "LINE"};
constexpr std::uint16_t kFlags[kBoxes] = {901, 902, 903, 904};

int TimerExpired(std::uint16_t, TimRecord* timer, std::uint32_t kind);

// Box of the next event: requests first (USER, JOB, LINE), then time-outs.
constexpr int kFetchOrder[kBoxes] = {1, 2, 3, 0};

CmmBlock* Take(int box) { return HostBoxTake(kZibpcSemaphore, g_boxes[box], FatalNoReturn, kZibpcFatalSemaphore); }

bool AnyBoxWork() {
    for (const HostBox& b : g_boxes)
        if (HostBoxHasWork(kZibpcSemaphore, b, FatalNoReturn, kZibpcFatalSemaphore)) return true;
    return false;
}

// The event of a request block (0 logon, 1 logoff, 2 data, 8 other).
int RequestEvent(const CmmBlock* b) {
    // A block whose type has any of the low four bits set is not taken as a request; event 8 is
    // ignored and Dispatch frees the block.
    if ((b->us_msg_type & 0xF) != 0) return 8;
    switch (b->us_msg_kind) {
    case kZibpcMsgLogon: return 0;
    case kZibpcMsgLogoff: return 1;
    case kZibpcMsgData: return 2;
    default: return 8;
    }
}

// The channel and event of a time-out block; a time-out of a timer no longer current is event 8.
int TimeoutEvent(const CmmBlock* b, int* index) {
    TimRecord* id = nullptr;
    std::uint32_t kind = 0;
    // Same layout as TimerExpired writes: the timer record pointer, then the kind word.
    std::memcpy(&id, CmmDataArea(b), sizeof id);
    std::memcpy(&kind, CmmDataArea(b) + sizeof id, sizeof kind);
    // The top three bits name the channel: 0x80000000 gives 4 and so USER, 0x40000000 gives 2 and
    // JOB, 0x20000000 gives 1 and LINE.
    const std::uint32_t top = kind >> 29;
    *index = top == 2 ? 1 : top == 1 ? 2 : 0;
    TracePrintf("EV_TIMEOUT_ZIBPC %s", kNames[*index]);
    Channel& ch = g_channels[*index];
    struct Row {
        std::uint32_t kind;
        Timer* timer;
        int event;
    } rows[] = {{kTimerRecvBlock, &ch.recvTimer, 5}, {kTimerKeepAlive, &ch.keepAliveTimer, 4},
                {kTimerConnect, &ch.connectTimer, 3}};
    for (Row& r : rows) {
        // A time-out may already sit in the box when its timer is cancelled or restarted; the id
        // comparison rejects it. On a match the record is cleared, so the handler can start the
        // timer again without a cancel.
        if ((kind & 0xFF) == r.kind && r.timer->active && r.timer->id == id) {
            *r.timer = {};
            return r.event;
        }
    }
    return 8;
}

void Deliver(int box, CmmBlock* b) {
    TRS_TraceBlock(kZibpcModuleKind, TRS_RECEIVED, b);
    Input in{nullptr, 8, b};
    // Boxes 1 to 3 map to channels 0 to 2; for box 0 TimeoutEvent fills in the index.
    int index = box - 1;
    if (box == 0) {
        in.event = TimeoutEvent(b, &index);
    } else {
        TracePrintf("EV_TRAN_ZIBPC %s", kNames[index]);
        in.event = RequestEvent(b);
    }
    in.ch = &g_channels[index];
    Dispatch(in);
}

void FetchEvent() {
    for (int box : kFetchOrder) {
        // At most one block is handled per call, so the sockets get their sweep between two
        // requests.
        if (CmmBlock* b = Take(box)) {
            Deliver(box, b);
            return;
        }
    }
    std::uint16_t fired = 0;
    std::uintptr_t value = 0;
    ERROR_INFO st{};
    // Read before the reset, so a long wait set by Sweep holds for one round only.
    const std::uint32_t wait = g_waitMs;
    g_waitMs = 10;
    if (!OSWaitAnyEvent(kZibpcModuleCode, kBoxes, kFlags, wait, &fired, &value, &st, 0)) {
        if (st.ErrCode == KW_E_TIMEOUT) return;
        Fatal(kZibpcFatalFetch);
    }
    for (int box = 0; box < kBoxes; ++box) {
        if (kFlags[box] != fired) continue;
        // The box can be empty, as the loop above takes blocks without waiting for their flag;
        // then nothing is delivered.
        if (CmmBlock* b = Take(box)) Deliver(box, b);
    }
}

// Selects over the channels' sockets and dispatches writable, then readable, per channel.
void Sweep() {
    // Repeats until a select finds nothing ready, then returns so that the boxes are served.
    for (;;) {
        fd_set readSet, writeSet;
        FD_ZERO(&readSet);
        FD_ZERO(&writeSet);
        int sockets = 0, highest = 0;
        for (const Channel& ch : g_channels) {
            if (ch.socket < 0) continue;
            // A channel waiting for receive blocks is left out: its unread bytes would make each
            // select return at once.
            const bool read = ch.state != kIdle && (ch.recvState == kRecvHeader || ch.recvState == kRecvData);
            // Writability is asked for only while a connect or a blocked send waits for it,
            // because an idle connected socket is usually writable and would keep select from
            // waiting.
            const bool write = ch.sendState == kSendWatch || ch.sendState == kSendBlocked;
            if (read) FD_SET(ch.socket, &readSet);
            if (write) FD_SET(ch.socket, &writeSet);
            if (read || write) {
                ++sockets;
                if (ch.socket > highest) highest = ch.socket;
            }
        }
        // FetchEvent can wait longer here, since a request or time-out sets a flag that ends its
        // wait.
        if (sockets == 0) {
            g_waitMs = 200;
            return;
        }
        // Added after the check above, so the pipe alone does not keep the sweep going.
        if (g_wake[0] >= 0) {
            FD_SET(g_wake[0], &readSet);
            highest = std::max(highest, g_wake[0]);
        }
        // With work in a box the select only polls; otherwise it waits up to 10 ms.
        timeval timeout{0, AnyBoxWork() ? 0 : 10000};
        int found = 0;
        ERROR_INFO st{};
        if (!CommSelect(highest + 1, &readSet, &writeSet, nullptr, &timeout, &found, &st) || found == 0) return;
        if (g_wake[0] >= 0 && FD_ISSET(g_wake[0], &readSet)) DrainWake();
        for (Channel& ch : g_channels) {
            const int sd = ch.socket;
            if (ch.state == kIdle || sd < 0) continue;
            if (FD_ISSET(sd, &writeSet)) {
                Input in{&ch, 6, nullptr};
                Dispatch(in);
            }
            // The writable handler may have closed the channel, so state and socket are checked
            // again before the read event.
            if (ch.state != kIdle && ch.socket == sd && FD_ISSET(sd, &readSet)) {
                Input in{&ch, 7, nullptr};
                Dispatch(in);
            }
        }
    }
}

int TimerExpired(std::uint16_t, TimRecord* timer, std::uint32_t kind) {
    CmmBlock* b = nullptr;
    // No channel is touched here; the expiry is only posted to box 0 for the task to handle.
    if (!CMM_Get_Mem(g_taskId, CMM_POOL_SMALL, 1, &b, nullptr)) return 1;  // the time-out is lost
    b->us_module = kZibpcModuleKind;
    b->id_send_evt = kZibpcTimeoutBox;
    b->us_msg_kind = kZibpcMsgTimeout;
    b->us_msg_type = kZibpcTypeIndication;
    std::memcpy(CmmDataArea(b), &timer, sizeof timer);
    std::memcpy(CmmDataArea(b) + sizeof timer, &kind, sizeof kind);
    TRS_TraceBlock(kZibpcModuleKind, TRS_SENT, b);
    // The block is in the box before the flag and the wake byte are set, so the task finds it when
    // it wakes.
    HostBoxAppend(kZibpcSemaphore, g_boxes[0], b, FatalNoReturn, kZibpcFatalSemaphore);
    Kw_SetFlag(kZibpcModuleCode, kZibpcTimeoutBox, 0, KW_FLAG_ASSIGN, nullptr, 0);
    WakeSweep();
    return 1;
}

}  // namespace

Channel& ChannelAt(int index) { return g_channels[index]; }
int ChannelIndex(std::uint8_t code) {
    for (int i = 0; i < kChannels; ++i)
        if (kCodes[i] == code) return i;
    return -1;
}
std::uint32_t ChannelKindBit(int index) { return kKindBits[index]; }
const char* ChannelName(int index) { return kNames[index]; }
std::uint16_t TaskId() { return g_taskId; }
ERROR_INFO& TaskStatus() { return g_status; }
HostBox& BoxAt(int index) { return g_boxes[index]; }

void Fatal(std::uint32_t code) {
    g_status = {code, 0};
    FatalErrorReport(FatalCode(FATAL_ZIBPC, 0));
}
void FatalNoReturn(std::uint32_t code) { Fatal(code); }

void StartTimer(Channel& ch, Timer& timer, std::uint32_t kind, std::int32_t ticks) {
    // The index comes from the address, so ch must be an element of g_channels. A keep-alive timer
    // of JOB gets the word 0x40000002.
    const std::uint32_t word = kKindBits[&ch - g_channels] | kind;
    if (!TIM_StartTimer(0, ticks, TimerExpired, word, g_taskId, &timer.id, nullptr)) Fatal(kZibpcFatalTimer);
    timer.active = true;
}

void CancelTimer(Timer& timer) {
    // An expiry may already be queued in box 0; clearing the record makes TimeoutEvent drop it as
    // no longer current.
    if (timer.active) TIM_CancelTimer(timer.id, g_taskId, nullptr);
    timer = {};
}

void FreeChain(CmmBlock* block) {
    ERROR_INFO st{};
    if (block && !CMM_Free_Mem(block, &st)) TracePrintf("ZIBPC CMM_Free_Mem Err 0x%X", st.ErrCode);
}

bool HandOver(bool toData, CmmBlock* block) {
    TRS_TraceBlock(kZibpcModuleKind, TRS_SENT, block);
    ZibpcReceiver to = toData ? g_data : g_owner;
    // Without a receiver the message is dropped and counts as accepted, because a false answer
    // would be fatal in Report.
    if (!to) {
        FreeChain(block);
        return true;
    }
    ERROR_INFO st{};
    return to(kZibpcModuleCode, block, &st) == 1;
}

void ResetChannel(Channel& ch) {
    // Queued blocks hang together by pst_link, which FreeChain does not follow here, so they are
    // freed one at a time with the next pointer saved first.
    for (CmmBlock* b = ch.sendHead; b;) {
        CmmBlock* next = b->pst_link;
        b->pst_link = nullptr;
        FreeChain(b);
        b = next;
    }
    FreeChain(ch.sending);
    FreeChain(ch.recvFirst);
    FreeChain(ch.report);
    CancelTimer(ch.connectTimer);
    CancelTimer(ch.keepAliveTimer);
    CancelTimer(ch.recvTimer);
    // The code identifies the channel and has to survive. The descriptor is lost in this
    // assignment, so callers close an open socket beforehand.
    const std::uint8_t code = ch.code;
    ch = Channel{};
    ch.code = code;
}

}  // namespace zibpc

using namespace zibpc;

void ZIBPC_SetReceivers(ZibpcReceiver owner, ZibpcReceiver data) {
    g_owner = owner;
    g_data = data;
}

int ZIBPC_Init(ERROR_INFO* status) {
    // Has to run before the task starts or a message is sent, as both use this semaphore and the
    // flags 901 to 904.
    if (!Kw_CreateSem(kZibpcSemaphore, kZibpcSemaphore, status, 0)) return 0;
    if (!Kw_CreateFlag(kFlags[0], kFlags[kBoxes - 1], KW_ATTR_ONE, status, 0)) return 0;
    for (HostBox& b : g_boxes) b.head = b.tail = nullptr;
    // The pipe is made once and kept on a repeated call. If it cannot be made, the start still
    // succeeds and Sweep relies on its 10 ms time-out.
    if (g_wake[0] < 0 && ::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
    return 1;
}

void ZIBPC_Main(void*) {
    // Timers and memory requests of the channels are made under this id, so it is fetched before
    // any event is handled.
    if (!Kw_GetTaskId(&g_taskId, nullptr, 0)) Fatal(kZibpcFatalTaskId);
    for (int i = 0; i < kChannels; ++i) {
        g_channels[i] = Channel{};
        g_channels[i].code = kCodes[i];
    }
    for (;;) {
        FetchEvent();
        Sweep();
        Snapshot();
    }
}

int ZIBPCSendMessage(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status) {
    // The channel code in the message header picks the box: JOB, code 130, has index 1 and so uses
    // box 2 and flag 903.
    const int index = ChannelIndex(ZibpcReadMsgHeader(block).code);
    if (index < 0) {
        Trace("    ZIBPCSendMessage >> Err!");
        Fatal(kZibpcFatalBadBox);
    }
    TracePrintf("    ZIBPCSendMessage >> %s", kNames[index]);
    block->id_send_evt = kFlags[index + 1];
    TRS_TraceBlock(kZibpcModuleKind, TRS_SENT, block);
    // From here the block belongs to the task, which may already have freed it, so it is not
    // touched again. The flag and the wake follow so that the task finds it at once.
    HostBoxAppend(kZibpcSemaphore, g_boxes[index + 1], block, FatalNoReturn, kZibpcFatalSemaphore);
    if (!Kw_SetFlag(sender, kFlags[index + 1], 0, KW_FLAG_ASSIGN, status, 0)) Fatal(kZibpcFatalHandOver);
    WakeSweep();
    return 1;
}

int ZIBPC_GetStatus(std::uint32_t out[30]) {
    // The words date from the end of the last task round; out must have room for all 30.
    std::lock_guard<std::mutex> g(g_statusLock);
    std::copy(std::begin(g_statusWords), std::end(g_statusWords), out);
    return 1;
}

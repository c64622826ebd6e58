#include "RUV/BMCP/BmcpLink.h"

#include "RUV/BMCC/Bmcc.h"
#include "RUV/BMCC/BmccQueue.h"
#include "RUV/BMCP/BmcpFrame.h"
#include "RUV/BMCP/BmcpStateMachine.h"
#include "Socket/CommSocket.h"
#include "VirtualModule/CYebThreadMng.h"
#include "VirtualModule/VirtualModuleSettings.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace {

using namespace bmcp;

// Codes of the link events posted to a link (in the block's event word).
enum EventCode : std::uint32_t {
    kEvDevicePresent = 1,
    kEvDeviceGone = 2,
    kEvSendAsync = 3,
    kEvSendSync = 4,
    kEvReconnect = 5,
    kEvHealthCheckNg = 6,
};

enum RecvState : std::uint32_t { kRecvNone = 0, kRecvConnected = 1, kRecvBroken = 2 };

constexpr int kMaxLinks = 16;
constexpr std::uint16_t kWaiterCode = 1;
constexpr int kWakeFlagBase = 914;
constexpr int kSyncFlagBase = 930;
constexpr std::uint32_t kSmallPayloadMax = 64;
constexpr std::uint32_t kLargeBlockSize = 4096;
constexpr std::uint32_t kRetryMs = 1000;
constexpr std::uint32_t kIdleMs = 500;
constexpr int kCloseWaitMs = 2000;  // longest wait for the receive task to let go of a socket

struct Link {
    std::uint32_t device = 0;
    std::uint32_t port = 0;
    std::int32_t portIndex = 0;
    std::uint16_t wakeFlag = 0;
    std::uint16_t syncFlag = 0;
    std::uint32_t normalQueue = 0, syncQueue = 0, priorityQueue = 0;
    std::atomic<std::int32_t> state{S_INIT};
    std::atomic<std::uint32_t> recvState{kRecvNone};
    std::atomic<std::int32_t> handle{kCommNoHandle};
    std::atomic<std::int32_t> recvBusy{kCommNoHandle};  // connection the receive task is reading
    std::atomic<std::uint16_t> recvTask{0};  // woken from its idle sleep by a new connection
};

Link g_links[kMaxLinks];
std::uint32_t g_linkCount = 0;
std::uint32_t g_position = 1;
std::uint32_t g_devices = 0;
bool g_busResetFlag = false;

Link* FindLink(std::uint32_t device, std::uint32_t port) {
    for (std::uint32_t i = 0; i < g_linkCount; ++i)
        if (g_links[i].device == device && g_links[i].port == port) return &g_links[i];
    return nullptr;
}

void Wake(const Link& l) { Kw_SetFlag(kWaiterCode, l.wakeFlag, 0, KW_FLAG_OR, nullptr, 0); }

std::uint16_t OwnTaskId() {
    std::uint16_t id = 0;
    Kw_GetTaskId(&id, nullptr, 0);
    return id;
}

// A fatal condition of a link task: the task is parked for good.
[[noreturn]] void Park(std::uint32_t point, std::uint32_t code) {
    TracePrintf("[ERR]Call s_bmcpSOS s_lBmcpErrPoint = %X", point);
    TracePrintf("[ERR]ErrorCode:%X, Sub:%X", code, point);
    for (;;) Kw_Sleep(KW_FOREVER, nullptr, 0);
}

// An event block carries -1 in the five link-header words.
CmmBlock* EventBlock(std::uint32_t code, std::int32_t arg) {
    CmmBlock* b = BMCC_TakeSmallBlock();
    b->ul_evt_code = code;
    b->ul_evt_arg = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(arg));
    for (auto& w : b->ul_link_hdr) w = 0xFFFFFFFFu;
    b->us_module = kModuleIdBmcp;
    return b;
}

void PostEvent(Link& l, std::uint32_t queue, CmmBlock* b) {
    if (!PostMsgQueue(0, queue, b, nullptr)) Park(4097, kBmcpQueueOrSocket);
    Wake(l);
}

// A connection taken from its link to be closed. When the wait for the receive task is cut short
// by the task's own end, the connection goes back to the link, so that the links' end (after
// every task has ended) closes it.
struct Closing {
    Link& link;
    std::int32_t handle;
    bool closed = false;
    ~Closing() {
        std::int32_t none = kCommNoHandle;
        if (!closed) link.handle.compare_exchange_strong(none, handle);
    }
};

// Closes the link's connection. The shutdown ends a receive under way; the socket is closed only
// once the receive task has let go of it, so its number cannot be reused under a running recv.
void CloseLink(Link& l) {
    Closing c{l, l.handle.exchange(kCommNoHandle)};
    if (c.handle == kCommNoHandle) return;
    TracePrintf("[Dev:%u Port:%u]Call CommClose() Handle:%d", l.device, l.port, c.handle);
    CommShutdown(c.handle);
    for (int waited = 0; l.recvBusy.load() == c.handle && waited < kCloseWaitMs; ++waited) Kw_Sleep(1, nullptr, 0);
    c.closed = true;
    TracePrintf("[Dev:%u Port:%u]CommClose bResult = %d", l.device, l.port, CommClose(c.handle));
}

bool Connect(Link& l) {
    CloseLink(l);
    TracePrintf("[Dev:%u Port:%u]Call CommCSocket()", l.device, l.port);
    std::int32_t h = kCommNoHandle;
    ERROR_INFO st{};
    const int ok = CommCSocket(l.device, static_cast<std::uint32_t>(l.portIndex), 0, 0, 0, &h, &st);
    TracePrintf("[Dev:%u Port:%u]CommCSocket bResult = %d Handle:%d", l.device, l.port, ok, h);
    if (!ok) return false;  // every failure, a refused connection included, is retried
    l.handle = h;
    l.recvState = kRecvConnected;
    if (const std::uint16_t task = l.recvTask.load()) Kw_WakeTask(task, nullptr, 0);
    return true;
}

void RetryLater(Link& l) {
    CmmBlock* b = EventBlock(kEvReconnect, 0);
    Kw_Sleep(kRetryMs, nullptr, 0);
    PostEvent(l, l.normalQueue, b);
}

void Complete(Link& l, CmmBlock* b, std::uint32_t result) {
    b->ul_evt_result = result;
    if (!PostMsgQueue(0, l.syncQueue, b, nullptr)) Park(4097, kBmcpQueueOrSocket);
    Kw_SetFlag(kWaiterCode, l.syncFlag, 0, KW_FLAG_OR, nullptr, 0);
}

bool SendAll(Link& l, std::int32_t h, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        TracePrintf("[Dev:%u Port:%u]Call CommSendData() Handle:%d", l.device, l.port, h);
        std::uint32_t sent = 0;
        const int ok = CommSendData(h, data, static_cast<std::uint32_t>(size), &sent, nullptr);
        TracePrintf("[Dev:%u Port:%u]CommSendData() bResult = %d", l.device, l.port, ok);
        if (!ok || sent == 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// The whole frame in one write, so that no piece of it waits for the peer's acknowledgement of
// the one before.
bool SendFrame(Link& l, CmmBlock* chain) {
    const std::int32_t h = l.handle;
    if (h == kCommNoHandle) return false;
    const FrameHeader header{chain->ul_link_hdr[0], chain->ul_link_hdr[1], chain->ul_link_hdr[2], chain->ul_link_hdr[3],
                             chain->ul_link_hdr[4]};
    std::vector<std::uint8_t> frame;
    BeginFrame(header, frame);
    for (CmmBlock* b = chain; b; b = b->pst_next) frame.insert(frame.end(), b->pst_data, b->pst_data + b->us_size);
    EndFrame(header.length, frame);
    return SendAll(l, h, frame.data(), frame.size());
}

void Report(Link& l, std::uint32_t value) {
    BMCC_LinkStatus(l.device, l.port, l.handle, value);
}

void Run(Link& l, LinkEvent ev, CmmBlock* block) {
    const auto state = static_cast<LinkState>(l.state.load());
    const Transition& t = LinkTransition(state, ev);
    TracePrintf("[Dev:%u Port:%u]EventRecv Stat:%s Ev:%s", l.device, l.port, LinkStateName(state),
                LinkEventName(ev));
    if (t.actions & kActConnect) {
        if (Connect(l)) {
            l.state = S_SEND_OK;  // before the link-up message, which is posted to a link that is up
            Report(l, kLinkConnected);
            BMCC_SendLinkUp();
        } else {
            l.state = S_OBSTACLE;
            Report(l, kLinkConnectFailed);
            RetryLater(l);
        }
        return;
    }
    if (t.actions & kActSend) {
        const bool sync = ev == S_SND_EVENT_SND_SYNC;
        if (SendFrame(l, block)) {
            if (sync) Complete(l, block, kSyncSent);
            else CMM_Free_Mem(block, nullptr);
            return;
        }
        l.state = S_OBSTACLE;
        CloseLink(l);
        Report(l, kLinkSendFailed);
        RetryLater(l);
        if (sync) Complete(l, block, kSyncNotSentInit);
        else CMM_Free_Mem(block, nullptr);
        return;
    }
    l.state = t.next;
    if (t.actions & kActClose) CloseLink(l);
    if (t.actions & kActReport) Report(l, t.report);
    if (t.actions & kActRecvReset) l.recvState = kRecvNone;
    if (t.actions & kActRetry) RetryLater(l);
    if (t.actions & kActRelease) CMM_Free_Mem(block, nullptr);
    if (t.actions & kActComplete) Complete(l, block, t.complete);
}

// The next event of a link: a broken receive side first, then the priority queue, then the
// normal queue. Event blocks without a message are released here.
bool NextEvent(Link& l, LinkEvent* ev, CmmBlock** block) {
    *block = nullptr;
    if (l.state == S_SEND_OK && l.recvState == kRecvBroken) {
        *ev = S_SND_EVENT_RECOBS;
        return true;
    }
    CmmBlock* b = nullptr;
    bool priority = true;
    if (!GetMsgQueue(0, l.priorityQueue, &b, nullptr)) Park(4098, kBmcpQueueOrSocket);
    if (b == nullptr) {
        priority = false;
        if (!GetMsgQueue(0, l.normalQueue, &b, nullptr)) Park(4098, kBmcpQueueOrSocket);
    }
    if (b == nullptr) return false;
    b->pst_link = nullptr;
    const std::uint32_t code = b->ul_evt_code;
    if (code == kEvSendAsync || (code == kEvSendSync && !priority)) {
        *ev = code == kEvSendAsync ? S_SND_EVENT_SND_ASYNC : S_SND_EVENT_SND_SYNC;
        *block = b;
        return true;
    }
    const bool known = priority ? (code == kEvDevicePresent || code == kEvDeviceGone || code == kEvHealthCheckNg)
                                : code == kEvReconnect;
    if (!known) Park(priority ? 4098 : 4100, kBmcpQueueOrSocket);
    CMM_Free_Mem(b, nullptr);
    *ev = code == kEvDevicePresent  ? S_SND_EVENT_DEVINS
          : code == kEvDeviceGone   ? S_SND_EVENT_DEVOUS
          : code == kEvReconnect    ? S_SND_EVENT_RECONNECT
                                    : S_SND_EVENT_HLTCHK_NG;
    return true;
}

void SendTask(void* arg) {
    ModuleTaskScope scope;
    Link& l = *static_cast<Link*>(arg);
    l.state = S_INIT;
    const std::uint16_t flags[] = {l.wakeFlag};
    for (;;) {
        if (!OSWaitAnyEvent(kWaiterCode, 1, flags, KW_FOREVER, nullptr, nullptr, nullptr, 0))
            Park(4099, kBmcpOsCall);
        LinkEvent ev;
        CmmBlock* block;
        while (NextEvent(l, &ev, &block)) Run(l, ev, block);
    }
}

void MarkBroken(Link& l, std::int32_t h) {
    if (l.handle != h) return;  // a connection the send task has replaced already
    l.recvState = kRecvBroken;
    Wake(l);
}

bool RecvAll(Link& l, std::int32_t h, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        TracePrintf("[Dev:%u Port:%u]Call CommRecvData() Handle:%d", l.device, l.port, h);
        std::uint32_t got = 0;
        const int ok = CommRecvData(h, data, static_cast<std::uint32_t>(size), &got, nullptr);
        TracePrintf("[Dev:%u Port:%u]CommRecvData() bResult = %d", l.device, l.port, ok);
        if (!ok || got == 0) return false;
        data += got;
        size -= got;
    }
    return true;
}

CmmBlock* TakePayloadChain(Link& l, std::int32_t h, std::uint32_t length) {
    const bool small = length <= kSmallPayloadMax;
    const std::uint32_t count = small ? 1 : (length - 1) / kLargeBlockSize + 1;
    for (;;) {
        CmmBlock* chain = nullptr;
        if (CMM_Get_MemGuarded(OwnTaskId(), small ? 1 : 2, static_cast<int>(count), &chain, nullptr))
            return chain;
        if (l.recvState == kRecvBroken || l.handle != h) return nullptr;
        Kw_Sleep(kRetryMs, nullptr, 0);
    }
}

// Reads one frame from the link's connection and hands it to the data channel.
void ReceiveFrame(Link& l, std::int32_t h) {
    std::uint8_t head[kFrameHeaderSize];
    if (!RecvAll(l, h, head, sizeof head)) return MarkBroken(l, h);
    const FrameHeader header = DecodeFrameHeader(head);
    if (header.length > kMaxRecvPayload) return MarkBroken(l, h);
    CmmBlock* chain = TakePayloadChain(l, h, header.length);
    if (chain == nullptr) return;
    const std::uint32_t words[5] = {header.length, header.reserved, header.linkType, header.position,
                                    header.moduleId};
    std::memcpy(chain->ul_link_hdr, words, sizeof words);
    const std::uint32_t per = header.length <= kSmallPayloadMax ? kSmallPayloadMax : kLargeBlockSize;
    std::uint32_t left = header.length;
    bool ok = true;
    for (CmmBlock* b = chain; b && ok; b = b->pst_next) {
        const std::uint32_t n = left < per ? left : per;
        ok = RecvAll(l, h, b->pst_data, n);
        b->us_size = static_cast<std::uint16_t>(n);
        left -= n;
    }
    std::uint8_t tail[7];
    const std::size_t pad = FramePadBytes(header.length);
    ok = ok && RecvAll(l, h, tail, pad + 4) && GetLe32(tail + pad) == kFrameEndWord;
    if (!ok) {
        CMM_Free_Mem(chain, nullptr);
        return MarkBroken(l, h);
    }
    chain->us_module = kModuleIdBmcp;
    // A frame the data channel refuses is dropped; the link keeps reading.
    if (!BMCC_RecvDispatch(0, chain, l.device, nullptr)) CMM_Free_Mem(chain, nullptr);
}

// Marks the connection the receive task reads; cleared however the read ends (also on unwind).
struct RecvClaim {
    Link& link;
    ~RecvClaim() { link.recvBusy = kCommNoHandle; }
};

void RecvTask(void* arg) {
    ModuleTaskScope scope;
    Link& l = *static_cast<Link*>(arg);
    for (;;) {
        const std::int32_t h = l.handle;
        if (l.recvState != kRecvConnected || h == kCommNoHandle) {
            Kw_Sleep(kIdleMs, nullptr, 0);  // ended early by the send task's connect
            continue;
        }
        // Claim first, then look again: a closer either sees the claim or the task sees the change.
        l.recvBusy = h;
        RecvClaim claim{l};
        if (l.handle == h) ReceiveFrame(l, h);
    }
}

// The PC has no bus: the topology always shows every device present.
void BusResetObserverTask(void*) {
    ModuleTaskScope scope;
    Trace("BusResetObservTaskBmcp start");
    bool present = false;
    const std::uint16_t flags[] = {kBmcpBusResetFlag};
    for (;;) {
        if (!OSWaitAnyEvent(kWaiterCode, 1, flags, KW_FOREVER, nullptr, nullptr, nullptr, 0))
            Park(4101, kBmcpOsCall);
        Trace("Call CommGet1394Topology()");
        const std::uint32_t topology = 0xFF;
        TracePrintf("CommGet1394Topology() bResult = %d", 1);
        TracePrintf("dw_topology = %08X", topology);
        const bool now = (topology >> (g_position - 1)) & 1u;
        if (now == present) continue;
        for (std::uint32_t i = 0; i < g_linkCount; ++i)
            PostEvent(g_links[i], g_links[i].priorityQueue,
                      EventBlock(now ? kEvDevicePresent : kEvDeviceGone, 0));
        present = now;
    }
}

int Fail(ERROR_INFO* status, std::uint32_t code) {
    if (status && status->ErrCode == 0) *status = {code, 0};
    return 0;
}

bool CreateTask(KwTaskEntry entry, void* arg, int startMode, std::uint16_t* id, ERROR_INFO* status) {
    if (!Kw_CreateTask(startMode, entry, arg, 98, 8192, id, status, 1)) return false;
    RegisterModuleTask(*id);
    return true;
}

}  // namespace

int BMCP_Init(std::uint32_t position, std::uint32_t devices, std::uint32_t portsPerDevice,
              ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (portsPerDevice != 2) return Fail(status, kBmcpPortsPerDevice);
    if (devices * 2 > kMaxLinks) return Fail(status, kBmcpQueueOrSocket);
    g_position = position;
    g_devices = devices;
    std::uint16_t sendTasks[kMaxLinks], recvTasks[kMaxLinks];
    for (std::uint32_t d = 0; d < devices; ++d)
        for (std::uint32_t i = 0; i < 2; ++i) {
            Link& l = g_links[g_linkCount];
            l.device = d;
            l.port = i;
            l.portIndex = static_cast<std::int32_t>(i + 2 * (position - 1));
            l.wakeFlag = static_cast<std::uint16_t>(kWakeFlagBase + 2 * d + i);
            l.syncFlag = static_cast<std::uint16_t>(kSyncFlagBase + 2 * d + i);
            l.state = S_INIT;
            l.recvState = kRecvNone;
            l.handle = kCommNoHandle;
            l.recvTask = 0;
            if (!CreateMsgQueue(0, &l.normalQueue, status) || !CreateMsgQueue(0, &l.syncQueue, status) ||
                !CreateMsgQueue(0, &l.priorityQueue, status))
                return Fail(status, kBmcpQueueOrSocket);
            if (!Kw_CreateFlag(l.wakeFlag, l.wakeFlag, KW_ATTR_ONE, status, 1)) return 0;
            ++g_linkCount;  // from here on the link's flags are released at the end
            if (!Kw_CreateFlag(l.syncFlag, l.syncFlag, KW_ATTR_ONE, status, 1)) {
                l.syncFlag = 0;
                return 0;
            }
            if (!CreateTask(SendTask, &l, 0, &sendTasks[g_linkCount - 1], status)) return 0;
        }
    for (std::uint32_t i = 0; i < g_linkCount; ++i) {
        if (!CreateTask(RecvTask, &g_links[i], 0, &recvTasks[i], status)) return 0;
        g_links[i].recvTask = recvTasks[i];
    }
    for (std::uint32_t i = 0; i < g_linkCount; ++i)
        if (!Kw_StartTask(sendTasks[i], status, 1)) return 0;
    for (std::uint32_t i = 0; i < g_linkCount; ++i)
        if (!Kw_StartTask(recvTasks[i], status, 1)) return 0;
    if (!Kw_CreateFlag(kBmcpBusResetFlag, kBmcpBusResetFlag, KW_ATTR_ONE, status, 1)) return 0;
    g_busResetFlag = true;
    std::uint16_t observer = 0;
    return CreateTask(BusResetObserverTask, nullptr, 1, &observer, status) ? 1 : 0;
}

void BMCP_ShutdownLinks() {
    for (std::uint32_t i = 0; i < g_linkCount; ++i) {
        const std::int32_t h = g_links[i].handle;
        if (h != kCommNoHandle) CommShutdown(h);
    }
}

void BMCP_Term() {
    for (std::uint32_t i = 0; i < g_linkCount; ++i) {
        Link& l = g_links[i];
        CloseLink(l);
        l.state = S_INIT;
        l.recvState = kRecvNone;
        l.recvTask = 0;
        Kw_DeleteFlag(l.wakeFlag, l.wakeFlag, nullptr, 0);
        if (l.syncFlag) Kw_DeleteFlag(l.syncFlag, l.syncFlag, nullptr, 0);
    }
    g_linkCount = 0;
    if (g_busResetFlag) Kw_DeleteFlag(kBmcpBusResetFlag, kBmcpBusResetFlag, nullptr, 0);
    g_busResetFlag = false;
}

int BMCP_Post(CmmBlock* chain, std::uint32_t device, std::uint32_t port, std::uint32_t sync,
              std::uint32_t priority, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    Link* l = FindLink(device, port);
    if (l == nullptr || l->state != S_SEND_OK) return Fail(status, kBmcpNotUp);
    chain->ul_evt_code = sync ? kEvSendSync : kEvSendAsync;
    chain->ul_evt_result = 0;
    const std::uint32_t queue = priority && !sync ? l->priorityQueue : l->normalQueue;
    if (!PostMsgQueue(0, queue, chain, status)) return Fail(status, kBmcpQueueOrSocket);
    Wake(*l);
    if (!sync) return 1;

    const std::uint16_t flags[] = {l->syncFlag};
    ERROR_INFO st{};
    if (!OSWaitAnyEvent(kWaiterCode, 1, flags, vmodule::Settings().replyWaitMs, nullptr, nullptr, &st, 0)) {
        // Not handed over in time: take it back while it still waits in the queue; once the send
        // task has it, its end comes with the send (a stuck connection fails its keep-alive).
        if (RemoveMsgQueue(l->normalQueue, chain)) return Fail(status, kBmcpSyncNotSent);
        OSWaitAnyEvent(kWaiterCode, 1, flags, KW_FOREVER, nullptr, nullptr, nullptr, 0);
    }
    RemoveMsgQueue(l->syncQueue, chain);
    return chain->ul_evt_result == kSyncSent ? 1 : Fail(status, kBmcpSyncNotSent);
}

int BMCP_CommErr(std::uint32_t device, std::uint32_t port, std::int32_t handle, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    TracePrintf("[Dev:%u Port:%u]BMCP_CommErr() Called Handle:%d", device, port, handle);
    Link* l = FindLink(device, port);
    if (l == nullptr) return Fail(status, kBmcpQueueOrSocket);
    // Shut down only: the send task closes the connection when it runs the failure.
    if (l->handle == handle && handle != kCommNoHandle) CommShutdown(handle);
    PostEvent(*l, l->priorityQueue, EventBlock(kEvHealthCheckNg, handle));
    return 1;
}

std::int32_t BMCP_LinkState(std::uint32_t device, std::uint32_t port) {
    const Link* l = FindLink(device, port);
    return l ? l->state.load() : S_INIT;
}

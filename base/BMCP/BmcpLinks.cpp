// Link records, start-up, the topology event and the calls other tasks make on the links.
#include "base/BMCP/BmcpLinks.h"

#include "RUV/BMCC/BmccQueue.h"
#include "base/BMCC/BMCC.h"
#include "base/Platform/FatalError.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Socket/CommSocket.h"
#include "platform/Trace.h"

#include <cstring>

namespace bmcpb {
namespace {

constexpr int kMaxLinks = 16;
constexpr int kTaskPriority = 98;
constexpr std::uint32_t kTaskStack = 8192;
constexpr std::uint32_t kStatusBytes = 256;

Link g_links[kMaxLinks];
std::uint32_t g_linkCount = 0;
std::uint32_t g_portCount = 2;
std::uint32_t g_topology = 0;  // one bit per module

[[noreturn]] void Fatal(std::uint16_t point) { FatalErrorReport(FatalCode(FATAL_BMCPB, point)); }

void Post(Link& l, std::uint32_t queue, CmmBlock* b, std::uint16_t point) {
    // The block is queued before the flag is set: the send task drains its queues after waking, so
    // the reverse order could wake it to empty queues and leave the block lying there.
    if (!PostMsgQueue(kBmcpModuleKind, queue, b, nullptr)) Fatal(point);
    Wake(l);
}

// Sends each link of a module whose bit changed the module-connected or module-gone event.
void SendTopologyEvent(std::uint32_t oldMask, std::uint32_t newMask) {
    Trace("s_SndTopologyEvt");
    for (std::uint32_t i = 0; i < g_linkCount; ++i) {
        Link& l = g_links[i];
        const std::uint32_t bit = 1u << (l.module - 1);
        // The XOR keeps only modules that changed; the new mask then tells arrival from loss.
        // Going from 0x01 to 0x05 changes bit 2 alone, so both links of module 3 get kReqDevIns.
        if ((oldMask ^ newMask) & bit) {
            Post(l, l.urgentQueue, RequestBlock(newMask & bit ? kReqDevIns : kReqDevOut, 0, 0x0801), 0x0802);
            TraceStrU3("SendEv, QueIdx, TaskID", newMask & bit ? kReqDevIns : kReqDevOut, l.urgentQueue, l.sendTask);
        }
    }
}

void CreateLinkTasks(Link& l) {
    if (!CreateMsgQueue(kBmcpModuleKind, &l.requestQueue, nullptr) ||
        !CreateMsgQueue(kBmcpModuleKind, &l.doneQueue, nullptr) ||
        !CreateMsgQueue(kBmcpModuleKind, &l.urgentQueue, nullptr))
        Fatal(0x0901);
    l.wakeFlag = kBmcpWakeFlagBase + static_cast<int>(l.index);
    l.doneFlag = kBmcpDoneFlagBase + static_cast<int>(l.index);
    if (!Kw_CreateFlag(l.wakeFlag, l.wakeFlag, KW_ATTR_ONE, nullptr, 0) ||
        !Kw_CreateFlag(l.doneFlag, l.doneFlag, KW_ATTR_ONE, nullptr, 0))
        Fatal(0x0902);
    if (!Kw_CreateTask(0, SendTask, &l, kTaskPriority, kTaskStack, &l.sendTask, nullptr, 0) ||
        !Kw_CreateTask(0, RecvTask, &l, kTaskPriority, kTaskStack, &l.recvTask, nullptr, 0))
        Fatal(0x0903);
}

}  // namespace

Link* FindLink(std::uint32_t module, std::uint32_t port) {
    if (module < 1 || port >= g_portCount) return nullptr;
    // Module 3, port 1 gives (3 - 1) x 2 + 1 = 5. Module 0 is turned away above, since the
    // unsigned subtraction would wrap.
    const std::uint32_t index = (module - 1) * g_portCount + port;
    return index < g_linkCount ? &g_links[index] : nullptr;
}

void Wake(const Link& l) {
    if (!Kw_SetFlag(kWaiterCode, l.wakeFlag, 0, KW_FLAG_ASSIGN, nullptr, 0)) Fatal(0x0904);
}

CmmBlock* RequestBlock(std::uint32_t kind, std::uintptr_t arg, std::uint16_t point) {
    CmmBlock* b = nullptr;
    ERROR_INFO st{};
    if (!GetBlocks(0, 1, &b, &st)) Fatal(point);
    b->ul_evt_code = kind;
    b->ul_evt_arg = arg;
    return b;
}

void CloseSocket(std::int32_t socket) {
    if (socket == 0) return;
    CommShutdown(socket);
    CommClose(socket, nullptr);
}

}  // namespace bmcpb

using namespace bmcpb;

int BMCP_Init(std::uint32_t, std::uint32_t modules, std::uint32_t ports, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    // Two ports are built into the records: Link::port() takes index % 2, and the status buffer
    // has two port entries per module.
    if (ports != 2) {
        if (status) *status = {BMCP_E_PORT_COUNT, 0};
        return 0;
    }
    // Cuts the module count to what the table holds: 10 modules x 2 ports would be 20 links, so
    // modules becomes 8.
    if (modules * ports > static_cast<std::uint32_t>(kMaxLinks)) modules = kMaxLinks / ports;
    g_portCount = ports;
    if (!Kw_CreateSem(kBmcpSendSem, kBmcpRecvSem, nullptr, 0)) Fatal(0x0905);
    g_linkCount = modules * ports;
    for (std::uint32_t i = 0; i < g_linkCount; ++i) {
        g_links[i].module = i / ports + 1;
        g_links[i].index = i;
        CreateLinkTasks(g_links[i]);
    }
    for (std::uint32_t i = 0; i < g_linkCount; ++i)
        if (!Kw_StartTask(g_links[i].sendTask, nullptr, 0)) Fatal(0x0906);
    for (std::uint32_t i = 0; i < g_linkCount; ++i)
        if (!Kw_StartTask(g_links[i].recvTask, nullptr, 0)) Fatal(0x0906);
    Kw_Sleep(100, nullptr, 0);
    g_topology = 0;
    // Treats all eight modules as newly connected. Each send task takes kReqDevIns in S_INIT by
    // listening and waiting in accept, so this function returns without waiting for a module to
    // connect.
    SendTopologyEvent(g_topology, 0xFF);
    g_topology = 0xFF;
    return 1;
}

// Hands a chain to the link's send task and, when sync is 1, waits for its answer. A refused chain
// stays with the caller. An accepted asynchronous chain belongs to the send task, which frees it
// even when the send fails, so the caller must not touch it again; a synchronous chain comes back
// whatever the result.
int BMCP_SendData(CmmBlock* chain, std::uint32_t module, std::uint32_t port, std::uint32_t sync,
                  std::uint32_t urgent, ERROR_INFO* status) {
    Trace("    BMCP_SendData()");
    Link* l = FindLink(module, port);
    // The state can still change before the send task takes the chain; its table then frees an
    // asynchronous chain or answers a synchronous one with an error.
    if (l == nullptr || chain == nullptr || l->state.load() != S_SEND_OK) {
        if (status) *status = {BMCP_E_NOT_SEND_OK, 0};
        Trace("    BMCP_SendData() >> Status is not S_SEND_OK!");
        return 0;
    }
    chain->ul_evt_code = sync == 1 ? kReqSendSync : kReqSendAsync;
    chain->ul_evt_result = 0;
    TRS_TraceBlock(kBmcpModuleKind, TRS_SENT, chain);
    // A synchronous send ignores urgent, because NextEvent accepts kReqSendSync only from the
    // request queue and treats one in the urgent queue as fatal.
    Post(*l, sync != 1 && urgent == 1 ? l->urgentQueue : l->requestQueue, chain, 0x0101);
    if (sync != 1) return 1;
    // Several senders may wait on one link: each takes its own chain off the completion queue.
    const std::uint16_t flag = static_cast<std::uint16_t>(l->doneFlag);
    while (!RemoveMsgQueue(l->doneQueue, chain)) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        OSWaitAnyEvent(kWaiterCode, 1, &flag, 100, &fired, &value, nullptr, 0);
    }
    TRS_TraceBlock(kBmcpModuleKind, TRS_RECEIVED, chain);
    // Result 1 means the send failed or the link was in S_INIT, 2 that it was in S_OBSTACLE; it is
    // passed on as the second status word.
    if (chain->ul_evt_result != 0) {
        if (status) *status = {BMCP_E_SYNC_FAILED, chain->ul_evt_result};
        return 0;
    }
    return 1;
}

int BMCP_CommErr(std::uint32_t module, std::uint32_t port, std::int32_t socket, ERROR_INFO* status) {
    TracePrintf("[Dev:%d Port:%d]BMCP_CommErr() Called. Handle:%ld", static_cast<int>(module),
                static_cast<int>(port), static_cast<long>(socket));
    if (status) *status = {0, 0};
    Link* l = FindLink(module, port);
    if (l == nullptr) return 0;
    SetConnectionReady(l->index, 0);
    // The send task closes the connection while it handles the failure; here it is only taken
    // from the receive side (whose read then fails without counting as a receive failure) and
    // shut down, so that a task blocked on it returns while the socket number stays taken.
    if (socket != 0 && l->socket.load() == socket) {
        l->recvSocket.compare_exchange_strong(socket, 0);
        CommShutdown(socket);
    }
    CmmBlock* b = RequestBlock(kReqHealthNg, static_cast<std::uintptr_t>(socket), 0x0201);
    TRS_TraceBlock(kBmcpModuleKind, TRS_SENT, b);
    // The urgent queue lets this event pass sends waiting in the request queue. In S_SEND_OK or
    // S_OBSTACLE it closes the connection and schedules a reconnect; in S_INIT it does nothing.
    Post(*l, l->urgentQueue, b, 0x0202);
    return 1;
}

int BMCP_ReadLinkStatus(void* buffer, std::uint32_t* length) {
    // The length is in and out: at least 256 on entry, 256 on success, untouched on refusal.
    if (buffer == nullptr || length == nullptr || *length < kStatusBytes) return 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::memset(out, 0, kStatusBytes);
    auto put = [&](std::size_t offset, std::uint32_t v) { std::memcpy(out + offset, &v, 4); };
    for (std::uint32_t module = 1; module <= 8; ++module) {
        const std::size_t entry = (module - 1) * 32;
        put(entry, module);
        // Word 1, the module's information word of the base-information service, stays 0.
        for (std::uint32_t port = 0; port < 2; ++port) {
            // Each 32-byte module entry holds two words, then 12 bytes per port: module 3, port 1
            // starts at 64 + 8 + 12 = 84.
            const std::size_t at = entry + 8 + port * 12;
            std::uint32_t bits = 0;
            BMCC_ReadPresentErr(0, port, module, &bits, nullptr);
            put(at + 8, bits);
            if (const Link* l = FindLink(module, port)) {
                put(at, static_cast<std::uint32_t>(l->state.load()) << 16 | static_cast<std::uint32_t>(l->recvState.load()));
                // Send activity fills the upper half, receive activity the lower: kActSend with
                // kActRecv gives 0x00080010. The loads are separate, so a word can mix two
                // moments.
                put(at + 4, l->sendActivity.load() << 16 | l->recvActivity.load());
            }
        }
    }
    *length = kStatusBytes;
    return 1;
}

std::int32_t BMCP_LinkState(std::uint32_t module, std::uint32_t port) {
    const Link* l = FindLink(module, port);
    // An unknown link reads as S_INIT, the same as one not yet connected.
    return l ? l->state.load() : S_INIT;
}

/*
 * Carries typed traffic over two ports: a send checks a block chain, writes the link header and
 * posts it to the port its type maps to, and a received chain goes to the receiver that the type
 * in its header selects. Port status changes are merged into one record per link type. A
 * keep-alive task sends numbers on alternate ports and looks for their echoes in a queue. After
 * initialisation, semaphore 120 guards the status records, the port handles and the owed link-up.
 * The semaphores, queues and flags must exist before the keep-alive task and BMCP start.
 */
#include "RUV/BMCC/Bmcc.h"

#include "RUV/BMCC/BmccDataApiLink.h"
#include "RUV/BMCC/BmccLinkTypes.h"
#include "RUV/BMCC/BmccQueue.h"
#include "RUV/BMCP/BmcpFrame.h"
#include "RUV/BMCP/BmcpLink.h"
#include "RUV/COMAPI/Comapi.h"
#include "VirtualModule/CYebThreadMng.h"
#include "VirtualModule/ModuleIdentity.h"
#include "VirtualModule/VirtualModuleSettings.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"


namespace {

// Both semaphores are created and deleted as the range 119 to 120, so their numbers must stay
// adjacent.
constexpr int kSemQueues = 119;
constexpr int kSemStatus = 120;
constexpr int kFlagFirst = 951;
constexpr int kFlagKeepAliveSent = 952;
constexpr int kFlagKeepAliveEcho = 953;
constexpr int kFlagLast = 953;
constexpr std::uint32_t kLockMs = 3000;
constexpr std::uint32_t kKeepAliveSeqMax = 1024;

using Receiver = int (*)(std::uint32_t caller, CmmBlock* chain, ERROR_INFO* status);
using Notice = void (*)(std::uint32_t linkType);

int EchoReceiver(std::uint32_t, CmmBlock* chain, ERROR_INFO* status);

// Receiver and first-failure notice per link type (type 2 has no receiver on the module side).
struct TypeUser {
    // Null makes BMCC_RecvDispatch refuse the chain.
    Receiver receiver;
    Notice notice;
};
// Indexed by link type, so the order of the rows matters.
constexpr TypeUser kTypeUsers[bmcc::kLinkTypeCount] = {
    {EchoReceiver, nullptr},
    {EchoReceiver, nullptr},
    {nullptr, nullptr},
    {COMAPI_Receive, COMAPI_LinkFailureNotice},
    {DataApiLinkReceive, DataApiLinkFailure},
    {DataApiLinkReceive, DataApiLinkFailure},
};

// One record per link type; bits equal to 0 mean that the link is up.
bmcc::LinkTypeStatus g_status[bmcc::kLinkTypeCount];
std::int32_t g_portHandle[2] = {0, 0};
std::uint32_t g_echoQueue = 0;
std::uint32_t g_position = 1;
std::uint32_t g_group = 1;
bool g_linkUpOwed = false;  // a port connected while port 0 was not up (under semaphore 120)

int Refuse(ERROR_INFO* status, std::uint32_t code) {
    if (status) *status = {code, 0};
    return 0;
}

// Only queues the chain; the comparison with the number sent is left to the keep-alive task.
int EchoReceiver(std::uint32_t, CmmBlock* chain, ERROR_INFO* status) {
    return PostMsgQueue(0, g_echoQueue, chain, status);
}

// Returns a copy, which may be outdated as soon as the semaphore is released. The caller must have
// checked the type.
std::uint32_t StatusBits(std::uint32_t type) {
    LockRetry(kSemStatus, kLockMs);
    const std::uint32_t bits = g_status[type].bits;
    Unlock(kSemStatus);
    return bits;
}

std::uint16_t OwnTaskId() {
    std::uint16_t id = 0;
    Kw_GetTaskId(&id, nullptr, 0);
    return id;
}

// Accepts null because the echo loop passes it an empty held block or chain end.
void FreeChain(CmmBlock* chain) {
    if (chain) CMM_Free_Mem(chain, nullptr);
}

// Keep-alive: every half cycle a sequence number goes out on one port's keep-alive type, and the
// next half cycle looks for its echo. A missing echo on a port that is up is a failed health
// check of that port.
void KeepAliveTask(void*) {
    ModuleTaskScope scope;
    CmmBlock* held = BMCC_TakeSmallBlock();
    std::uint32_t seq = 0;
    const std::uint16_t wait1[] = {kFlagKeepAliveSent};
    const std::uint16_t wait2[] = {kFlagKeepAliveEcho};
    // The port number doubles as the link type, as types 0 and 1 carry the keep-alives. The port
    // also alternates when a round is skipped.
    for (std::uint32_t port = 0;; port ^= 1) {
        // The result is ignored: the wait sets the pace, and a set flag only shortens it.
        OSWaitAnyEvent(1, 1, wait1, vmodule::Settings().keepAliveMs, nullptr, nullptr, nullptr, 0);
        if (StatusBits(port) != 0) continue;
        // Runs from 0 to 1024 and starts over: 1023, 1024, 0, 1.
        seq = seq >= kKeepAliveSeqMax ? 0 : seq + 1;
        if (held == nullptr) held = BMCC_TakeSmallBlock();
        PutLe32(held->pst_data, seq);
        held->us_size = 4;
        held->us_module = kModuleIdBmcc;
        LockRetry(kSemStatus, kLockMs);
        // Read before the send, so that a missing echo is charged to the connection in use at that
        // time, even if the port reconnects during the wait.
        const std::int32_t handle = g_portHandle[port];
        Unlock(kSemStatus);
        // A block that was sent is no longer ours; one that was refused is kept for a later round.
        if (BMCC_SendData(0, held, 4, 0, port, 0, nullptr)) held = nullptr;

        OSWaitAnyEvent(1, 1, wait2, vmodule::Settings().keepAliveMs, nullptr, nullptr, nullptr, 0);
        const bool echo = BMCC_TakeKeepAliveEchoes(seq, &held);
        // The status is read again, because a port that went down during the wait needs no further
        // error report.
        if (!echo && StatusBits(port) == 0) BMCP_CommErr(0, port, handle, nullptr);
    }
}

}  // namespace

// Empties the queue, so late echoes of earlier rounds do not pile up, and keeps the last block for
// the next send. With 6 and 7 queued and 7 expected, it returns true, frees the block of 6 and
// leaves that of 7 in held.
bool BMCC_TakeKeepAliveEchoes(std::uint32_t seq, CmmBlock** held) {
    bool echo = false;
    for (CmmBlock* b = nullptr; GetMsgQueue(0, g_echoQueue, &b, nullptr) && b;) {
        b->pst_link = nullptr;
        // A frame shorter than a word carries no number (not even the 0 that follows 1024).
        echo = echo || (b->us_size >= 4 && GetLe32(b->pst_data) == seq);
        FreeChain(*held);
        // Only the head block is reused. Its link must be null, or the next BMCC_SendData would
        // count the freed rest of the chain.
        FreeChain(b->pst_next);
        b->pst_next = nullptr;
        *held = b;
    }
    return echo;
}

// Does not return null: without memory it tries again after a sleep of up to a second, so the
// caller may be held here for long.
CmmBlock* BMCC_TakeSmallBlock() {
    for (;;) {
        CmmBlock* b = nullptr;
        if (CMM_Get_Mem(OwnTaskId(), 1, 1, &b, nullptr)) return b;
        Kw_Sleep(1000, nullptr, 0);
    }
}

int BMCC_Init(std::uint32_t, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (!Kw_CreateSem(kSemQueues, kSemStatus, status, 1)) return 0;
    InitMsgQueues(kSemQueues);
    for (auto& s : g_status) s = {};
    g_portHandle[0] = g_portHandle[1] = 0;
    g_linkUpOwed = false;
    if (!BMCC_ReadModuleIO(0, &g_position, &g_group, status)) return 0;
    std::uint32_t queues[3];
    for (auto& q : queues)
        if (!CreateMsgQueue(0, &q, status)) return 0;
    g_echoQueue = queues[0];
    if (!Kw_CreateFlag(kFlagFirst, kFlagLast, KW_ATTR_ONE, status, 1)) return 0;
    std::uint16_t task = 0;
    // Start mode 1 lets the task run at once, so the echo queue and the flags it uses are made
    // before this line.
    if (!Kw_CreateTask(1, KeepAliveTask, nullptr, 98, 4096, &task, status, 1)) return 0;
    RegisterModuleTask(task);
    return BMCP_Init(g_position, 1, 2, status);
}

void BMCC_Term() {
    // Ends first, while the queues and semaphores that BMCC_RecvDispatch and BMCC_LinkStatus rely
    // on still exist.
    BMCP_Term();
    Kw_DeleteFlag(kFlagFirst, kFlagLast, nullptr, 0);
    ResetMsgQueues();
    Kw_DeleteSem(kSemQueues, kSemStatus, nullptr, 0);
}

// The block sizes must add up to the length: blocks of 8 and 4 bytes need 12. After a refusal the
// chain still belongs to the caller.
int BMCC_SendData(std::uint32_t, CmmBlock* first, std::uint32_t length, std::uint32_t device,
                  std::uint32_t linkType, std::uint32_t sync, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    std::uint64_t used = 0;
    for (CmmBlock* b = first; b; b = b->pst_next) used += b->us_size;
    if (first == nullptr || used != length || device != 0 || sync > 1 ||
        linkType >= bmcc::kLinkTypeCount)
        return Refuse(status, kBmccBadArgument);
    // Only the first block carries the header. Word 2 is the type that BMCC_RecvDispatch reads.
    first->ul_link_hdr[0] = length;
    first->ul_link_hdr[1] = 0;
    first->ul_link_hdr[2] = linkType;
    first->ul_link_hdr[3] = g_position;
    first->ul_link_hdr[4] = first->us_module;
    const auto& row = bmcc::LinkTypeInfo(linkType);
    ERROR_INFO st{};
    if (BMCP_Post(first, 0, row.sendPort, sync, row.priority, &st)) return 1;
    return Refuse(status, st.ErrCode == kBmcpNotUp ? kBmccLinkDown : kBmccSyncNotSent);
}

int BMCC_RecvDispatch(std::uint32_t caller, CmmBlock* chain, std::uint32_t device, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (chain == nullptr || device != 0 || chain->ul_link_hdr[2] >= bmcc::kLinkTypeCount)
        return Refuse(status, kBmccBadArgument);
    // The type comes from the received header, so it must pass the range check above before it
    // indexes the table.
    const Receiver receiver = kTypeUsers[chain->ul_link_hdr[2]].receiver;
    if (receiver == nullptr) return Refuse(status, kBmccBadArgument);
    chain->us_module = kModuleIdBmcc;
    return receiver(caller, chain, status);
}

int BMCC_LinkStatus(std::uint32_t device, std::uint32_t port, std::int32_t handle, std::uint32_t value) {
    if (device != 0 || port > 1) return 0;
    bool notify[bmcc::kLinkTypeCount] = {};
    LockRetry(kSemStatus, kLockMs);
    // Value 0 reports a connect, the only case that brings a new handle; other values leave the
    // last one in place.
    if (value == 0) g_portHandle[port] = handle;
    for (std::uint32_t t = 0; t < bmcc::kLinkTypeCount; ++t) {
        const auto& row = bmcc::LinkTypeInfo(t);
        if (row.statusPort == port) notify[t] = g_status[t].Merge(value, kTypeUsers[t].notice != nullptr);
    }
    Unlock(kSemStatus);
    // Notices go out after the semaphore is released. It is binary, so a notice that read the link
    // status under it would wait for its own task.
    for (std::uint32_t t = 0; t < bmcc::kLinkTypeCount; ++t)
        if (notify[t]) kTypeUsers[t].notice(t);
    return 1;
}

// Consume runs under the semaphore, so no merge from BMCC_LinkStatus can fall into the middle of
// it.
int BMCC_ConsumeLinkReport(std::uint32_t, std::uint32_t linkType, std::uint32_t, std::uint32_t* bits,
                           ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (linkType >= bmcc::kLinkTypeCount || bits == nullptr) return Refuse(status, kBmccBadArgument);
    LockRetry(kSemStatus, kLockMs);
    *bits = g_status[linkType].Consume();
    Unlock(kSemStatus);
    return 1;
}

int BMCC_ReadLinkStatusBits(std::uint32_t, std::uint32_t linkType, std::uint32_t, std::uint32_t* bits,
                            ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (linkType >= bmcc::kLinkTypeCount || bits == nullptr) return Refuse(status, kBmccBadArgument);
    *bits = StatusBits(linkType);
    return 1;
}

// The link-up goes out on port 0, one for every connect of a port. The send task of a port calls
// this right after its connect; while port 0 is not up the link-up is owed and port 0 sends it
// with its own when it connects. A send task waiting here for port 0 would serve none of its own
// events: a base that died before port 0 came up kept port 1's task in that wait for good.
void BMCC_SendLinkUp() {
    // Testing the link and updating the debt form one step, so two send tasks cannot both send the
    // owed link-up.
    LockRetry(kSemStatus, kLockMs);
    const bool up = g_status[2].bits == 0;
    // If port 1 connects first, the count is 0 and one link-up is owed; when port 0 then connects,
    // it sends 2. A later reconnect of port 0 alone sends 1.
    const int count = up ? 1 + (g_linkUpOwed ? 1 : 0) : 0;
    g_linkUpOwed = !up;
    Unlock(kSemStatus);
    for (int i = 0; i < count; ++i) {
        CmmBlock* b = BMCC_TakeSmallBlock();
        PutLe32(b->pst_data, g_position);
        PutLe32(b->pst_data + 4, g_group);
        b->us_size = 8;
        b->us_module = kModuleIdBmcc;
        // A refused block was not taken over and has to be freed here.
        if (!BMCC_SendData(0, b, 8, 0, 2, 0, nullptr)) FreeChain(b);
    }
}

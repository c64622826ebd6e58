// The data-request manager's task: its boxes, the entries other tasks call, the receivers that
// turn each message into an event of a context, and the platform helpers of the handlers.
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccUsers.h"
#include "base/Platform/FatalError.h"
#include "base/ZDM/ZdmInternal.h"
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace zdm {
namespace {

// Each number is both a box id and the event flag set for it, so the flag that fired can go to
// Serve unchanged.
constexpr std::uint16_t kFlags[] = {kRequestBox, kLinkErrorBox, kAnswerBox, kLogonBox, kTimeOutBox};
constexpr std::uint32_t kWaitMs = 100000;
constexpr std::int32_t kFirstLogonTicks = 20;  // 2 s after the task starts

// Fatal stop codes.
constexpr std::uint32_t kFatalTaskId = 24873, kFatalFlags = 24874, kFatalBadFlag = 24875,
                        kFatalTimer = 24878, kFatalTimeOutQueue = 24879, kFatalFree = 24880,
                        kFatalTimerKind = 24881, kFatalFlagSet = 24882, kFatalZumFlag = 24883,
                        kFatalZibpcFlag = 24884, kFatalTimeOutFlag = 24885, kFatalCancel = 24886,
                        kFatalBoxTable = 24887, kFatalNoSlot = 24888, kFatalErrorWord = 24891;

// Each context is changed without a lock, because the task that runs the handlers is the one that
// works on it. Other tasks reach it through the boxes and read its state through g_statusBytes.
Context g_job, g_line;
HostBox g_requests{kRequestBox}, g_answers{kAnswerBox}, g_zum{kLogonBox}, g_timeOuts{kTimeOutBox};
// Guarded by kBoxSemaphore, since ZDM_NotifyLinkError fills the slots from the caller's task while
// ReceiveLinkErrors empties them.
std::uint32_t g_notices[kModules] = {};  // module numbers of link errors not yet taken (0: free)
FailedModule g_failed[kModules];
int g_failedCount = 0;
std::uint16_t g_taskId = 0;
ERROR_INFO g_status{};

std::mutex g_statusLock;
std::uint8_t g_statusBytes[24] = {};

// Packs 12 bytes per context, job at offset 0 and line at 12: four state bytes, outstanding at +4,
// counter at +6, and four bytes left 0. The copy is built locally so that g_statusLock is held for
// one memcpy.
void Snapshot() {
    std::uint8_t bytes[24] = {};
    int at = 0;
    for (const Context* c : {&g_job, &g_line}) {
        const std::uint8_t head[4] = {c->state, c->event, c->channel, c->linkType};
        std::memcpy(bytes + at, head, 4);
        std::memcpy(bytes + at + 4, &c->outstanding, 2);
        std::memcpy(bytes + at + 6, &c->counter, 2);
        at += 12;
    }
    std::lock_guard<std::mutex> lock(g_statusLock);
    std::memcpy(g_statusBytes, bytes, sizeof bytes);
}

// The held blocks are freed first, because assigning a fresh Context clears the queue's head and
// would lose them.
void InitContext(Context& c, std::uint8_t channel, std::uint8_t linkType, std::uint16_t api, std::uint16_t number) {
    while (CmmBlock* b = HostBoxTake(kBoxSemaphore, c.held, FatalBox, kFatalSemaphore)) FreeBlock(b);
    c = Context{};
    c.channel = channel;
    c.linkType = linkType;
    c.api = api;
    c.number = number;
}

// Appends to a box and sets its flag on behalf of the sender.
int Post(HostBox& box, CmmBlock* block, std::uint16_t sender, std::uint16_t moduleKind, std::uint32_t flagFatal) {
    // The block is stamped and traced before it is appended: from then on the task may take and
    // free it, so the sender must not touch it again.
    block->us_module = moduleKind;
    block->id_send_evt = box.id;
    TRS_TraceBlock(kZdmModuleKind, TRS_RECEIVED, block);
    HostBoxAppend(kBoxSemaphore, box, block, FatalBox, kFatalSemaphore);
    // The flag follows the append, so the task it wakes finds the block in the box.
    if (!Kw_SetFlag(sender, box.id, 0, KW_FLAG_ASSIGN, nullptr, 0)) Exception(flagFatal);
    return 1;
}

// Every code other than kZibpcJob selects the line context.
Context& ContextOfChannel(std::uint8_t channel) { return channel == kZibpcJob ? g_job : g_line; }

// --- receivers ---

void ReceiveRequests() {
    // The box is emptied completely, because several requests may have arrived before the one flag
    // was served.
    while (CmmBlock* b = HostBoxTake(kBoxSemaphore, g_requests, FatalBox, kFatalSemaphore)) {
        // The answer is built in place of the request's header area: a request whose first block
        // does not hold it cannot be answered and is dropped.
        if (b->pst_data != CmmDataArea(b) || b->us_size < kZdmRequestHeader) {
            TraceStrU1("ZDM request too short", b->us_size);
            FreeBlock(b);
            continue;
        }
        // The first data byte picks the context: 0 is the job context, any other value the line
        // context.
        Handle(b->pst_data[0] == 0 ? g_job : g_line, kEvRequest, b);
    }
}

// Copies and clears the notices under the semaphore, then acknowledges and handles them without
// it, so tasks that report errors are not held up and can use the slots again at once.
void ReceiveLinkErrors() {
    std::uint32_t noted[kModules] = {};
    HostBoxLock(kBoxSemaphore);
    std::memcpy(noted, g_notices, sizeof noted);
    std::memset(g_notices, 0, sizeof g_notices);
    HostBoxUnlock(kBoxSemaphore, FatalBox, kFatalSemaphore);
    g_failedCount = 0;
    for (std::uint32_t module : noted) {
        if (module == 0) continue;
        std::uint32_t bits = 0;
        if (!BMCC_AckLinkErr(kZdmModuleCode, 4, module, &bits, nullptr)) Exception(kFatalErrorWord);
        // Cannot overflow: noted has kModules entries and each adds at most one. Notices for
        // modules 3 and 5 give entries 0 and 1 and a count of 2.
        g_failed[g_failedCount++] = {module, bits};
    }
    // The list is complete before either handler runs, so both contexts see the same set of failed
    // modules through ModuleFailed.
    if (g_failedCount > 0) {
        Handle(g_job, kEvLinkFailed, nullptr);
        Handle(g_line, kEvLinkFailed, nullptr);
    }
    // The list holds for these two handler calls only; afterwards ModuleFailed answers false for
    // every module.
    g_failedCount = 0;
}

void ReceiveAnswers() {
    while (CmmBlock* b = HostBoxTake(kBoxSemaphore, g_answers, FatalBox, kFatalSemaphore)) {
        // Only data answers reach a context; a block of another kind or type ends here and must be
        // freed.
        if (b->us_msg_kind != kZibpcMsgData || b->us_msg_type != kZibpcTypeAnswer) {
            FreeBlock(b);
            continue;
        }
        Handle(ContextOfChannel(ZibpcReadMsgHeader(b).code), kEvAnswer, b);
    }
}

// Turns a logon answer into kEvLogonOk when its result is 0 and into kEvLogonNg otherwise, and a
// logoff indication into kEvLogoff. Other blocks are freed, as no handler will see them.
void ReceiveLogonMessages() {
    while (CmmBlock* b = HostBoxTake(kBoxSemaphore, g_zum, FatalBox, kFatalSemaphore)) {
        const ZibpcMsgHeader m = ZibpcReadMsgHeader(b);
        const bool job = m.code == kZibpcJob;
        if (b->us_msg_kind == kZumMsgLogon && b->us_msg_type == 1) {
            const bool ok = m.result == 0;
            Trace(ok ? (job ? "ZDM_EVENT_ZUMLOGON_OK Job" : "ZDM_EVENT_ZUMLOGON_OK Line")
                     : (job ? "ZDM_EVENT_ZUMLOGON_NG Job" : "ZDM_EVENT_ZUMLOGON_NG Line"));
            Handle(ContextOfChannel(m.code), ok ? kEvLogonOk : kEvLogonNg, b);
        } else if (b->us_msg_kind == kZumMsgLogoffInd && b->us_msg_type == 2) {
            Handle(ContextOfChannel(m.code), kEvLogoff, b);
        } else {
            FreeBlock(b);
        }
    }
}

void ReceiveTimeOuts() {
    // Indexed by timer kind, so the order must follow the kTimer values: kind 3, kTimerLostRetry,
    // gives kEvLostRetry. Entry 0 is a filler, since kinds start at 1.
    static constexpr std::uint8_t kEvents[] = {0,           kEvResponseTimeOut, kEvLogonTimeOut,
                                               kEvLostRetry, kEvCloseRetry,     kEvHoldTimeOut};
    while (CmmBlock* b = HostBoxTake(kBoxSemaphore, g_timeOuts, FatalBox, kFatalSemaphore)) {
        std::uint16_t number = 0, kind = 0;
        // The offsets match what ZDM_TimerExpired writes: the timer pointer, then the context
        // number, the kind and the index as 16-bit words.
        std::memcpy(&number, b->pst_data + sizeof(TimRecord*), 2);
        std::memcpy(&kind, b->pst_data + sizeof(TimRecord*) + 2, 2);
        if (kind < 1 || kind > kTimerHold) Exception(kFatalTimerKind);
        Handle(number == 1 ? g_job : g_line, kEvents[kind], b);
    }
}

}  // namespace

void Serve(std::uint16_t box) {
    switch (box) {
    case kRequestBox: ReceiveRequests(); break;
    case kLinkErrorBox: ReceiveLinkErrors(); break;
    case kAnswerBox: ReceiveAnswers(); break;
    case kLogonBox: ReceiveLogonMessages(); break;
    case kTimeOutBox: ReceiveTimeOuts(); break;
    default: Exception(kFatalBadFlag);
    }
    // Taken once the box is empty, so ZDM_GetStatus shows the contexts between two events and not
    // in the middle of a handler.
    Snapshot();
}

Context& JobContext() { return g_job; }
Context& LineContext() { return g_line; }

const FailedModule* FailedModules(int* count) {
    *count = g_failedCount;
    // Points at the shared table, so the entries must be used within the current event; the next
    // link error overwrites them.
    return g_failed;
}

bool ModuleFailed(std::uint32_t module) {
    for (int i = 0; i < g_failedCount; ++i)
        if (g_failed[i].module == module) return true;
    return false;
}

// 0 until ZDM_Main has fetched the id.
std::uint16_t TaskId() { return g_taskId; }

void FatalBox(std::uint32_t code) { Exception(code); }

// The specific code goes to the system log in hexadecimal, 24878 as 0000612E, and into g_status.
// The fatal report itself carries just FATAL_ZDM with 0, so the log line has to come before it.
void Exception(std::uint32_t code) {
    Trace("ZDM_Exception");
    char text[64];
    std::snprintf(text, sizeof text, "[ZDM] System Down code = %08lX \n", static_cast<unsigned long>(code));
    SysLog(text);
    g_status = {code, 0};
    FatalErrorReport(FatalCode(FATAL_ZDM, 0));
}

void SysLog(const char* text) { TRS_SysLog(kZdmModuleKind, text); }

// Null is accepted and does nothing.
void FreeBlock(CmmBlock* block) {
    if (block && !CMM_Free_Mem(block, nullptr)) Exception(kFatalFree);
}

TimRecord* StartTimer(const Context& c, std::uint8_t kind, std::uint16_t index, std::int32_t ticks) {
    // Context number in bits 24 to 31, kind in 16 to 23, index in 0 to 15: a response timer of the
    // job context with index 7 gives 0x01010007. ZDM_TimerExpired splits it the same way, so both
    // must change together.
    const std::uint32_t parameter = static_cast<std::uint32_t>(c.number) << 24 | static_cast<std::uint32_t>(kind) << 16 | index;
    TimRecord* timer = nullptr;
    if (!TIM_StartTimer(0, ticks, ZDM_TimerExpired, parameter, g_taskId, &timer, nullptr)) Exception(kFatalTimer);
    return timer;
}

// Null is ignored. A timer that has run out may already have its block in the time-out box, and
// this call does not take that block out.
void CancelTimer(TimRecord* timer) {
    ERROR_INFO st{};
    if (timer && !TIM_CancelTimer(timer, g_taskId, &st) && st.ErrCode != TIM_E_NOT_FOUND) Exception(kFatalCancel);
}

CmmBlock* TakeSmallBlock() {
    CmmBlock* b = nullptr;
    return CMM_Get_Mem(g_taskId, CMM_POOL_SMALL, 1, &b, nullptr) ? b : nullptr;
}

std::uint32_t ChainSize(const CmmBlock* chain) {
    std::uint32_t size = 0;
    for (const CmmBlock* b = chain; b; b = b->pst_next) size += b->us_size;
    return size;
}

// Walks the chain, taking each block's size off the offset: with blocks of 10 and 20 bytes, offset
// 12 becomes byte 2 of the second. Past the end it answers false and leaves *out alone.
bool ChainByte(const CmmBlock* chain, std::uint32_t offset, std::uint8_t* out) {
    for (const CmmBlock* b = chain; b; b = b->pst_next) {
        if (offset < b->us_size) {
            *out = b->pst_data[offset];
            return true;
        }
        offset -= b->us_size;
    }
    return false;
}

}  // namespace zdm

using namespace zdm;

void ZDM_Init(ERROR_INFO* status) {
    // The semaphore comes first, because InitContext below already takes blocks from a box under
    // it.
    if (!Kw_CreateSem(kBoxSemaphore, kBoxSemaphore, status, 0)) Exception(kFatalBoxTable);
    // Only the queues are reset; the ids set at construction must stay, as Post uses them as flag
    // numbers.
    for (HostBox* b : {&g_requests, &g_answers, &g_zum, &g_timeOuts}) b->head = b->tail = nullptr;
    if (!Kw_CreateFlag(kRequestBox, kTimeOutBox, KW_ATTR_ONE, status, 0)) Exception(kFatalFlags);
    // The last argument is the context number carried in each timer parameter; ReceiveTimeOuts
    // recognises the job context by its 1.
    InitContext(g_job, kZibpcJob, 4, 0, 1);
    InitContext(g_line, kZibpcLine, 5, 1, 2);
    std::memset(g_notices, 0, sizeof g_notices);
    g_failedCount = 0;
    Snapshot();
    ZIBPC_SetReceivers(ZUM_SendMsgToZUM, ZDM_SendMsgFromZIBPC);
    ZUM_SetReceivers(ZDM_SendMsgFromZUM, COMC_SendMsgFromZUM);
}

void ZDM_Main(void*) {
    // Needed before the first StartTimer, which passes g_taskId to the timer service.
    if (!Kw_GetTaskId(&g_taskId, nullptr, 0)) Exception(kFatalTaskId);
    Trace("ZDM:ZDM_Main st");
    Trace("ZDM:StartTimer LogonJob");
    g_job.logonTimer = StartTimer(g_job, kTimerLogon, 0, kFirstLogonTicks);
    Trace("ZDM:StartTimer LogonLine");
    g_line.logonTimer = StartTimer(g_line, kTimerLogon, 0, kFirstLogonTicks);
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        // A wait that ends without an event just starts again.
        if (!OSWaitAnyEvent(kZdmModuleCode, 5, kFlags, kWaitMs, &fired, &value, nullptr, 0)) continue;
        Serve(fired);
    }
}

// The receivers take a block whether or not the caller gives a status record: the module link's
// receive task gives none, and a refused request would break the link.
namespace {
int NoBlock(ERROR_INFO* status) {
    if (status) *status = {kZdmNoBlock, 0};
    return 0;
}
}  // namespace

int ZDM_SendMsgFromBMCC(std::uint32_t sender, CmmBlock* chain, ERROR_INFO* status) {
    if (!chain) return NoBlock(status);
    return Post(g_requests, chain, static_cast<std::uint16_t>(sender), kBmccModuleKind, kFatalFlagSet);
}

// Module numbers run from 1 to kModules; 0 is refused because it marks a free slot.
int ZDM_NotifyLinkError(std::uint32_t sender, std::uint32_t module, ERROR_INFO* status) {
    if (module < 1 || module > kModules) {
        if (status) *status = {kZdmBadModule, 0};
        return 0;
    }
    HostBoxLock(kBoxSemaphore);
    // Stops at the first free slot or at one already holding this module, so repeated reports
    // share a slot. With {3, 5, 0, ...}, module 5 stays in slot 1 and module 7 goes to slot 2.
    // Eight distinct numbers at most always fit the eight slots.
    int slot = 0;
    while (slot < kModules && g_notices[slot] != 0 && g_notices[slot] != module) ++slot;
    if (slot == kModules) {
        HostBoxUnlock(kBoxSemaphore, FatalBox, kFatalSemaphore);
        Exception(kFatalNoSlot);
    }
    g_notices[slot] = module;
    HostBoxUnlock(kBoxSemaphore, FatalBox, kFatalSemaphore);
    TracePrintf("ZDM link error module %u", module);
    if (!Kw_SetFlag(static_cast<std::uint16_t>(sender), kLinkErrorBox, 0, KW_FLAG_ASSIGN, nullptr, 0))
        Exception(kFatalFlagSet);
    return 1;
}

// A 0 is returned only for a null block; otherwise the block now belongs to the box, and a failure
// in Post is a fatal stop.
int ZDM_SendMsgFromZIBPC(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status) {
    if (!block) return NoBlock(status);
    return Post(g_answers, block, sender, kZibpcModuleKind, kFatalZibpcFlag);
}

int ZDM_SendMsgFromZUM(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status) {
    if (!block) return NoBlock(status);
    return Post(g_zum, block, sender, kZumModuleKind, kFatalZumFlag);
}

// *length is the buffer's size on entry and the 24 bytes written on return. A buffer that is too
// small gets 0 and nothing is changed.
int ZDM_GetStatus(void* buffer, std::uint32_t* length) {
    if (!buffer || !length || *length < sizeof g_statusBytes) return 0;
    std::lock_guard<std::mutex> lock(g_statusLock);
    std::memcpy(buffer, g_statusBytes, sizeof g_statusBytes);
    *length = sizeof g_statusBytes;
    return 1;
}

// Runs for the timer service and only queues a block, leaving the contexts to the task. The result
// 1 says the time-out was delivered, 0 asks for another call.
int ZDM_TimerExpired(std::uint16_t, TimRecord* timer, std::uint32_t parameter) {
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(0, CMM_POOL_SMALL, 1, &b, nullptr)) {
        // Dropping the time-out would leave its request unanswered for ever: the timer service
        // calls again at the next tick, when blocks may have come back.
        SysLog("[ZDM] TimeOut messege get NG (time out) \n");
        return 0;
    }
    // Undoes StartTimer's packing: 0x02030000 becomes 2, 3, 0, the lost-retry timer of the line
    // context.
    const std::uint16_t words[3] = {static_cast<std::uint16_t>(parameter >> 24),
                                    static_cast<std::uint16_t>(parameter >> 16 & 0xFF),
                                    static_cast<std::uint16_t>(parameter & 0xFFFF)};
    std::memcpy(b->pst_data, &timer, sizeof timer);
    std::memcpy(b->pst_data + sizeof timer, words, sizeof words);
    b->us_size = static_cast<std::uint16_t>(sizeof timer + sizeof words);
    b->us_module = kZdmModuleKind;
    b->id_send_evt = kTimeOutBox;
    HostBoxAppend(kBoxSemaphore, g_timeOuts, b, FatalBox, kFatalTimeOutQueue);
    if (!Kw_SetFlag(kZdmModuleCode, kTimeOutBox, 0, KW_FLAG_ASSIGN, nullptr, 0)) Exception(kFatalTimeOutFlag);
    return 1;
}

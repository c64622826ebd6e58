// The logon manager's task: its box, the mapping of inputs to events, the request reserves, the
// answers and the entries other tasks call ("ZUMmain", "ZUM_API").
#include "base/Main/ApEntries.h"
#include "base/Platform/FatalError.h"
#include "base/ZIBPC/HostTimeScale.h"
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZumInternal.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zum {
namespace {

// Runs the logon manager as one task: requests, channel answers, alarms and time-outs arrive as
// blocks in one box, and a loop handles them one at a time. MsgToEvent turns a block into one user
// event and two server events, Reserve sets blocks aside for a request, and RunUser steps the
// state machines, which call back here to send, to answer and to run timers. ZUM_Init must come
// before ZUM_Main and before any send to the box. The context is changed without a lock and
// belongs to the manager's task; other tasks go through the box, the logoff flags and the status
// copy.
constexpr int kBoxSemaphore = 101;
constexpr std::uint16_t kModuleKindMain = 11;

Context g_ctx;
HostBox g_box{kZumBox};
std::uint16_t g_taskId = 0;
ERROR_INFO g_status{};
std::atomic<int> g_logoffComplete{0};
std::mutex g_logoffLock;  // with g_logoffSet: the wait for the flag
std::condition_variable g_logoffSet;
// Tells the logoff that ends the process from one caused by a changed host, after which the loop
// keeps serving.
std::atomic<bool> g_processEnding{false};
// While this is null, Send frees the messages meant for it.
ZumReceiver g_dataManager = nullptr;
ZumReceiver g_upper = COMC_SendMsgFromZUM;
// The status words as they stood after the last input, for readers on other tasks.
std::mutex g_statusLock;
// Three groups of seven words for USER, JOB and LINE: address, port, state, logon id, error,
// sub-code and a zero. The JOB state, for example, is word 9.
std::uint32_t g_statusWords[21] = {};

void Snapshot() {
    const Context& c = g_ctx;
    const LogonData& d = c.logon;
    const std::uint32_t words[21] = {
        d.userAddress, d.userPort, c.userState, d.user.logonId, d.user.error, d.user.subCode, 0,
        d.job.address, d.job.port, c.job.state, d.job.logonId, d.job.error, d.job.subCode, 0,
        d.line.address, d.line.port, c.line.state, d.line.logonId, d.line.error, d.line.subCode, 0};
    std::lock_guard<std::mutex> g(g_statusLock);
    std::memcpy(g_statusWords, words, sizeof words);
}

// --- the box ---

void Append(CmmBlock* b, std::uint16_t sender, std::uint16_t flag) {
    TRS_TraceBlock(kZumModuleKind, TRS_SENT, b);
    // The block goes into the box before the flag is raised, so a task woken by the flag finds it
    // there.
    HostBoxAppend(kBoxSemaphore, g_box, b, FatalNoReturn, kZumFatalSemaphore);
    if (!Kw_SetFlag(sender, flag, 0, KW_FLAG_ASSIGN, nullptr, 0)) Fatal(kZumFatalHandOver, __LINE__);
}

CmmBlock* GetEvent() {
    static constexpr std::uint16_t kFlags[] = {kZumBox, kZumTimeoutFlag};
    for (;;) {
        Trace("ZUM:Wait event...");
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        OSWaitAnyEvent(kZumModuleCode, 2, kFlags, KW_FOREVER, &fired, &value, nullptr, 0);
        TraceStrU2("ZUM:Recieve event", fired, static_cast<std::uint32_t>(value));
        CmmBlock* b = HostBoxTake(kBoxSemaphore, g_box, FatalNoReturn, kZumFatalSemaphore);
        // Both flags serve the same box, so a wake-up can find that an earlier pass has already
        // taken the block.
        if (!b) continue;
        // One pass takes one block. The flag is raised again while more are waiting, or they would
        // lie there until the next send.
        if (HostBoxHasWork(kBoxSemaphore, g_box, FatalNoReturn, kZumFatalSemaphore))
            Kw_SetFlag(kZumModuleCode, kZumBox, 0, KW_FLAG_ASSIGN, nullptr, 0);
        TRS_TraceBlock(kZumModuleKind, TRS_RECEIVED, b);
        return b;
    }
}

// Called when a timer runs out. It leaves the context alone and only queues a block, so the
// time-out is handled in the manager's task like any other input.
int SendTimeOut(std::uint16_t, TimRecord* timer, std::uint32_t) {
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(g_taskId, CMM_POOL_SMALL, 1, &b, nullptr)) return 1;  // the time-out is lost
    b->us_module = kZumModuleKind;
    b->us_msg_kind = kZibpcMsgTimeout;
    b->us_msg_type = kZibpcTypeIndication;
    b->id_send_evt = kZumTimeoutFlag;
    // Copies the address of the timer record, not its content; MsgToEvent compares it with the
    // three timer fields.
    std::memcpy(CmmDataArea(b), &timer, sizeof timer);
    Append(b, kZumModuleCode, kZumTimeoutFlag);
    return 1;
}

// --- inputs to events ---

bool Belongs(std::uint8_t code, std::uint32_t logonId) {
    const Context& c = g_ctx;
    if (code == kZibpcUser)
        return (c.userState == kWaitLogon || c.userState == kUserLogon || c.userState == kUserErrWaitLogoff) &&
               logonId == c.logon.user.logonId;
    const Server* s = code == kZibpcJob ? &c.job : code == kZibpcLine ? &c.line : nullptr;
    // For a code that is neither JOB nor LINE this points at LINE, but s is then null and the test
    // below stops before using it.
    const LogonServer* d = code == kZibpcJob ? &c.logon.job : &c.logon.line;
    return s && s->state != kOffline && logonId == d->logonId;
}

// Builds the input as block, user event, JOB event, LINE event. A good JOB logon answer, for
// example, becomes user event 6 with JOB event 2 and nothing for LINE. Whatever fits no case
// becomes user event 23, which the matrix ignores.
Input MsgToEvent(CmmBlock* b) {
    const Context& c = g_ctx;
    const ZibpcMsgHeader m = ZibpcReadMsgHeader(b);
    const bool ok = m.result == 0;
    const std::uint16_t kind = b->us_msg_kind, type = b->us_msg_type;
    Input none{b, 23, kServerNone, kServerNone};
    // A type whose low four bits are 0 is a request from another task; answers and indications
    // come after this block.
    if ((type & 0xF) == 0) {
        switch (kind) {
        case kZumMsgInit: return {b, 0, kServerNone, kServerNone};
        case kZumMsgLogon:
            if (m.code == kZibpcJob) return {b, 1, 0, kServerNone};
            if (m.code == kZibpcLine) return {b, 2, kServerNone, 0};
            return none;
        case kZumMsgLogoff: return {b, 3, 1, 1};
        default: return none;
        }
    }
    constexpr int N = kServerNone;
    if (kind == kZibpcMsgLogon && type == kZibpcTypeAnswer) {  // logon answers are always taken
        switch (m.code) {
        case kZibpcUser:
            // The USER logon was only the first step of a pending LOGON. Its success starts the
            // server logon, so with LOGON JOB pending the JOB machine gets event 0 in the same
            // input.
            return ok ? Input{b, 4, c.pending == kLogonJob ? 0 : N, c.pending == kLogonLine ? 0 : N} : Input{b, 5, 1, 1};
        case kZibpcJob: return {b, ok ? 6 : 7, ok ? 2 : 3, N};
        case kZibpcLine: return {b, ok ? 8 : 9, N, ok ? 2 : 3};
        default: return none;
        }
    }
    // Time-outs skip this check because they are matched by timer address further down.
    if (kind != kZibpcMsgTimeout && !Belongs(m.code, m.logonId)) return none;
    if (kind == kZibpcMsgLogoff && type == kZibpcTypeAnswer) {
        switch (m.code) {
        case kZibpcUser: return {b, ok ? 10 : 11, N, N};
        case kZibpcJob: return {b, ok ? 12 : 13, ok ? 4 : 5, N};
        // Belongs has already refused other codes, so what is left is LINE.
        default: return {b, ok ? 14 : 15, N, ok ? 4 : 5};
        }
    }
    if (kind == kZibpcMsgAlarm && type == kZibpcTypeIndication) {
        if (m.code == kZibpcUser) return {b, 17, 6, 6};
        if (m.code == kZibpcJob) return {b, 18, 7, kServerNone};
        if (m.code == kZibpcLine) return {b, 19, kServerNone, 7};
        return none;
    }
    if (kind == kZibpcMsgData && type == kZibpcTypeIndication && m.code == kZibpcUser) return {b, 16, kServerNone, kServerNone};
    if (kind == kZibpcMsgTimeout && type == kZibpcTypeIndication) {
        TimRecord* id = nullptr;
        std::memcpy(&id, CmmDataArea(b), sizeof id);
        if (!id) return none;
        // CancelTimer nulls the field, so a time-out that was already queued when its timer was
        // cancelled no longer matches it.
        if (id == c.userTimer) return {b, 20, kServerNone, kServerNone};
        if (id == c.job.timer) return {b, 21, 8, kServerNone};
        if (id == c.line.timer) return {b, 22, kServerNone, 8};
    }
    return none;
}

// --- reserves ---

struct ReserveRow {
    std::uint16_t state;
    int request;  // user event 0 INIT, 1/2 LOGON, 3 LOGOFF
    int small, large;
};
// Blocks to set aside, by user state and request. LOGON JOB while logged off takes two large
// blocks, for the USER and the JOB logon, and one small block that ServLogonOk keeps for the later
// logoff. LOGOFF while logged on takes three small ones, for JOB, LINE and USER.
constexpr ReserveRow kReserves[] = {
    {kUserLogoff, 0, 2, 3}, {kUserLogoff, 1, 1, 2}, {kUserLogoff, 2, 1, 2},
    {kUserLogon, 0, 2, 2},  {kUserLogon, 1, 1, 1},  {kUserLogon, 2, 1, 1}, {kUserLogon, 3, 3, 0},
};

// Gets the blocks before the request starts, so that a shortage refuses it instead of stopping it
// halfway. A state and request without a row need nothing and succeed.
bool Reserve(int request) {
    for (const ReserveRow& r : kReserves) {
        if (r.state != g_ctx.userState || r.request != request) continue;
        for (int pool = 0; pool < 2; ++pool) {
            const int count = pool == 0 ? r.small : r.large;
            for (int i = 0; i < count; ++i) {
                CmmBlock* b = nullptr;
                if (!CMM_Get_Mem(g_taskId, pool == 0 ? CMM_POOL_SMALL : CMM_POOL_LARGE, 1, &b, nullptr)) {
                    // All or nothing: the blocks already taken go back before the refusal.
                    EmptyReserves();
                    return false;
                }
                PutReserve(pool == 0 ? g_ctx.smallReserve : g_ctx.largeReserve, b);
            }
        }
    }
    return true;
}

int RequestKind(int userEvent) { return userEvent; }  // user events 0 to 3 are the kinds 0 to 3

// Gives the block away in both branches, so the caller must not touch it afterwards. A receiver
// that does not return 1 is fatal.
void Send(ZumReceiver to, CmmBlock* b) {
    TRS_TraceBlock(kZumModuleKind, TRS_SENT, b);
    if (!to) {
        FreeChain(b);
        return;
    }
    ERROR_INFO st{};
    if (to(kZumModuleCode, b, &st) != 1) Fatal(kZumFatalHandOver, __LINE__);
}

// An answer reuses the block of the request. The chained blocks and the old frame pointer and size
// are dropped, while the data area of the first block stays.
void ClearFrame(CmmBlock* b) {
    if (b->pst_next) FreeChain(b->pst_next);
    b->pst_next = nullptr;
    b->pst_data = nullptr;
    b->us_size = 0;
    b->us_module = kZumModuleKind;
}

// A LOGON answer or logoff indication of the server channel, to the data-request manager.
void SendServerMessage(CmmBlock* b, std::uint8_t channel, std::uint16_t kind, std::uint16_t type,
                       std::uint32_t result, std::uint32_t sub) {
    const LogonServer* s = g_ctx.logon.Server(channel);
    ZibpcMsgHeader m;
    m.code = channel;
    m.logonId = s ? s->logonId : 0;
    m.result = result;
    m.subCode = sub;
    ZibpcWriteMsgHeader(b, m);
    ClearFrame(b);
    b->us_msg_kind = kind;
    b->us_msg_type = type;
    Send(g_dataManager, b);
}

}  // namespace

Context& Ctx() { return g_ctx; }
std::uint16_t TaskId() { return g_taskId; }

// Callers have no path for a return: AnswerRequest, for one, uses the block right after its null
// check.
void Fatal(std::uint32_t code, long line) {
    g_status = {code, 0};
    char text[96];
    std::snprintf(text, sizeof text, "<0x%08lx>[%s:%ld]\n", static_cast<unsigned long>(code), "ZUMmain", line);
    TRS_SysLog(kZumModuleKind, text);
    FatalErrorReport(FatalCode(FATAL_ZUM, 0));
}
void FatalNoReturn(std::uint32_t code) { Fatal(code, 0); }

void FreeChain(CmmBlock* b) {
    if (b && !CMM_Free_Mem(b, nullptr)) Fatal(kZumFatalFree, __LINE__);
}

// Takes the oldest block, or null when the list is empty. Unlike g_box, the reserves are changed
// without the semaphore, so only the manager's task may call this and PutReserve.
CmmBlock* TakeReserve(HostBox& reserve) {
    CmmBlock* b = reserve.head;
    if (b) {
        reserve.head = b->pst_link;
        if (!reserve.head) reserve.tail = nullptr;
        b->pst_link = nullptr;
    }
    return b;
}

// Null is ignored, so a server's reserve can be handed back without checking that it has one.
void PutReserve(HostBox& reserve, CmmBlock* b) {
    if (!b) return;
    b->pst_link = nullptr;
    (reserve.tail ? reserve.tail->pst_link : reserve.head) = b;
    reserve.tail = b;
}

void EmptyReserves() {
    for (HostBox* r : {&g_ctx.smallReserve, &g_ctx.largeReserve})
        while (CmmBlock* b = TakeReserve(*r)) FreeChain(b);
}

// Turns the request's own block into the answer and gives it away. LOGON answers go to the
// data-request manager with a channel header; INIT and LOGOFF answers go to the upper receiver
// with only result and sub-code.
void AnswerRequest(int kind, CmmBlock* b, std::uint32_t result, std::uint32_t sub) {
    if (!b) Fatal(kZumFatalState, __LINE__);
    if (kind == kLogonJob || kind == kLogonLine) {
        SendServerMessage(b, kind == kLogonJob ? kZibpcJob : kZibpcLine, kZumMsgLogon, 1, result, sub);
        return;
    }
    std::memset(CmmDataArea(b), 0, kZibpcMsgHeaderSize);
    PutLe32(CmmDataArea(b) + kZumUpperResult, result);
    PutLe32(CmmDataArea(b) + kZumUpperSubCode, sub);
    ClearFrame(b);
    b->us_msg_kind = kind == kInit ? kZumMsgInit : kZumMsgLogoff;
    b->us_msg_type = 1;
    Send(g_upper, b);
}

// A request must be pending. The context lets go of the block before the send, because the
// receiver owns it from then on.
void AnswerPending(std::uint32_t result, std::uint32_t sub) {
    if (g_ctx.pending == kNone) Fatal(kZumFatalState, __LINE__);
    const int kind = g_ctx.pending;
    CmmBlock* b = g_ctx.pendingBlock;
    g_ctx.pending = kNone;
    g_ctx.pendingBlock = nullptr;
    AnswerRequest(kind, b, result, sub);
}

void SendLogoffIndication(Server& s, CmmBlock* b) {
    const LogonServer& d = ServerData(s);
    g_ctx.pending = s.channel == kZibpcJob ? 18 : 19;  // only while the indication is sent
    SendServerMessage(b, s.channel, kZumMsgLogoffInd, 2, d.error, d.subCode);
    g_ctx.pending = kNone;
}

// Builds and sends one logon or logoff for a channel and starts its answer timer. Logons use large
// blocks, logoffs small ones.
void SendRequest(std::uint8_t channel, bool logon) {
    Context& c = g_ctx;
    CmmBlock* b = TakeReserve(logon ? c.largeReserve : c.smallReserve);
    // A reserve that ran dry is refilled from the pool before the stop that it would mean.
    if (!b && !CMM_Get_Mem(g_taskId, logon ? CMM_POOL_LARGE : CMM_POOL_SMALL, 1, &b, nullptr))
        Fatal(kZumFatalState, __LINE__);
    ERROR_INFO st{};
    if (channel == kZibpcUser) {
        logon ? ZUM_MakeUserLogon(c.logon, b) : ZUM_MakeUserLogoff(c.logon, b);
    } else if (!(logon ? ZUM_MakeServerLogon(c.logon, b, channel, &st) : ZUM_MakeServerLogoff(c.logon, b, channel, &st))) {
        Fatal(kZumFatalState, __LINE__);
    }
    TRS_TraceBlock(kZumModuleKind, TRS_SENT, b);
    if (!ZIBPCSendMessage(kZumModuleCode, b, &st)) Fatal(kZumFatalHandOver, __LINE__);
    TimRecord*& timer = channel == kZibpcUser ? c.userTimer : channel == kZibpcJob ? c.job.timer : c.line.timer;
    // The time-out comes back through the box to this same task, so the timer field is filled
    // before the message can be compared with it.
    if (!TIM_StartTimer(0, HostScaledTicks(kZumAnswerTicks), SendTimeOut, 0, g_taskId, &timer, nullptr))
        Fatal(kZumFatalTimer, __LINE__);
}

void CancelTimer(TimRecord*& timer) {
    if (timer) TIM_CancelTimer(timer, g_taskId, nullptr);
    timer = nullptr;
}

LogonServer& ServerData(const Server& s) { return s.channel == kZibpcJob ? g_ctx.logon.job : g_ctx.logon.line; }

// Back to the logged-off start. Server states stay as they are, and a pending block is not freed,
// so the pending request must be answered first.
void ResetContext() {
    Context& c = g_ctx;
    EmptyReserves();
    c.userState = kUserLogoff;
    c.pending = kNone;
    c.userTimer = nullptr;
    LogonData& d = c.logon;
    d.user = {};
    d.userAddress = 0;
    d.userPort = 0;
    d.handOverFlag = false;
    d.handOverTag = 0;
    std::memset(d.handOverText, 0, sizeof d.handOverText);
    for (Server* s : {&c.job, &c.line}) {
        // Timers are forgotten here, not cancelled.
        s->timer = nullptr;
        ServerData(*s) = {};
        FreeChain(s->reserve);
        s->reserve = nullptr;
    }
}

bool ProcessEnding() { return g_processEnding.load(); }
void SetLogoffComplete() {
    Trace("LogoffCompFlag TRUE");
    {
        // Set under the lock, so that a waiter between its test and its sleep cannot miss the
        // notification.
        std::lock_guard<std::mutex> guard(g_logoffLock);
        g_logoffComplete.store(1);
    }
    g_logoffSet.notify_all();
}

}  // namespace zum

using namespace zum;

void ZUM_SetReceivers(ZumReceiver dataManager, ZumReceiver upper) {
    g_dataManager = dataManager;
    g_upper = upper;
}

// Creates the semaphores and flags that the box needs; returns 0 at the first one that fails.
int ZUM_Init(ERROR_INFO* status) {
    if (!Kw_CreateSem(kBoxSemaphore, kBoxSemaphore, status, 0)) return 0;
    g_box.head = g_box.tail = nullptr;
    if (!Kw_CreateFlag(kZumBox, kZumTimeoutFlag, KW_ATTR_ONE, status, 0)) return 0;
    if (!Kw_CreateSem(kHostConfigSemaphore, kHostConfigSemaphore, status, 0)) return 0;
    return 1;
}

void ZUM_Main(void*) {
    if (!Kw_GetTaskId(&g_taskId, nullptr, 0)) Fatal(kZumFatalTaskId, __LINE__);
    g_ctx = Context{};
    ResetContext();
    // Loaded after ResetContext, which clears parts of the same logon data.
    ZUM_LoadLogonSettings(g_ctx.logon);
    CmmBlock* init = nullptr;
    if (!CMM_Get_Mem(g_taskId, CMM_POOL_SMALL, 1, &init, nullptr)) Fatal(kZumFatalState, __LINE__);
    init->us_msg_kind = kZumMsgInit;
    init->pst_data = ZibpcFrameArea(init);
    // The task sends itself an INIT, so the first logon starts without waiting for a caller.
    ZUM_SendMsgToZUM(kZumModuleCode, init, nullptr);
    for (;;) {
        Input in = MsgToEvent(GetEvent());
        if (in.userEvent <= 3) {
            // One request at a time: a second one is answered with kZumConflict at once, and the
            // pending one goes on undisturbed.
            if (g_ctx.pending != kNone) {
                Trace("Conflict error.");
                AnswerRequest(RequestKind(in.userEvent), in.block, kZumConflict, 0);
                // AnswerRequest has given the block away, so the FreeChain below must be skipped.
                continue;
            }
            if (!Reserve(in.userEvent)) {
                Trace("GetResource error.");
                AnswerRequest(RequestKind(in.userEvent), in.block, kZumNoResource, 0);
                continue;
            }
        }
        TraceStrL3("UserEv, JobEv, LineEv", in.userEvent, in.jobEvent, in.lineEvent);
        const int r = RunUser(in);
        // Frees what the handlers left. A handler that kept or passed on the block has set
        // in.block to null, which FreeChain accepts.
        FreeChain(in.block);
        Snapshot();
        if (r != 1 || g_logoffComplete.load()) break;
    }
    Trace("s_MainLoop retrun");
    // The task parks here instead of returning; the loop puts it back to sleep after any wake-up.
    for (;;) Kw_Sleep(KW_FOREVER, nullptr, 0);
}

// Takes the block over and returns 1 once it is queued; a failed hand-over is fatal. The outcome
// of a request comes later as an answer message.
int ZUM_SendMsgToZUM(std::uint16_t sender, CmmBlock* block, ERROR_INFO*) {
    block->id_send_evt = kZumBox;
    Append(block, sender, kZumBox);
    return 1;
}

namespace {

// Runs in the caller's task, hence task id 0 instead of the manager's. The block later carries the
// LOGOFF answer.
int SendLogoffRequest(std::uint16_t sender, ERROR_INFO* status) {
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(0, CMM_POOL_LARGE, 1, &b, status)) return 0;
    b->us_module = kModuleKindMain;
    b->us_msg_kind = kZumMsgLogoff;
    b->us_msg_type = 0;
    std::memset(CmmDataArea(b), 0, kZibpcMsgHeaderSize);
    return ZUM_SendMsgToZUM(sender, b, status);
}

}  // namespace

int ZUM_RequestLogoff(ERROR_INFO* status) {
    // Set before the request is queued, so that the manager sees it when it handles the LOGOFF.
    g_processEnding.store(true);
    return SendLogoffRequest(0, status);
}

int ZUM_IsLogoffComplete() { return g_logoffComplete.load(); }

int ZUM_WaitLogoffComplete(std::uint32_t ms) {
    std::unique_lock<std::mutex> guard(g_logoffLock);
    // The test covers a logoff completed before the call as well as spurious wake-ups. The result
    // is 1 when complete and 0 when the time ran out.
    g_logoffSet.wait_for(guard, std::chrono::milliseconds(ms), [] { return g_logoffComplete.load() == 1; });
    return g_logoffComplete.load();
}

// An unchanged host returns 1 and sends nothing. A changed one logs off without marking the
// process as ending, and the next INIT or LOGON reads the host configuration again.
int ZUM_CheckHostChange(std::uint16_t sender, std::uint32_t address, std::uint16_t port, ERROR_INFO* status) {
    bool changed = false;
    ZUM_HostConfigChanged(address, port, &changed, nullptr);
    if (!changed) return 1;
    return SendLogoffRequest(sender, status);
}

int ZUM_GetStatus(std::uint32_t out[21]) {
    std::lock_guard<std::mutex> g(g_statusLock);
    std::memcpy(out, g_statusWords, sizeof g_statusWords);
    return 1;
}

// The handlers of the data-request manager's state matrix: logons, module requests and their
// answers, time-outs, lost logons and failed module links.
#include "base/BMCC/BMCC.h"
#include "base/ZDM/ZdmInternal.h"
#include "base/ZIBPC/HostTimeScale.h"
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace zdm {
namespace {

// A tick is 100 ms. The response and retry times pass through HostScaledTicks before a timer
// starts, while the logon retry is used unscaled.
constexpr std::int32_t kResponseTicks = 500;   // 50 s
constexpr std::int32_t kLogonRetryTicks = 50;  // 5 s
constexpr std::int32_t kRetryTicks = 300;      // 30 s
// The first data byte of a request tells an open from a close. A tag byte starts a field and is
// followed by a 4-byte length and the value.
constexpr std::uint8_t kCodeOpen = 17, kCodeClose = 18;
constexpr std::uint8_t kTagDataType = 0x81, kTagFileId = 0x98;
constexpr std::size_t kCloseData = 24;
constexpr std::uint32_t kFatalSend = 24882, kFatalZum = 24883, kFatalZibpc = 24884;


// Runs from 1 to 65535 and then back to 1, so 0 is not given out. SendClose draws from the same
// counter but fills no request block, so the answer to its close finds no match in ReciveData and
// is freed there.
std::uint16_t NextRequestNo(Context& c) {
    c.counter = static_cast<std::uint16_t>(c.counter == 0xFFFF ? 1 : c.counter + 1);
    return c.counter;
}

// The link is cleared as well, since a later send or size count would otherwise follow it into
// freed blocks.
void FreeRest(CmmBlock* b) {
    if (b->pst_next) FreeBlock(b->pst_next);
    b->pst_next = nullptr;
}

// Sends a chain to a module over the link type of the context; false when the link cannot deliver
// it (the chain is then still the caller's).
bool SendToModule(const Context& c, CmmBlock* chain, std::uint32_t module) {
    ERROR_INFO st{};
    if (BMCC_SendData(kZdmModuleCode, chain, ChainSize(chain), module, c.linkType, 0, &st)) return true;
    // After these two failures the caller must free the chain or use it again; ReciveData may turn
    // it into a close request. Other failures are fatal.
    if (st.ErrCode == BMCC_E_NOT_CONNECTED || st.ErrCode == BMCC_E_PARAM) return false;
    Exception(kFatalSend);
}

// The words of a request that its answer repeats. They are copied out because Release wipes the
// request block before the answer is built.
struct AnswerWords {
    std::uint16_t echo;
    std::uint32_t module, word8, word12;
};

AnswerWords WordsOf(const RequestBlock& r) { return {r.echo, r.module, r.word4, r.word12}; }

// The 32-byte error answer in the block (the rest of its chain freed), sent to the module.
void SendError(const Context& c, CmmBlock* b, const AnswerWords& w, std::uint32_t code) {
    FreeRest(b);
    // The block may be a server answer or a time-out whose data starts elsewhere, so the answer is
    // laid out from the front of the data area.
    b->pst_data = CmmDataArea(b);
    std::uint8_t* h = b->pst_data;
    std::memset(h, 0, kZdmAnswerHeader);
    PutLe16(h, c.api);
    PutLe16(h + 2, w.echo);
    PutLe32(h + 4, w.module);
    PutLe32(h + 8, w.word8);
    PutLe32(h + 12, w.word12);
    PutLe32(h + 16, code);
    b->us_size = kZdmAnswerHeader;
    b->us_msg_kind = 2;
    b->us_msg_type = 1;
    b->us_module = kZdmModuleKind;
    // The module can no longer be reached, so nobody is left to tell and the answer is dropped.
    if (!SendToModule(c, b, w.module)) FreeBlock(b);
}

// A module's request answered in place with an error code (words 4 and 8 swapped).
void ErrSend(const Context& c, CmmBlock* b, std::uint32_t code) {
    // The words are read by value before SendError clears the same memory. A request with 7 in
    // word 4 and module 3 in word 8 is answered with 3 in word 4 and 7 in word 8.
    const std::uint8_t* h = b->pst_data;
    SendError(c, b, {GetLe16(h + 2), GetLe32(h + 8), GetLe32(h + 4), GetLe32(h + 12)}, code);
}

// Call it only for a block in use, or the outstanding count no longer matches the table. Pass
// false when the timer has already fired or the caller cancels it itself. Clearing the block also
// makes a time-out still in the queue fail the checks in RspTimeOut.
void Release(Context& c, RequestBlock& r, bool cancelTimer) {
    if (cancelTimer) CancelTimer(r.timer);
    r = RequestBlock{};
    --c.outstanding;
}

// Turns the block into the close request of a close entry and hands it to the host channel; the
// entry is cleared.
void SendClose(Context& c, CloseEntry& e, CmmBlock* b) {
    FreeRest(b);
    ZibpcMsgHeader m;
    m.code = c.channel;
    m.logonId = c.logonId;
    ZibpcWriteMsgHeader(b, m);
    std::uint8_t* d = ZibpcFrameArea(b) + kZibpcHeaderSize;
    std::memset(d, 0, kCloseData);
    d[0] = kCodeClose;
    // Bytes that follow this length: 6 for the data type (tag, length, 1 byte) and 9 for the file
    // id (tag, length, 4 bytes). With the 9 bytes up to here that makes the 24 of kCloseData.
    PutLe32(d + 5, 15);
    d[9] = kTagDataType;
    PutLe32(d + 10, 1);
    d[14] = e.dataType;
    d[15] = kTagFileId;
    PutLe32(d + 16, 4);
    std::memcpy(d + 20, e.fileId, 4);
    ZibpcHeader h;
    h.code = c.channel;
    h.flags = kFlagsDataRequest;
    h.logonId = c.logonId;
    h.requestNo = NextRequestNo(c);
    h.length = kCloseData;
    ZibpcEncodeHeader(h, ZibpcFrameArea(b));
    b->pst_data = ZibpcFrameArea(b);
    b->us_size = static_cast<std::uint16_t>(kZibpcHeaderSize + kCloseData);
    b->us_msg_kind = kZibpcMsgData;
    b->us_msg_type = kZibpcTypeRequest;
    b->us_module = kZdmModuleKind;
    // Cleared once the file id has been copied, without waiting for the server's answer, so the
    // same file is not closed twice.
    e = CloseEntry{};
    ERROR_INFO st{};
    if (!ZIBPCSendMessage(kZdmModuleCode, b, &st)) Exception(kFatalZibpc);
}

// Marks the files that CloseBufTimeOut must close; entries of modules still connected stay
// unmarked.
void MarkFailedPending(Context& c) {
    for (CloseEntry& e : c.closes)
        if (e.module != 0 && ModuleFailed(e.module)) e.pending = true;
}

void StartCloseRetry(Context& c) {
    c.closeTimer = StartTimer(c, kTimerCloseRetry, 0, HostScaledTicks(kRetryTicks));
    c.closeTimerActive = true;
}

void StartLogonTimer(Context& c, std::int32_t ticks) { c.logonTimer = StartTimer(c, kTimerLogon, 0, ticks); }

// The time-out block starts with the timer's pointer. Handlers compare it with the one they
// stored, to drop a time-out that was queued before its timer was cancelled or replaced.
TimRecord* TimerOf(const CmmBlock* b) {
    TimRecord* t = nullptr;
    std::memcpy(&t, b->pst_data, sizeof t);
    return t;
}

std::uint16_t IndexOf(const CmmBlock* b) {
    std::uint16_t i = 0;
    std::memcpy(&i, b->pst_data + sizeof(TimRecord*) + 4, 2);
    return i;
}

// A positive answer to a job open: its file id. The answer's data follows the frame header.
bool OpenedFile(const CmmBlock* b, std::uint8_t fileId[4]) {
    // 18 data bytes reach to the end of the file id, which lies at offsets 14 to 17 behind its tag
    // at 9 and its length at 10.
    if (b->us_size < kZibpcHeaderSize + 18) return false;
    const std::uint8_t* f = b->pst_data;
    const std::uint8_t* d = f + kZibpcHeaderSize;
    if ((f[1] & 3) != kKindPositive || d[0] != kCodeOpen || d[4] != 0 || d[9] != kTagFileId) return false;
    std::memcpy(fileId, d + 14, 4);
    return true;
}

// --- handlers ---

void MessageFree(Context&, CmmBlock* b) { FreeBlock(b); }

void LogonTimeOut(Context& c, CmmBlock* b) {
    Trace("ZDM_LogonTimeOut");
    if (TimerOf(b) != c.logonTimer) {
        FreeBlock(b);
        return;
    }
    c.logonTimer = nullptr;
    // The time-out's own block becomes the logon request, so a logon needs no new block.
    ZibpcMsgHeader m;
    m.code = c.channel;
    ZibpcWriteMsgHeader(b, m);
    b->pst_data = nullptr;
    b->us_size = 0;
    b->us_msg_kind = kZumMsgLogon;
    b->us_msg_type = 0;
    b->us_module = kZdmModuleKind;
    ERROR_INFO st{};
    if (ZUM_SendMsgToZUM(kZdmModuleCode, b, &st) != 1) Exception(kFatalZum);
    c.state = kLogonRequested;
    // Started once and not again by later logon tries, so repeated tries cannot lengthen the time
    // a held request waits.
    if (!c.firstLogonAnswered && !c.holdTimer)
        c.holdTimer = StartTimer(c, kTimerHold, 0, HostScaledTicks(kZumAnswerTicks));
}

void RequestData(Context& c, CmmBlock* b);

// The requests held while the first logon was outstanding: forwarded when online, else refused.
void ServeHeld(Context& c) {
    // Set before the box is emptied, so that requests arriving from now on are no longer held. The
    // caller must have set the state already, because it decides between forwarding and refusing.
    c.firstLogonAnswered = true;
    CancelTimer(c.holdTimer);
    c.holdTimer = nullptr;
    while (CmmBlock* b = HostBoxTake(kBoxSemaphore, c.held, FatalBox, kFatalSemaphore)) {
        if (c.state == kOnline) RequestData(c, b);
        else ErrSend(c, b, kZdmNotOnline);
    }
}

void LogonRspOk(Context& c, CmmBlock* b) {
    Trace("ZDM_LogonRspOk");
    c.state = kOnline;
    // The logon id must be stored before ServeHeld runs, as RequestData writes it into the frames
    // it sends.
    c.logonId = ZibpcReadMsgHeader(b).logonId;
    FreeBlock(b);
    ServeHeld(c);
}

void LogonRspNG(Context& c, CmmBlock* b) {
    Trace("ZDM_LogonRspNG");
    c.state = kWaitLogon;
    StartLogonTimer(c, kLogonRetryTicks);
    // A logon manager still busy with the base's own logon has not answered this logon yet: the
    // held requests wait for the next try.
    const bool busy = ZibpcReadMsgHeader(b).result == kZumConflict;
    FreeBlock(b);
    if (!busy) ServeHeld(c);
}

void RequestData(Context& c, CmmBlock* b) {
    Trace("ZDM_RequestData");
    // The count equals the number of blocks in use, so below the limit the search further down is
    // sure to find a free one and needs no bound.
    if (c.outstanding >= kRequestBlocks) {
        char text[80];
        std::snprintf(text, sizeof text, "[ZDM] Request Block empty usAPI = %04X  max = %04X \n", c.api,
                      static_cast<unsigned>(kRequestBlocks));
        SysLog(text);
        ErrSend(c, b, kZdmTableFull);
        return;
    }
    ++c.outstanding;
    const std::uint16_t no = NextRequestNo(c);
    int index = 0;
    while (c.requests[index].inUse) ++index;
    RequestBlock& r = c.requests[index];
    // The words are saved for the answer, because the server's frame does not carry them.
    const std::uint8_t* h = b->pst_data;
    r.inUse = true;
    r.requestNo = no;
    r.echo = GetLe16(h + 2);
    r.word4 = GetLe32(h + 4);
    r.module = GetLe32(h + 8);
    r.word12 = GetLe32(h + 12);
    std::uint8_t code = 0;
    ChainByte(b, kZdmRequestHeader, &code);
    // An open has its data type at this offset. It is kept because the close request for the file
    // must name it again.
    ChainByte(b, kZdmRequestHeader + 14, &r.dataType);
    ZibpcMsgHeader m;
    m.code = c.channel;
    m.logonId = c.logonId;
    ZibpcWriteMsgHeader(b, m);
    ZibpcHeader fh;
    fh.code = c.channel;
    fh.flags = kFlagsDataRequest;
    fh.logonId = c.logonId;
    fh.requestNo = no;
    // The frame length counts data only, over the whole chain: a request of 148 bytes has 100
    // bytes of data.
    fh.length = ChainSize(b) - static_cast<std::uint32_t>(kZdmRequestHeader);
    ZibpcEncodeHeader(fh, ZibpcFrameArea(b));
    b->pst_data = ZibpcFrameArea(b);
    // The frame starts behind the 32-byte module header, so the first block shrinks by 32, while
    // the 16 bytes up to offset 48 now hold the frame header.
    b->us_size = static_cast<std::uint16_t>(b->us_size - kZdmAnswerHeader);
    b->us_msg_kind = kZibpcMsgData;
    b->us_msg_type = kZibpcTypeRequest;
    b->us_module = kZdmModuleKind;
    // The module closes its file itself, so its entry is dropped at once and a later link failure
    // sends no second close. Entries are matched by module number, not by file id.
    if (code == kCodeClose)
        for (CloseEntry& e : c.closes)
            if (e.module == r.module) e = CloseEntry{};
    if (code == kCodeOpen) {
        r.kind = kJobOpen;
        Trace("  ZDM_Requestdata >> Job Open");
    } else {
        r.kind = kOther;
        r.dataType = 0;
        Trace("  ZDM_Requestdata >> Another");
    }
    ERROR_INFO st{};
    if (!ZIBPCSendMessage(kZdmModuleCode, b, &st)) Exception(kFatalZibpc);
    // The index travels with the timer and leads RspTimeOut back to this block.
    r.timer = StartTimer(c, kTimerResponse, static_cast<std::uint16_t>(index), HostScaledTicks(kResponseTicks));
}

// A request waiting for the first logon does not keep a small block: the logon it waits for needs
// small blocks itself. The request moves into a large block; null (the request left as it was)
// when none can be had.
CmmBlock* InLargeBlock(CmmBlock* b) {
    if (b->us_poolNo != CMM_POOL_SMALL) return b;
    CmmBlock* large = nullptr;
    if (!CMM_Get_Mem(TaskId(), CMM_POOL_LARGE, 1, &large, nullptr)) return nullptr;
    // The whole data area is copied, whatever the size field says, so everything keeps its offset.
    std::memcpy(CmmDataArea(large), CmmDataArea(b), CMM_SMALL_DATA);
    large->pst_data = CmmDataArea(large);
    large->us_size = b->us_size;
    large->us_module = b->us_module;
    large->id_send_evt = b->id_send_evt;
    large->us_msg_kind = b->us_msg_kind;
    large->us_msg_type = b->us_msg_type;
    std::memcpy(large->ul_link_hdr, b->ul_link_hdr, sizeof large->ul_link_hdr);
    FreeBlock(b);
    return large;
}

void RequestDataNG(Context& c, CmmBlock* b) {
    Trace("ZDM_RequestDataNG");
    // Holding is for the time before the first logon answer only. If no large block can be had,
    // the request is still intact and is refused below.
    if (!c.firstLogonAnswered) {
        if (CmmBlock* held = InLargeBlock(b)) {
            HostBoxAppend(kBoxSemaphore, c.held, held, FatalBox, kFatalSemaphore);
            return;
        }
    }
    ErrSend(c, b, kZdmNotOnline);
}

// The held requests have waited as long as one server answer may take: the first logon counts as
// answered, and they are refused as not online (later requests no longer wait).
void HoldTimeOut(Context& c, CmmBlock* b) {
    Trace("ZDM_HoldTimeOut");
    const bool current = TimerOf(b) == c.holdTimer;
    FreeBlock(b);
    if (!current) return;
    // The timer has fired, so it is forgotten here before ServeHeld would cancel it.
    c.holdTimer = nullptr;
    ServeHeld(c);
}

// Matches a server answer to its request by number and passes it to the module. An opened file is
// entered in the close table first, so that it can be closed if the module's link fails now or
// later.
void ReciveData(Context& c, CmmBlock* b) {
    Trace("ZDM_ReciveData");
    if (b->us_size < kZibpcHeaderSize) {
        FreeBlock(b);
        return;
    }
    const ZibpcHeader fh = ZibpcDecodeHeader(b->pst_data);
    RequestBlock* r = nullptr;
    for (RequestBlock& q : c.requests)
        if (q.inUse && q.requestNo == fh.requestNo) r = &q;
    // The request was already answered by a time-out or released, or the frame answers a close
    // sent by SendClose.
    if (!r) {
        FreeBlock(b);
        return;
    }
    CloseEntry* recorded = nullptr;
    std::uint8_t fileId[4];
    if (r->kind != kOther && OpenedFile(b, fileId)) {
        for (CloseEntry& e : c.closes)
            if (!recorded && e.module == 0) recorded = &e;
        if (!recorded) {
            // Every close entry holds a file: the new one is closed again at once and its open is
            // refused, so that no file stays open on the server unrecorded.
            SysLog("[ZDM] Close table full \n");
            // A local entry stands in for the missing table entry. The close takes a block of its
            // own, because the answer block is still needed for the refusal.
            CloseEntry extra;
            std::memcpy(extra.fileId, fileId, 4);
            extra.dataType = r->dataType;
            if (CmmBlock* close = TakeSmallBlock()) SendClose(c, extra, close);
            else SysLog("[ZDM] Close messege get NG (table full) \n");
            const AnswerWords w = WordsOf(*r);
            const bool deliver = r->kind == kJobOpen;
            Release(c, *r, true);
            if (deliver) SendError(c, b, w, kZdmTableFull);
            else FreeBlock(b);
            return;
        }
        std::memcpy(recorded->fileId, fileId, 4);
        recorded->module = r->module;
        recorded->dataType = r->dataType;
        recorded->pending = false;
    }
    // The module failed while its open was under way. Nobody waits for the answer, so its block
    // carries the close of the file just opened.
    if (r->kind == kJobOpenOfFailedModule) {
        Release(c, *r, true);
        if (recorded) SendClose(c, *recorded, b);
        else FreeBlock(b);
        return;
    }
    // Kept aside because Release clears the request block, and the timer is cancelled only after
    // the send.
    TimRecord* timer = r->timer;
    // The 32-byte module header goes in front of the frame, which stays where it is; the size
    // grows by the same 32.
    b->pst_data = CmmDataArea(b);
    b->us_size = static_cast<std::uint16_t>(b->us_size + kZdmAnswerHeader);
    std::uint8_t* h = b->pst_data;
    PutLe16(h + 2, r->echo);
    PutLe32(h + 4, r->module);
    PutLe32(h + 8, r->word4);
    PutLe32(h + 12, r->word12);
    // Result 0 means that the server answered, even if it refused; its own verdict is in the frame
    // behind.
    PutLe32(h + 16, 0);
    PutLe32(h + 20, 0);
    b->us_msg_kind = 2;
    b->us_msg_type = 1;
    b->us_module = kZdmModuleKind;
    const std::uint32_t module = r->module;
    Release(c, *r, false);
    if (!SendToModule(c, b, module)) {
        // An undeliverable answer to an open would leave the file open on the server, so the same
        // block is turned into its close.
        if (recorded) SendClose(c, *recorded, b);
        else FreeBlock(b);
    }
    CancelTimer(timer);
}

void RspTimeOut(Context& c, CmmBlock* b) {
    Trace("ZDM_RspTimeOut");
    const std::uint16_t index = IndexOf(b);
    RequestBlock* r = index < kRequestBlocks ? &c.requests[index] : nullptr;
    // The block may since have been freed or taken by another request; only the timer pointer
    // tells whether this time-out belongs to the present one.
    if (!r || !r->inUse || r->timer != TimerOf(b)) {
        FreeBlock(b);
        return;
    }
    const AnswerWords w = WordsOf(*r);
    Release(c, *r, false);
    SendError(c, b, w, kZdmNoAnswer);
}

void LanErr(Context& c, CmmBlock* b) {
    Trace("ZDM_LanErr");
    SysLog("[ZDM] LAN Error Logon Now \n");
    // The entries are dropped without sending closes, as the logon they were made under has ended.
    for (CloseEntry& e : c.closes) e = CloseEntry{};
    if (c.closeTimerActive) CancelTimer(c.closeTimer);
    c.closeTimer = nullptr;
    c.closeTimerActive = false;
    for (RequestBlock& r : c.requests) {
        if (!r.inUse) continue;
        // The block that brought the event carries the first answer; further answers take small
        // blocks.
        CmmBlock* answer = b ? b : TakeSmallBlock();
        b = nullptr;
        if (!answer) {
            SysLog("[ZDM] Response messege get NG \n");
            // Requests already answered have left the table, so when the timer calls this handler
            // again it goes on with the rest. Until then new requests are refused.
            c.state = kAnswerLost;
            c.lostTimer = StartTimer(c, kTimerLostRetry, 0, HostScaledTicks(kRetryTicks));
            return;
        }
        const AnswerWords w = WordsOf(r);
        Release(c, r, true);
        SendError(c, answer, w, kZdmLogonLost);
    }
    FreeBlock(b);
    c.state = kWaitLogon;
    StartLogonTimer(c, kLogonRetryTicks);
}

void LinkErr(Context& c, CmmBlock*) {
    Trace("ZDM_1394Err");
    SysLog("[ZDM] 1394 Error Logon Now \n");
    for (RequestBlock& r : c.requests) {
        if (!r.inUse || !ModuleFailed(r.module)) continue;
        // An open must stay in the table: its answer brings the file id without which the file
        // cannot be closed. Other requests of the failed module are released, as nobody waits for
        // them.
        if (r.kind == kJobOpen) r.kind = kJobOpenOfFailedModule;
        else if (r.kind == kOther) Release(c, r, true);
    }
    for (CloseEntry& e : c.closes) {
        if (e.module == 0 || !ModuleFailed(e.module)) continue;
        // A running retry timer means that blocks were short before. The entries are only marked,
        // and CloseBufTimeOut closes them.
        if (c.closeTimerActive) {
            MarkFailedPending(c);
            return;
        }
        CmmBlock* close = TakeSmallBlock();
        if (!close) {
            SysLog("[ZDM] Close messege get NG (1394 err) \n");
            StartCloseRetry(c);
            // Entries already closed in this loop are empty by now, so only the remaining ones are
            // marked.
            MarkFailedPending(c);
            return;
        }
        SendClose(c, e, close);
    }
}

void LinkErrLan(Context& c, CmmBlock*) {
    Trace("ZDM_1394LANErr");
    SysLog("[ZDM] 1394 Error LAN Err Now \n");
    for (RequestBlock& r : c.requests)
        if (r.inUse && ModuleFailed(r.module)) Release(c, r, true);
    // With no answer left to send there is no reason to wait for the retry timer, and the next
    // logon is prepared at once.
    if (c.outstanding == 0) {
        CancelTimer(c.lostTimer);
        c.lostTimer = nullptr;
        c.state = kWaitLogon;
        StartLogonTimer(c, kLogonRetryTicks);
    }
}

void LinkErrNG(Context&, CmmBlock*) { Trace("ZDM_1394ErrNG"); }

void CloseBufTimeOut(Context& c, CmmBlock* b) {
    Trace("ZDM_CloseBufTimeOut");
    c.closeTimerActive = false;
    c.closeTimer = nullptr;
    for (CloseEntry& e : c.closes) {
        if (!e.pending) continue;
        CmmBlock* close = b ? b : TakeSmallBlock();
        b = nullptr;
        if (!close) {
            SysLog("[ZDM] Close messege get NG (time out) \n");
            // The entries not yet reached keep their pending mark, so the next time-out continues
            // with them.
            StartCloseRetry(c);
            return;
        }
        SendClose(c, e, close);
    }
    FreeBlock(b);
}

using Handler = void (*)(Context&, CmmBlock*);
// Stands where an event has no meaning in a state, so its block is still freed.
constexpr Handler F = MessageFree;
// Rows: events; columns: states 0 waiting to log on, 1 logon requested, 2 online, 3 answering
// after a lost logon.
constexpr Handler kMatrix[kEventCount][4] = {
    {LogonTimeOut, F, F, F},
    {F, LogonRspOk, F, F},
    {F, LogonRspNG, F, F},
    {F, F, LanErr, F},
    {F, F, F, LanErr},
    {RequestDataNG, RequestDataNG, RequestData, RequestDataNG},
    {LinkErrNG, LinkErrNG, LinkErr, LinkErrLan},
    {F, F, ReciveData, F},
    {F, F, RspTimeOut, F},
    {F, F, CloseBufTimeOut, F},
    {HoldTimeOut, HoldTimeOut, HoldTimeOut, HoldTimeOut},
};

}  // namespace

// The rows of the matrix must stand in the order of the event codes. The event is not checked and
// must be below kEventCount; the mask keeps the state within the four columns.
void Handle(Context& c, std::uint8_t event, CmmBlock* block) {
    c.event = event;
    kMatrix[event][c.state & 3](c, block);
}

}  // namespace zdm

// The handlers of the channel state machine ("ZIBPCmatrix") and its send and receive tables.
#include "base/Socket/CommServer.h"
#include "base/ZIBPC/HostTimeScale.h"
#include "base/ZIBPC/ZibpcInternal.h"
#include "platform/CmmTrace.h"
#include "platform/Trace.h"
#include "platform/Socket/CommSocket.h"
#include "Socket/CommDump.h"
#include "w32/winsock.h"

#include <algorithm>
#include <iterator>
#include <vector>
#include <cstdio>
#include <cstring>

namespace zibpc {
namespace {

constexpr std::int32_t kConnectFirstTicks = 10;   // 1 s
constexpr std::int32_t kLongTicks = 600;          // 60 s: second connect wait, keep-alive
constexpr std::int32_t kRecvRetryTicks = 30;      // 3 s
// GetRecvBuf gives up once recvRetries exceeds this, so after 101 failed attempts; at 3 s each
// that is about 303 s before host time scaling.
constexpr std::uint32_t kRecvRetryMax = 100;
// Payload of a frame starts behind both headers in the first block, so the message header and the
// frame header can be put in front without moving data.
constexpr std::size_t kFirstDataOffset = kZibpcMsgHeaderSize + kZibpcHeaderSize;
constexpr std::uint8_t kItemPasswordTag = 0x40;  // the logon password item of the user-server logon

// Socket-layer codes named in the system log.
struct CodeName {
    std::uint32_t code;
    const char* name;
};
constexpr CodeName kSocketCodes[] = {
    {0xD803, "ECODE_PARAMETER_ERR"},   {0xD801, "ECODE_NO_REQUEST_QUEUE"}, {0xD808, "ECODE_TIMEOUT"},
    {0xD813, "ECODE_ACCEPTASYNC"},     {0xD80B, "ECODE_ID_NOT_AVAIL"},     {0xD80C, "ECODE_ABORT_RETRANSMIT"},
    {0xD80D, "ECODE_DISCONNECTED"},    {0xD80A, "ECODE_CLIENT_NOT_WAIT"},  {0xD80E, "ECODE_POINTERT_NOT_AVAIL"},
    {0xD80F, "ECODE_NO_SENDDATA"},
};

// A code missing from the table is logged with the name "Undefined"; the numeric code is printed
// either way.
void SysLogError(const char* function, std::uint32_t code, long line) {
    const char* name = "Undefined";
    for (const CodeName& c : kSocketCodes)
        if (c.code == code) name = c.name;
    char text[160];
    std::snprintf(text, sizeof text, "%s<0x%08lX:%s>[%s:%ld]\n", function, static_cast<unsigned long>(code), name,
                  "ZIBPCmatrix", line);
    TRS_SysLog(kZibpcModuleKind, text);
}

// Prints the task status, so the failing call must have stored its error there first.
void TraceSocketError(const char* function, long line) {
    const ERROR_INFO& st = TaskStatus();
    TracePrintf("    %s Err code:0x%08X sub:%u", function, st.ErrCode, st.SubErrCode);
    SysLogError(function, st.ErrCode, line);
}

void SetStatus(std::uint32_t code, std::uint32_t sub) { TaskStatus() = {code, sub}; }

// Formats the block as the message and hands it to its receiver; a failed hand-over is fatal.
void Report(Channel& ch, CmmBlock* b, std::uint16_t kind, std::uint16_t type, std::uint32_t result,
            std::uint32_t sub, bool frame);

// The block that reports the end of the connection (taken at connect time).
CmmBlock* TakeReport(Channel& ch) {
    // Clearing the field limits a connection to one end report: a later caller gets null, and
    // Report does nothing with a null block.
    CmmBlock* b = ch.report;
    ch.report = nullptr;
    return b;
}

void Close(Channel& ch) {
    // The socket has to be closed before the reset, which overwrites the descriptor with -1. A
    // failed close is only logged and the channel is reset all the same.
    if (ch.socket != -1) {
        ERROR_INFO st{};
        if (!CommClose(ch.socket, &st)) SysLogError("CommClose", st.ErrCode, __LINE__);
    }
    ResetChannel(ch);
}

// Reports with the report block, then closes the channel.
void ReportAndClose(Channel& ch, std::uint16_t kind, std::uint16_t type, std::uint32_t result, std::uint32_t sub) {
    // The report comes first because it reads the logon id, which the reset in Close clears.
    Report(ch, TakeReport(ch), kind, type, result, sub, false);
    Close(ch);
}

void ReportEnd(Channel& ch, std::uint32_t result, std::uint32_t sub) {
    // Until the logon is answered the owner still waits for a logon answer, so the end is reported
    // as that answer; otherwise it goes out as an alarm indication.
    const bool logon = ch.state == kConnecting || ch.state == kLogonSent;
    ReportAndClose(ch, logon ? kZibpcMsgLogon : kZibpcMsgAlarm, logon ? kZibpcTypeAnswer : kZibpcTypeIndication,
                   result, sub);
}

// Appends every block of the chain, one by one, to the send queue.
void QueueChain(Channel& ch, CmmBlock* chain) {
    while (chain) {
        // pst_next joins the blocks of one message, pst_link those of the queue. Cutting pst_next
        // lets SendData free each block as soon as it is sent without freeing its successors.
        CmmBlock* next = chain->pst_next;
        chain->pst_next = nullptr;
        chain->pst_link = nullptr;
        (ch.sendTail ? ch.sendTail->pst_link : ch.sendHead) = chain;
        ch.sendTail = chain;
        chain = next;
    }
}

CmmBlock* TakeRecvChain(Channel& ch) {
    // The caller becomes the owner of the chain. With the fields cleared, a following ResetChannel
    // cannot free the same blocks again.
    CmmBlock* f = ch.recvFirst;
    ch.recvFirst = ch.recvCurrent = nullptr;
    ch.recvTotal = ch.recvRemaining = 0;
    return f;
}

// --- send and receive tables: 0 nothing complete, 1 error (status set), 2 frame, 3 queue empty ---

int SendIgnore(Channel&) { return 0; }

// The user-server logon frame carries the logon password.
bool CarriesPassword(const Channel& ch, const CmmBlock* b) {
    // The block must start with a frame header and hold all 16 bytes of it before byte 1, the
    // flags, is compared with 0x01.
    return ch.code == kZibpcUser && b->pst_data == ZibpcFrameArea(const_cast<CmmBlock*>(b)) &&
           b->us_size >= kZibpcHeaderSize && b->pst_data[1] == kFlagsLogonRequest;
}

// Sends as CommSendData does, but the dump in the trace shows the password item's bytes as '*'.
int SendMasked(std::int32_t socket, const std::uint8_t* data, std::uint32_t length, std::uint32_t offset,
               std::uint32_t* sent, ERROR_INFO* status) {
    TracePrintf("CommSendData Handle:%d", socket);
    *sent = 0;
    // Takes the start of the block and an offset, not a shifted pointer, because the items can
    // only be located by walking from the header, even when a send resumes in the middle.
    const int n = send(static_cast<SOCKET>(socket), reinterpret_cast<const char*>(data + offset),
                       static_cast<int>(length - offset), 0);
    if (n == SOCKET_ERROR) {
        const int error = WSAGetLastError();
        // A full socket buffer is no failure: sent stays 0 and the answer is 1, so SendData marks
        // the channel blocked and waits for the writable event.
        if (error != WSAEWOULDBLOCK) {
            TracePrintf("socket send error  = %d", error);
            *status = {kCommSendRecvFailed, static_cast<std::uint32_t>(error)};
            return 0;
        }
    } else {
        *sent = static_cast<std::uint32_t>(n);
    }
    // The masking works on a copy; the block keeps its real bytes for the rest of a partial send.
    std::vector<std::uint8_t> shown(data, data + length);
    // Items are a tag byte, a length byte and the bytes counted. An item at 16 with length 8 has
    // its bytes 18 to 25 overwritten and the next one starts at 26; the min keeps a length that
    // runs past the end inside the copy.
    for (std::uint32_t at = kZibpcHeaderSize; at + 2 <= length;) {
        const std::uint32_t n_item = shown[at + 1];
        if (shown[at] == kItemPasswordTag)
            std::fill(shown.begin() + at + 2, shown.begin() + std::min(length, at + 2 + n_item), '*');
        at += 2 + n_item;
    }
    // Only the bytes accepted by this call are dumped, so a resumed send does not repeat the
    // earlier part.
    comm::TraceDump(shown.data() + offset, *sent);
    return 1;
}

int SendData(Channel& ch) {
    for (;;) {
        // A block left half sent by an earlier call is finished before the next one leaves the
        // queue, which keeps the frames whole and in order.
        if (!ch.sending) {
            ch.sending = ch.sendHead;
            ch.sendOffset = 0;
            if (!ch.sending) {
                // The answer 3 tells WriteData that everything went out, which is its cue to
                // restart the keep-alive time.
                ch.sendState = kSendReady;
                return 3;
            }
            ch.sendHead = ch.sending->pst_link;
            if (!ch.sendHead) ch.sendTail = nullptr;
            ch.sending->pst_link = nullptr;
        }
        CmmBlock* b = ch.sending;
        std::uint32_t sent = 0;
        const bool secret = CarriesPassword(ch, b);
        // A block of size 0 skips the send and is freed below like a finished one.
        if (b->us_size > ch.sendOffset &&
            !(secret ? SendMasked(ch.socket, b->pst_data, b->us_size, ch.sendOffset, &sent, &TaskStatus())
                     : CommSendData(ch.socket, b->pst_data + ch.sendOffset, b->us_size - ch.sendOffset, &sent,
                                    &TaskStatus()))) {
            TraceSocketError("CommSendData", __LINE__);
            return 1;
        }
        ch.sendOffset += sent;
        // The block stays in ch.sending with its offset: of 100 bytes with 60 sent, the next call
        // goes on at byte 60. kSendBlocked makes the sweep watch the socket for writability.
        if (ch.sendOffset < b->us_size) {
            ch.sendState = kSendBlocked;
            return 0;
        }
        // Forgotten before it is freed, so that a later reset does not free it a second time.
        ch.sending = nullptr;
        FreeChain(b);
    }
}

int RecvIgnore(Channel&) { return 0; }

// One receive call; answers 1 (status set) when it failed or the server closed the connection.
int Receive(Channel& ch, std::uint8_t* into, std::uint32_t size, std::uint32_t* got) {
    if (!CommRecvData(ch.socket, into, size, got, &TaskStatus())) {
        TraceSocketError("CommRecvData", __LINE__);
        return 1;
    }
    // Zero bytes from a successful receive means the server closed the connection. The status code
    // left by the call is kept as the sub code.
    if (*got == 0) {
        SetStatus(kZibpcServerClosed, TaskStatus().ErrCode);
        ch.recvState = kRecvIdle;
        return 1;
    }
    return 0;
}

int GetRecvBuf(Channel& ch);

int RecvNC(Channel& ch) {
    std::uint32_t got = 0;
    // The header may arrive in pieces: with 10 bytes in hand the next call asks for the other 6
    // and never reads into the data behind them.
    if (Receive(ch, ch.header + ch.headerCount, kZibpcHeaderSize - ch.headerCount, &got)) return 1;
    ch.headerCount += got;
    if (ch.headerCount < kZibpcHeaderSize) return 0;
    const ZibpcHeader h = ZibpcDecodeHeader(ch.header);
    // The answer 1 makes the calling handler report and close; there is no search for a later
    // valid header in the stream.
    if (!ZibpcHeaderAcceptable(h, ch.code, ch.logonId)) {
        SetStatus(kZibpcBadHeader, 0);
        ch.recvState = kRecvIdle;
        return 1;
    }
    ch.recvTotal = ch.recvRemaining = h.length;
    // In this state the sweep does not select the socket for reading, so the data stays in the
    // socket until blocks are there to take it.
    ch.recvState = kRecvWaitBlocks;
    return GetRecvBuf(ch);
}

// The first block's capacity sits behind the two headers.
std::uint32_t Capacity(const Channel& ch, const CmmBlock* b) {
    return static_cast<std::uint32_t>(b == ch.recvFirst ? kZibpcFirstBlockData : CMM_LARGE_DATA);
}

// Reads on while the socket holds more of the frame, so that a large frame does not take a
// select round per block.
int RecvData(Channel& ch) {
    while (ch.recvRemaining > 0) {
        CmmBlock* b = ch.recvCurrent;
        // Bounded by the free space of the block and by the rest of the frame, so bytes of a
        // following frame stay in the socket.
        const std::uint32_t room = std::min(Capacity(ch, b) - b->us_size, ch.recvRemaining);
        std::uint32_t got = 0;
        if (Receive(ch, b->pst_data + b->us_size, room, &got)) return 1;
        b->us_size = static_cast<std::uint16_t>(b->us_size + got);
        ch.recvRemaining -= got;
        // The capacity check works on payload bytes only, which is why the header is added to
        // us_size after the loop and not before.
        if (b->us_size == Capacity(ch, b)) ch.recvCurrent = b->pst_next;
        // With nothing more waiting the state stays kRecvData, and the next readable event goes on
        // at the same block and fill level.
        u_long readable = 0;
        if (ch.recvRemaining > 0 && (ioctlsocket(ch.socket, FIONREAD, &readable) != 0 || readable == 0)) return 0;
    }
    CmmBlock* first = ch.recvFirst;
    // Steps the data pointer back over the frame header that GetRecvBuf copied in and counts it: a
    // frame without data ends with us_size 16, and OnFrame finds the header at pst_data.
    first->pst_data = ZibpcFrameArea(first);
    first->us_size = static_cast<std::uint16_t>(first->us_size + kZibpcHeaderSize);
    ch.recvState = kRecvHeader;
    ch.headerCount = 0;
    return 2;
}

using ChannelFn = int (*)(Channel&);
// Indexed by sendState. kSendWatch (2) sends nothing although the sweep watches for writability:
// during a connect the event is meant for ReConnect, which then sets kSendReady.
constexpr ChannelFn kSendTable[] = {SendIgnore, SendIgnore, SendIgnore, SendData, SendData};
// Indexed by recvState; bytes are read only for a header (2) or for data (4).
constexpr ChannelFn kRecvTable[] = {RecvIgnore, RecvIgnore, RecvNC, RecvIgnore, RecvData};

// A state beyond the table counts as nothing to do.
int RunSend(Channel& ch) { return ch.sendState < std::size(kSendTable) ? kSendTable[ch.sendState](ch) : 0; }
int RunRecv(Channel& ch) { return ch.recvState < std::size(kRecvTable) ? kRecvTable[ch.recvState](ch) : 0; }

// Receive blocks for the frame whose header is in hand: answers 0 (waiting or reading on) or,
// for a frame without data, 2 at once: such a frame is complete with its header, and no further
// byte would make the socket readable.
int GetRecvBuf(Channel& ch) {
    Trace("ZIBPC_GetRecvBuf");
    if (ch.recvRetries > kRecvRetryMax) {
        Trace("ZIBPC_GetRecvBuf-Over retry buf cnt!!!");
        // This resets the channel. The answer 0 keeps the callers from reporting again or taking a
        // chain that is gone.
        ReportEnd(ch, kZibpcNoResource, 0);
        return 0;
    }
    // Rounds up with both headers included: a sum of exactly CMM_LARGE_DATA needs one block, one
    // byte more needs two.
    const int count = static_cast<int>((ch.recvTotal + kFirstDataOffset + CMM_LARGE_DATA - 1) / CMM_LARGE_DATA);
    CmmBlock* chain = nullptr;
    ERROR_INFO st{};
    if (!CMM_Get_MemGuarded(TaskId(), CMM_POOL_LARGE, count, &chain, &st)) {
        // The time-out comes back as event 5, which calls this function again through
        // GetRecvBufHandler; recvTotal and the header stay in the channel meanwhile.
        StartTimer(ch, ch.recvTimer, kTimerRecvBlock, HostScaledTicks(kRecvRetryTicks));
        ++ch.recvRetries;
        ch.recvState = kRecvWaitBlocks;
        return 0;
    }
    ch.recvRetries = 0;
    for (CmmBlock* b = chain; b; b = b->pst_next) {
        b->us_size = 0;
        b->pst_data = b == chain ? CmmDataArea(b) + kFirstDataOffset : CmmDataArea(b);
    }
    // The header moves into the block because ch.header is filled again by the next frame.
    std::memcpy(ZibpcFrameArea(chain), ch.header, kZibpcHeaderSize);
    ch.recvFirst = ch.recvCurrent = chain;
    ch.recvState = kRecvData;
    return ch.recvRemaining == 0 ? RecvData(ch) : 0;
}

void RestartKeepAlive(Channel& ch) {
    // StartTimer overwrites the stored id, so a running timer has to be cancelled first or it
    // could no longer be reached.
    CancelTimer(ch.keepAliveTimer);
    StartTimer(ch, ch.keepAliveTimer, kTimerKeepAlive, HostScaledTicks(kLongTicks));
}

int WriteData(Channel& ch) {
    Trace("ZIBPC_WriteData");
    // The result is 1 in each case, since Dispatch treats any other handler answer as fatal; a
    // send error is dealt with here by closing the channel.
    const int r = RunSend(ch);
    if (r == 1) {
        ReportAndClose(ch, kZibpcMsgAlarm, kZibpcTypeIndication, TaskStatus().ErrCode, TaskStatus().SubErrCode);
    } else if (r == 3 && ch.state == kOnline) {
        // Sent traffic replaces a keep-alive frame: each time the queue drains online, the full
        // wait starts anew. Before the logon is answered no keep-alive timer is started.
        ch.keepAliveMisses = 0;
        RestartKeepAlive(ch);
    }
    return 1;
}

// A frame of the server: the logon answer while the logon is sent, data or an indication online.
void OnFrame(Channel& ch, CmmBlock* frame);

// --- matrix handlers ---

int Ignore(Input&) {
    Trace("ZIBPC_Ignore");
    return 1;
}

int Connect(Input& in) {
    Trace("ZIBPC_Connect");
    Channel& ch = *in.ch;
    CmmBlock* request = in.block;
    // The handler takes the request over, either as the logon frame to send or as the block of its
    // own answer; left set, Dispatch would free it.
    in.block = nullptr;
    ERROR_INFO st{};
    // Reserved before the connection exists, so that its end can still be reported when memory is
    // short later.
    if (!CMM_Get_Mem(TaskId(), CMM_POOL_SMALL, 1, &ch.report, &st)) {
        Trace("ZIBPC_Connect-CMM_Get_Mem Err!!!");
        ch.report = nullptr;
        // With no second block to be had, the request itself is turned into the answer.
        Report(ch, request, kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcNoResource, st.ErrCode, false);
        ResetChannel(ch);
        return 1;
    }
    const ZibpcMsgHeader m = ZibpcReadMsgHeader(request);
    ch.address = m.address;
    ch.port = m.port;
    std::int32_t sd = -1;
    if (CommCSocket(ch.address, ch.port, 1, 0, kCommDirect, &sd, &st)) {
        ch.socket = sd;
        ch.state = kLogonSent;
        ch.sendState = kSendReady;
        ch.recvState = kRecvHeader;
    } else if (st.ErrCode == kCommConnectInProgress) {
        ch.socket = sd;
        ch.state = kConnecting;
        // State 1 is ignored by both tables and by the sweep, so the socket is not watched until
        // the first connect time-out sets kSendWatch.
        ch.sendState = ch.recvState = 1;
        StartTimer(ch, ch.connectTimer, kTimerConnect, HostScaledTicks(kConnectFirstTicks));
    } else {
        Trace("ZIBPC_Connect-CommCSocket Err!!!");
        TaskStatus() = st;
        TraceSocketError("CommCSocket", __LINE__);
        // The request carries this answer, so the reserved block is not needed.
        FreeChain(TakeReport(ch));
        Report(ch, request, kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcNoResource, st.ErrCode, false);
        ResetChannel(ch);
        return 1;
    }
    // The request holds the logon frame. While the connect is pending it waits in the queue, and
    // ReConnect sends it.
    QueueChain(ch, request);
    if (ch.state == kLogonSent) WriteData(ch);
    return 1;
}

int RspReject(Input& in) {
    Trace("ZIBPC_RspReject");
    // The request is returned as the refusal; the connection under way is left untouched.
    Report(*in.ch, in.block, kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcNotIdle, 0, false);
    in.block = nullptr;
    return 1;
}

int ReqData(Input& in) {
    Trace("ZIBPC_ReqData");
    QueueChain(*in.ch, in.block);
    in.block = nullptr;
    // When a block is half sent, the new data just waits in the queue; the writable event resumes
    // sending and reaches it in order.
    if (in.ch->sendState != kSendBlocked) WriteData(*in.ch);
    return 1;
}

int ReqLogoff(Input& in) {
    Trace("ZIBPC_ReqLogoff");
    Channel& ch = *in.ch;
    // The logoff ends the link by closing the socket; no frame is sent to the server from here.
    if (ch.state != kIdle && ch.socket != -1) {
        ERROR_INFO st{};
        if (!CommClose(ch.socket, &st)) SysLogError("CommClose", st.ErrCode, __LINE__);
        ch.socket = -1;
    }
    // A logoff during the logon gives the owner two messages: first the cancelled logon in the
    // report block, then the logoff answer in the request.
    if (ch.state == kConnecting || ch.state == kLogonSent)
        Report(ch, TakeReport(ch), kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcLogonCancelled, 0, false);
    Report(ch, in.block, kZibpcMsgLogoff, kZibpcTypeAnswer, 0, 0, false);
    in.block = nullptr;
    ResetChannel(ch);
    return 1;
}

int ConnectTimeout(Input& in) {
    Trace("ZIBPC_ConnectTimeout");
    Channel& ch = *in.ch;
    // The first time-out only starts the watch for writability and a longer wait, the second gives
    // up: 1 s plus 60 s before host time scaling. TimeoutEvent has already cleared the expired
    // timer, so no cancel is needed.
    if (ch.connectCount == 0) {
        ch.sendState = kSendWatch;
        StartTimer(ch, ch.connectTimer, kTimerConnect, HostScaledTicks(kLongTicks));
        ch.connectCount = 1;
    } else {
        ReportAndClose(ch, kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcConnectTimeout, 0);
    }
    return 1;
}

int ReConnect(Input& in) {
    Trace("ZIBPC_ReConnect");
    Channel& ch = *in.ch;
    ERROR_INFO st{};
    // Runs on the writable event while connecting; the result of this call decides between going
    // on with the logon and reporting its failure.
    if (!CommConnect(ch.socket, ch.address, ch.port, &st)) {
        Trace("ZIBPC_ReConnect-CommConnect Err!!!");
        ReportAndClose(ch, kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcNoResource, st.ErrCode);
        return 1;
    }
    CancelTimer(ch.connectTimer);
    ch.state = kLogonSent;
    ch.sendState = kSendReady;
    ch.recvState = kRecvHeader;
    // Sends the logon frame that Connect left in the queue.
    WriteData(ch);
    return 1;
}

int WriteDataHandler(Input& in) { return WriteData(*in.ch); }

int KeepAlive(Input& in) {
    Trace("ZIBPC_KeepAlive");
    Channel& ch = *in.ch;
    if (ch.sendState != kSendBlocked) {
        CmmBlock* b = in.block;
        // The time-out block itself becomes the keep-alive frame, so none has to be allocated.
        in.block = nullptr;
        ZibpcWriteMsgHeader(b, {ch.code, ch.logonId, 0, 0, 0, 0});
        // The result is a bare 16-byte header with code 143, flags 0x41, word 1 and length 0.
        ZibpcHeader h;
        h.code = kZibpcKeepAliveCode;
        h.flags = kFlagsDataRequest;
        h.logonId = ch.logonId;
        ZibpcEncodeHeader(h, ZibpcFrameArea(b));
        b->pst_data = ZibpcFrameArea(b);
        b->us_size = kZibpcHeaderSize;
        QueueChain(ch, b);
        WriteData(ch);
    } else if (++ch.keepAliveMisses >= 2) {
        // Two keep-alive times in a row with the same sending still blocked end the connection; a
        // queue that drains in between sets the count back to 0.
        ReportAndClose(ch, kZibpcMsgAlarm, kZibpcTypeIndication, kZibpcKeepAliveLost, 0);
    } else {
        StartTimer(ch, ch.keepAliveTimer, kTimerKeepAlive, HostScaledTicks(kLongTicks));
    }
    return 1;
}

int RspLogon(Input& in) {
    Trace("ZIBPC_RspLogon");
    Channel& ch = *in.ch;
    const int r = RunRecv(ch);
    if (r == 1) ReportAndClose(ch, kZibpcMsgLogon, kZibpcTypeAnswer, TaskStatus().ErrCode, TaskStatus().SubErrCode);
    // The chain is detached before OnFrame, which may close the channel while it still handles the
    // frame.
    if (r == 2) OnFrame(ch, TakeRecvChain(ch));
    return 1;
}

int ReadData(Input& in) {
    Trace("ZIBPC_ReadData");
    Channel& ch = *in.ch;
    const int r = RunRecv(ch);
    if (r == 1) ReportAndClose(ch, kZibpcMsgAlarm, kZibpcTypeIndication, TaskStatus().ErrCode, TaskStatus().SubErrCode);
    if (r == 2) OnFrame(ch, TakeRecvChain(ch));
    return 1;
}

int GetRecvBufHandler(Input& in) {
    Channel& ch = *in.ch;
    // Only a frame without data is complete here; for others the readable events now fill the new
    // blocks.
    if (GetRecvBuf(ch) == 2) OnFrame(ch, TakeRecvChain(ch));
    return 1;
}

using Handler = int (*)(Input&);
struct Cell {
    Handler fn;
    int id;  // traced with the event and state
};
// Rows: events 0 logon, 1 logoff, 2 data, 3 connect time-out, 4 keep-alive time, 5 receive-block
// retry, 6 writable, 7 readable, 8 other; columns: states idle, connecting, logon sent, online.
constexpr Cell I{Ignore, 0}, CN{Connect, 1}, RJ{RspReject, 2}, RD{ReqData, 3}, LO{ReqLogoff, 4},
    CT{ConnectTimeout, 5}, KA{KeepAlive, 6}, GB{GetRecvBufHandler, 7}, RC{ReConnect, 8}, WD{WriteDataHandler, 9},
    RL{RspLogon, 10}, RA{ReadData, 11};
// For example, a data request (row 2) reaches ReqData only online (column 3); in the other states
// it is ignored and Dispatch frees its block.
constexpr Cell kMatrix[9][4] = {
    {CN, RJ, RJ, RJ}, {LO, LO, LO, LO}, {I, I, I, RD}, {I, CT, I, I}, {I, I, I, KA},
    {I, I, GB, GB},   {I, RC, WD, WD},  {I, I, RL, RA}, {I, I, I, I},
};

}  // namespace

namespace {

void Report(Channel& ch, CmmBlock* b, std::uint16_t kind, std::uint16_t type, std::uint32_t result,
            std::uint32_t sub, bool frame) {
    // Null when the report block was already used, so the end of a connection is not told twice.
    if (!b) return;
    ZibpcMsgHeader m;
    m.code = ch.code;
    m.logonId = ch.logonId;
    if (result != 0) {
        m.result = result;
        m.subCode = sub;
    }
    ZibpcWriteMsgHeader(b, m);
    if (!frame) {
        // A message without a frame is one bare block: the old contents of a reused request and
        // the blocks behind it are dropped.
        if (b->pst_next) FreeChain(b->pst_next);
        b->pst_next = nullptr;
        b->pst_data = nullptr;
        b->us_size = 0;
    }
    b->us_module = kZibpcModuleKind;
    b->us_msg_kind = kind;
    b->us_msg_type = type;
    // Data of JOB and LINE goes to the data-request manager; USER data and all logon, logoff and
    // alarm messages go to the owner.
    const bool toData = kind == kZibpcMsgData && ch.code != kZibpcUser;
    if (!HandOver(toData, b)) Fatal(kZibpcFatalHandOver);
}

void OnFrame(Channel& ch, CmmBlock* frame) {
    // Owns the frame from here on: each path either hands it over in a report or frees it.
    const ZibpcHeader h = ZibpcDecodeHeader(frame->pst_data);
    if (ch.state == kLogonSent) {
        if (h.phase() != kPhaseLogon) {
            FreeChain(frame);
            ReportAndClose(ch, kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcServerClosed, 0);
        } else if (h.kind() == kKindNegative) {
            // The refusing frame is itself the answer; Close then frees the unused report block.
            Report(ch, frame, kZibpcMsgLogon, kZibpcTypeAnswer, kZibpcLogonRefused, 0, true);
            Close(ch);
        } else {
            // Set before the report, which copies it into the message header. From now on RecvNC
            // also checks incoming frames against it.
            ch.logonId = h.logonId;
            ch.state = kOnline;
            ch.sendState = kSendReady;
            Report(ch, frame, kZibpcMsgLogon, kZibpcTypeAnswer, 0, 0, true);
            StartTimer(ch, ch.keepAliveTimer, kTimerKeepAlive, HostScaledTicks(kLongTicks));
        }
        return;
    }
    if (h.phase() == kPhaseData) {
        Report(ch, frame, kZibpcMsgData, h.kind() == kKindIndication ? kZibpcTypeIndication : kZibpcTypeAnswer, 0, 0,
               true);
    } else {
        // Online, a frame of another phase than data is not passed on; it ends the connection.
        FreeChain(frame);
        ReportAndClose(ch, kZibpcMsgAlarm, kZibpcTypeIndication, kZibpcServerClosed, 0);
    }
}

}  // namespace

void Dispatch(Input& in) {
    Channel& ch = *in.ch;
    // Event numbers outside 0 to 8 fall into row 8, which ignores them in every state.
    const int event = in.event >= 0 && in.event <= 8 ? in.event : 8;
    const Cell& cell = kMatrix[event][ch.state <= kOnline ? ch.state : kIdle];
    TracePrintf("[ZIBPC] Event, State, FuncID %d %u %d", event, ch.state, cell.id);
    if (cell.fn(in) != 1) Fatal(kZibpcFatalHandler);
    // A handler that keeps or passes on the block sets in.block to null; what is still here was
    // not used and is freed.
    if (in.block) {
        FreeChain(in.block);
        in.block = nullptr;
    }
}

}  // namespace zibpc

// Fuzz target: the host channel's receive loop. One channel (USER, JOB or LINE; logon sent or
// online) has one end of a local stream socket pair as its connection, and the input's bytes are
// what the server sends on the other end, written in pieces; after each piece the channel is
// dispatched as readable while its socket has bytes to read, as the task's socket sweep does.
// The channel hands each frame it completes to its receivers: stand-ins that check what must
// hold (a frame is its header and exactly the data the header counts, laid out in blocks as the
// channel's messages are; a report without a frame holds no data) and free it. After each input
// the channel is reset, and every message block and timer must be back in its pool.
// Input: one byte (bits 0-1 the channel modulo 3, bit 2 online, bit 3 the server closes the
// connection at the end), one byte for the piece size (0: all at once; at most 64 pieces), the
// logon id of an online channel (4 bytes, little-endian), then the server's bytes.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/ZIBPC/ZibpcInternal.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint8_t kCodes[zibpc::kChannels] = {kZibpcUser, kZibpcJob, kZibpcLine};
// Pieces written one by one; the rest of the input goes in one. Cuts within the first frames are
// what the receive must piece together; a cut after each of thousands of bytes only slows the search.
constexpr std::size_t kPieces = 64;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "host receive fuzz: %s\n", what);
    std::abort();
}

std::uint8_t g_code = 0;  // the channel of the input

// A receiver: the message must be about the channel, a frame whole and in the channel's layout.
int Receive(std::uint16_t, CmmBlock* block, ERROR_INFO*) {
    if (ZibpcReadMsgHeader(block).code != g_code) Fault("a message about another channel");
    if (block->pst_data == nullptr) {
        if (block->us_size != 0 || block->pst_next != nullptr) Fault("a report without a frame holds data");
    } else {
        if (block->pst_data != ZibpcFrameArea(block) || block->us_size < kZibpcHeaderSize)
            Fault("a frame that does not start at the frame area");
        const ZibpcHeader h = ZibpcDecodeHeader(block->pst_data);
        std::uint64_t size = 0;
        for (const CmmBlock* b = block; b; b = b->pst_next) {
            const std::size_t room = b == block ? kZibpcHeaderSize + kZibpcFirstBlockData : CMM_LARGE_DATA;
            if (b->us_size > room || (b->pst_next && b->us_size != room)) Fault("a frame block not filled in order");
            size += b->us_size;
        }
        if (size != kZibpcHeaderSize + h.length) Fault("a frame of another length than its header counts");
    }
    CMM_Free_Mem(block, nullptr);
    return 1;
}

struct Task {
    std::uint32_t blocks[4] = {};
    Task() {
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        TRS_Init();
        CMM_Init_Mem(&st);
        TIM_InitialTimer(&st);
        ZIBPC_Init(&st);
        ZIBPC_SetReceivers(Receive, Receive);
        CMM_GetCounters(blocks);
    }
    void Check() const {
        std::uint32_t counters[4], timers[2];
        CMM_GetCounters(counters);
        TIM_GetCounters(timers);
        if (counters[1] != blocks[1] || counters[3] != blocks[3]) Fault("a message block was not given back");
        if (timers[1] != 0) Fault("a timer was left running");
    }
};

// The channel connected as the task leaves it after its connect, or after the logon answer.
void Connected(zibpc::Channel& ch, int socket, bool online, std::uint32_t logonId) {
    ch.socket = socket;
    ch.state = online ? zibpc::kOnline : zibpc::kLogonSent;
    ch.sendState = zibpc::kSendReady;
    ch.recvState = zibpc::kRecvHeader;
    CMM_Get_Mem(0, CMM_POOL_SMALL, 1, &ch.report, nullptr);
    if (online) {
        ch.logonId = logonId;
        zibpc::StartTimer(ch, ch.keepAliveTimer, zibpc::kTimerKeepAlive, 600);
    }
}

// Dispatches the channel as readable while it reads and its socket has bytes (or its end).
void Sweep(zibpc::Channel& ch, int socket) {
    for (;;) {
        if (ch.socket != socket || ch.state == zibpc::kIdle) return;
        if (ch.recvState != zibpc::kRecvHeader && ch.recvState != zibpc::kRecvData) return;
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return;
        zibpc::Input in{&ch, 7, nullptr};
        zibpc::Dispatch(in);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Task task;
    if (size < 6) return 0;
    const int index = (data[0] & 3) % zibpc::kChannels;
    const bool online = data[0] & 4, closes = data[0] & 8;
    const std::size_t piece = data[1] == 0 ? size : data[1];
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) Fault("no socket pair");
    ::fcntl(sockets[1], F_SETFL, O_NONBLOCK);
    zibpc::Channel& ch = zibpc::ChannelAt(index);
    ch.code = g_code = kCodes[index];
    Connected(ch, sockets[0], online, GetLe32(data + 2));
    for (std::size_t at = 6, pieces = 1; at < size; ++pieces) {
        const std::size_t n = pieces < kPieces ? std::min(piece, size - at) : size - at;
        // Once the channel has closed its end, the rest is not sent (and raises no SIGPIPE).
        if (::send(sockets[1], data + at, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n)) break;
        at += n;
        Sweep(ch, sockets[0]);
    }
    if (closes) {
        ::shutdown(sockets[1], SHUT_WR);
        Sweep(ch, sockets[0]);
    }
    // A channel that closed its connection has given its socket back.
    if (ch.socket == sockets[0]) ::close(sockets[0]);
    ::close(sockets[1]);
    zibpc::ResetChannel(ch);
    task.Check();
    return 0;
}

// Fuzz target: the socket package's frame reader and COMC's routing of what a host sends. One
// connection is one end of a local stream socket pair; the input's bytes are what the host sends
// on the other end, written in pieces, and after each piece the reader reads while the socket has
// bytes, as the socket task does. Each whole frame must be its header and exactly the payload the
// header counts, in large blocks filled in order; a command frame then goes to COMC's routing
// (no module, station or host is linked, so requests come back as error replies), the others are
// released. After each input the connection's partial frame is released, COMC's queues and the
// socket package's send requests are emptied, and every message block must be back in its pool.
// Input: one byte for the piece size (0: all at once; at most 64 pieces), then the host's bytes.
#include <fcntl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzBase.h"
#include "base/BMCC/BMCC.h"
#include "base/COMAPI/ComapiFrame.h"
#include "base/COMC/COMC.h"
#include "base/COMP/CompFrameReader.h"
#include "base/Main/ApEntries.h"
#include "platform/CmmBlock.h"

namespace fuzzsock {
void MakeNonBlocking(int socket);
void Close(int socket);
}  // namespace fuzzsock

namespace {

constexpr std::size_t kPieces = 64;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "socket frame fuzz: %s\n", what);
    std::abort();
}

void EmptyQueues() {
    for (const ComcQueueId id : {COMC_HOST_QUEUE, COMC_MODULE_QUEUE, COMC_BASE_QUEUE, COMC_CONTROL_QUEUE, COMC_MOI_QUEUE}) {
        const ComcQueueInfo q = COMC_Queue(id);
        CmmBlock* b = nullptr;
        while (COMC_TakeQueue(q.queue, &b, q.sem, nullptr)) CMM_Free_Mem(b, nullptr);
    }
    while (CmmBlock* b = comp::TakeSendRequest()) CMM_Free_Mem(b, nullptr);
}

struct Base {
    fuzzroot::Root root;
    std::uint32_t blocks[4] = {};
    Base() {
        fuzzbase::StartUpToComc(root);
        ERROR_INFO st{};
        COMP_CmmRoot(&st);  // its queues; no task runs, so nothing listens
        BMCC_Init(&st);
        EmptyQueues();  // the socket package's own requests to its task, which does not run here
        CMM_GetCounters(blocks);
    }
    // The base's start holds a few blocks that its timers give back later: a leak is a count of
    // used blocks above the lowest seen.
    void Check() {
        std::uint32_t counters[4];
        CMM_GetCounters(counters);
        if (counters[1] > blocks[1] || counters[3] > blocks[3]) Fault("a message block was not given back");
        blocks[1] = counters[1];
        blocks[3] = counters[3];
    }
};

void CheckFrame(const CmmBlock* frame) {
    if (frame->pst_data[0] != comp::kFrameMark) Fault("a frame without the frame mark");
    std::uint64_t size = 0;
    for (const CmmBlock* b = frame; b; b = b->pst_next) {
        if (b->us_size > CMM_LARGE_DATA || (b->pst_next && b->us_size != CMM_LARGE_DATA))
            Fault("a frame block not filled in order");
        size += b->us_size;
    }
    if (size != comapib::kHeaderBytes + comapib::Field(frame, comapib::kPayloadLength))
        Fault("a frame of another length than its header counts");
}

// Reads while the socket has bytes; false once the connection ended.
bool Sweep(int socket, comp::FrameAssembly& assembly) {
    for (;;) {
        const comp::ReadResult r = comp::ReadFrame(static_cast<UINT_PTR>(socket), assembly, 0);
        if (r.what == comp::ReadResult::kWait) return true;
        if (r.what == comp::ReadResult::kClosed) return false;
        CheckFrame(r.frame);
        const std::uint8_t type = r.frame->pst_data[comapib::kType];
        if (type == comapib::kCommandWithReply || type == comapib::kReply || type == comapib::kCommandNoReply)
            COMC_RouteFromHost(r.frame);
        else
            CMM_Free_Mem(r.frame, nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Base base;
    if (size < 1) return 0;
    const std::size_t piece = data[0] == 0 ? size : data[0];
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) Fault("no socket pair");
    for (const int s : sockets) ::fcntl(s, F_SETFL, O_NONBLOCK);
    fuzzsock::MakeNonBlocking(sockets[0]);  // and so to the socket layer, which then answers "would block"
    comp::FrameAssembly assembly;
    bool open = true;
    for (std::size_t at = 1, pieces = 1; open && at < size; ++pieces) {
        const std::size_t n = pieces < kPieces ? std::min(piece, size - at) : size - at;
        if (::send(sockets[1], data + at, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n)) break;
        at += n;
        open = Sweep(sockets[0], assembly);
    }
    if (assembly.first) CMM_Free_Mem(assembly.first, nullptr);
    fuzzsock::Close(sockets[0]);
    ::close(sockets[1]);
    EmptyQueues();
    base.Check();
    return 0;
}

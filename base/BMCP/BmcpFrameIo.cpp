// Link frames on a connection: writing a chain as one frame, reading a frame into a chain, and the
// receive task that hands every frame to BMCC.
#include "base/BMCP/BmcpLinks.h"

#include "RUV/BMCP/BmcpFrame.h"
#include "base/BMCC/BMCC.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Socket/CommSocket.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bmcpb {
namespace {

constexpr std::uint32_t kSmallLimit = 64;
constexpr std::uint32_t kPoolWaitMs = 1000;
constexpr std::uint32_t kBrokenSleepMs = 500;

bool SendAll(std::int32_t socket, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        std::uint32_t sent = 0;
        if (!CommSendData(socket, data, static_cast<std::uint32_t>(size), &sent, nullptr)) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

bool RecvAll(std::int32_t socket, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        std::uint32_t got = 0;
        if (!CommRecvData(socket, data, static_cast<std::uint32_t>(size), &got, nullptr) || got == 0) return false;
        data += got;
        size -= got;
    }
    return true;
}

}  // namespace

int GetBlocks(std::uint32_t size, int wait, CmmBlock** chain, ERROR_INFO* status) {
    const bool small = size <= kSmallLimit;
    const int count = small ? 1 : static_cast<int>((size + CMM_LARGE_DATA - 1) / CMM_LARGE_DATA);
    std::uint16_t task = 0;
    Kw_GetTaskId(&task, nullptr, 0);
    for (;;) {
        if (CMM_Get_Mem(task, small ? CMM_POOL_SMALL : CMM_POOL_LARGE, count, chain, status)) return 1;
        if (wait != 1 || status == nullptr || status->ErrCode != CMM_E_SHORT) return 0;
        Kw_Sleep(kPoolWaitMs, nullptr, 0);
    }
}

// The whole frame goes out in one write, so that no piece of it waits for the peer's
// acknowledgement of the one before.
int SendFrame(Link& l, const CmmBlock* chain) {
    const std::int32_t socket = l.socket.load();
    const bmcp::FrameHeader h{chain->ul_link_hdr[0], chain->ul_link_hdr[1], chain->ul_link_hdr[2],
                              chain->ul_link_hdr[3], chain->ul_link_hdr[4]};
    std::vector<std::uint8_t> frame;
    bmcp::BeginFrame(h, frame);
    std::uint64_t length = 0;
    for (const CmmBlock* b = chain; b; b = b->pst_next) {
        frame.insert(frame.end(), b->pst_data, b->pst_data + b->us_size);
        length += b->us_size;
    }
    bmcp::EndFrame(length, frame);
    return SendAll(socket, frame.data(), frame.size()) ? 0 : 1;
}

CmmBlock* RecvFrame(Link& l, std::int32_t socket) {
    std::uint8_t head[bmcp::kFrameHeaderSize];
    if (!RecvAll(socket, head, sizeof head)) return nullptr;
    const bmcp::FrameHeader h = bmcp::DecodeFrameHeader(head);
    // The length comes from the peer: refuse it before any block is taken or byte copied.
    if (h.length > kBmcpMaxRecvPayload) {
        TraceStrU1("BMCP frame too long", h.length);
        return nullptr;
    }
    CmmBlock* chain = nullptr;
    ERROR_INFO st{};
    if (!GetBlocks(h.length, 1, &chain, &st)) return nullptr;
    std::uint32_t left = h.length;
    for (CmmBlock* b = chain; b; b = b->pst_next) {
        const std::uint32_t take = std::min<std::uint32_t>(left, b->us_poolNo == CMM_POOL_SMALL ? CMM_SMALL_DATA : CMM_LARGE_DATA);
        b->us_size = static_cast<std::uint16_t>(take);
        if (!RecvAll(socket, b->pst_data, take)) {
            CMM_Free_Mem(chain, nullptr);
            return nullptr;
        }
        left -= take;
    }
    std::uint8_t tail[8];
    const std::size_t pad = bmcp::FramePadBytes(h.length);
    if (!RecvAll(socket, tail, pad + 4) || GetLe32(tail + pad) != bmcp::kFrameEndWord) {
        TracePrintf("[Dev:%ld Port:%ld]BMCP frame end word missing", static_cast<long>(l.module),
                    static_cast<long>(l.port()));
        CMM_Free_Mem(chain, nullptr);
        return nullptr;
    }
    const std::uint32_t words[5] = {h.length, h.reserved, h.linkType, h.position, h.moduleId};
    std::memcpy(chain->ul_link_hdr, words, sizeof words);
    chain->us_module = kBmcpModuleKind;
    return chain;
}

void RecvTask(void* arg) {
    Link& l = *static_cast<Link*>(arg);
    l.recvState = kRecvNone;
    l.recvSocket = 0;
    for (;;) {
        const std::int32_t socket = l.recvSocket.load();
        if (l.recvState.load() == kRecvBroken || socket == 0) {
            Kw_Sleep(kBrokenSleepMs, nullptr, 0);
            continue;
        }
        // Claim first, then look again: a closer either sees the claim or this task sees the change.
        l.recvBusy = socket;
        if (l.recvSocket.load() != socket) {
            l.recvBusy = 0;
            continue;
        }
        l.recvActivity |= kActRecv;
        CmmBlock* chain = RecvFrame(l, socket);
        l.recvActivity &= ~kActRecv;
        l.recvBusy = 0;
        bool good = chain != nullptr;
        if (good) {
            ++l.framesReceived;
            TRS_TraceBlock(2, TRS_RECEIVED, chain);
            // The dispatch takes the chain in every case. A frame it refuses (a bad module number
            // or data type) counts as a receive failure, so the link reconnects; a receiver that
            // could not take its frame (an echo refused while the link goes down) is traced only.
            ERROR_INFO st{};
            if (BMCC_RecvDispatch(1, chain, l.module, &st) != 1) {
                TraceStrU1("BMCC_RecvDispatch failed", st.ErrCode);
                good = st.ErrCode != BMCC_E_PARAM;
            }
        }
        // A failure on a connection the send task has already replaced is no longer this link's.
        if (!good && l.recvSocket.load() == socket) {
            l.recvState = kRecvBroken;
            Wake(l);
        }
    }
}

}  // namespace bmcpb

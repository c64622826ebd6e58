// Fuzz target: the keep-alive echoes of the checker's (module) side of the module links. Each
// input is a run of frames of the keep-alive types (0 and 1) as the receive task hands them on to
// the data channel's dispatch, then the look for the echo of a sequence number that the
// keep-alive task makes. What must hold: the echo is found exactly when one of the frames starts
// with that number, and once the held block is given back every message block is back in its
// pool.
// Input: the sequence number (4 bytes, little-endian), then up to 8 frames: one byte (bit 0 the
// link type), a 16-bit length (little-endian) and the payload.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RUV/BMCC/Bmcc.h"
#include "RUV/BMCC/BmccQueue.h"
#include "platform/CmmBlock.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/LittleEndian.h"
#include "platform/Trace.h"

namespace {

constexpr int kQueueSem = 119;  // the channel's queue semaphore
// Frames read from one input: the keep-alive task looks every half cycle, so more echoes than
// this between two looks teach nothing new and would only slow the search.
constexpr int kFrames = 8;

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "keep-alive fuzz: %s\n", what);
    std::abort();
}

// The channel's message queues as its start makes them (the echo queue is the first), without
// its links and tasks: no keep-alive task competes for the echoes, and no link task runs.
struct Module {
    std::uint32_t blocks[4] = {};
    Module() {
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        TRS_Init();
        CMM_Init_Mem(&st);
        std::uint32_t echoes = 0;
        if (!Kw_CreateSem(kQueueSem, kQueueSem, &st, 1)) Fault("no queue semaphore");
        InitMsgQueues(kQueueSem);
        if (!CreateMsgQueue(0, &echoes, &st) || echoes != 0) Fault("no echo queue");
        CMM_GetCounters(blocks);
    }
    void Check() const {
        std::uint32_t counters[4];
        CMM_GetCounters(counters);
        if (counters[1] != blocks[1] || counters[3] != blocks[3]) Fault("a message block was not given back");
    }
};

// A frame as the receive task hands it on: one small block for up to 64 bytes, else 4096-byte
// blocks.
bool Receive(std::uint32_t type, const std::uint8_t* payload, std::uint32_t length) {
    const bool small = length <= 64;
    const std::uint32_t per = small ? 64 : CMM_LARGE_DATA;
    const int count = small ? 1 : static_cast<int>((length + per - 1) / per);
    CmmBlock* chain = nullptr;
    if (!CMM_Get_Mem(0, small ? CMM_POOL_SMALL : CMM_POOL_LARGE, count, &chain, nullptr)) return false;
    std::uint32_t at = 0;
    for (CmmBlock* b = chain; b; b = b->pst_next) {
        const std::uint32_t take = std::min(per, length - at);
        if (take > 0) std::memcpy(b->pst_data, payload + at, take);
        b->us_size = static_cast<std::uint16_t>(take);
        at += take;
    }
    const std::uint32_t words[5] = {length, 0, type, 1, kModuleIdBmcc};
    std::memcpy(chain->ul_link_hdr, words, sizeof words);
    if (!BMCC_RecvDispatch(0, chain, 0, nullptr)) Fault("a keep-alive echo refused");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Module module;
    if (size < 4) return 0;
    const std::uint32_t seq = GetLe32(data);
    bool expected = false;
    int frames = 0;
    for (std::size_t pos = 4; pos + 3 <= size && frames < kFrames; ++frames) {
        const std::uint32_t length = static_cast<std::uint32_t>(
            std::min<std::size_t>(data[pos + 1] | data[pos + 2] << 8, size - pos - 3));
        const std::uint8_t* payload = data + pos + 3;
        if (Receive(data[pos] & 1, payload, length)) expected = expected || (length >= 4 && GetLe32(payload) == seq);
        pos += 3 + length;
    }
    CmmBlock* held = nullptr;
    if (BMCC_TakeKeepAliveEchoes(seq, &held) != expected) Fault("the echo of the sequence number missed or made up");
    if (held) CMM_Free_Mem(held, nullptr);
    module.Check();
    return 0;
}

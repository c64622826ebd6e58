// Fuzz target: the checker's (module) side of the module links. The module's link layers start
// in this process as the virtual module starts them (their ports free ones, no base listening);
// each input is one frame as the receive task hands it on: header words and payload in message
// blocks, dispatched by link type to the command frames (COMAPI: module information, replies,
// commands without a receiver) and the data-manager responses (JOBAPI, LINEAPI), or refused.
// The keep-alive echoes (types 0 and 1) are left out: the keep-alive task reads them only while a
// link is up, so here they would only fill the pools. Input: one byte for the link type (2 plus
// the byte modulo 6, so that unknown types come too), 12 bytes of header words (reserved,
// position, module id), then the payload.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FuzzRoot.h"
#include "RUV/BMCC/Bmcc.h"
#include "RUV/BMCC/BmccDataApiLink.h"
#include "RUV/COMAPI/Comapi.h"
#include "RUV/DATAAPI/DataApiChannel.h"
#include "Socket/CommSocket.h"
#include "platform/CmmBlock.h"
#include "platform/CmmTimer.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
#include "platform/LittleEndian.h"

namespace {

struct Module {
    fuzzroot::Root root;
    Module() {
        fuzzroot::WriteLinkPorts(root);
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        CommInit(&st);
        TRS_Init();
        CMM_Init_Mem(&st);
        TIM_InitialTimer(&st);
        COMAPI_Init(&st);
        AttachDataApiLink();
        DATAAPI_Init(kDataApiJob);
        DATAAPI_Init(kDataApiLine);
        BMCC_Init(0, &st);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Module module;
    if (size < 13) return 0;
    const std::uint32_t type = 2 + data[0] % 6;
    const std::uint8_t* payload = data + 13;
    const std::uint32_t length = static_cast<std::uint32_t>(std::min<std::size_t>(size - 13, 64 * 4096));
    // The receive task's blocks: one small block for up to 64 bytes, else 4096-byte blocks.
    const bool small = length <= 64;
    const std::uint32_t per = small ? 64 : CMM_LARGE_DATA;
    const int count = small ? 1 : static_cast<int>((length + per - 1) / per);
    CmmBlock* chain = nullptr;
    if (!CMM_Get_Mem(0, small ? CMM_POOL_SMALL : CMM_POOL_LARGE, count, &chain, nullptr)) return 0;
    std::uint32_t at = 0;
    for (CmmBlock* b = chain; b; b = b->pst_next) {
        const std::uint32_t take = std::min(per, length - at);
        if (take > 0) std::memcpy(b->pst_data, payload + at, take);
        b->us_size = static_cast<std::uint16_t>(take);
        at += take;
    }
    const std::uint32_t words[5] = {length, GetLe32(data + 1), type, GetLe32(data + 5), GetLe32(data + 9)};
    std::memcpy(chain->ul_link_hdr, words, sizeof words);
    // A frame the data channel refuses is the receive task's to free.
    if (!BMCC_RecvDispatch(0, chain, 0, nullptr)) CMM_Free_Mem(chain, nullptr);
    // Nobody waits for the responses: the channels are emptied again.
    DATAAPI_Init(kDataApiJob);
    DATAAPI_Init(kDataApiLine);
    return 0;
}

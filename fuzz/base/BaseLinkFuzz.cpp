// Fuzz target: the base side of the module links. The base's link modules run in this process
// as in the link tests (their ports free ones, no module connected); each input is one frame as
// the receive task hands it on: its header words and payload in message blocks, dispatched by
// data type to the health-check echo, the module IO, the command frames (COMAPI) and the
// data-request frames. The data-request manager's and the base-information service's entries
// are stand-ins that take the frame, as in the link tests. Input: one byte for the data type
// (modulo 8, so that unknown types come too), one for the module (modulo 4, 0 and 3 unknown),
// 12 bytes of header words (reserved, position, module id), then the payload.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FuzzBase.h"
#include "base/BMCC/BMCC.h"
#include "base/Main/ApEntries.h"
#include "base/COMC/COMC.h"
#include "platform/CmmBlock.h"
#include "platform/KwOsInterface.h"
#include "platform/LittleEndian.h"

namespace {

struct Base {
    fuzzroot::Root root;
    Base() {
        fuzzbase::StartUpToComc(root);
        ERROR_INFO st{};
        BMCC_Init(&st);
        std::uint16_t task = 0;
        Kw_CreateTask(1, COMC_CmdMain, nullptr, 98, 4096, &task, &st, 0);
    }
};

}  // namespace

// Stand-ins for the entries of the data-request manager and the base-information service.
int ZDM_SendMsgFromBMCC(std::uint32_t, CmmBlock* chain, ERROR_INFO*) {
    CMM_Free_Mem(chain, nullptr);
    return 1;
}
int ZDM_NotifyLinkError(std::uint32_t, std::uint32_t module, ERROR_INFO*) {
    std::uint32_t bits = 0;
    BMCC_AckLinkErr(2, 4, module, &bits, nullptr);
    return 1;
}
int BIR_ModuleLinkError(std::uint32_t, std::uint32_t module, ERROR_INFO*) {
    std::uint32_t bits = 0;
    BMCC_AckLinkErr(2, 5, module, &bits, nullptr);
    return 1;
}
int BIR_ModuleLinkReady(std::uint32_t, std::uint32_t, ERROR_INFO*) { return 1; }
int BIR_SetModInfo(std::uint32_t, std::uint32_t, ERROR_INFO*) { return 1; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Base base;
    if (size < 14) return 0;
    const std::uint32_t type = data[0] % 8, module = data[1] % 4;
    const std::uint8_t* payload = data + 14;
    const std::uint32_t length = static_cast<std::uint32_t>(std::min<std::size_t>(size - 14, 64 * 4096));
    // The receive task's blocks: one small block for a short payload, else large blocks.
    const bool small = length <= CMM_SMALL_DATA;
    const std::uint32_t per = small ? CMM_SMALL_DATA : CMM_LARGE_DATA;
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
    const std::uint32_t words[5] = {length, GetLe32(data + 2), type, GetLe32(data + 6), GetLe32(data + 10)};
    std::memcpy(chain->ul_link_hdr, words, sizeof words);
    ERROR_INFO st{};
    BMCC_RecvDispatch(1, chain, module, &st);  // takes the chain in every case
    return 0;
}

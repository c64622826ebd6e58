/*
 * Copies a request into pool blocks, sends it synchronously and frees the blocks; on the way back
 * copies a response out of its blocks, frees them and hands the copy on. A link failure is passed
 * on with the bits taken from the link type's status record.
 */
#include "RUV/BMCC/BmccDataApiLink.h"

#include "RUV/BMCC/Bmcc.h"
#include "RUV/DATAAPI/DataApiChannel.h"
#include "VirtualModule/ModuleIdentity.h"
#include "platform/KwOsInterface.h"

#include <cstring>

namespace {

class BmccDataApiLink : public IDataApiLink {
public:
    bool Send(const DmChain& request) override {
        if (request.empty()) return false;
        std::uint16_t task = 0;
        Kw_GetTaskId(&task, nullptr, 0);
        CmmBlock* chain = nullptr;
        // One large block per part, so the copy below steps through both lists together.
        if (!CMM_Get_Mem(task, CMM_POOL_LARGE, static_cast<int>(request.size()), &chain, nullptr))
            return false;
        std::uint32_t length = 0;
        CmmBlock* b = chain;
        for (const DmBlock& part : request) {
            std::memcpy(b->pst_data, part.data.data(), part.used);
            b->us_size = static_cast<std::uint16_t>(part.used);
            length += static_cast<std::uint32_t>(part.used);
            b = b->pst_next;
        }
        chain->us_module = 17;  // JOBAPI
        const int ok = BMCC_SendData(0, chain, length, 0, 4, 1, nullptr);
        // A synchronous send leaves the chain with its caller whether it succeeded or not, so it
        // is freed on both outcomes.
        CMM_Free_Mem(chain, nullptr);
        return ok == 1;
    }
    bool ReadModulePosition(std::uint32_t& position) override {
        std::uint32_t group = 0;
        return BMCC_ReadModuleIO(0, &position, &group, nullptr) == 1;
    }
};

BmccDataApiLink g_link;

}  // namespace

void AttachDataApiLink() { DATAAPI_SetLink(&g_link); }

int DataApiLinkReceive(std::uint32_t, CmmBlock* chain, ERROR_INFO*) {
    // Read before the chain is freed, since the header words live in its first block.
    const int linkType = static_cast<int>(chain->ul_link_hdr[2]);
    DmChain response;
    for (CmmBlock* b = chain; b; b = b->pst_next) {
        DmBlock part;
        std::memcpy(part.data.data(), b->pst_data, b->us_size);
        part.used = b->us_size;
        response.push_back(std::move(part));
    }
    CMM_Free_Mem(chain, nullptr);
    DATAAPI_ReceiveResponse(linkType, std::move(response));
    return 1;
}

void DataApiLinkFailure(std::uint32_t linkType) {
    std::uint32_t bits = 0;
    // Taking the bits also re-arms the notice; otherwise a failure after the next connect would
    // not be announced.
    BMCC_ConsumeLinkReport(0, linkType, 0, &bits, nullptr);
    DATAAPI_LinkFailure(static_cast<int>(linkType), bits);
}

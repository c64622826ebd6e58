// Start-up, sending by data type, the receive dispatch, the health-check echo and the module IO.
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccInternal.h"
#include "base/BMCC/BmccUsers.h"

#include "RUV/BMCC/BmccQueue.h"
#include "base/BMCP/BMCP.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstring>

using namespace bmccb;

namespace {

// Moves messages between the data types' users and the module links. BMCC_Init prepares
// semaphores, tables and the supervision task before it starts the links, whose tasks call back
// into BMCC. Sending stamps a link header on the chain and lets the user table pick the port;
// receiving reads the data type back from that header, handles types 0, 1, 2 and 5 here and passes
// types 3 and 4 to their receivers.
constexpr int kTaskPriority = 98;
constexpr std::uint32_t kTaskStack = 8192;

int Fail(ERROR_INFO* status, std::uint32_t code) {
    if (status) *status = {code, 0};
    return 0;
}

// Looks at the first block only and gives 0 when the field does not fit in it: offset 4 needs a
// us_size of at least 6.
std::uint16_t Payload16(const CmmBlock* chain, std::size_t offset) {
    if (chain->us_size < offset + 2) return 0;
    std::uint16_t v = 0;
    std::memcpy(&v, chain->pst_data + offset, 2);
    return v;
}

// Echoes a health check on its data type and reloads the link's supervision countdown.
int RecvHealthCheck(CmmBlock* chain, std::uint32_t size, std::uint32_t module, std::uint32_t port) {
    // BMCC_SendData copies us_module into header word 4, so without this the echo would carry the
    // kind that the receive task set.
    chain->us_module = kBmccModuleKind;
    ERROR_INFO st{};
    if (!BMCC_SendData(2, chain, size, module, port, 0, &st)) {
        // A refused chain still belongs to this function. The dispatch's status stays 0, so the
        // receive task only traces the lost echo and keeps the connection, while the countdown
        // runs on.
        if (!CMM_Free_Mem(chain, nullptr)) Fatal(0x0701);
        return 0;
    }
    ReloadSupervision(module, port);
    return 1;
}

// The module's IO information: module number and type at payload offsets 0 and 4.
int RecvModuleIO(CmmBlock* chain) {
    BIR_SetModInfo(Payload16(chain, 0), Payload16(chain, 4), nullptr);
    if (!CMM_Free_Mem(chain, nullptr)) Fatal(0x0601);
    return 1;
}

}  // namespace

int BMCC_Init(ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (!Kw_CreateSem(kBmccQueueSem, kBmccQueueSem, nullptr, 0)) Fatal(0x0101);
    if (!Kw_CreateSem(kBmccErrorSem, kBmccErrorSem, nullptr, 0)) Fatal(0x0102);
    if (!Kw_CreateSem(kBmccSuperviseSem, kBmccSuperviseSem, nullptr, 0)) Fatal(0x0103);
    InitMsgQueues(kBmccQueueSem);
    ResetLinkTables();
    ResetSupervision();
    if (!Kw_CreateFlag(kBmccSuperviseFlag, kBmccSuperviseFlag, KW_ATTR_ONE, nullptr, 0)) Fatal(0x0104);
    std::uint16_t task = 0;
    if (!Kw_CreateTask(1, SupervisionTask, nullptr, kTaskPriority, kTaskStack, &task, nullptr, 0)) Fatal(0x0105);
    return BMCP_Init(0, 1, 2, status) != 0 ? 1 : 0;
}

int BMCC_SendData(std::uint32_t, CmmBlock* chain, std::uint32_t size, std::uint32_t module, std::uint32_t type,
                  std::uint32_t sync, ERROR_INFO* status) {
    Trace("   BMCC_SendData()");
    if (status) *status = {0, 0};
    // The sum has 64 bits so that it cannot wrap round and match a wrong size; blocks of 100 and
    // 28 bytes need size 128.
    std::uint64_t sum = 0;
    for (const CmmBlock* b = chain; b; b = b->pst_next) sum += b->us_size;
    if (chain == nullptr || sum != size || module < 1 || module > kBmccModules || sync > 1 ||
        type >= kBmccTypeCount)
        return Fail(status, BMCC_E_PARAM);
    const std::uint32_t words[5] = {size, module, type, 0, chain->us_module};
    std::memcpy(chain->ul_link_hdr, words, sizeof words);
    ERROR_INFO st{};
    // Types 0 and 1 are urgent, so that an echo does not wait behind queued normal requests.
    if (BMCP_SendData(chain, module, UserOf(type).port, sync, type <= 1 ? 1 : 0, &st)) return 1;
    if (st.ErrCode == BMCP_E_NOT_SEND_OK) {
        Trace("      BMCP_SendData Err >> TRANS_BMCC_FAL_DAT");
        return Fail(status, BMCC_E_NOT_CONNECTED);
    }
    if (st.ErrCode == BMCP_E_SYNC_FAILED) {
        Trace("      BMCP_SendData Err >> TRANS_BMCC_ILL_DAT");
        return Fail(status, BMCC_E_SYNC_FAILED);
    }
    Trace("      BMCP_SendData Err >> Another Err");
    if (status) *status = st;
    return 0;
}

int BMCC_RecvDispatch(std::uint32_t, CmmBlock* chain, std::uint32_t module, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (chain == nullptr) return Fail(status, BMCC_E_PARAM);
    const std::uint32_t type = chain->ul_link_hdr[2];
    if (module < 1 || module > kBmccModules || type >= kBmccTypeCount) {
        TraceStrU2("BMCC_RecvDispatch refused: module, type", module, type);
        CMM_Free_Mem(chain, nullptr);
        return Fail(status, BMCC_E_PARAM);
    }
    TRS_TraceBlock(kBmccModuleKind, TRS_RECEIVED, chain);
    switch (type) {
    case 0:
    case 1:
        Trace(type == 0 ? "call s_RecvHCDataBMCC(0)" : "call s_RecvHCDataBMCC(1)");
        return RecvHealthCheck(chain, chain->ul_link_hdr[0], module, type);
    case 2:
        Trace("call s_RecvModuleIO_BMCC");
        return RecvModuleIO(chain);
    case 5:
        CMM_Free_Mem(chain, nullptr);
        return 1;
    default:
        // Types 3 and 4 arrive here, and both have a receiver. A type whose row has none needs its
        // own case above, or this would call a null pointer.
        return UserOf(type).receiver(2, chain, status);
    }
}

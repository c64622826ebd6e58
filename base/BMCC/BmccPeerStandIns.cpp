// Weak stand-ins for the data-request manager and the base-information service, used while those
// modules are not part of the build; their own definitions replace these. The data-request
// manager's frames are released unanswered; a link error of the base-information user is
// acknowledged at once, as that user does.
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccUsers.h"

__attribute__((weak)) int ZDM_SendMsgFromBMCC(std::uint32_t, CmmBlock* chain, ERROR_INFO*) {
    CMM_Free_Mem(chain, nullptr);
    return 1;
}

__attribute__((weak)) int ZDM_NotifyLinkError(std::uint32_t, std::uint32_t, ERROR_INFO*) { return 1; }

__attribute__((weak)) int BIR_ModuleLinkError(std::uint32_t, std::uint32_t module, ERROR_INFO*) {
    std::uint32_t bits = 0;
    return BMCC_AckLinkErr(2, 5, module, &bits, nullptr);
}

__attribute__((weak)) int BIR_ModuleLinkReady(std::uint32_t, std::uint32_t, ERROR_INFO*) { return 1; }

__attribute__((weak)) int BIR_SetModInfo(std::uint32_t module, std::uint32_t, ERROR_INFO*) {
    return module >= 1 && module <= 8 ? 1 : 0;
}

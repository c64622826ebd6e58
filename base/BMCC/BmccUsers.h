#pragma once
// The users of the data types on the base: the port of each type, its receiver and the
// callbacks that learn when a module's link goes down or comes up.
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

namespace bmccb {

using Receiver = int (*)(std::uint32_t caller, CmmBlock* chain, ERROR_INFO* status);
using Callback = int (*)(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status);

struct DataTypeUser {
    std::uint32_t port;
    Receiver receiver;  // null: the health check (types 0, 1) and the module IO (2) are BMCC's own
    Callback onError;
    Callback onReady;
};

// Rows for data types 0 to 5.
const DataTypeUser& UserOf(std::uint32_t type);

}  // namespace bmccb

// Receivers and callbacks of the other modules.
int COMC_PostModuleMsg(std::uint32_t caller, CmmBlock* chain, ERROR_INFO* status);
int COMC_ModuleLinkError(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status);
int COMC_ModuleLinkReady(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status);
int ZDM_SendMsgFromBMCC(std::uint32_t caller, CmmBlock* chain, ERROR_INFO* status);
int ZDM_NotifyLinkError(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status);
int BIR_ModuleLinkError(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status);
int BIR_ModuleLinkReady(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status);
int BIR_SetModInfo(std::uint32_t module, std::uint32_t type, ERROR_INFO* status);

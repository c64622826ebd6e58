#include "base/BMCC/BmccUsers.h"

namespace bmccb {
namespace {

// Type 5 has no receiver on the base: its frames are released after use.
constexpr DataTypeUser kUsers[6] = {
    {0, nullptr, nullptr, nullptr},
    {1, nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr},
    {0, COMC_PostModuleMsg, COMC_ModuleLinkError, COMC_ModuleLinkReady},
    {1, ZDM_SendMsgFromBMCC, ZDM_NotifyLinkError, nullptr},
    {0, nullptr, BIR_ModuleLinkError, BIR_ModuleLinkReady},
};

}  // namespace

const DataTypeUser& UserOf(std::uint32_t type) { return kUsers[type]; }

}  // namespace bmccb

// Weak stand-ins for the entries of group management and of COMC's line table while those are
// not part of the build; their own definitions replace these. Group management accepts every
// step; the line table only finds this station in the record and writes its number.
#include "base/BIR/BIR.h"
#include "base/COMC/ComcLinkTables.h"

namespace {
int Accept(ERROR_INFO* status) {
    if (!status) return 0;
    *status = {0x6100, 0x6100};
    return 1;
}
}  // namespace

__attribute__((weak)) int GRPB_SetGroupStart(ERROR_INFO* status) { return Accept(status); }
__attribute__((weak)) int GRPB_SetGroupInfo(const GroupInfoRecord*, ERROR_INFO* status) { return Accept(status); }
__attribute__((weak)) int GRPB_SetGroupEnd(ERROR_INFO* status) { return Accept(status); }

__attribute__((weak)) int COMC_SetLineTable(GroupInfoRecord* record, ERROR_INFO* status) {
    if (!status) return 0;
    *status = {0, 0};
    std::uint32_t own = 0;
    COMP_GetIpAddress(&own, nullptr);
    const int count = record && record->stationCount <= 16 ? record->stationCount : 0;
    for (int s = 0; s < count; ++s) {
        if (record->stations[s].address != own) continue;
        record->ownStation = static_cast<std::uint8_t>(s + 1);
        return 1;
    }
    *status = {record ? 0x61DDu : 0x61D8u, 0};
    return 0;
}

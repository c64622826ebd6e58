// Stand-ins for the parts of COMC that are not built yet: the control task, the MOI task, the
// line table and the station and host link tables. With no line table there is no next or
// previous module and no link to another station or a host, so such frames are answered with
// an error reply; the control and MOI tasks release what they are sent. Setting the line table
// only finds this station in the record and writes its number.
#include "base/BIR/BIR.h"
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"

#include "platform/KwOsInterface.h"

namespace {

void DrainForEver(ComcQueueId id) {
    const ComcQueueInfo q = COMC_Queue(id);
    const std::uint16_t flag = static_cast<std::uint16_t>(q.flag);
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(static_cast<std::uint16_t>(id), 1, &flag, KW_FOREVER, &fired, &value, nullptr, 0))
            COMC_Fatal();
        CmmBlock* block = nullptr;
        while (COMC_TakeQueue(q.queue, &block, q.sem, nullptr)) COMC_ReleaseMsg(block, nullptr);
    }
}

int NoModule(ERROR_INFO* status) {
    if (status) *status = {COMC_E_NO_MODULE, 0};
    return 0;
}

}  // namespace

void COMC_CntMain(void*) { DrainForEver(COMC_CONTROL_QUEUE); }
void COMC_MoiMain(void*) { DrainForEver(COMC_MOI_QUEUE); }

int COMC_ModuleLinkReady(std::uint32_t, std::uint32_t, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    return 1;
}

int COMC_GetModuleNoNext(int, int*, std::uint32_t*, ERROR_INFO* status) { return NoModule(status); }
int COMC_GetModuleNoBack(int, int*, std::uint32_t*, ERROR_INFO* status) { return NoModule(status); }

int COMC_FindStationLink(std::uint32_t, ComcLink*) { return 0; }
int COMC_FindHostLink(std::uint32_t, ComcLink*) { return 0; }
int COMC_FindHostLinkByLocalPort(std::uint32_t, ComcLink*) { return 0; }

int COMC_SetLineTable(GroupInfoRecord* record, ERROR_INFO* status) {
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

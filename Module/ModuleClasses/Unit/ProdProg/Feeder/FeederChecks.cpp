// The feeder checks that run while the machine configuration is loaded: the total placement
// sequence count against the module's limit.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint32_t kSeqCountOver = kMsg571E;
constexpr std::uint32_t kSeqCountOverIgnored = kMsg572B;  // the raised limit of "IgnoreWOX4000SeqDataCheck"

struct SeqLimit {
    std::uint32_t limit;  // 0: none
    std::uint32_t code;
};

// The limit by machine type and revision group (A: revisions 5-9, B: 2-4).
SeqLimit LimitOf(std::int16_t machineType, std::int16_t revision, bool raised) {
    const bool groupA = IsModuleRevision56789(revision) != 0;
    if (machineType == 1) {
        if (groupA) return {6000, kSeqCountOver};
        if (!raised) return {2000, kSeqCountOver};
        return {IsModuleRevision234(revision) != 0 ? 6500u : 4000u, kSeqCountOverIgnored};
    }
    if (machineType == 2 && !groupA) return {4000, kSeqCountOver};
    return {0, kSeqCountOver};
}

}  // namespace

int CUnitCoreFeederData::CheckTotalPlaceSeqCount(ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    std::int16_t machineType = 0, revision = 0;
    CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(m_eOwnJobArea);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (line == nullptr || !line->GetProgMachineType(&machineType, st) || module == nullptr ||
        !module->GetProgModuleRevision(&revision, st))
        return 0;
    SeqLimit limit = LimitOf(machineType, revision, IgnoreWOX4000SeqDataCheck() != 0);
    // The RefList table holds no more whatever the machine: a longer list is over too.
    if (limit.limit == 0 || limit.limit > kRefListSize) limit.limit = kRefListSize;
    if (m_usTotalPlaceSeq <= limit.limit) return 1;
    TraceStrU2("CheckTotalPlaceSeqCount", m_usTotalPlaceSeq, limit.limit);
    SetError("CheckTotalPlaceSeqCount", __LINE__, limit.code, 3, st);
    ReportCheckError(0, nullptr, st);
    return 0;
}

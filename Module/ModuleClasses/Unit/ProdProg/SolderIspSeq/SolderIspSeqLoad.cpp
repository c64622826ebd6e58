// The solder-inspection unit: its instance, allocation and passes on the sequence-unit scheme,
// the count limit and the reach of the solder-inspection head.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/SolderIspSeqItems.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

namespace {
constexpr std::uint32_t kTooMany = kMsg5CBC;
constexpr std::uint32_t kOutOfReach = kMsg5CBD;
constexpr std::int32_t kMaxSequences = 4000;
constexpr double kReachX = 534.0;

long long Micrometres(double mm) { return TruncToInt64(mm * 1000.0 + 0.5); }

// The Y limit of a head of the revision-49 module: limit (mm) and margin to the panel edge (mm).
struct HeadLimitY {
    std::int16_t head;
    double limit;
    int margin;
};
constexpr HeadLimitY kHeadLimitsY[] = {{302, 577.0, 31}, {303, 582.0, 26}, {304, 587.0, 21}};
constexpr std::int16_t kRevision49 = 49;
constexpr double kBand49 = 280.0;
}  // namespace

CUnitCoreSolderInspectionSeq* CUnitCoreSolderInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreSolderInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreSolderInspectionSeq");
}

CUnitCoreSolderInspectionSeq::CUnitCoreSolderInspectionSeq(int coreIndex)
    : TIspSeqUnit("CUnitCoreSldIspSeq", kErrBase, kUnitCode, coreIndex, SolderInspectionSeqRows::kScheme, kFault5C8C,
                  kLine2160, kOutOfReach) {}

int CUnitCoreSolderInspectionSeq::AllocateIspSeq(std::uint16_t count, ErrStatus* status) {
    return PriAllocate(count, status);
}

int CUnitCoreSolderInspectionSeq::AddSldIspSeqData(std::uint32_t localData, ErrStatus* status) {
    return PriAddSeqData(localData, status);
}

int CUnitCoreSolderInspectionSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* index, std::int32_t* placeOdrIdx,
                                               ErrStatus* status) {
    return PriSrchSeqIDIdx(seqId, index, placeOdrIdx, status);
}

int CUnitCoreSolderInspectionSeq::GetProgTotalSolderInspectionSeq(std::uint16_t* value, ErrStatus* status) const {
    return GetProgTotal("GetProgTotalSolderInspectionSeq", value, status);
}

int CUnitCoreSolderInspectionSeq::CheckMaxSolderInspectionSeq(std::int32_t count, ErrStatus* status) {
    if (count == 0) {
        Trace("CheckMaxSolderInspectionSeq NoSeq");
        return 1;
    }
    CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t machine = 0, revision = 0;
    ErrStatus own{0, 0};
    if (line == nullptr || !line->GetProgMachineType(&machine, &own) || machine != 1 || module == nullptr ||
        !module->GetProgModuleRevision(&revision, &own) || !IsModuleRevision56789(revision) || count <= kMaxSequences)
        return 1;
    Trace("CheckMaxSolderInspSeq1");
    const char* args[] = {"4000"};
    if (status != nullptr) *status = {kTooMany, 0};
    ReportCheckError(1, args, status);
    // A stop code: the status keeps it for the coordinator, whose sequence loading ends.
    if (status != nullptr) *status = {kTooMany, 0};
    return 0;
}

int CUnitCoreSolderInspectionSeq::PriCheckMovementPossible(int family, double px, double py, double x, double y,
                                                           double (&bounds)[4]) {
    Trace("St:PriCheckMovementPossible");
    if (family != 2) {
        Trace("!!!!! Isp:Unsupported Machine");
        return 0;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    double offset = 0.0;
    ErrStatus own{0, 0};
    if (module != nullptr) module->GetProgPanelStopPosOffsetForPair(&offset, &own);
    PriReachX(px, kReachX, offset, &bounds[0], &bounds[2]);
    bounds[1] = 0.0;
    const bool inRange = bounds[0] <= x && x <= bounds[2] && 0.0 <= y && y <= py;
    if (PriCheckIspAreaY(py, y, &bounds[3]) && inRange) return 1;
    Trace("!!! IspPos RangeOver");
    TracePrintf("X,Y,OffsetX,PanelX %.3f %.3f %.3f %.3f", x, y, offset, px);
    TracePrintf("MinX,MaxX %.3f %.3f", bounds[0], bounds[2]);
    TracePrintf("MinY,MaxY %.3f %.3f", bounds[1], bounds[3]);
    return 0;
}

// The reach in Y: the head's limit on the revision-49 module (none elsewhere) and, on the
// conveyor of mode 2 that is the target, a margin to the panel's far edge.
int CUnitCoreSolderInspectionSeq::PriCheckIspAreaY(double py, double y, double* maxY) {
    const long long yu = Micrometres(y), pyu = Micrometres(py);
    *maxY = 587.0;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t mode = 2, target = 0, revision = 0, head = 0;
    ErrStatus own{0, 0};
    if (module == nullptr || !module->GetProgConveyorMode(&mode, &own)) mode = 2;
    if (module == nullptr || !module->GetProgTargetConveyor(&target, &own)) target = 0;
    if (module == nullptr || !module->GetProgModuleRevision(&revision, &own)) revision = 0;
    if (mode == 2 && target != 1) {
        *maxY = py;
        return 1;
    }
    if (module != nullptr) module->GetProgHeadType1(&head, &own);
    double limit = 0.0, band = revision == kRevision49 ? kBand49 : 0.0;
    int margin = 0;
    for (const HeadLimitY& h : kHeadLimitsY)
        if (revision == kRevision49 && h.head == head) {
            limit = h.limit;
            margin = h.margin;
            *maxY = limit;
        }
    if (yu > Micrometres(limit)) {
        TracePrintf("!!!!! Not InspArea ZUT(2) %lld", yu);
        return 0;
    }
    if (mode != 2) return 1;
    const long long bandu = Micrometres(band), marginu = margin * 1000LL;
    if (pyu >= bandu) {
        *maxY = py - margin;
        if (yu <= pyu - marginu) return 1;
        Trace("!!!!! Not InspArea ZUT(3)");
        return 0;
    }
    if (pyu < bandu - marginu) return 1;
    *maxY = band - margin;
    if (yu <= bandu - marginu) return 1;
    Trace("!!!!! Not InspArea ZUT(4)");
    return 0;
}

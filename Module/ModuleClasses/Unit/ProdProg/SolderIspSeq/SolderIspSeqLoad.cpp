// The solder-inspection unit: its instance, its count limit and the reach of the
// solder-inspection head.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/SolderIspSeqItems.h"
#include "platform/Trace.h"

namespace {
constexpr std::uint32_t kOutOfReach = kMsg5CBD;
constexpr std::int32_t kMaxSequences = 4000;
constexpr double kReachX = 534.0;

// The Y limit of a head of the revision-49 module: limit (mm) and margin to the panel edge (mm).
struct HeadLimitY {
    std::int16_t head;
    double limit;
    int margin;
};
// Limit and margin add up to 608 mm for each head: 577 + 31, 582 + 26, 587 + 21.
constexpr HeadLimitY kHeadLimitsY[] = {{302, 577.0, 31}, {303, 582.0, 26}, {304, 587.0, 21}};
constexpr std::int16_t kRevision49 = 49;
constexpr double kBand49 = 280.0;
}  // namespace

CUnitCoreSolderInspectionSeq* CUnitCoreSolderInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreSolderInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreSolderInspectionSeq");
}

CUnitCoreSolderInspectionSeq::CUnitCoreSolderInspectionSeq(int coreIndex)
    : TIspSeqUnit("CUnitCoreSldIspSeq", kLine2160, kLine2160, coreIndex, SolderInspectionSeqRows::kScheme, kFault5C8C,
                  kLine2160, kOutOfReach) {}

std::int32_t CUnitCoreSolderInspectionSeq::PriSeqLimit(std::int16_t revision, const char** trace) const {
    *trace = "CheckMaxSolderInspSeq1";
    // The 0 for the other revisions stands for no count limit.
    return IsModuleRevision56789(revision) ? kMaxSequences : 0;
}

double CUnitCoreSolderInspectionSeq::PriReachWidth(int family) const { return family == 2 ? kReachX : 0.0; }

int CUnitCoreSolderInspectionSeq::PriInReach(double py, double x, double y, double (&bounds)[4]) {
    const bool inRange = bounds[0] <= x && x <= bounds[2] && 0.0 <= y && y <= py;
    // The Y check stands first because it also fills bounds[3]; with inRange in front, && would
    // skip it for a point out of range and leave the old bound.
    return PriCheckIspAreaY(py, y, &bounds[3]) && inRange;
}

// The reach in Y: the head's limit on the revision-49 module (none elsewhere) and, on the
// conveyor of mode 2 that is the target, a margin to the panel's far edge.
int CUnitCoreSolderInspectionSeq::PriCheckIspAreaY(double py, double y, double* maxY) {
    // Compared as whole micrometres, so that a position exactly on a limit is not refused for a
    // floating-point remainder.
    const long long yu = PriMicrometres(y), pyu = PriMicrometres(py);
    *maxY = 587.0;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t mode = 2, target = 0, revision = 0, head = 0;
    ErrStatus own{0, 0};
    // Each failed read puts its default back. Without a module this gives mode 2 and target 0, so
    // the check below passes with the panel's own length as the bound.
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
    if (yu > PriMicrometres(limit)) {
        TracePrintf("!!!!! Not InspArea ZUT(2) %lld", yu);
        return 0;
    }
    if (mode != 2) return 1;
    const long long bandu = PriMicrometres(band), marginu = margin * 1000LL;
    // From 280 mm on, the margin counts from the panel's edge: with head 302 and py = 300, y may
    // reach 300 - 31 = 269.
    if (pyu >= bandu) {
        *maxY = py - margin;
        if (yu <= pyu - marginu) return 1;
        Trace("!!!!! Not InspArea ZUT(3)");
        return 0;
    }
    // A panel shorter than band less margin needs no further check, and maxY stays at the head's
    // limit. Between the two the bound is fixed: with head 302 and py = 260, y may reach 280 - 31
    // = 249, the same value a 280 mm panel gets above.
    if (pyu < bandu - marginu) return 1;
    *maxY = band - margin;
    if (yu <= bandu - marginu) return 1;
    Trace("!!!!! Not InspArea ZUT(4)");
    return 0;
}

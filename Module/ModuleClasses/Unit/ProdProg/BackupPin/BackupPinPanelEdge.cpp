// The kept backup pins against the field of view in which the module looks for the panel edge:
// a pin there would be seen as the edge.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"

#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kInEdgeView = kMsg5C9B;
constexpr double kViewMargin = 8.3;

// A length in whole 0.1 micrometres.
long long Tenths(double mm) { return TruncToInt64((mm + 0.00001) * 10000.0); }

// Whether some part shape asks for the panel-stop position correction.
bool AnyShapeCorrects(int core) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(core);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(core);
    std::uint16_t total = 0;
    ErrStatus own{0, 0};
    // A total that can't be read counts as no correcting shape, and the caller then skips the
    // whole check when the reference mode is 1.
    if (parts == nullptr || shapes == nullptr || !parts->GetProgTotalPartShape(&total, &own)) return false;
    for (std::uint16_t n = 0; n < total; ++n) {
        std::int32_t correction = 0;
        if (shapes->GetProgPnlStpPosCorrection(static_cast<std::int16_t>(n), &correction, &own) && correction == 1)
            return true;
    }
    return false;
}

}  // namespace

// Runs through a chain of conditions first and then compares each kept pin with each edge mark.
// Every path answers 1: a value that can't be read ends the check without a finding, and such
// failures stay in the local status so that the caller's status carries the findings alone.
int CUnitCoreBackupPinSeq::CheckBackupPinPanelEdge(ErrStatus* status) {
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    if (marks == nullptr || module == nullptr || m_pRecords == nullptr) return 1;
    ErrStatus own{0, 0};
    std::uint16_t total = 0;
    if (!marks->GetProgTotalMarkSeq(&total, &own)) return 1;
    int edges = 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
        char type[4] = {};
        // A mark whose type can't be read is left out of the count here, while the same failure in
        // the pin loop below ends the check.
        if (marks->GetProgMarkType(i, type, &own) && type[0] == 'E') ++edges;
    }
    const bool longConveyor = module->IsLongConveyor();
    // One edge mark is accepted on either conveyor, two need the long one, and with none or more
    // than two there is nothing to compare.
    if (edges == 0 || edges > 2 || (edges == 2 && !longConveyor)) return 1;
    double o1 = 0.0, o2 = 0.0;
    if (longConveyor) {
        module->GetProgPanelStopPosOffsetForPair(&o1, &own);
        module->GetProgPanelStopPosOffsetForPair2(&o2, &own);
    }
    std::int16_t autoPins = 0, operation = 0, reference = 0;
    if (!module->GetProgUseAutoBackupPin(&autoPins, &own) || !module->GetProgOperationMode(&operation, &own) ||
        !module->GetProgReferenceMode(&reference, &own))
        return 1;
    // The shapes are searched for reference mode 1 alone; mode 0 passes without them, and other
    // modes end the check.
    if (autoPins == 0 || operation != 2 || !(reference == 0 || (reference == 1 && AnyShapeCorrects(CoreIndex()))))
        return 1;
    double ax = 0.0, ay = 0.0;
    if (!module->GetProgPanelEdgeScanAreaX(&ax, &own) || !module->GetProgPanelEdgeScanAreaY(&ay, &own)) return 1;
    std::uint32_t kind = 0;
    std::int16_t revision = 0;
    std::int32_t paired = 0;
    module->GetProgModuleKind(&kind, &own);
    module->GetProgModuleRevision(&revision, &own);
    module->GetProgPairedModuleProduction(&paired, &own);
    // With paired production, kind 2 shifts at any revision, but kind 1 needs one of the two
    // revision tests to hold.
    const bool pairShift =
        paired == 1 && (kind == 2 || (kind == 1 && (IsModuleRevision46(revision) || IsModuleRevision8(revision))));
    for (std::int16_t p = 0; p < m_sPinCount; ++p) {
        const BackupPinSeqRecord& pin = *Rec(p);
        int met = 0;
        // Stops as soon as the counted edge marks have been met, so the marks behind the last one
        // aren't read again for each pin.
        for (std::int16_t m = 0; m < static_cast<std::int16_t>(total) && met < edges; ++m) {
            char type[4] = {};
            if (!marks->GetProgMarkType(m, type, &own)) return 1;
            if (type[0] != 'E') continue;
            ++met;
            double shifted = pin.PinPosX;
            if (longConveyor) {
                double lower = 0.0, upper = 0.0;
                // On a long conveyor the pin may also stand at a second place, moved by the
                // difference of the two stop offsets: with o1 = 100 and o2 = 130, a pin at X 50 is
                // tested at 80 as well. pairShift settles it without asking for the product area.
                if (pairShift || marks->IsRangeXProductArea(m, 1, &lower, &upper, &own) == 0)
                    shifted = pin.PinPosX + (o2 - o1);
            }
            double mx = 0.0, my = 0.0;
            if (!marks->GetProgMarkPosX(m, &mx, &own) || !marks->GetProgMarkPosY(m, &my, &own)) return 1;
            // The limits are compared as whole tenths of a micrometre, which keeps rounding noise
            // out of the test. A mark at X 100 with a scan width of 10 gives 86.7 to 113.3, that
            // is 867000 to 1133000, both ends included.
            const long long left = Tenths(mx - (ax / 2.0 + kViewMargin)), right = Tenths(mx + (ax / 2.0 + kViewMargin));
            const long long low = Tenths(my - (ay / 2.0 + kViewMargin)), high = Tenths(my + (ay / 2.0 + kViewMargin));
            const long long xs = Tenths(shifted), x = Tenths(pin.PinPosX), y = Tenths(pin.PinPosY);
            // Either position is enough in X; Y has no shifted variant.
            const bool inX = (xs >= left && xs <= right) || (x >= left && x <= right);
            if (!inX || y < low || y > high) continue;
            char texts[6][32];
            // The report names the pin's own X even when the shifted position was the one in view.
            const double values[] = {pin.PinPosX, pin.PinPosY, mx, my, ax, ay};
            for (int v = 0; v < 6; ++v) std::snprintf(texts[v], sizeof texts[v], "%5.3f", values[v]);
            const char* args[] = {pin.Ref, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
            // The scan goes on after a finding, so a pin in the views of two edge marks is
            // reported once for each.
            SetError("CheckBackupPinPanelEdge", __LINE__, kInEdgeView, 3, status);
            ReportCheckError(7, args, status);
        }
    }
    return 1;
}

// The inspection unit: its instance and row record, its count limit and the reach of the
// inspection head.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/IspSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"

namespace {
constexpr std::uint32_t kOutOfReach = kMsg5C83;
}  // namespace

CUnitCoreInspectionSeq* CUnitCoreInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreInspectionSeq");
}

CUnitCoreInspectionSeq::CUnitCoreInspectionSeq(int coreIndex)
    : TIspSeqUnit("CUnitCoreInspectionSeq", kLine215C, kFault5C82, coreIndex, InspectionSeqRows::kScheme, kFault5C82,
                  kLine215C, kOutOfReach) {}

void* CUnitCoreInspectionSeq::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    // Area 1 addresses a field inside the record instead of the record itself; null tells that no
    // records are held. Other areas are left to the base class.
    if (area == 1) return m_pRecords != nullptr ? &Rec(record)->LightingPattern : nullptr;
    return TIspSeqUnit::PriRowRecord(area, record);
}

std::int32_t CUnitCoreInspectionSeq::PriSeqLimit(std::int16_t revision, const char** trace) const {
    *trace = "CheckMaxIspSequence %d";
    // The revision is tested before the setting, so these revisions get 4000 whatever the setting
    // says. With the setting on, a revision outside both groups gets 0, which stands for no limit.
    if (IsModuleRevision56789(revision)) return 4000;
    if (IgnoreWOX4000SeqDataCheck() == 0) return 2000;
    return IsModuleRevision234(revision) ? 4000 : 0;
}

double CUnitCoreInspectionSeq::PriReachWidth(int machineClass) const {
    return machineClass == 1 ? 212.0 : machineClass == 2 ? 534.0 : 0.0;
}

int CUnitCoreInspectionSeq::PriInReach(double py, double x, double y, double (&bounds)[4]) {
    const bool outside = x < bounds[0] || x > bounds[2] || y < 0.0 || y > py;
    // The area check stands first in the condition so that it runs, and can lower bounds[3] to the
    // bound that was broken, even when x is already outside.
    return PriCheckInspArea(py, y, &bounds[3]) && !outside;
}

int CUnitCoreInspectionSeq::PriCheckInspArea(double py, double y, double* maxY) {
    // The comparisons are made in whole micrometres, so that rounding in the doubles cannot decide
    // a position lying exactly on a bound.
    const long long yu = PriMicrometres(y), pyu = PriMicrometres(py);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t mode = 2, target = 0, revision = 0;
    ErrStatus own{0, 0};
    // A value that cannot be had falls back to mode 2 and target 0, and the failure stays in the
    // local status. That pair passes at the next test, so no bound applies then.
    if (module == nullptr || !module->GetProgConveyorMode(&mode, &own)) mode = 2;
    if (module == nullptr || !module->GetProgTargetConveyor(&target, &own)) target = 0;
    if (module != nullptr) module->GetProgModuleRevision(&revision, &own);
    if ((mode == 2 && target != 1) || (mode == 3 && target != 2)) return 1;
    if (yu > 602000) {
        *maxY = 602.0;
        return 0;
    }
    // A band below the panel's far edge, or a fixed bound on short panels.
    const auto fail = [&](long long bound, double shown) {
        if (yu <= bound) return 1;
        *maxY = shown;
        return 0;
    };
    if (mode == 2) {
        if (IsModuleRevision46(revision)) {
            // A 200 mm panel is bounded at 194 mm and a 166 mm one at 164 mm; below 164 mm there
            // is no bound. At 170 mm both rules give 164 mm, so the bound has no jump. The other
            // revisions follow the same pattern, meeting at 275 mm for a 280 mm panel.
            if (pyu >= 170000) return fail(pyu - 6000, py - 6.0);
            return pyu >= 164000 ? fail(164000, 164.0) : 1;
        }
        if (pyu >= 280000) return fail(pyu - 5000, py - 5.0);
        return pyu >= 275000 ? fail(275000, 275.0) : 1;
    }
    if (mode == 3) return fail(166000, 166.0);
    return 1;
}

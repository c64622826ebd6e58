// The inspection unit: its instance, allocation and passes on the sequence-unit scheme, the count
// limit of the line's machine and the reach of the inspection head.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/IspSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {
constexpr std::uint32_t kTooMany = kMsg5CA2;
constexpr std::uint32_t kOutOfReach = kMsg5C83;

// A length in whole micrometres (0.5 added, cut toward zero).
long long Micrometres(double mm) { return TruncToInt64(mm * 1000.0 + 0.5); }
}  // namespace

CUnitCoreInspectionSeq* CUnitCoreInspectionSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreInspectionSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreInspectionSeq");
}

CUnitCoreInspectionSeq::CUnitCoreInspectionSeq(int coreIndex)
    : TIspSeqUnit("CUnitCoreInspectionSeq", kErrBase, kUnitCode, coreIndex, InspectionSeqRows::kScheme, kFault5C82,
                  kLine215C, kOutOfReach) {}

void* CUnitCoreInspectionSeq::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    if (area == 1) return m_pRecords != nullptr ? &Rec(record)->LightingPattern : nullptr;
    return TIspSeqUnit::PriRowRecord(area, record);
}

int CUnitCoreInspectionSeq::AllocateIspSeq(std::uint16_t count, ErrStatus* status) {
    return PriAllocate(count, status);
}

int CUnitCoreInspectionSeq::AddInspectionSeqData(std::uint32_t localData, ErrStatus* status) {
    return PriAddSeqData(localData, status);
}

int CUnitCoreInspectionSeq::SrchSeqIDIdx(std::int32_t seqId, std::int32_t* index, std::int32_t* placeOdrIdx,
                                         ErrStatus* status) {
    return PriSrchSeqIDIdx(seqId, index, placeOdrIdx, status);
}

int CUnitCoreInspectionSeq::GetProgTotalInspectionSeq(std::uint16_t* value, ErrStatus* status) const {
    return GetProgTotal("GetProgTotalInspectionSeq", value, status);
}

// Machines of type 1: 4000 on the module revisions 5 to 9 and 49; 2000 on the others, unless
// "IgnoreWOX4000SeqDataCheck" raises it to 4000 (revisions 2 to 4) or lifts it.
int CUnitCoreInspectionSeq::CheckMaxInspectionSeq(std::int32_t count, ErrStatus* status) {
    if (count == 0) {
        Trace("CheckMaxInspectionSeq NoSeq");
        return 1;
    }
    CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t machine = 0, revision = 0;
    ErrStatus own{0, 0};
    if (line == nullptr || !line->GetProgMachineType(&machine, &own) || machine != 1) return 1;
    if (module != nullptr) module->GetProgModuleRevision(&revision, &own);
    std::int32_t limit = 2000;
    if (IsModuleRevision56789(revision)) {
        limit = 4000;
    } else if (IgnoreWOX4000SeqDataCheck() != 0) {
        if (!IsModuleRevision234(revision)) return 1;
        limit = 4000;
    }
    if (count <= limit) return 1;
    TracePrintf("CheckMaxIspSequence %d", static_cast<int>(limit));
    char text[12];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(limit));
    const char* args[] = {text};
    if (status != nullptr) *status = {kTooMany, 0};
    ReportCheckError(1, args, status);
    return 0;
}

int CUnitCoreInspectionSeq::PriCheckMovementPossible(int machineClass, double px, double py, double x, double y,
                                                     double (&bounds)[4]) {
    Trace("St:PriCheckMovementPossible");
    if (machineClass != 1 && machineClass != 2) {
        Trace("!!!!! Isp:Unsupported Machine");
        return 0;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    double offset = 0.0;
    ErrStatus own{0, 0};
    if (module != nullptr) module->GetProgPanelStopPosOffsetForPair(&offset, &own);
    PriReachX(px, machineClass == 1 ? 212.0 : 534.0, offset, &bounds[0], &bounds[2]);
    bounds[1] = 0.0;
    bounds[3] = 602.0;
    const bool outside = x < bounds[0] || x > bounds[2] || y < 0.0 || y > py;
    if (PriCheckInspArea(py, y, &bounds[3]) && !outside) return 1;
    Trace("!!! IspPos RangeOver");
    TracePrintf("X,Y,OffsetX,PanelX %.3f %.3f %.3f %.3f", x, y, offset, px);
    TracePrintf("MinX,MaxX %.3f %.3f", bounds[0], bounds[2]);
    TracePrintf("MinY,MaxY %.3f %.3f", bounds[1], bounds[3]);
    return 0;
}

int CUnitCoreInspectionSeq::PriCheckInspArea(double py, double y, double* maxY) {
    const long long yu = Micrometres(y), pyu = Micrometres(py);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t mode = 2, target = 0, revision = 0;
    ErrStatus own{0, 0};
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
            if (pyu >= 170000) return fail(pyu - 6000, py - 6.0);
            return pyu >= 164000 ? fail(164000, 164.0) : 1;
        }
        if (pyu >= 280000) return fail(pyu - 5000, py - 5.0);
        return pyu >= 275000 ? fail(275000, 275.0) : 1;
    }
    if (mode == 3) return fail(166000, 166.0);
    return 1;
}

/*
 * Compares the loaded lanes of a line at the end of a job area's download and hands the findings
 * to the data-check engine. InstructMachineConfigCheck drives it: BindJobAreas refreshes the lane
 * tables, the job area is checked on its own, and the comparisons run only for the last lane in
 * use, once two lanes are loaded and the machine allows them. The checks share one instance with
 * its tables and text buffers, so the tables must be bound first. Format fills the texts of a
 * finding; Report or ReportKeep then sets the code and passes it on through Send.
 */
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"

#include "Adapters/ServiceAdapters.h"
#include "Engine/CDataCheckEngine.h"
#include "JobArea/CJobAreaManager.h"
#include "MemoryAllocator/CDRamAlloc.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CAutoToolAreaCheck.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitToolStationData.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr std::uint32_t kInternal = kFault9011;
constexpr std::uint32_t kNotALane = kLine8577;
constexpr std::uint32_t kPairedNotAllowed = kLine93CF;

// The 0 lets a guard report and leave in one statement. The method name in the report is fixed, so
// this serves InstructMachineConfigCheck only.
int NullReport(long line) {
    ReportNullError(kInternal, "", "InstructMachineConfigCheck", line);
    return 0;
}

CCooMachineConfigCheck* g_instance = nullptr;

}  // namespace

CCooMachineConfigCheck* CCooMachineConfigCheck::GetInstance() {
    if (g_instance == nullptr) {
        g_instance = PoolNew<CCooMachineConfigCheck>(CDRamAlloc::GetInstance());
        // After a failed allocation the pointer stays null, so the next call tries again; callers
        // must expect null.
        if (g_instance == nullptr) ReportNullError(kInternal, "", "GetInstance", 344);
    }
    return g_instance;
}

void CCooMachineConfigCheck::DeleteInstance() {
    PoolDelete(g_instance, CDRamAlloc::GetInstance());
    g_instance = nullptr;
}

void CCooMachineConfigCheck::BindJobAreas() {
    // Only the lanes of the run count: an area that the run does not use may still hold the
    // program of an earlier run, which must not be compared with this run's lanes.
    const CDataCheckEngine* engine = CDataCheckEngine::Existing();
    // Without an engine the mask is 0: no lane counts as loaded, and the cross-check is skipped.
    const std::uint32_t runLanes = engine != nullptr ? engine->LaneMask() : 0;
    for (int area = 0; area < kLanes; ++area) {
        m_lanes.groupDevice[area] = CUnitGroupDeviceData::GetInstance(area);
        m_lanes.board[area] = CUnitBoardData::GetInstance(area);
        m_lanes.module[area] = CUnitModuleData::GetInstance(area);
        m_lanes.nest[area] = CUnitNestData::GetInstance(area);
        m_lanes.toolStation[area] = CUnitToolStationSpecData::GetInstance(area);
        m_lanes.feeder[area] = CUnitFeederData::GetInstance(area);
        m_lanes.prog[area] = CCooProdProg::GetInstance(area);
        std::int32_t loaded = 0;
        ErrStatus scratch{0, 0};
        // Bit n of the mask stands for job area n: with mask 5 (binary 101) only areas 0 and 2 can
        // count. A query that fails makes the lane not loaded, and its code stays in the scratch
        // status instead of reaching the caller.
        m_lanes.loaded[area] = (runLanes & (1u << area)) != 0 && m_lanes.prog[area] != nullptr &&
                               m_lanes.prog[area]->IsProgLoaded(&loaded, &scratch) && loaded != 0;
    }
}

int CCooMachineConfigCheck::InstructMachineConfigCheck(std::uint16_t, std::int32_t jobArea, std::int32_t,
                                                       std::int32_t* accepted, std::int32_t* result,
                                                       ErrStatus* status, std::int32_t mode) {
    Trace("Start:InstructMachineConfigCheck");
    // Set ahead of the guards, so a call refused by them still hands back result 1.
    if (result != nullptr) *result = 1;
    if (status == nullptr || accepted == nullptr) return NullReport(613);
    if (!IsValidJobArea(jobArea)) return NullReport(620);
    std::int32_t ownResult = 1;
    // The caller may pass no result; the comparisons then write to a local one.
    if (result == nullptr) result = &ownResult;

    *accepted = 1;
    m_lMode = mode;
    // The instance outlives the call, so the stage type found by an earlier run is dropped here.
    m_sCommonStageType = 0;
    BindJobAreas();
    if (CAutoToolAreaCheck* autoTool = CAutoToolAreaCheck::GetInstance()) autoTool->SetJobArea(jobArea);
    CDataCheckEngine* engine = CDataCheckEngine::GetInstance();

    if (!CheckLaneJobAria(jobArea, status)) {
        // The refused lane is a finding of its own: the run fails because of it.
        *accepted = 0;
        // Only the refused lane is reported. A conveyor ID that cannot be read or is unknown also
        // ends here with accepted 0, but its internal code just stays in the status.
        if (GetScenarioErr(status) == kNotALane && engine != nullptr) engine->ReportError(status, 0);
        Trace("False11:InstructMachineConfigCheck");
        return 0;
    }
    // Every code that the steps below leave in the status is a silent one (a failed read, a lookup
    // that found nothing): the status goes back as it came, so none reaches the next lane.
    const ErrStatus entry = *status;
    if (!PriChkNonXSAxisPaired(jobArea, status)) {
        *accepted = 0;
        Trace("False:PriChkNonXSAxisPaired");
        return 0;
    }
    std::int32_t run = 1;
    // A failed read here answers 0 but leaves accepted at 1: the comparison is given up, not the
    // area's program.
    if (!IsCrossCheckNeeded(jobArea, &run, status)) {
        *status = entry;
        Trace("False1:InstructMachineConfigCheck");
        return 0;
    }
    *status = entry;
    if (run == 0) {
        Trace("Skip:InstructMachineConfigCheck");
        return 1;
    }
    // Earlier lanes leave here, so the comparisons run once per line and not again for each lane.
    if (engine == nullptr || engine->IsNotLastLane(jobArea) == 1) return 1;

    engine->PrintModuleOK();
    if (CDataCheckEngine::CancelAsked()) {
        *accepted = 0;
        return 0;
    }
    engine->ClearModuleErrorCount();
    engine->PrintMultiLaneTitle();
    // The lane comparisons: the first road that the build runs (null: every build). The builds up
    // to release 0026 compare the two lanes their own way (OlderLaneChecks.cpp) and answer 1.
    using C = CCooMachineConfigCheck;
    struct LaneRoad {
        int (*run)(C& c, std::int32_t jobArea, std::int32_t* result, ErrStatus* status);
        bool wox::ReleaseProfile::*build;
    };
    // Order matters: the loop stops at the first road that fits, so the entry without a build
    // condition must stay last or it would hide those after it.
    static constexpr LaneRoad kRoads[] = {
        {[](C& c, std::int32_t, std::int32_t* r, ErrStatus* s) {
             c.PriCheckOlderLanes(r, s);
             return 1;
         },
         &wox::ReleaseProfile::dualProductionCompare},
        {[](C& c, std::int32_t a, std::int32_t* r, ErrStatus* s) { return c.PriCheckLanes(a, r, s); }, nullptr},
    };
    int answer = 1;
    for (const LaneRoad& road : kRoads) {
        if (!wox::InBuild(road.build)) continue;
        answer = road.run(*this, jobArea, result, status);
        break;
    }
    *status = entry;
    Trace("Ret:InstructMachineConfigCheck");
    return answer;
}

// The answers of the comparisons before the last are dropped, so a mismatch or failed read in one
// does not keep the next from running. Their effect on the result is dropped too: it is set back
// to 1 before the production-mode comparison, which alone decides result and answer.
int CCooMachineConfigCheck::PriCheckLanes(std::int32_t jobArea, std::int32_t* result, ErrStatus* status) {
    CheckTotalPanelWidth(jobArea, result, status);
    CheckLaneModuleConfig(result, status);
    CheckLaneNozzleChangerSetup(result, status);
    CheckLaneFeederSetup(result, status);
    CheckLaneBackupPinCount(result, status);
    CheckFluxUnit(result, status);
    CheckLCRPart(result, status);
    CheckLCRUnit(result, status);
    CheckLaneSqueegeeHeight(result, status);
    CheckLanePartHeight(result, status);
    CheckLanePanelHeightSensor(result, status);
    CheckLaneRejectTray(result, status);
    CheckLaneRejectTrayMode(result, status);
    CheckGlueCheckUnit(result, status);
    CheckLaneShareZURNozzles(result, status);
    if (CAutoToolAreaCheck* autoTool = CAutoToolAreaCheck::GetInstance()) autoTool->CheckAutoTool(result, status);
    *result = 1;
    return CheckLaneProductionMode(result, status);
}

// Area 0 passes without reading the conveyor. Example: conveyor ID 2 gives two lanes, so area 1
// passes, while area 2 is refused with sub-code 3.
int CCooMachineConfigCheck::CheckLaneJobAria(std::int32_t jobArea, ErrStatus* status) {
    if (jobArea == 0) return 1;
    std::int32_t conveyor = 0;
    if (!GetConveyorIDWrapper(&m_usUnit, &conveyor)) {
        SetScenarioErrKeep(kInternal, 1635, status);
        return 0;
    }
    int lanes = 0;
    switch (conveyor) {
        case 1: lanes = 1; break;
        case 2: lanes = 2; break;
        case 3: lanes = 3; break;
        default: SetScenarioErrKeep(kInternal, 1664, status); return 0;
    }
    if (jobArea < lanes) return 1;
    Trace("CheckLaneJobAriaNG");
    TracePrintf("  ConvID=%ld JobAria=%ld", static_cast<long>(conveyor), static_cast<long>(jobArea));
    SetScenarioErrKeep(kNotALane, static_cast<std::uint32_t>(jobArea + 1), status);
    return 0;
}

int CCooMachineConfigCheck::PriChkNonXSAxisPaired(std::int32_t jobArea, ErrStatus* status) {
    if (jobArea != 1) return 1;
    CUnitModuleData* module = m_lanes.module[1];
    std::int32_t paired = 0;
    std::int16_t type = 0, revision = 0;
    if (module == nullptr || !module->GetProgPairedModuleProduction(&paired, status)) {
        SetScenarioErrKeep(kInternal, 9954, status);
        return 0;
    }
    // A failed type read does not refuse the area: the code is noted and the check goes on with
    // the type at hand, which starts as 0 and matches neither refused type.
    if (!module->GetProgModuleType(&type, status)) SetScenarioErrKeep(kInternal, 9966, status);
    module->GetProgModuleRevision(&revision, status);
    // Type 2 is refused in any revision, type 1 only in the listed ones; without paired production
    // nothing is refused.
    const bool notAllowed =
        paired != 0 && (type == 2 || (type == 1 && (module->IsModuleRevision46(revision) ||
                                                    module->IsModuleRevision8(revision))));
    if (notAllowed) {
        Format(0, "%d", type);
        Format(1, "%d", paired);
        // The finding sets this local result to 0, not the caller's, and the method still answers
        // 1, so the download goes on.
        std::int32_t scratch = 1;
        Report(kPairedNotAllowed, 0, 2, 2, &scratch, status);
    }
    return 1;
}

// The answer says whether the question could be settled, run says what was decided. With one
// loaded lane it answers 1 with run 0; after a failed read run is still 1, so the caller must test
// the answer first.
int CCooMachineConfigCheck::IsCrossCheckNeeded(std::int32_t, std::int32_t* run, ErrStatus* status) {
    *run = 1;
    int loaded = 0;
    for (int area = 0; area < kLanes; ++area) loaded += Loaded(area) ? 1 : 0;
    if (loaded < 2) {
        *run = 0;
        return 1;
    }
    std::int16_t allowed = 0;
    if (!StoreShortOneReturnTrue(&m_usUnit, &allowed)) {
        SetScenarioErrKeep(kInternal, 1806, status);
        return 0;
    }
    if (allowed != 1) *run = 0;
    return 1;
}

// --- The shared lane pattern ------------------------------------------------------------------

int CCooMachineConfigCheck::FirstLoaded() const {
    // Follows the area manager's order, which need not be 0, 1, 2. Loaded refuses numbers outside
    // the tables; -1 means no loaded lane, or no manager, and must not be used as an index.
    const CJobAreaManager* areas = CJobAreaManager::GetInstance();
    for (int i = 0; areas != nullptr && i < areas->GetAreaCount(); ++i)
        if (Loaded(areas->GetArea(i))) return areas->GetArea(i);
    return -1;
}

// The index is not checked and must be 0 to kTexts - 1. A text keeps at most 71 characters plus
// the terminator, and stays until overwritten, so a finding must format each text it counts.
void CCooMachineConfigCheck::Format(int i, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(m_texts[i], kTextSize, format, args);
    va_end(args);
}

void CCooMachineConfigCheck::Report(std::uint32_t code, std::uint32_t sub, int count, int selector,
                                    std::int32_t* result, ErrStatus* status) {
    SetScenarioErr(code, sub, status);
    Send(count, selector, result, status);
}

void CCooMachineConfigCheck::ReportKeep(std::uint32_t code, std::uint32_t sub, int count, int selector,
                                        std::int32_t* result, ErrStatus* status) {
    SetScenarioErrKeep(code, sub, status);
    Send(count, selector, result, status);
}

void CCooMachineConfigCheck::Send(int count, int selector, std::int32_t* result, ErrStatus* status) {
    ReportArgs args;
    // The engine gets the addresses of the member buffers, not copies, so the texts must be
    // complete before this point.
    for (int i = 0; i < count && i < kTexts; ++i) args.word[i] = reinterpret_cast<std::uintptr_t>(m_texts[i]);
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, static_cast<std::uint16_t>(selector), args);
    // Cleared only after ReportError has taken the code from it, so that a reported finding does
    // not pass for a failure in the steps that follow.
    if (status != nullptr) *status = {0, 0};
    if (result != nullptr) *result = 0;
}

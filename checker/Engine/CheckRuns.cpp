// The three check runs of the engine: two lanes, listed modules, and up to three lanes.
#include "Engine/CDataCheckEngine.h"

#include "Common/PlatformCalls.h"
#include "Engine/RunControlCodes.h"
#include "Interface/BDataCheckIF.h"
#include "JobAccess/JobCache.h"
#include "legacy/Release/UnitTraceScope.h"

#include <algorithm>

namespace {

bool IsChecked(const TwoLaneClass& lanes, int lane) { return lanes.checked[0] == lane || lanes.checked[1] == lane; }

}  // namespace

// Common body of the runs: the plan says which modules to load, which lanes to announce and what
// to do after the last module. Once the base is open every path leaves through FinishRun, which
// closes it and gives the answer, so a new exit must do the same.
int CDataCheckEngine::PriRun(const RunPlan& plan, ERROR_INFO* status) {
    runErrors_ = 0;
    laneMask_ = plan.laneMask;
    HANDLE mutex = nullptr;
    // FinishRun is not reached from here, so the job cache is dropped on the spot; otherwise jobs
    // decoded earlier could serve the next run.
    if (plan.needsBase && PriBaseOpen(&mutex, status) == 0) {
        DropJobCache();
        return 0;
    }
    family1Count_ = 0;
    family2Count_ = 0;
    totals_ = {};
    // Ends an unlisted run after module 1 unless loading that module sets a higher count. With a
    // count of 3 the loop goes on to modules 2 and 3, and the inter-module step runs after module
    // 3.
    moduleCount_ = 1;
    for (int lane = 0; lane < kLanes; ++lane) {
        if (plan.headerMask & (1u << lane)) SendHeaderLines(lane, plan.entries[lane], plan.headerLaneLines);
    }
    companion_ = 0;
    // PriGetDataForInterMdlChk keeps the first record of a module, so records left from an earlier
    // run would win over new ones.
    EmptyModuleInfoLists();

    // Listed modules: each entry in turn, none is a failure (with the line that says so).
    // Otherwise 1 up to the module count that module 1 sets.
    bool failed = plan.modules != nullptr && plan.moduleEntries <= 0;
    if (failed) SendString(kStrNoModuleToCheck);
    for (int i = 0; !failed && (plan.modules == nullptr || i < plan.moduleEntries); ++i) {
        // A cancel leaves the loop without the inter-module step and without setting failed, so
        // the answer then rests on runErrors_ alone.
        if (dataCheckIF_->IsCancel() == 1) break;
        curModule_ = plan.modules != nullptr ? plan.modules[i].moduleNumber : i + 1;
        if (plan.modules != nullptr) companion_ = plan.modules[i].companion;
        SendModuleBlock(curModule_);
        if (PriLoadModule(plan, curModule_, status) == 0) {
            failed = true;
        } else if (plan.modules != nullptr ? i + 1 == plan.moduleEntries : curModule_ >= moduleCount_) {
            const wox::UnitTraceScope unitTrace;  // the inter-module checks
            plan.interModuleStep(status);
            break;
        }
    }
    return FinishRun(!failed, &mutex, status);
}

int CDataCheckEngine::PriRunTwoLanes(const DtchkLaneEntry* entries, const DtchkModuleEntry* modules, int moduleEntries,
                                     ERROR_INFO* status) {
    const TwoLaneClass lanes = ClassifyTwoLanes(entries[0], entries[1]);
    const bool twoLanes = lanes.runType == kRunSameJob || lanes.runType == kRunTwoJobs;
    RunPlan plan{entries, 0, lanes.needsBase, 0, twoLanes, modules, moduleEntries,
                 "PriOneModuleDataCheck. My module num:", twoLanes ? 3u : 0u, {}, 0, twoLanes, nullptr};
    for (int lane : lanes.checked) {
        if (lane < 0) continue;
        // A checked pair of {1, -1} gives laneMask 2, lanes {1} and laneCount 1: the list stays
        // dense while the mask keeps the entry's position.
        plan.laneMask |= 1u << lane;
        plan.lanes[plan.laneCount++] = lane;
    }
    for (int lane = 0; lane < 2; ++lane) {
        const DtchkLaneEntry& e = entries[lane];
        // Only a single-lane run leaves headers out: that of an entry of kind 0 and that of a
        // known kind which was not selected. An entry of another nonzero kind still gets its
        // header.
        const bool unchecked = (e.laneKind == kLaneKindHost || e.laneKind == kLaneKindBase) && !IsChecked(lanes, lane);
        if (lanes.runType != kRunSingle || (e.laneKind != 0 && !unchecked)) plan.headerMask |= 1u << lane;
    }
    if (modules == nullptr)
        plan.interModuleStep = [&](ERROR_INFO* s) { InterModuleStepTwoLanes(entries, lanes, s); };
    else
        plan.interModuleStep = [&](ERROR_INFO* s) { InterModuleStepListed(lanes, s); };
    return PriRun(plan, status);
}

int CDataCheckEngine::FinishRun(bool passed, HANDLE* mutex, ERROR_INFO* status) {
    // A job edited between runs must never be checked in its old state: drop every decoded job.
    DropJobCache();
    EmptyModuleInfoLists();
    if (*mutex != nullptr) PriBaseClose(mutex, status);
    return passed && runErrors_ == 0 ? 1 : 0;
}

int CDataCheckEngine::RunCheck(const DtchkStartRecord* record, ERROR_INFO* status) {
    return PriRunTwoLanes(record->lane, nullptr, 0, status);
}

int CDataCheckEngine::RunCheckEx(const DtchkStartExRecord* record, ERROR_INFO* status) {
    DtchkLaneEntry entries[2] = {record->lane[0], record->lane[1]};
    return PriRunTwoLanes(entries, StartExModules(record), record->moduleCount, status);
}

int CDataCheckEngine::RunMultiCheck(const DtchkMultiStartRecord* record, ERROR_INFO* status) {
    const int count = record->lanes != nullptr ? std::clamp<int>(record->count, 0, kLanes) : 0;
    const MultiLaneClass lanes = ClassifyMultiLanes(record->lanes, count);
    if (lanes.mask == 0) {  // no lane of kind 1 or 2: nothing to check is a failure
        SendString(kStrNoLaneToCheck);
        return 0;
    }
    // Clearing the lowest set bit leaves something only when two or more are set: 5 & 4 is 4,
    // while 4 & 3 is 0.
    const bool several = (lanes.mask & (lanes.mask - 1)) != 0;
    RunPlan plan{record->lanes, lanes.mask, lanes.needsBase, lanes.mask, true, nullptr, 0,
                 "OneModuleDataChk. My module num:", lanes.mask, {}, 0, several,
                 [&](ERROR_INFO* s) { InterModuleStepMulti(*record, lanes.singleJob, s); }};
    for (int lane = 0; lane < kLanes; ++lane) {
        if (lanes.mask & (1u << lane)) plan.lanes[plan.laneCount++] = lane;
    }
    return PriRun(plan, status);
}

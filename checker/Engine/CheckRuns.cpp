// The three check runs of the engine: two lanes, listed modules, and up to three lanes.
#include "Engine/CDataCheckEngine.h"

#include "Adapters/PlatformCalls.h"
#include "Engine/RunControlCodes.h"
#include "Interface/BDataCheckIF.h"
#include "JobAccess/JobCache.h"

#include <algorithm>

namespace {

std::uint32_t MaskOf(const TwoLaneClass& lanes) {
    std::uint32_t mask = 0;
    for (int lane : lanes.checked) {
        if (lane >= 0) mask |= 1u << lane;
    }
    return mask;
}

bool IsChecked(const TwoLaneClass& lanes, int lane) { return lanes.checked[0] == lane || lanes.checked[1] == lane; }

}  // namespace

int CDataCheckEngine::PriRunTwoLanes(const DtchkLaneEntry* entries, const DtchkModuleEntry* modules, int moduleEntries,
                                     ERROR_INFO* status) {
    runErrors_ = 0;
    const TwoLaneClass lanes = ClassifyTwoLanes(entries[0], entries[1]);
    laneMask_ = MaskOf(lanes);
    HANDLE mutex = nullptr;
    if (lanes.needsBase && PriBaseOpen(&mutex, status) == 0) {
        DropJobCache();
        return 0;
    }
    family1Count_ = 0;
    family2Count_ = 0;
    totals_ = {};
    moduleCount_ = 1;
    const bool twoLanes = lanes.runType == kRunSameJob || lanes.runType == kRunTwoJobs;
    for (int lane = 0; lane < 2; ++lane) {
        const DtchkLaneEntry& e = entries[lane];
        const bool unchecked = (e.laneKind == kLaneKindHost || e.laneKind == kLaneKindBase) && !IsChecked(lanes, lane);
        if (lanes.runType != kRunSingle || (e.laneKind != 0 && !unchecked)) SendHeaderLines(lane, e, twoLanes);
    }
    companion_ = 0;
    EmptyModuleInfoLists();

    bool failed = false;
    if (modules == nullptr) {
        for (int n = 1;; ++n) {
            if (dataCheckIF_->IsCancel() == 1) break;
            curModule_ = n;
            SendModuleBlock(n);
            if (PriOneModuleDataCheck(n, entries, lanes, status) == 0) {
                failed = true;
                break;
            }
            if (n >= moduleCount_) {
                InterModuleStepTwoLanes(lanes, status);
                break;
            }
        }
    } else {
        failed = moduleEntries <= 0;
        for (int i = 0; i < moduleEntries && !failed; ++i) {
            if (dataCheckIF_->IsCancel() == 1) break;
            curModule_ = modules[i].moduleNumber;
            companion_ = modules[i].companion;
            SendModuleBlock(curModule_);
            if (PriOneModuleDataCheck(curModule_, entries, lanes, status) == 0) failed = true;
            if (!failed && i + 1 == moduleEntries) InterModuleStepListed(lanes, status);
        }
    }
    return FinishRun(!failed, &mutex, status);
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
    runErrors_ = 0;
    const int count = record->lanes != nullptr ? std::clamp<int>(record->count, 0, kLanes) : 0;
    const MultiLaneClass lanes = ClassifyMultiLanes(record->lanes, count);
    laneMask_ = lanes.mask;
    HANDLE mutex = nullptr;
    if (lanes.needsBase && PriBaseOpen(&mutex, status) == 0) {
        DropJobCache();
        return 0;
    }
    family1Count_ = 0;
    family2Count_ = 0;
    totals_ = {};
    moduleCount_ = 1;
    for (int lane = 0; lane < count; ++lane) {
        if (lanes.mask & (1u << lane)) SendHeaderLines(lane, record->lanes[lane], true);
    }
    companion_ = 0;
    EmptyModuleInfoLists();

    bool failed = false;
    for (int n = 1;; ++n) {
        if (dataCheckIF_->IsCancel() == 1) break;
        curModule_ = n;
        SendModuleBlock(n);
        if (OneModuleDataChk(n, record->lanes, lanes.mask, status) == 0) {
            failed = true;
            break;
        }
        if (n >= moduleCount_) {
            InterModuleStepMulti(*record, lanes.singleJob, status);
            break;
        }
    }
    return FinishRun(!failed, &mutex, status);
}

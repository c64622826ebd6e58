// The inter-module checks after the last module of a run: a record of each module and lane is
// collected while the modules load; then two neighbouring modules that produce one panel together
// (paired production) must agree on their settings and read each other's fiducial marks. Their
// findings count for the module only: they never change the run's answer.
#include "Engine/CDataCheckEngine.h"

#include "Common/PlatformCalls.h"
#include "Engine/RunControlCodes.h"
#include "MessageReport.h"
#include "Interface/BDataCheckIF.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

// A type code is module type + 100 * revision, built in PriGetDataForInterMdlChk: 412 is family 2,
// conveyor variant 1, revision 4.
int Family(std::int16_t typeCode) { return typeCode % 10; }
int ConveyorVariant(std::int16_t typeCode) { return typeCode / 10 % 10; }

const char* TypeText(int type) {
    switch (type) {
        case 1: return "JAV";
        case 2: return "JEK";
        case 11: return "JAV-Conveyor";
        case 12: return "JEK-Conveyor";
        case 21: return "JAV-Conveyor(CPU)";
        default: return "JEK-Conveyor(CPU)";
    }
}

// Position, type and class are not compared; sequence id, board and reference name (case ignored)
// make up a mark's identity.
bool SameMark(const auto& a, const auto& b) {
    return a.seqId == b.seqId && a.boardNum == b.boardNum && strcasecmp(a.ref, b.ref) == 0;
}

template <class List>
auto FindModule(List& list, std::int16_t module) {
    return std::find_if(list.begin(), list.end(), [module](const auto& m) { return m.module == module; });
}

}  // namespace

// Records a loaded module in one lane's list, for the walks after the last module. Answers 0 for a
// lane outside 0 to 2 or when the services give no data, and 1 even if the module was already
// recorded.
int CDataCheckEngine::PriGetDataForInterMdlChk(int module, int area, ERROR_INFO* status) {
    if (area < 0 || area > 2) return 0;
    InterModuleData data;
    if (!ProgramServices().GetInterModuleData(area, &data, status)) return 0;
    ModuleInfo info{static_cast<std::int16_t>(module), {}, data.boardFlow, data.paired, data.stopPosOffset,
                    data.stopPosOffset2, static_cast<std::int16_t>(data.moduleType + 100 * data.revision), 0};
    // Only paired modules get a member and marks; the others keep member 0 and an empty list.
    if (data.paired == 1) {
        std::int32_t pair = -1;
        GetPairProduction(area * 2, &pair);
        // Family 2 is member 1 for the values 1 and 5 and member 0 otherwise; other families take
        // the lowest bit, so 2 gives 0 and 3 gives 1.
        info.member = static_cast<std::int16_t>(Family(info.typeCode) == 2 ? (pair == 1 || pair == 5 ? 1 : 0) : pair & 1);
        for (const InterModuleMark& m : data.marks) {
            FiducialMark mark{m.boardNum, {}, m.seqId, m.markClass, {}, 0};
            CopyText(mark.ref, m.ref);
            CopyText(mark.type, m.type);
            // Half the panel plus the stop offset is the limit: with a panel of 300 and an offset
            // of 10 it is 160, so a mark at 160 gives 1 and one at 161 gives 0.
            mark.readHere = data.panelSizeX * 0.5 + data.stopPosOffset >= m.posX ? 1 : 0;
            // A repeated mark is kept once, as first seen, so that its lack is reported once.
            const bool held = std::any_of(info.marks.begin(), info.marks.end(),
                                          [&](const FiducialMark& other) { return SameMark(mark, other); });
            if (!held) info.marks.push_back(mark);
        }
    }
    std::vector<ModuleInfo>& list = moduleInfo_[area];
    // The first record of a module wins, which keeps module numbers unique within a lane for
    // FindModule and the walks.
    if (FindModule(list, info.module) == list.end()) list.push_back(info);
    Trace("PriGetDataForInterMdlChk End");
    return 1;
}

void CDataCheckEngine::EmptyModuleInfoLists() {
    for (std::vector<ModuleInfo>& list : moduleInfo_) list.clear();
}

// --- The inter-module step of each run ------------------------------------------------------------

void CDataCheckEngine::InterModuleStepTwoLanes(const DtchkLaneEntry* entries, const TwoLaneClass& lanes,
                                               ERROR_INFO*) {
    int checked[2];
    int count = 0;
    for (int lane : lanes.checked)
        if (lane >= 0) checked[count++] = lane;
    // A run of two lanes with the same job reports a mismatch once.
    PriCountNotSkippedPlaceSeq(entries, checked, count, lanes.runType == kRunTwoJobs, lanes.runType == kRunSameJob);
    if (PriAreTherePairProduct(lanes)) PriPairModuleDataCheck(lanes);
}

// No placement count here, as a listed run may load just some of the modules and their sum need
// not match the job's.
void CDataCheckEngine::InterModuleStepListed(const TwoLaneClass& lanes, ERROR_INFO*) {
    if (PriAreTherePairProduct(lanes)) PairModuleDataCheckForMEdit(lanes);
}

void CDataCheckEngine::InterModuleStepMulti(const DtchkMultiStartRecord& record, bool singleJob, ERROR_INFO*) {
    const int count = record.lanes != nullptr ? std::clamp<int>(record.count, 0, kLanes) : 0;
    int lanes[kLanes];
    for (int i = 0; i < count; ++i) lanes[i] = i;
    PriCountNotSkippedPlaceSeq(record.lanes, lanes, count, count > 1, singleJob);
}

bool CDataCheckEngine::PriAreTherePairProduct(const TwoLaneClass& lanes) const {
    for (int lane : lanes.checked) {
        if (lane < 0) continue;
        for (const ModuleInfo& m : moduleInfo_[lane]) {
            if (m.paired == 1) {
                Trace("PriAreTherePairProduct TRUE");
                return true;
            }
        }
    }
    Trace("PriAreTherePairProduct FALSE");
    return false;
}

// --- The pair walks ---------------------------------------------------------------------------------

// States 3 and 4 of a walk for the pair (first, second) of the walked list: the same pair of the
// second lane in dual-lane runs, the pair header and the checks of each lane's pair. False when
// the second lane lacks one of the two modules (the walk ends).
bool CDataCheckEngine::PriCheckPair(const std::vector<ModuleInfo>& walked, std::size_t first, std::size_t second,
                                    RunType runType) {
    const ModuleInfo& a = walked[first];
    const ModuleInfo& b = walked[second];
    Trace("E_PREPARE_TO_DUAL_PROD");
    const bool dual = runType == kRunSameJob || runType == kRunTwoJobs;
    const ModuleInfo* a2 = nullptr;
    const ModuleInfo* b2 = nullptr;
    if (dual) {
        Trace("DUAL_LANE_PROD");
        // Looked up by module number, since the two lanes' lists need not have the same order or
        // length. The pointers taken below hold because nothing is added to the lists during the
        // walks.
        const auto ia = FindModule(moduleInfo_[1], a.module);
        const auto ib = FindModule(moduleInfo_[1], b.module);
        if (ia == moduleInfo_[1].end() || ib == moduleInfo_[1].end()) {
            Trace("Lane1 conflicts with Lane2. ");
            return false;
        }
        a2 = &*ia;
        b2 = &*ib;
    }
    Trace("E_DO_A_PAIR_PROD_CHECK");
    TraceStrL2("ModuleNum:", a.module, b.module);
    // With neither module paired there is nothing to check, and true lets the walk go on. If just
    // one is paired, the pair goes on to PriPairProdCheck, which reports the mismatch.
    if (a.paired != 1 && b.paired != 1) {
        Trace("PairProdMode: No and No");
        return true;
    }
    // The header names member 1 first. With module 3 as member 0 and module 4 as member 1 it
    // prints 4, 3; if both have the same member the walked order stays.
    const bool swap = a.member != 1 && b.member != 0;
    SendString(kStrDashes);
    SendString(kStrPairedModules, swap ? b.module : a.module, swap ? a.module : b.module);
    SendString(kStrDashes);
    if (dual) SendString(kStrLaneNumber, 1);
    PriPairProdCheck(a, b);
    if (a2 != nullptr) {
        SendString(kStrLaneNumber, 2);
        PriPairProdCheck(*a2, *b2);
    }
    return true;
}

void CDataCheckEngine::PriPairModuleDataCheck(const TwoLaneClass& lanes) {
    if (lanes.checked[0] < 0 && lanes.checked[1] < 0) return;
    // A run may check only the lane with index 1, which leaves the list of lane 0 empty.
    const std::vector<ModuleInfo>& walked = moduleInfo_[0].empty() ? moduleInfo_[1] : moduleInfo_[0];
    std::size_t first = 0;
    while (first < walked.size()) {
        Trace("E_FIND_1ST_FELLOW_TO_A_PAIR");
        TraceStrL1("1st Module:", walked[first].module);
        Trace("E_FIND_2ND_FELLOW_TO_A_PAIR");
        const std::size_t second = first + 1;
        if (second >= walked.size()) {
            Trace("There is no next module !!!!");
            break;
        }
        // A change of family moves on by one module only, so the second becomes the next first:
        // families 1, 2, 2 skip the first module and pair the other two.
        if (Family(walked[second].typeCode) != Family(walked[first].typeCode)) {
            Trace("module type is different!!!!");
            first = second;
            continue;
        }
        TraceStrL1("2nd Module:", walked[second].module);
        if (!PriCheckPair(walked, first, second, lanes.runType)) break;
        Trace("E_NEXT_PAIR");
        // Both modules are used up, so modules 1 to 4 of one family give the pairs 1-2 and 3-4,
        // not 2-3.
        first = second + 1;
    }
    Trace("PriPairModuleDataCheck End");
}

// Listed modules come in any order: the second of a pair is the unused module of the same family
// next to the first, on the side its board flow and pair member give.
void CDataCheckEngine::PairModuleDataCheckForMEdit(const TwoLaneClass& lanes) {
    Trace("PairModuleDataCheckForMEdit Start");
    const std::vector<ModuleInfo>& walked = moduleInfo_[0].empty() ? moduleInfo_[1] : moduleInfo_[0];
    // Indexed by module number, hence the extra slot for kMaxModules itself. A number outside the
    // range is never marked used.
    bool used[kMaxModules + 1] = {};
    const auto isUsed = [&](std::int16_t module) { return module >= 0 && module <= kMaxModules && used[module]; };
    const auto use = [&](std::int16_t module) {
        if (module >= 0 && module <= kMaxModules) used[module] = true;
    };
    for (std::size_t first = 0; first < walked.size(); ++first) {
        const ModuleInfo& a = walked[first];
        if (isUsed(a.module)) continue;
        Trace("E_FIND_1ST_FELLOW_TO_A_PAIR");
        TraceStrL1("1st Module:", a.module);
        use(a.module);
        Trace("E_FIND_2ND_FELLOW_TO_A_PAIR");
        std::size_t second = walked.size();
        for (std::size_t i = 0; i < walked.size() && second == walked.size(); ++i) {
            const ModuleInfo& b = walked[i];
            if (isUsed(b.module)) {
                TraceStrL1("This Module is not 2nd module:", b.module);
            } else if (Family(b.typeCode) != Family(a.typeCode)) {
                Trace("module type is different!!!!");
            } else if (std::abs(b.module - a.module) != 1 || a.member != (a.boardFlow == 0 ? 1 : 0)) {
                TraceStrL1("This Module is not 2nd module:", b.module);
            } else {
                second = i;
            }
        }
        if (second == walked.size()) {
            Trace("There is no pair module specified.");
            continue;
        }
        use(walked[second].module);
        TraceStrL1(a.boardFlow != 0 ? "L<-R,Found 2nd Module:" : "L->R,Found 2nd Module:", walked[second].module);
        if (!PriCheckPair(walked, first, second, lanes.runType)) break;
        Trace("E_NEXT_PAIR");
    }
    Trace("PairModuleDataCheckForMEdit End");
}

// --- The checks of one pair ---------------------------------------------------------------------------

void CDataCheckEngine::PriPairProdCheck(const ModuleInfo& a, const ModuleInfo& b) {
    ClearModuleErrorCount();
    const auto code = [&](std::uint32_t rc) {
        msg::RunControlLine(rc, msg_);
        if (dataCheckIF_ != nullptr) dataCheckIF_->MsgError(0, msg_);
    };
    // Each detail line with a value also goes to the trace.
    const auto line = [&](std::uint32_t id, auto... values) {
        SendString(id, values...);
        // Relies on SendString leaving the formatted line in msg_, where Trace picks it up.
        Trace(msg_);
    };
    // Ends the checks early: marks are collected for paired modules only, so going on could report
    // marks as lacking at the unpaired one.
    if (a.paired != b.paired) {
        Trace("PriConflictPairProd");
        code(kRcPairedSetting);
        SendString(kStrPairedSetting);
        line(kStrPairedSetting + 1, a.module, a.paired == 1 ? "Yes" : "No");
        line(kStrPairedSetting + 2, b.module, b.paired == 1 ? "Yes" : "No");
        return;
    }
    // Pointers to members let both offsets share one comparison. They share the two detail lines
    // as well and differ in heading and trace text.
    const struct {
        double ModuleInfo::*offset;
        std::uint32_t text;
        const char* trace;
    } offsets[] = {{&ModuleInfo::stopPosOffset, kStrStopPosOffset, "PriNgBoardStopPos"},
                   {&ModuleInfo::stopPosOffset2, kStrStopPosOffset2, "PriNgBoardStopPos2"}};
    for (const auto& o : offsets) {
        // Differences below 0.001 count as equal: 10.0 and 10.0005 pass, 10.0 and 10.002 are
        // reported. A finding does not stop the loop, so both offsets can be reported.
        if (std::fabs(a.*o.offset - b.*o.offset) < 0.001) continue;
        Trace(o.trace);
        code(kRcStopPosOffset);
        SendString(o.text);
        line(kStrStopPosOffset + 1, a.module, a.*o.offset);
        line(kStrStopPosOffset + 2, b.module, b.*o.offset);
        ++moduleErrors_;
    }
    // The walks already matched the family, so a difference here is in the conveyor digit: types 1
    // and 11 give 0 and 1.
    if (ConveyorVariant(a.typeCode) != ConveyorVariant(b.typeCode)) {
        Trace("PriConflictPairProd");
        code(kRcModuleTypes);
        SendString(kStrModuleTypes);
        line(kStrModuleTypes + 1, a.module, TypeText(a.typeCode % 100));
        line(kStrModuleTypes + 2, b.module, TypeText(b.typeCode % 100));
        ++moduleErrors_;
    }
    // Modules of the second family, and of the first family in revisions 4 and 6, read every mark.
    const bool readsAll = Family(a.typeCode) == 2 || (Family(a.typeCode) == 1 && IsModuleRevision46(a.typeCode / 100));
    if (!readsAll) {
        // Both directions are needed because each module has its own list, and a mark may be held
        // by one of them only.
        PriFmarkLack(a, b);
        PriFmarkLack(b, a);
    }
    PrintModuleOK();
}

// A mark that the referencing module does not read must be read by the other module of the pair.
void CDataCheckEngine::PriFmarkLack(const ModuleInfo& referencing, const ModuleInfo& reading) {
    for (const FiducialMark& mark : referencing.marks) {
        // Member 1 reads the marks with readHere 1 and member 0 those with 0. A mark with readHere
        // 0 at member 1 is therefore looked for at the other module, where member 0 must hold it
        // with readHere 0.
        if (mark.readHere == referencing.member) continue;
        const bool read = std::any_of(reading.marks.begin(), reading.marks.end(), [&](const FiducialMark& other) {
            return SameMark(mark, other) && other.readHere == reading.member;
        });
        if (read) continue;
        Trace("PriFmarkLack");
        msg::RunControlLine(kRcFiducialMark, msg_);
        if (dataCheckIF_ != nullptr) dataCheckIF_->MsgError(0, msg_);
        SendString(kStrFiducialMark);
        SendString(kStrFiducialMark + 1);
        SendString(kStrFiducialMark + 2, static_cast<int>(mark.boardNum), mark.ref);
        Trace(msg_);
        SendString(kStrFiducialMark + 3, static_cast<int>(referencing.module));
        Trace(msg_);
        SendString(kStrFiducialMark + 4, static_cast<int>(reading.module));
        Trace(msg_);
        SendString(kStrFiducialMark + 5);
        ++moduleErrors_;
    }
}

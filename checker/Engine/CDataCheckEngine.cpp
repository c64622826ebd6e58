/*
 * Loads the lanes of a module into their job areas, keeps the totals needed for the whole line,
 * and turns findings into counts and message lines. PriLoadModule clears the planned areas and
 * calls PriLoadLane for each lane, which downloads the job, adds to the placement and family
 * counts and collects the inter-module data. Findings pass through ReportError, message lines
 * through the interface that Init stores; until then they are dropped. The message functions share
 * the buffers msg_ and format_, so each text must be handed on before the next is built.
 */
#include "Engine/CDataCheckEngine.h"

#include "Common/PlatformCalls.h"
#include "Interface/LibraryContext.h"
#include "Engine/EngineMessageHost.h"
#include "Engine/ProgramServices.h"
#include "Engine/RunControlCodes.h"
#include "Interface/BDataCheckIF.h"
#include "MessageReport.h"
#include "platform/TextCopy.h"
#include "Settings/CUnitSpecialInfo.h"
#include "legacy/Release/UnitTraceScope.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

CDataCheckEngine* g_engine = nullptr;
CDataCheckEngine::FindingObserver g_observer = nullptr;

// The family of a module type: a positive type's last decimal digit.
int FamilyOf(std::int16_t type) { return type > 0 ? type % 10 : type; }


}  // namespace

CDataCheckEngine* CDataCheckEngine::GetInstance() {
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (g_engine == nullptr) g_engine = new (std::nothrow) CDataCheckEngine();
    return g_engine;
}

CDataCheckEngine* CDataCheckEngine::Existing() { return g_engine; }

bool CDataCheckEngine::CancelAsked() {
    // GetInstance may create the engine here; a new one has no interface yet, so the answer is
    // then false.
    const CDataCheckEngine* engine = GetInstance();
    return engine != nullptr && engine->dataCheckIF_ != nullptr && engine->dataCheckIF_->IsCancel() == 1;
}

CDataCheckEngine::~CDataCheckEngine() {
    DeleteLaneObjects();
    // Clearing the pointer lets a later GetInstance build a fresh engine instead of returning a
    // deleted one.
    if (g_engine == this) g_engine = nullptr;
}

int CDataCheckEngine::Init(BDataCheckIF* dataCheckIF, const char* libraryPath, ERROR_INFO* status) {
    // Stored before anything can fail, so that the failure below can be reported through it.
    dataCheckIF_ = dataCheckIF;
    if (!ProgramServicesWired()) Trace("CDataCheckEngine::Init: the data units are not wired");
    // The order of the test matters: the services are called only once they are known to be wired.
    if (!ProgramServicesWired() || !ProgramServices().CreateAreaObjects()) {
        if (status != nullptr) *status = {kRcEngineObjects, 0};
        msg::RunControlLine(kRcEngineObjects, msg_);
        if (dataCheckIF_ != nullptr) dataCheckIF_->MsgError(0, msg_);
        SendString(kStrInternalError);
        return 0;
    }
    if (CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance()) spec->Read(libraryPath);
    for (int area = 0; area < kLanes; ++area) ProgramServices().InitCoordinator(area);
    return 1;
}

void CDataCheckEngine::DeleteLaneObjects() {
    if (ProgramServicesWired()) ProgramServices().DeleteAreaObjects();
}

void CDataCheckEngine::SetLaneNames(int lane, const char* jobName, const char* revision) {
    if (lane < 0 || lane >= kLanes) return;
    CopyText(jobNames_[lane], jobName);
    CopyText(revisions_[lane], revision);
}

// --- Findings and counters --------------------------------------------------------------------

void CDataCheckEngine::CountError() {
    ++moduleErrors_;
    ++runErrors_;
}

void CDataCheckEngine::UncountWarning() {
    // The counters are unsigned, so this must follow the CountError of the same finding. A lone
    // warning goes from 0 to 1 and back to 0, and PrintModuleOK still reports the lane as OK.
    --moduleErrors_;
    --runErrors_;
}

void CDataCheckEngine::ReportError(ERROR_INFO* status, std::uint16_t selector, std::initializer_list<ReportArg> args) {
    ReportError(status, selector, ReportArgs(args));
}

void CDataCheckEngine::ReportError(ERROR_INFO* status, std::uint16_t selector, const ReportArgs& args) {
    // Counting comes before sending because the builder of a warning takes its count off again
    // while the message is made. findings_ is not taken back. A null status skips the observer,
    // but the message is still sent.
    ++findings_;
    CountError();
    if (g_observer != nullptr && status != nullptr) g_observer(*status, selector, args);
    SendFinding(status, selector, args);
}

void CDataCheckEngine::SendFinding(const ERROR_INFO* status, std::uint16_t selector, const ReportArgs& args) {
    const char* texts[ReportArgs::kCount];
    for (int i = 0; i < ReportArgs::kCount; ++i) texts[i] = args.Text(i);
    EngineMessageHost host(*this);
    msg::ReportFinding(host, status, selector, texts);
}

void CDataCheckEngine::ObserveFindings(FindingObserver observer) { g_observer = observer; }

// --- Message lines ----------------------------------------------------------------------------

void CDataCheckEngine::SendString(std::uint32_t id, ...) {
    if (dataCheckIF_ == nullptr) return;
    // The loaded text is used as a printf format, so the arguments must match its conversions.
    // They must not point into format_ or msg_, which are overwritten here; a line longer than 255
    // characters is cut.
    dataCheckIF_->LoadMsgText(id, format_, sizeof format_);
    va_list ap;
    va_start(ap, id);
    std::vsnprintf(msg_, sizeof msg_, format_, ap);
    va_end(ap);
    dataCheckIF_->MsgLogInformation(0, msg_);
}

void CDataCheckEngine::SendRunControl(std::uint32_t code, std::uint32_t detail) {
    if (dataCheckIF_ == nullptr) return;
    msg::RunControlLine(code, msg_);
    if (code == kRcBaseInUse) {
        dataCheckIF_->MsgWarning(0, msg_);
    } else {
        dataCheckIF_->MsgError(0, msg_);
    }
    // SendString builds its line in msg_ too, so the code line has to be handed over before this
    // call.
    SendString(detail);
}

void CDataCheckEngine::SendHeaderLines(int lane, const DtchkLaneEntry& entry, bool laneLine) {
    if (dataCheckIF_ == nullptr) return;
    if (laneLine) SendString(kStrLaneNumber, lane + 1);
    // The names come from the tables that SetLaneNames fills, not from the entry, so it must be
    // called first. The loaded label is printed as plain text and is not read as a format, unlike
    // in SendString.
    for (const auto& [id, text] : {std::pair{kStrJobName, jobNames_[lane]}, std::pair{kStrRevision, revisions_[lane]}}) {
        dataCheckIF_->LoadMsgText(id, format_, sizeof format_);
        std::snprintf(msg_, sizeof msg_, "%s%s", format_, text);
        dataCheckIF_->MsgLogInformation(0, msg_);
    }
    SendString(entry.side != 0 ? kStrBottom : kStrTop);
}

void CDataCheckEngine::SendModuleBlock(int module) {
    SendString(kStrDashes);
    SendString(kStrModuleNumber, module);
    SendString(kStrDashes);
}

void CDataCheckEngine::PrintModuleOK() {
    if (moduleErrors_ == 0) SendString(kStrOK);
}

void CDataCheckEngine::PrintMultiLaneTitle() {
    SendString(ProgramServices().IsProgLoaded(2) == 1 ? kStrTripleTitle : kStrDualTitle);
}

int CDataCheckEngine::IsNotLastLane(int lane) const {
    // Searches from the highest lane down, so the first set bit is the last lane. With mask 3,
    // lane 0 answers 1 and lane 1 answers 0; an empty mask answers 0.
    for (int bit = 2; bit >= 0; --bit) {
        if (laneMask_ & (1u << bit)) return lane != bit;
    }
    return 0;
}

// --- Run-context services ---------------------------------------------------------------------

void CDataCheckEngine::GetPairProduction(int coreIndex, std::int32_t* out) {
    if (out == nullptr) return;
    // A nonzero companion_ overrides everything worked out below.
    if (companion_ != 0) {
        *out = companion_;
        return;
    }
    // Two neighbouring core indexes share one job area: 2 and 3 both give area 1.
    const int area = coreIndex / 2;
    ERROR_INFO status{0, 0};
    std::int16_t flow = 0;
    std::int16_t type = 0;
    std::int32_t paired = 0;
    ProgramServices().GetProgBoardFlow(area, &flow, &status);
    ProgramServices().GetProgModuleType(area, &type, &status);
    const bool odd = (curModule_ & 1) != 0;
    // Type 2 answers 1 when unpaired; when paired, flow 1 gives 3 for an odd module and 1 for an
    // even one, and other flows give the reverse. Other types use the parity formula at the end:
    // with two family-2 modules counted and module 3 current, flow 1 gives (2 + 3 - 1) & 1 = 0,
    // any other flow 1.
    if (type == 2) {
        ProgramServices().GetProgPairedModuleProduction(area, &paired, &status);
        if (paired == 0) {
            *out = 1;
        } else if (family1Count_ > 0) {
            msg::RunControlLine(kRcMixedLine, msg_);
            if (dataCheckIF_ != nullptr) dataCheckIF_->MsgError(0, msg_);
            SendString(kStrMixedLine);
        } else if (flow == 1) {
            *out = odd ? 3 : 1;
        } else {
            *out = odd ? 1 : 3;
        }
        return;
    }
    *out = (family2Count_ + curModule_ - (flow == 1 ? 1 : 0)) & 1;
}

void CDataCheckEngine::CopyToRunContext(const DtchkLaneEntry& entry) {
    CopyText(ctx_.jobName, entry.jobName);
    CopyText(ctx_.revision, entry.revision);
    ctx_.side = static_cast<std::int16_t>(entry.side);
    ctx_.secondNameFlag = static_cast<std::int16_t>(entry.secondNameFlag);
    // Without the flag, ctx_.name3 keeps the text of an earlier lane, so readers must test
    // secondNameFlag first.
    if (entry.secondNameFlag != 0) CopyText(ctx_.name3, entry.name3);
    CopyText(ctx_.name4, entry.name4);
    CopyText(ctx_.name5, entry.name5);
    ctx_.laneKind = entry.laneKind;
}

// --- One module -------------------------------------------------------------------------------

int CDataCheckEngine::PriLoadLane(int module, const DtchkLaneEntry& entry, int lane, int area, bool laneLine,
                                  bool familySeen[2], ERROR_INFO* status) {
    // A cancel ends the run in the same way as a failed load, before this lane changes any state.
    if (CancelAsked()) return 0;
    IProgramServices& units = ProgramServices();
    // The access modes and the run context are set before the download, so that loaders and
    // message builders reading RunContext see this lane and not the previous one.
    SetJobAccessContext(area, entry.laneKind);
    units.SetVisionAccessMode(entry.laneKind);
    CopyToRunContext(entry);
    if (laneLine) SendString(kStrLaneNumber, lane + 1);
    // Restarted for each lane, so the OK line at the end speaks for this lane alone; the run's
    // count goes on.
    moduleErrors_ = 0;

    const DownloadArgs args{1, entry.jobName, entry.revision, entry.side, entry.secondNameFlag, entry.name3, entry.name4, 1};
    if (units.DownloadCurrentProg(area, args, status) == 0) return 0;
    std::uint16_t placeSeq = 0;
    // A failed count does not end the run, unlike the reads below; it only marks the lane's sum as
    // incomplete.
    if (units.GetProgTotalPlaceSeq(area, &placeSeq, status) == 1) {
        totals_.placeSeq[lane] += placeSeq;
    } else {
        totals_.placeSeqKnown[lane] = false;
    }
    std::int16_t type = 0;
    if (units.GetProgModuleType(area, &type, status) == 0) return 0;
    const int family = FamilyOf(type);
    // familySeen is shared by the module's lanes, so two lanes of family 2 add one to the count,
    // not two. The count rises after the download, so a GetPairProduction call made during the
    // download does not yet include this lane.
    if (family == 2 && !familySeen[1]) {
        familySeen[1] = true;
        ++family2Count_;
    } else if (family == 1 && !familySeen[0]) {
        familySeen[0] = true;
        ++family1Count_;
    }
    if (PriGetDataForInterMdlChk(module, area, status) == 0) return 0;
    // The first module tells how long the line is. An unreadable count becomes 1, and the clamp
    // turns 0 into 1 and 40 into 32.
    if (module == 1) {
        std::int16_t count = 1;
        if (units.GetProgModuleCount(area, &count, status) == 0) count = 1;
        totals_.moduleCount[lane] = std::clamp<int>(count, 1, kMaxModules);
    }
    PrintModuleOK();
    return 1;
}

int CDataCheckEngine::PriLoadModule(const RunPlan& plan, int module, ERROR_INFO* status) {
    TraceStrL1(plan.moduleTrace, module);
    const wox::UnitTraceScope unitTrace;  // the module's download, its getters and checks
    // All planned areas are cleared before the first lane is loaded; the mask is separate from the
    // lane list and may name areas that get no load. Mask 5 clears areas 0 and 2.
    for (int lane = 0; lane < kLanes; ++lane) {
        if (plan.clearMask & (1u << lane)) ProgramServices().ClearCurrentProg(lane);
    }
    bool familySeen[2] = {false, false};
    for (int i = 0; i < plan.laneCount; ++i) {
        const int lane = plan.lanes[i];
        // The lane number also serves as the job area. The first lane that fails ends the loop,
        // and later lanes are not loaded.
        if (PriLoadLane(module, plan.entries[lane], lane, lane, plan.laneLines, familySeen, status) == 0) return 0;
    }
    if (module == 1) {
        // The longest lane decides: counts of 3 and 5 give 5. This is done for module 1 only,
        // since PriLoadLane fills the lane counts only then.
        moduleCount_ = 1;
        for (int i = 0; i < plan.laneCount; ++i) moduleCount_ = std::max(moduleCount_, totals_.moduleCount[plan.lanes[i]]);
    }
    return 1;
}

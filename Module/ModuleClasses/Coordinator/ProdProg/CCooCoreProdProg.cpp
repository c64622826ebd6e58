/*
 * Loads a production program for one core index and answers questions about it afterwards. A
 * download checks its parameters, stores the names, empties the program area, opens the job, reads
 * machine configuration, part data and sequences, runs a vision step and closes the job; the data
 * check and the machine configuration check then decide whether the result stays. The names in
 * m_pProgInfo tell whether a program is current, m_lDownloadCompleted whether its load was
 * completed. InitPerJob has to run first, since the download works through the pointers it
 * fetches.
 */
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Coordinator/ProdProg/DataCheckChain.h"
#include "ModuleClasses/Coordinator/ProdProg/JobOpenRetry.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"
#include "ModuleClasses/Coordinator/ProdProg/UnitRegistry.h"
#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitHolderSetupData.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitToolSetupData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitPlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitPlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/KwOsInterface.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kJobNotThere = 0x6E33;
constexpr std::int16_t kHeadZK = 20;
constexpr std::int16_t kHeadZW = 25;


// A length finding: reported with the length in decimal, the status cleared.
void ReportLength(const BCooProdProg& owner, std::uint32_t code, std::size_t length, ErrStatus* status) {
    char text[24];  // room for any 64-bit length
    std::snprintf(text, sizeof text, "%zu", length);
    const char* args[] = {text};
    *status = {code, 0};
    owner.ReportPrgNGArgs("PriDownloadParamCheck", 1, args, status);
}

// Gives 0 back so that callers can report and return in one statement. It writes no status: a
// caller that has one sets the code itself, as DownloadCurrentProg does.
int NullStatus(const char* func, long line) {
    ReportNullError(0, "CCooCoreProdProg", func, line);
    return 0;
}

}  // namespace

CCooCoreProdProg* CCooCoreProdProg::GetInstance(int coreIndex) {
    return UnitInstances<CCooCoreProdProg, kCoreIndexes>::Get(coreIndex, "CCooCoreProdProg", kFault2101);
}

void CCooCoreProdProg::InitPerJob() {
    const int core = Index();
    m_pPrgAlloc = CPrgAlloc::GetInstance(core);
    // Units and creators are initialised before their instances are fetched below, and
    // PriHandCurrentProg comes last because it reads m_pProgInfo.
    for (const UnitEntry& unit : Units()) unit.initCore(core);
    InitCore<CCooCoreCreMachineConfig>(core);
    InitCore<CCooCoreCrePartData>(core);
    InitCore<CCooCoreCreSeqData>(core);
    m_pMachineConfig = CCooCoreCreMachineConfig::GetInstance(core);
    m_pPartData = CCooCoreCrePartData::GetInstance(core);
    m_pSeqData = CCooCoreCreSeqData::GetInstance(core);
    m_pProgInfo = CEntCoreProgInfoData::GetInstance(core);
    m_pNozzleSpec = CUnitCoreNozzleSpecData::GetInstance(core);
    m_pModule = CUnitCoreModuleData::GetInstance(core);
    PriHandCurrentProg();
}

// Fetches the pointers anew at each call. The checks need this because InitPerJob sets m_pModule
// but neither m_pPartNum nor m_pPartShape.
bool CCooCoreProdProg::PriBindUnits() {
    const int core = Index();
    m_pModule = CUnitCoreModuleData::GetInstance(core);
    m_pPartNum = CUnitCorePartNum::GetInstance(core);
    m_pPartShape = CUnitCorePartShape::GetInstance(core);
    return m_pModule != nullptr && m_pPartNum != nullptr && m_pPartShape != nullptr;
}

// Two neighbouring core indexes share one job area: within the range, 2 and 3 both give 1. An
// index out of range gives 3.
int CCooCoreProdProg::GetJobArea() const {
    const int core = Index();
    return core >= 0 && core < kCoreIndexes ? core / 2 : 3;
}

// --- The download -----------------------------------------------------------------------------

int CCooCoreProdProg::DownloadCurrentProg(std::int32_t, const char* jobName, const char* revision,
                                          std::uint16_t side, std::uint16_t groupFlag, const char* groupName,
                                          const char* modelName, std::int32_t retry, ErrStatus* status) {
    Trace("DownloadCurrentProg PrgSt");
    if (status == nullptr) return NullStatus("DownloadCurrentProg", __LINE__);
    if (jobName == nullptr || revision == nullptr || m_pProgInfo == nullptr) {
        *status = {ERR_NULL_OBJECT, 0};
        return NullStatus("DownloadCurrentProg", __LINE__);
    }
    // Checked before anything is changed, so a refused parameter leaves the earlier program and
    // its names as they were.
    if (!PriDownloadParamCheck(jobName, revision, side, groupFlag, groupName, modelName, status)) {
        PriAddProdProgMark(status);
        return 0;
    }
    m_lFullLoad = 1;
    m_lMaxDataCheckResult = 0;
    // The names are stored before the load. While it runs, HasCurrentProg therefore already
    // answers 1, and IsProgLoaded answers 0 from the next line on.
    PriSetProgInfo(jobName, revision, side, groupFlag, groupName, modelName);
    m_lDownloadCompleted = 0;
    if (!PriClearPrgArea(status)) {
        PriAddProdProgMark(status);
        Trace("DownloadCurrentProg PrgNG1");
        return 0;
    }
    const int loaded = PriPrgDwnLd(jobName, revision, side, groupFlag, groupName, modelName, retry, status);
    // A pass-through counts as success but skips both checks, and m_lDownloadCompleted stays 0.
    if (loaded == CCooCoreCreMachineConfig::kPassThrough) {
        Trace("DownloadCurrentProg THROUGH");
        return 1;
    }
    if (loaded != 0 || !DataCheck(status)) {
        Trace("DownloadCurrentProg ERR1");
        Trace("DownloadCurrentProg PrgNG2");
        // With 0 the names stay, so the getters can still tell which program failed. The clean-up
        // gets a status of its own, as the caller's still holds the cause of the failure, to which
        // the mark is then added.
        PriClearMyCrntPrgData(0);
        ErrStatus own{0, 0};
        PriClearPrgArea(&own);
        PriAddProdProgMark(status);
        return 0;
    }
    m_lDownloadCompleted = 1;
    // Starts at 1 so that a missing check object, which leaves it untouched, does not reject the
    // program. Only accepted decides here; result and the return value are not looked at.
    std::int32_t accepted = 1;
    std::int32_t result = 0;
    InstructMachineConfigCheck(retry, &accepted, &result, status);
    if (accepted == 0) {
        // A rejected configuration also wipes the names, unlike a failed load: afterwards
        // HasCurrentProg answers 0.
        PriClearMyCrntPrgData(1);
        ErrStatus own{0, 0};
        PriClearPrgArea(&own);
        Trace("DownloadCurrentProg ERR2");
        Trace("DownloadCurrentProg PrgNG3");
        return 0;
    }
    Trace("DownloadCurrentProg PrgOK");
    return 1;
}

// Marks an error code as coming from the download. Call it once per failure, since the newer form
// adds to the code and a second call would add the mark again.
void CCooCoreProdProg::PriAddProdProgMark(ErrStatus* status) const {
    if (wox::Profile().downloadFailureCode) {
        // The older builds keep the low half of the code under a failure code of their own.
        TracePrintf("Before:dwErrorCode[%08lx]", static_cast<unsigned long>(status->ErrCode));
        // The upper half is replaced: of 0x00012345 only 0x2345 remains below the failure code.
        status->ErrCode = (status->ErrCode & 0xFFFFu) | (kOlderDownloadFailure << 16);
        TracePrintf("After :dwErrorCode[%08lx]", static_cast<unsigned long>(status->ErrCode));
        return;
    }
    // Here the upper half is kept and the mark added to it, so the lower 16 bits do not change.
    status->ErrCode += kProdProgMark << 16;
    TracePrintf("ProdErr:%X", static_cast<unsigned>(status->ErrCode));
}

// Only a side or groupFlag other than 0 and 1 refuses the download. A wrong length is reported
// through ReportLength and the check goes on, so 1 does not mean that all names had a valid
// length.
int CCooCoreProdProg::PriDownloadParamCheck(const char* jobName, const char* revision, std::uint16_t side,
                                            std::uint16_t groupFlag, const char* groupName, const char* modelName,
                                            ErrStatus* status) {
    Trace("PriDownloadParamCheck PrgSt");
    const std::size_t job = TextLength(jobName);
    // The sizes include the terminating zero, so a field of 32 would accept 1 to 31 characters.
    // The tests with >= below set the same limit.
    if (job == 0 || job > CEntCoreProgInfoData::kJobNameSize - 1) ReportLength(*this, kMsg2102, job, status);
    const std::size_t rev = TextLength(revision);
    if (rev == 0 || rev > CEntCoreProgInfoData::kJobRevisionSize - 1) ReportLength(*this, kMsg2103, rev, status);
    if (side != 0 && side != 1) {
        *status = {kLine2104, 0};
        Trace("PriDownloadParamCheck PrgNG3");
        return 0;
    }
    if (groupFlag != 0 && groupFlag != 1) {
        *status = {kLine2105, 0};
        Trace("PriDownloadParamCheck PrgNG4");
        return 0;
    }
    const std::size_t group = TextLength(groupName);
    // The group name counts only with groupFlag 1; for a root job it may be empty or null.
    if (groupFlag == 1 && (group == 0 || group >= CEntCoreProgInfoData::kNameSize))
        ReportLength(*this, kMsg2106, group, status);
    const std::size_t model = TextLength(modelName);
    if (model == 0 || model >= CEntCoreProgInfoData::kNameSize) ReportLength(*this, kMsg2107, model, status);
    Trace("===Name Rev Group ModelName===");
    Trace(jobName);
    Trace(revision);
    Trace(groupFlag == 0 ? "Root" : (groupName != nullptr ? groupName : ""));
    Trace(modelName != nullptr ? modelName : "");
    Trace("PriDownloadParamCheck PrgOK");
    return 1;
}

void CCooCoreProdProg::PriSetProgInfo(const char* jobName, const char* revision, std::uint16_t side,
                                      std::uint16_t groupFlag, const char* groupName, const char* modelName) {
    CEntCoreProgInfoData::Names& info = m_pProgInfo->m_current;
    CopyText(info.jobName, jobName);
    CopyText(info.revision, revision);
    info.side = side;
    info.groupFlag = groupFlag;
    CopyText(info.groupName, groupName);
    CopyText(info.modelName, modelName);
    // Has to follow the copies, because it reads the job name and the side just stored.
    PriHandCurrentProg();
}

// Passes on whether a program is current, and its side, to BUnitCore. Every change of m_current
// has to be followed by this call, or BUnitCore keeps the earlier state. Without m_pProgInfo it
// hands over no program and side 0.
void CCooCoreProdProg::PriHandCurrentProg() const {
    BUnitCore::SetCurrentProg(Index(), HasCurrentProg() != 0, m_pProgInfo != nullptr ? m_pProgInfo->m_current.side : 0);
}

int CCooCoreProdProg::PriClearPrgArea(ErrStatus* status) {
    Trace("PriClearPrgArea PrgSt");
    // The creators are cleared while the pool still exists; the pool is deleted and created again
    // only after that.
    if (m_pMachineConfig != nullptr) m_pMachineConfig->ClearMachineConfig();
    if (m_pPartData != nullptr) m_pPartData->ClearPartData();
    if (m_pSeqData != nullptr) m_pSeqData->ClearSeqData();
    bool ok = m_pPrgAlloc != nullptr;
    if (ok && !m_pPrgAlloc->DeletePool(status)) {
        Trace("PriClearPrgArea ERR1");
        ok = false;
    }
    // Tried even when the deletion failed, but ok stays false then, so the caller still gets 0.
    if (m_pPrgAlloc != nullptr && !m_pPrgAlloc->CreatePool(status)) {
        Trace("PriClearPrgArea ERR5");
        ok = false;
    }
    Trace(ok ? "PriClearPrgArea PrgOK" : "PriClearPrgArea PrgNG");
    return ok ? 1 : 0;
}

// Always withdraws the completed state. Only a fullClear of exactly 1 also empties both sets of
// names, and BUnitCore then has to be told that no program is current.
void CCooCoreProdProg::PriClearMyCrntPrgData(std::int32_t fullClear) {
    Trace("PriClearMyCrntPrgData PrgSt");
    m_lDownloadCompleted = 0;
    if (fullClear == 1 && m_pProgInfo != nullptr) {
        m_pProgInfo->m_current = {};
        m_pProgInfo->m_second = {};
        m_pProgInfo->m_usCopyJobFlag = 0xFFFF;
        PriHandCurrentProg();
    }
    Trace("PriClearMyCrntPrgData End");
}

int CCooCoreProdProg::PriOpenJob(const char* jobName, const char* revision, std::uint16_t groupFlag,
                                 const char* groupName, std::int32_t retry, std::uint32_t* job, ErrStatus* status) {
    const std::int32_t upperType = groupFlag == 1 ? 2 : 1;
    const char* upperName = groupFlag == 1 ? groupName : nullptr;
    // With retry 1 there is one first attempt and up to kJobOpenRetries more, so a limit of 3
    // would give 4 attempts. The status is cleared before each, so that it describes the last one.
    for (int retries = 0;; ++retries) {
        *status = {0, 0};
        const int opened =
            JobOpenByMode(nullptr, 2, 1, jobName, revision, upperType, upperName, job, status, Index());
        if (retries == 0) Trace("-----MasterJobOpen START!");
        if (opened) return 1;
        // A job that does not exist is final: waiting would not help, so it returns before the
        // retry test and leaves m_usCopyJobFlag alone.
        if (status->ErrCode == kJobNotThere) {
            Trace("MasterJobNothing");
            return 0;
        }
        // Gives up when the caller wants no retry, the attempts are used up or the error is not
        // one worth repeating.
        if (retry != 1 || retries >= kJobOpenRetries || !JobOpenWorthRetrying(*status)) {
            m_pProgInfo->m_usCopyJobFlag = 0;
            return 0;
        }
        Kw_Sleep(JobOpenRetryDelayMs(), nullptr, 0);
        TraceStrL1("-----MasterJobOpen RETRY!", retries + 1);
    }
}

// Answers 0 for a loaded program, kPassThrough, or -1 for a failure. Once the job is open no path
// may return before JobCloseByMode, so the steps in between only record their result in loaded.
int CCooCoreProdProg::PriPrgDwnLd(const char* jobName, const char* revision, std::uint16_t side,
                                  std::uint16_t groupFlag, const char* groupName, const char* modelName,
                                  std::int32_t retry, ErrStatus* status) {
    Trace("PriPrgDwnLd PrgSt");
    std::uint32_t job = 0;
    const int opened = PriOpenJob(jobName, revision, groupFlag, groupName, retry, &job, status);
    if (opened) m_pProgInfo->m_usCopyJobFlag = 0;
    Trace("-----JobOpen END!");
    TraceStrL1("My JobMemoryAea is :", Index());
    if (!opened) {
        SetJobApiError(ClassName(), "ZibJobOpen", __LINE__, kMsg2108, status);
        Trace("Job Name:");
        Trace(jobName);
        Trace("Revision:");
        Trace(revision);
        TracePrintf("UpperType = %lu", static_cast<unsigned long>(groupFlag == 1 ? 2 : 1));
        Trace("UpperName:");
        Trace(groupFlag == 1 && groupName != nullptr ? groupName : "Root");
        const char* args[] = {jobName, revision, groupName != nullptr ? groupName : ""};
        ReportPrgNGArgs("PriPrgDwnLd", 3, args, status);
        return -1;
    }
    int loaded = PriPrgDwnLd2(job, side, modelName, status);
    if (loaded != 0 && loaded != CCooCoreCreMachineConfig::kPassThrough) Trace("PriPrgDwnLd ERR1");
    // The vision step's chains: the first that the build runs (null: every build) is the one.
    struct VisionChain {
        int (CCooCoreProdProg::*run)(std::uint32_t job, ErrStatus* status);
        bool wox::ReleaseProfile::*build;
    };
    // The order matters: an entry with null runs in every build, so one placed after it would
    // never be reached.
    static constexpr VisionChain kVisionChains[] = {
        {&CCooCoreProdProg::PriPrgDwnLd3, &wox::ReleaseProfile::downloadSteps0026},
        {&CCooCoreProdProg::PriPrgDwnLd4, nullptr},
    };
    const auto vision = [&] {
        for (const VisionChain& c : kVisionChains)
            if (wox::InBuild(c.build)) return (this->*c.run)(job, status);
        return 0;
    };
    // Runs only after a full load; a pass-through or a failure goes straight to closing the job.
    if (loaded == 0 && !vision()) {
        Trace("PriPrgDwnLd ERR2");
        loaded = -1;
    }
    // The close gets its own status, so that it cannot overwrite the error of a failed load.
    ErrStatus close{0, 0};
    const int closed = JobCloseByMode(job, &close);
    if (loaded == CCooCoreCreMachineConfig::kPassThrough) return loaded;
    if (loaded != 0) {
        Trace("PriPrgDwnLd PrgNG2");
        return -1;
    }
    // A failed close is reported but does not undo the load: the 0 lets DownloadCurrentProg go on
    // to DataCheck. The close error is set only when the status holds no earlier code.
    if (!closed) {
        if (status->ErrCode == 0) {
            SetJobApiError(ClassName(), "ZibJobClose", __LINE__, kMsg2109, status, &close);
            Trace("PriPrgDwnLd ERR3");
        }
        Trace("PriPrgDwnLd PrgNG3");
        ReportPrgNG("PriPrgDwnLd", status);
        return 0;
    }
    if (!(m_pNozzleSpec != nullptr && m_pNozzleSpec->UpdateNozzleShapeInfo(0, status))) {
        Trace("PriPrgDwnLd PrgNG4");
        return -1;
    }
    Trace("PriPrgDwnLd PrgOK");
    return 0;
}

// Machine configuration comes first, as it can end the load with kPassThrough. The head type then
// decides the order of the other two steps, and the first failure leaves out the rest.
int CCooCoreProdProg::PriPrgDwnLd2(std::uint32_t job, std::uint16_t side, const char* modelName,
                                   ErrStatus* status) {
    Trace("PriPrgDwnLd2 PrgSt");
    const int machine = m_pMachineConfig != nullptr
                            ? m_pMachineConfig->CreateMachineConfig(0, job, side, modelName, status)
                            : CCooCoreCreMachineConfig::kFailed;
    if (machine == CCooCoreCreMachineConfig::kPassThrough) return machine;
    if (machine != CCooCoreCreMachineConfig::kLoaded) {
        Trace("PriPrgDwnLd2 PrgNG1");
        return -1;
    }
    std::int16_t head = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgHeadType1(&head, status)) {
        Trace("PriPrgDwnLd2 GetHeadType1 Err");
        return -1;
    }
    // A creator that was never fetched counts as a failed step, so neither branch below has to
    // test the pointers.
    const auto parts = [&] { return m_pPartData != nullptr && m_pPartData->CreatePartData(0, job, status); };
    const auto seqs = [&] { return m_pSeqData != nullptr && m_pSeqData->CreateSeqData(0, job, side, modelName, status); };
    if (head == kHeadZK || head == kHeadZW) {
        // The tool-changing heads take their sequences before the part data.
        if (!seqs()) return Trace("PriPrgDwnLd2ForZK PrgNG1"), -1;
        if (!parts()) return Trace("PriPrgDwnLd2ForZK PrgNG2"), -1;
        Trace("PriPrgDwnLd2ForZW PrgOK");
    } else {
        if (!parts()) return Trace("PriPrgDwnLd2 PrgNG2"), -1;
        if (!seqs()) return Trace("PriPrgDwnLd2 PrgNG3"), -1;
    }
    Trace("PriPrgDwnLd2 PrgOK");
    return 0;
}

// The consistency checks after the download (DataCheckChain.h).
int CCooCoreProdProg::DataCheck(ErrStatus* status) {
    Trace("DataCheck PrgSt");
    if (!RunDataCheckChain(Index(), status)) return Trace("DataCheck PrgNG"), 0;
    Trace("DataCheck PrgOK");
    return 1;
}

// The machine-configuration cross-check of the job area (mode word 1); the check is taken at the
// call, since the library's end deletes it.
int CCooCoreProdProg::InstructMachineConfigCheck(std::int32_t retry, std::int32_t* accepted, std::int32_t* result,
                                                 ErrStatus* status) {
    CCooMachineConfigCheck* check = CCooMachineConfigCheck::GetInstance();
    // Leaves accepted and result untouched, so the values the caller put there beforehand decide
    // what a missing check means.
    if (check == nullptr) return NullStatus("InstructMachineConfigCheck", __LINE__);
    return check->InstructMachineConfigCheck(0, GetJobArea(), retry, accepted, result, status, 1);
}

// Both values start at 0, unlike in DownloadCurrentProg, so a missing check object gives result 1
// and the answer 0.
int CCooCoreProdProg::PriMachineConfigCheck(std::int32_t* result, ErrStatus* status) {
    TraceStrL1("Job:PriMachineConfigCheck", Index());
    std::int32_t accepted = 0;
    std::int32_t passed = 0;
    const int ok = InstructMachineConfigCheck(0, &accepted, &passed, status) != 0 && passed != 0;
    *result = accepted != 0 ? 2 : (ok ? 0 : 1);
    return ok ? 1 : 0;
}

int CCooCoreProdProg::RunMachineConfigCheck(ErrStatus* status) {
    std::int32_t result = 0;
    const int ok = PriMachineConfigCheck(&result, status);
    SetDataCheckResult(result);
    return ok;
}

// Keeps the highest result since the last download began: after 1, 2 and 0 it holds 2.
// DownloadCurrentProg sets it back to 0.
void CCooCoreProdProg::SetDataCheckResult(std::int32_t result) {
    TraceStrL2("Job:SetDataCheckResult", Index(), result);
    if (result > m_lMaxDataCheckResult) m_lMaxDataCheckResult = result;
}

// With a fullClear other than 1 the names survive: the getters still answer, while IsProgLoaded
// gives 0 and the program area is emptied.
int CCooCoreProdProg::ClearCurrentProg(std::int32_t, ErrStatus* status, std::int32_t fullClear) {
    TraceStrL2("ClearCurrentProg PrgSt", Index(), fullClear);
    if (status == nullptr) return NullStatus("ClearCurrentProg", __LINE__);
    PriClearMyCrntPrgData(fullClear);
    if (!PriClearPrgArea(status)) {
        Trace("ClearCurrentProg PrgNG");
        return 0;
    }
    return 1;
}

// --- Program information ----------------------------------------------------------------------

int CCooCoreProdProg::HasCurrentProg() const {
    // A non-empty job name is the only sign of a current program, whether or not its load was
    // completed.
    return m_pProgInfo != nullptr && m_pProgInfo->m_current.jobName[0] != '\0';
}

// size is the size of the stored field, not a measured one, so the caller's buffer must hold that
// many characters. At most size - 1 are copied and a zero is added: with 32, up to 31. A missing
// program sets kFault2139, a null buffer answers 0 without a code.
int CCooCoreProdProg::PriCopyInfo(const char* text, int size, char* buffer, ErrStatus* status) const {
    if (!HasCurrentProg()) {
        if (status != nullptr) *status = {kFault2139, 0};
        return 0;
    }
    if (buffer == nullptr) return 0;
    const std::size_t len = ::strnlen(text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text, len);
    buffer[len] = '\0';
    return 1;
}

// The buffer needs room for kJobNameSize characters. With m_pProgInfo null the substitute text is
// never copied, as PriCopyInfo refuses first.
int CCooCoreProdProg::GetProgJobName(char* buffer, ErrStatus* status) const {
    return PriCopyInfo(m_pProgInfo != nullptr ? m_pProgInfo->m_current.jobName : "",
                       CEntCoreProgInfoData::kJobNameSize, buffer, status);
}

int CCooCoreProdProg::GetProgJobRevision(char* buffer, ErrStatus* status) const {
    return PriCopyInfo(m_pProgInfo != nullptr ? m_pProgInfo->m_current.revision : "",
                       CEntCoreProgInfoData::kJobRevisionSize, buffer, status);
}

int CCooCoreProdProg::GetProgModelName(char* buffer, ErrStatus* status) const {
    return PriCopyInfo(m_pProgInfo != nullptr ? m_pProgInfo->m_current.modelName : "", CEntCoreProgInfoData::kNameSize,
                       buffer, status);
}

// The side is the one passed to the download, 0 or 1, and is available as soon as the names are
// stored. A null side answers 0 and leaves the status alone.
int CCooCoreProdProg::GetCurrentProgSide(std::int16_t* side, ErrStatus* status) const {
    if (!HasCurrentProg()) {
        if (status != nullptr) *status = {kFault2139, 0};
        return 0;
    }
    if (side == nullptr) return 0;
    *side = static_cast<std::int16_t>(m_pProgInfo->m_current.side);
    return 1;
}

// The answer is 1 in every case; the state itself is in flag, which stays 0 after a pass-through.
int CCooCoreProdProg::IsProgLoaded(std::int32_t* flag, ErrStatus*) const {
    if (flag != nullptr) *flag = m_lDownloadCompleted;
    return 1;
}

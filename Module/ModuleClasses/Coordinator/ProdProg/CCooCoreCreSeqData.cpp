// The sequence loader: the order table's PLACEMENT lines, the placement sequences, the glue,
// inspection and solder-inspection sequences and the duplicated-sequence verdict, then the mark
// part (CCooCoreCreMarkSeq.cpp).
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreSeqData.h"

#include "Adapters/ServiceAdapters.h"
#include "JobAccess/JobAccessByMode.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePanelChecks.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"
#include "jobimage/JobStatus.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <string>

// One filtered sequence kind: the heads that carry it, its sections, codes and unit operations.
struct SeqKindRow {
    int number;              // 1 glue, 2 inspection, 3 solder inspection
    const char* entry;       // the kind's entry, for its trace lines
    const char* filterFunc;  // the order count
    // The 0 is needed only for lists shorter than three, and a full list ends at the array's
    // bound.
    std::int16_t heads[3];   // head types (0 ends the list)
    const char* suffix;      // ".GLUE", ".INSPECTION", ".SolderInspection"
    const char* noSeqTrace;  // an empty order
    // The ten codes are filled by position in the rows below, so a code inserted or moved here has
    // to move in each row as well.
    std::uint32_t count, connect, mismatch, readAbsent, read, localAbsent, local, close, connectFree, orderFree;
    const char* checkMax;
};

namespace {

// The head list has two types, and the 0 ends the search in PriIsSpecifyHead.
constexpr SeqKindRow kGlue{1, "PriCreateGlueSeqData",
                           "PriFilterGlueInsertOrder",
                           {101, 102, 0},
                           ".GLUE",
                           "There are No Glue sequences.",
                           kMsg2155, kMsg214F, kMsg2151, kMsg2150, kMsg215B, kMsg2150, kMsg2157, kMsg2152, kMsg2153, kMsg2154,
                           "CUnitCoreGlueSeq::CheckMaxGlueSequence"};
// Each step of this kind reports the same code, so the function names in the trace lines tell
// which step failed.
constexpr SeqKindRow kInspection{2, "PriCreateInspectionSeqData",
                                 "PriFilterInspectionInsertOrder",
                                 {301, 305, 0},
                                 ".INSPECTION",
                                 "PriCreateIspSeqData No Seq",
                                 kLine215C, kLine215C, kLine215C, kLine215C, kLine215C, kLine215C, kLine215C, kLine215C, kLine215C, kLine215C,
                                 "CUnitCoreInspectionSeq::CheckMaxInspectionSeq"};
// All three head entries are in use here and no 0 follows, so the search must also stop after
// three.
constexpr SeqKindRow kSolderInspection{3, "PriCreSldIspSeqDat",
                                       "PriFltSldIspInsertOrder",
                                       {302, 303, 304},
                                       ".SolderInspection",
                                       "PriCreSldIspSeqDat No Seq",
                                       kLine2160, kLine2160, kLine2160, kLine2160, kLine2160, kLine2160, kLine2160, kLine2160, kLine2160, kLine2160,
                                       "CUnitCoreSolderInspectionSeq::CheckMaxSolderInspectionSeq"};
// The order sections of the kinds 1 to 3 of ReadCoordinateBlockFiltered.
constexpr const SeqKindRow* kKinds[] = {&kGlue, &kInspection, &kSolderInspection};

// The job status sits in the low byte of the error code: 0x0512 gives 0x12.
std::uint32_t JobStatusOf(const ErrStatus* status) { return status->ErrCode & 0xFFu; }
// True when the job merely lacks the block or the item. The callers use it to tell missing data
// from a failed access.
bool Absent(const ErrStatus* status) {
    const std::uint32_t s = JobStatusOf(status);
    return s == jobstatus::kNoBlock || s == jobstatus::kNoItem;
}

// The text ends with a dot so that a model or section name can follow directly.
// PriFilteredSeqFromOrder cuts the dot off again because its suffix brings its own. Any side other
// than 0 counts as the bottom.
std::string SideText(std::uint16_t side) { return side == 0 ? "COORDINATE.TOP." : "COORDINATE.BOTTOM."; }

// Stays 0 if the wrapper stores nothing.
std::int32_t ModuleBeingChecked() {
    std::int32_t module = 0;
    GetModuleNumberWrapper(&module);
    return module;
}

int Fail(const char* label) {
    Trace(label);
    return 0;
}

}  // namespace

// Fetches the units of this loader's index once, and the methods below work through these
// pointers. It has to run before CreateSeqData, which gives up when one of the units it tests is
// missing.
void CCooCoreCreSeqData::InitPerJob() {
    m_pModule = CUnitCoreModuleData::GetInstance(Index());
    m_pBoard = CUnitCoreBoardData::GetInstance(Index());
    m_pMarks = CUnitCoreMarkSeq::GetInstance(Index());
    m_pOrder = CUnitCorePlaceOrderTable::GetInstance(Index());
    m_pGlue = CUnitCoreGlueSeq::GetInstance(Index());
    m_pInspection = CUnitCoreInspectionSeq::GetInstance(Index());
    m_pSolder = CUnitCoreSolderInspectionSeq::GetInstance(Index());
    m_pPlaces = CUnitCorePlaceSeq::GetInstance(Index());
    m_pPins = CUnitCoreBackupPinSeq::GetInstance(Index());
    m_pTmpMarks = CUnitCoreTmpMark::GetInstance(Index());
    m_pMarkGroups = CUnitCoreMarkGroupSeq::GetInstance(Index());
}

void CCooCoreCreSeqData::ClearSeqData() {
    Trace("ClearSeqData S");
    if (m_pMarks != nullptr) m_pMarks->ClearInsideData();
    if (m_pGlue != nullptr) m_pGlue->ClearInsideData();
    if (m_pInspection != nullptr) m_pInspection->ClearInsideData();
    if (m_pSolder != nullptr) m_pSolder->ClearInsideData();
    if (m_pPlaces != nullptr) m_pPlaces->ClearInsideData();
    if (m_pPins != nullptr) m_pPins->ClearInsideData();
    // The temporary marks are cleared only in builds whose profile has them.
    if (m_pTmpMarks != nullptr && wox::Profile().temporaryMarks) m_pTmpMarks->ClearInsideData();
    if (m_pMarkGroups != nullptr) m_pMarkGroups->ClearInsideData();
    // The place-order table is the machine configuration's.
    Trace("ClearSeqData E");
}

// --- The job-access rules of the loader ---------------------------------------------------------

void CCooCoreCreSeqData::PriReportCount(const char* func, const char* call, std::uint32_t line, std::uint32_t absent,
                                        std::uint32_t code, ErrStatus* status) {
    // Missing data replaces the status with the absent code and a zero sub code. Any other failure
    // is passed to SetJobApiError with the given code. The line number is a parameter so that the
    // trace names the calling place and not this one.
    if (Absent(status)) {
        *status = {absent, 0};
        unittrace::Line(0, "%s %lu", ClassName(), static_cast<unsigned long>(line));
    } else {
        SetJobApiError(ClassName(), call, line, code, status);
    }
    ReportPrgNG(func, status);
}

// Releases a filter without hiding an earlier error. The release is tried in any case, but its
// failure is reported only when status holds no error yet.
void CCooCoreCreSeqData::PriFreeFilter(const char* func, std::uint32_t job, std::uint32_t filter,
                                       std::int32_t dataType, std::uint32_t code, ErrStatus* status) {
    ErrStatus freed{0, 0};
    if (!JobFreeFilterIdByMode(job, filter, &freed, dataType) && status->ErrCode == 0) {
        SetJobApiError(ClassName(), "ZibJobFreeFilterId", __LINE__, code, status, &freed);
        ReportPrgNG(func, status);
    }
}

// Opens the filter's block, creates local data from it, hands that to the loader and closes it
// again. A failed read or create is reported and answers 1, so loading goes on without the data.
// With withoutData set, the loader still runs with local 0, which lets the order pass allocate its
// records.
int CCooCoreCreSeqData::PriReadFiltered(const char* func, std::uint32_t job, std::uint32_t filter,
                                        const FilteredCodes& codes, bool withoutData, const Loader& loader,
                                        ErrStatus* status) {
    std::uint32_t block = 0;
    if (!JobReadBlockFilterIdByMode(job, filter, &block, status)) {
        ChkReadBlockResult(true, func, __LINE__, codes.absent, codes.read, 0, nullptr, status);
        return withoutData ? loader(0) : 1;
    }
    std::uint32_t local = 0;
    if (!JobLocalCreateDataByMode(block, &local, status)) {
        ChkCreateDataResult(true, func, __LINE__, codes.absent, codes.local, 0, nullptr, status);
        return withoutData ? loader(0) : 1;
    }
    const int loaded = loader(local);
    ErrStatus close{0, 0};
    // The local data is closed before the loader's answer is looked at, so a failed load does not
    // leave it open.
    const bool closed = JobLocalCloseDataByMode(local, &close) != 0;
    // A failed loader wins over a failed close, and the close error is then not reported.
    if (!loaded) return 0;
    if (closed) return 1;
    // Reached when the loader succeeded and the close failed. The check of the close result
    // decides the answer.
    return ChkCloseDataResult(func, __LINE__, codes.close, status, &close);
}

// --- CreateSeqData ------------------------------------------------------------------------------

int CCooCoreCreSeqData::CreateSeqData(std::int16_t, std::uint32_t job, std::uint16_t side, const char* modelName,
                                      ErrStatus* status) {
    Trace("CreateSeqData PrgSt");
    if (m_pModule == nullptr || m_pBoard == nullptr || m_pOrder == nullptr || m_pPlaces == nullptr ||
        m_pMarkGroups == nullptr)
        return Fail("CreateSeqData PrgNG1");
    // The duplicate information is reset before any sequence is loaded, so nothing from an earlier
    // load remains.
    if (CDupSeqBoardInfo* info = CDupSeqBoardInfo::GetInstance()) info->Reset();
    std::uint16_t n = 0;
    // Without place orders both placement steps are skipped, while the other three kinds are still
    // tried.
    m_pOrder->GetProgTotalPlaceOrder(&n);
    if (n != 0) {
        // Two neighbouring indexes share one area: 4 and 5 both give 2.
        if (!PriOdrTblAddDt(Index() / 2, job, side, modelName, n, status)) return Fail("CreateSeqData PrgNG2");
        if (!PriPlaceSeq(job, side, modelName, n, status)) return Fail("CreateSeqData PrgNG3");
    }
    std::int32_t g = 0, i = 0, s = 0;
    // Each count stays 0 when the module has no fitting head or the job has no such orders, so a
    // count above 0 means that orders were found.
    if (!PriCreateFilteredSeq(kGlue, job, side, modelName, &g, status)) return Fail("CreateSeqData PrgNG4");
    if (!PriCreateFilteredSeq(kInspection, job, side, modelName, &i, status))
        return Fail("CreateSeqData NG(Inspection)");
    if (!PriCreateFilteredSeq(kSolderInspection, job, side, modelName, &s, status))
        return Fail("CreateSeqData NG(SldIsp)");
    std::uint32_t kind = 0;
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    if (!m_pModule->GetProgModuleKind(&kind, status)) return Fail("CreateSeqData PrgNG14");
    if (!m_pModule->GetProgPairedModuleProduction(&paired, status)) return Fail("CreateSeqData PrgNG15");
    if (!m_pModule->GetProgModuleRevision(&revision, status)) return Fail("CreateSeqData PrgXIRO");
    // Runs after the four kinds because it needs all their counts.
    if (!PriCheckDuplicateSeq(n, g, i, s, status)) return Fail("CreateSeqData PrgNG_DupSeq");
    const int anySeq = n != 0 || g != 0 || i != 0 || s != 0 ? 1 : 0;
    // The builds up to release 0200 read no marks for an area without sequences; those of
    // releases 0230_US to 0440 only count its local marks.
    if (anySeq == 0 && wox::Profile().noSeqAreaWithoutMarks) return 1;
    // The short road skips mark sequences and mark groups. Paired production still reads the
    // backup pins, and the local marks are counted in either case.
    if (PriNoSeqShortRoad(n, g, i, s, kind, paired)) {
        Trace("CreateSeqData NoSeq");
        if (paired != 0 && !PriBackupPinData(job, side, modelName, status)) return 0;
        if (!GetLMarkSeqNum(job, side, modelName, status)) return 0;
        Trace(paired != 0 ? "CreateSeqData PrgOK0" : "CreateSeqData PrgOK1");
        return 1;
    }
    if (!PriMarkSeq(job, side, modelName, anySeq, paired, status)) return Fail("PriMarkSeq ERR");
    // The label flags concern sequences, so a module without any skips this step.
    if (anySeq == 1 && !PriLabelPlaceFlg(status)) return Fail("PriSetLabelPlaceFlg NG");
    // A module without sequences reads only its jog-judgement mark, unless it is the partner
    // half of paired production.
    const bool jogJudge = !(paired != 0 && (kind == 2 || (kind == 1 && m_pModule->IsModuleRevision8(revision))));
    if (anySeq == 0 && jogJudge) {
        const std::int32_t k = m_pMarks->GetJogJudgeMarkIndex();
        m_pMarks->AllSkipExceptMarkIndex(k);
        // Catches a negative index through the unsigned cast: -1 becomes 65535 and ends the load
        // without mark groups, while 3 stays 3 and goes on.
        if (static_cast<std::uint16_t>(k) > 0x7FFF) return 1;
    }
    if (!PriMarkGroupSeq(job, side, modelName, status)) return Fail("PriMarkGroupSeq ERR");
    Trace("CreateSeqData PrgOK");
    return 1;
}

// --- Placement ----------------------------------------------------------------------------------

int CCooCoreCreSeqData::PriCountRefList(std::uint32_t job, std::uint16_t side, const char* modelName, int kind,
                                        std::int32_t module, std::uint32_t* filter, std::int32_t* count,
                                        ErrStatus* status) {
    TraceStrL1("PriCountRefList PrgSt", kind);
    TraceStrL1("ModuleNum=", module);
    // The two bounds for FeederID are built from the module number: module 3 gives 31001 and
    // 32999.
    const std::string low = std::to_string(module * 10000 + 1001);
    const std::string high = std::to_string(module * 10000 + 2999);
    std::string section = SideText(side);
    // For the top side and a model M the section is COORDINATE.TOP.M.PLACEMENT. A null model name
    // is replaced by empty text.
    if (kind == 0) {
        section += std::string(modelName != nullptr ? modelName : "") + ".PLACEMENT";
    } else {
        section += kind == 3 ? "PLACEMENTOPTION" : "PLACEMENT";
    }
    const std::int32_t dataType = kind == 2 ? 8 : 7;
    m_pOrder->SortBySeqId();
    if (!JobCountRefListIdByMode(job, side == 0 ? 17 : 18, modelName, "MACHINECONFIG.FEEDERSETUP", "FeederID",
                                 low.c_str(), 5, "FeederID", high.c_str(), 4, 1, 9, "Coordinate", section.c_str(),
                                 count, filter, status, dataType)) {
        TraceStrU2("!!!PriCountRefList PrgNG", status->ErrCode, status->SubErrCode);
        return 0;
    }
    TracePrintf("Total PlaceSeq= %lu", static_cast<unsigned long>(*count));
    Trace("PriCountRefList PrgOK");
    return 1;
}

// Adds the job's placement lines to the order table. A failed count is reported and answers 1, so
// the load continues, whereas a failed AddOrderData answers 0 and stops CreateSeqData.
int CCooCoreCreSeqData::PriOdrTblAddDt(int area, std::uint32_t job, std::uint16_t side, const char* modelName,
                                       std::uint16_t total, ErrStatus* status) {
    std::uint32_t filter = 0;
    std::int32_t count = 0;
    if (!PriCountRefList(job, side, modelName, 0, ModuleBeingChecked(), &filter, &count, status)) {
        // The first code stands for missing data and the second for a failed access.
        PriReportCount("PriOdrTblAddDt", "ZibJobCountRefListId", __LINE__, kMsg2134, kMsg211C, status);
        return 1;
    }
    // The result is only reported. The lines are read even when the two counts differ.
    PriCompareSeqNum(count, total, status);
    const int added = PriReadFiltered("PriOdrTblAddDt2", job, filter, {kMsg2134, kMsg211E, kMsg211F, kMsg2120}, false,
                                      [&](std::uint32_t local) {
                                          TraceStrL2("AddOrderData", area, static_cast<std::int32_t>(local));
                                          return m_pOrder->AddOrderData(area, local, status) != 0
                                                     ? 1
                                                     : Fail("PriOdrTblAddDt2 PrgNG5");
                                      },
                                      status);
    // The filter is released after the read whether or not the lines were added, and the answer is
    // looked at afterwards.
    PriFreeFilter("PriOdrTblAddDt", job, filter, 7, kMsg211D, status);
    return added ? 1 : Fail("PriOdrTblAddDt PrgNG3");
}

void CCooCoreCreSeqData::PriCompareSeqNum(std::int32_t count, std::uint16_t total, ErrStatus* status) {
    const std::string line(30, '=');
    Trace(line.c_str());
    TracePrintf("SeqCntFromJobAPI:[%d]", static_cast<int>(count));
    TracePrintf("SeqCntFromOdrTable:[%d]", static_cast<int>(total));
    Trace(line.c_str());
    // Both counts are compared as 16-bit numbers. A difference leaves its code in status but
    // returns nothing, so the caller carries on.
    if (static_cast<std::uint16_t>(count) == total) return;
    *status = {kMsg2136, 0};
    ReportPrgNG("PriCompareSeqNum", status);
}

// Makes the placement records and then fills them step by step from a table. The order of the rows
// is the order of execution: order table data, placement data, options, skip check, terminate
// numbers, and finally the two steps that depend on the build. The lambdas capture nothing and get
// the loader as their first argument, which lets the table be constexpr.
int CCooCoreCreSeqData::PriPlaceSeq(std::uint32_t job, std::uint16_t side, const char* modelName,
                                    std::uint16_t total, ErrStatus* status) {
    using P = wox::ReleaseProfile;
    using C = CCooCoreCreSeqData;
    // The steps after the records are made.
    static constexpr SeqStep kSteps[] = {
        {"PriPlaceSeq PrgNG3",
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus* s) { return c.m_pPlaces->GetDtFromOdrTbl(s); }},
        {"PriPlaceSeq PrgNG4",
         [](C& c, std::uint32_t j, std::uint16_t d, const char* m, ErrStatus* s) { return c.PriGetSeqDt(j, d, m, 1, s); }},
        {"PriPlaceSeq PrgNG4-1",
         [](C& c, std::uint32_t j, std::uint16_t d, const char* m, ErrStatus* s) { return c.PriGetSeqDt(j, d, m, 3, s); }},
        {"PriPlaceSeq PrgNG5",
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus* s) { return c.PriCheckSeqSkip(s); }},
        {"PriPlaceSeq PrgNG6",
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus* s) { return c.m_pPlaces->SetTerminateNum(s); }},
        // The group numbers cannot fail.
        {nullptr,
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus*) {
             // The step must answer 1, because PriRunSteps takes 0 for a failure and would then
             // trace this row's null label.
             c.m_pPlaces->SetGroupNum();
             return 1;
         },
         &P::placeGroupNumbers},
        {"PriPlaceSeq PrgNG8",
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus* s) {
             return c.m_pPlaces->PriSetGrpDevBrdPlaceCount(s);
         },
         &P::boardGroupDeviceCount},
    };
    TraceStrL1("CreatePlaceSeq", total);
    // The records have to exist before the steps run, since each step works on them.
    if (!m_pPlaces->CreatePlaceSeq(total, status)) return Fail("PriPlaceSeq PrgNG2");
    if (!PriRunSteps(kSteps, job, side, modelName, status)) return 0;
    Trace("PriPlaceSeq PrgOK");
    return 1;
}

int CCooCoreCreSeqData::PriRunSteps(std::span<const SeqStep> steps, std::uint32_t job, std::uint16_t side,
                                    const char* modelName, ErrStatus* status) {
    for (const SeqStep& step : steps) {
        // A step outside the current build is passed over and counts neither as a success nor as a
        // failure.
        if (!wox::InBuild(step.build)) continue;
        // The first failure ends the run, and its label tells in the trace which step it was.
        if (!step.run(*this, job, side, modelName, status)) return Fail(step.label);
    }
    return 1;
}

// Kind 1: the placement records (PriGetSeqDt); kind 3: their options (PriGetSeqOpDt), which
// are optional.
int CCooCoreCreSeqData::PriGetSeqDt(std::uint32_t job, std::uint16_t side, const char* modelName, int kind,
                                    ErrStatus* status) {
    const bool options = kind == 3;
    const char* func = options ? "PriGetSeqOpDt" : "PriGetSeqDt";
    std::uint32_t filter = 0;
    std::int32_t count = 0;
    if (!PriCountRefList(job, side, modelName, kind, ModuleBeingChecked(), &filter, &count, status)) {
        const std::uint32_t s = JobStatusOf(status);
        // Status 0 is accepted too: a count that failed without a job status is treated like
        // missing options. Any other status is reported below.
        if (options && (s == 0 || s == jobstatus::kNoItem || s == jobstatus::kNoBlock)) {
            // No placement options: nothing to report, and nothing left for a later step.
            TraceStrU1("!!!PriGetSeqOpDt SkipErr", s);
            *status = {0, 0};
            return 1;
        }
        // For the options both codes are the same, while the placement lines have a separate one
        // for missing data.
        PriReportCount(func, "ZibJobCountRefListId", __LINE__, options ? kMsg2121 : kMsg2135, kMsg2121, status);
        return 1;
    }
    const int added = PriReadFiltered(func, job, filter, {kMsg2135, kMsg2123, kMsg2124, kMsg2125}, false,
                                      [&](std::uint32_t local) {
                                          return options ? m_pPlaces->AddPlaceSeqOpDt(local, status)
                                                         : m_pPlaces->AddPlaceSeqDt(local, status);
                                      },
                                      status);
    PriFreeFilter(func, job, filter, 7, kMsg2122, status);
    return added;
}

// Answers 1 when nothing is skipped. A skip found by the placements, the board or the feeders
// gives 0, which stops PriPlaceSeq at its label PrgNG5. All three are asked even after a hit, so a
// skip in one does not keep the others from being checked.
int CCooCoreCreSeqData::PriCheckSeqSkip(ErrStatus* status) {
    std::int32_t skipped = m_pPlaces->ReportSkipsAndSumUpPerBoard(status);
    if (m_pBoard->AreThereAnySeqSkip(status) != 0) skipped = 1;
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    // A missing feeder unit counts as having no skips.
    const int feederSkip = feeders != nullptr ? feeders->AreThereAnySeqSkip(status) : 0;
    return skipped == 0 && feederSkip == 0 ? 1 : 0;
}

// --- Glue, inspection and solder inspection -------------------------------------------------------

int CCooCoreCreSeqData::PriIsSpecifyHead(const std::int16_t* heads, bool* fitted, ErrStatus* status) {
    std::int16_t head1 = 0, head2 = 0;
    if (!m_pModule->GetProgHeadType1(&head1, status) || !m_pModule->GetProgHeadType2(&head2, status)) return 0;
    const auto isOne = [&](std::int16_t head) {
        // Stops at the first 0 or after three entries. A head of type 0 therefore matches no list.
        for (int k = 0; k < 3 && heads[k] != 0; ++k)
            if (heads[k] == head) return true;
        return false;
    };
    *fitted = true;
    if (isOne(head1)) {
        Trace("Head_A is a Specify Head!!");
    } else if (isOne(head2)) {
        Trace("Head_B is a Specify Head.");
    } else {
        Trace("No Specify Heads.");
        *fitted = false;
    }
    return 1;
}

int CCooCoreCreSeqData::ReadCoordinateBlockFiltered(std::uint32_t job, std::uint16_t side, const char* modelName,
                                                    int kind, std::uint32_t* filter, std::int32_t* count,
                                                    ErrStatus* status) {
    // Keeps the index kind - 1 inside kKinds, which has three entries.
    if (kind < 1 || kind > 3) return 0;
    // For the top side, a model M and kind 1 this gives COORDINATE.TOP.M.GLUE. The count is then
    // limited to the module being checked.
    const std::string section = SideText(side) + (modelName != nullptr ? modelName : "") + kKinds[kind - 1]->suffix;
    const std::string module = std::to_string(ModuleBeingChecked());
    return JobCountBlockFilterByMode(job, 9, "Coordinate", section.c_str(), "ModuleNumber", module.c_str(), 1, nullptr,
                                     nullptr, 0, 0, count, filter, status);
}

// Loads one of the three filtered kinds and gives back its number of orders. A missing head,
// missing orders and even a failed count answer 1 with *count at 0, so the other kinds are still
// loaded. A 0 comes from unreadable head types or a failed load.
int CCooCoreCreSeqData::PriCreateFilteredSeq(const SeqKindRow& kind, std::uint32_t job, std::uint16_t side,
                                             const char* modelName, std::int32_t* count, ErrStatus* status) {
    *count = 0;
    bool fitted = false;
    if (!PriIsSpecifyHead(kind.heads, &fitted, status)) return 0;
    if (!fitted) {
        TracePrintf("%s No Head", kind.entry);
        return 1;
    }
    std::uint32_t filter = 0;
    std::int32_t orders = 0;
    if (!ReadCoordinateBlockFiltered(job, side, modelName, kind.number, &filter, &orders, status)) {
        // A job without this kind is normal, so the status is cleared and nothing is reported.
        if (Absent(status)) {
            *status = {0, 0};
            unittrace::NoDt(kind.filterFunc);
        } else {
            SetJobApiError(ClassName(), "ZibJobCountBlockFilter", __LINE__, kind.count, status);
            ReportPrgNG(kind.filterFunc, status);
        }
        return 1;
    }
    int loaded = 1;
    // The count succeeded, so the filter exists even with zero orders and is released below on
    // both ways.
    if (orders == 0) {
        Trace(kind.noSeqTrace);
    } else {
        // The count is stored after the load whatever its answer, so it holds the orders found and
        // not the records made.
        loaded = PriFilteredSeqFromOrder(kind, job, side, filter, orders, status);
        *count = orders;
    }
    PriFreeFilter(kind.entry, job, filter, 7, kind.orderFree, status);
    TracePrintf(loaded ? "%s PrgOK" : "%s PrgNG", kind.entry);
    return loaded;
}

// Works in two passes: the order records first, which also allocate the sequence records, then the
// sequence lines that belong to them. The second section carries no model name: for glue on the
// top side it is COORDINATE.TOP.GLUE.
int CCooCoreCreSeqData::PriFilteredSeqFromOrder(const SeqKindRow& kind, std::uint32_t job, std::uint16_t side,
                                                std::uint32_t filter, std::int32_t count, ErrStatus* status) {
    TraceStrL1(kind.checkMax, count);
    // The order records of the module: a failed read or local data is reported and the order is
    // allocated without data.
    const int ordered = PriReadFiltered(kind.entry, job, filter, {kMsg215A, kMsg214D, kMsg214E, kMsg2156}, true,
                                        [&](std::uint32_t local) { return PriSeqOrder(kind, local, count, status); },
                                        status);
    if (!ordered) return 0;
    // The sequence records of the side that the order records name.
    const std::string section = SideText(side).substr(0, SideText(side).size() - 1) + kind.suffix;
    std::int32_t connected = 0;
    std::uint32_t connectedFilter = 0;
    // Joins the order records with the sequence records through their Id and counts the pairs.
    if (!JobSetBlockFilterByMode(job, filter, "Id", 9, "Coordinate", section.c_str(), "Id", &connected,
                                 &connectedFilter, status)) {
        PriReportCount("PriCountFilterIdConnect", "ZibJobSetBlockFilter", __LINE__, kind.connect, kind.connect,
                       status);
        // The caller passes a count other than 0, so a failed join also takes the mismatch way
        // below and no lines are read.
        connected = 0;
    }
    int added = 1;
    // Each order needs its sequence record. With 5 orders and 4 pairs nothing is read and the
    // mismatch code is reported, but the kind still answers 1.
    if (connected == count) {
        added = PriReadFiltered("PriGetSeqDataAndSet2", job, connectedFilter,
                                {kind.readAbsent, kind.read, kind.local, kind.close}, false,
                                [&](std::uint32_t local) { return PriSeqLines(kind, local, status); }, status);
    } else {
        *status = {kind.mismatch, 0};
        unittrace::Line(0, "%s %lu", ClassName(), static_cast<unsigned long>(__LINE__));
        ReportPrgNG("PriGetSeqDataAndSet2", status);
    }
    // Also reached after a mismatch. PriFreeFilter then keeps quiet, because status already holds
    // an error.
    PriFreeFilter("PriGetSeqDataAndSet", job, connectedFilter, 7, kind.connectFree, status);
    if (!added) return Fail("PriGetSeqDataAndSet PrgNG3");
    // The sum per board needs the sequence lines, so it comes after the second pass.
    if (kind.number == kGlue.number) m_pGlue->SumUpGlueSeqPerBoard();
    return 1;
}

// The order pass of a kind: the count checked, the records allocated and the order lines added.
// Too many glue sequences or inspections end only the loading of that kind; too many solder
// inspections, or the solder inspections' missing section, end the module's sequence loading.
int CCooCoreCreSeqData::PriSeqOrder(const SeqKindRow& kind, std::uint32_t local, std::int32_t count,
                                    ErrStatus* status) {
    const auto records = static_cast<std::uint16_t>(count);
    switch (kind.number) {
        case 1:
            // A 1 without allocation is how too many sequences end this kind and let the module go
            // on.
            if (!m_pGlue->CheckMaxGlueSequence(count, status)) return 1;
            return m_pGlue->AllocateGlueSeq(records, status) && m_pGlue->AddOrderData(local, status);
        case 2:
            if (!m_pInspection->CheckMaxInspectionSeq(count, status)) return 1;
            return m_pInspection->AllocateIspSeq(records, status) && m_pInspection->AddOrderData(local, status);
        default:
            // The chain stops at the first failure, so nothing is allocated above the maximum and
            // no lines are added without an allocation. Here a failed check gives 0, which ends
            // CreateSeqData.
            return m_pSolder->CheckMaxSolderInspectionSeq(count, status) &&
                   m_pSolder->AllocateIspSeq(records, status) && m_pSolder->AddOrderData(local, status);
    }
}

// The sequence pass of a kind.
int CCooCoreCreSeqData::PriSeqLines(const SeqKindRow& kind, std::uint32_t local, ErrStatus* status) {
    switch (kind.number) {
        case 1: return m_pGlue->AddGlueSeqData(local, status);
        case 2: return m_pInspection->AddInspectionSeqData(local, status);
        default: return m_pSolder->AddSldIspSeqData(local, status);
    }
}

// --- The duplicated-sequence verdict -------------------------------------------------------------

int CCooCoreCreSeqData::PriCheckDuplicateSeq(std::int32_t n, std::int32_t g, std::int32_t i, std::int32_t s,
                                             ErrStatus* status) {
    TraceStrL4("PriCheckDuplicateSeq", n, g, i, s);
    // Cleared first, so that a flag from an earlier load cannot remain when the method leaves
    // early.
    m_pModule->SetDupSeqFlag(0);
    std::int32_t verdict = 1;
    if (!m_pBoard->CheckDuplicateSeq(&verdict, status)) return 0;
    TraceStrL1("DuplicateSeq verdict", verdict);
    // Both verdicts have the placements checked against the other three counts, but only
    // kDupSeqJob goes on to the module check.
    if (verdict == CUnitCoreBoardData::kDupSeqJob || verdict == CUnitCoreBoardData::kDupSeqNoSeqs) {
        if (!m_pPlaces->CheckDuplicateSeq(g, i, s, 0, status)) return 0;
        if (verdict == CUnitCoreBoardData::kDupSeqJob &&
            !CheckDuplicateSeq(*m_pModule, n, &verdict, status))
            return 0;
    }
    // Tested again because the module check receives the verdict by pointer and may have changed
    // it.
    if (verdict == CUnitCoreBoardData::kDupSeqJob) m_pModule->SetDupSeqFlag(1);
    return 1;
}

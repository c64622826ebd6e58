#pragma once
// The check engine: frames each check run over the modules of a line, loads each lane of a
// module through its job area, counts the findings and answers pass or fail.
#include "Engine/LaneClassification.h"
#include "Engine/ProgramServices.h"
#include "Engine/ReportArgs.h"
#include "Engine/StartRecord.h"
#include "platform/ErrorInfo.h"
#include "w32/types.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class BDataCheckIF;

// The lane being loaded, as the loaders and message builders read it.
struct EngineRunContext {
    char jobName[kLaneNameSize];
    char revision[kLaneNameSize];
    std::int16_t side;
    std::int16_t secondNameFlag;
    char name3[kLaneNameSize];
    char name4[kLaneNameSize];
    char name5[kLaneNameSize];
    std::int32_t laneKind;
};

class CDataCheckEngine {
public:
    static constexpr int kLanes = 3;
    static constexpr int kMaxModules = 32;
    static constexpr int kBufferSize = 256;

    // The engine, created on first use; null when it cannot be allocated.
    static CDataCheckEngine* GetInstance();
    // The engine when it exists, else null (never creates it).
    static CDataCheckEngine* Existing();
    // True when the host asks that the run be cancelled (its cancel entry answers 1).
    static bool CancelAsked();
    ~CDataCheckEngine();

    // Library start: stores the interface, creates the pools and every per-area object, reads
    // the site-switch file and initialises the coordinators. On failure it sends
    // 0x71000110 and answers 0.
    int Init(BDataCheckIF* dataCheckIF, const char* libraryPath, ERROR_INFO* status);
    void DeleteLaneObjects();

    // Copies a lane's job name and revision into the name tables (at most 128 bytes each).
    void SetLaneNames(int lane, const char* jobName, const char* revision);

    // The runs; each answers 1 (pass) or 0 (fail).
    int RunCheck(const DtchkStartRecord* record, ERROR_INFO* status);
    int RunCheckEx(const DtchkStartExRecord* record, ERROR_INFO* status);
    int RunMultiCheck(const DtchkMultiStartRecord* record, ERROR_INFO* status);

    // Counts one finding for the module and the run, then sends its message (SendFinding).
    void ReportError(ERROR_INFO* status, std::uint16_t selector, const ReportArgs& args);
    void ReportError(ERROR_INFO* status, std::uint16_t selector, std::initializer_list<ReportArg> args = {});
    // Sends the message of a finding without counting it: the message builder (messages/) with
    // the engine as its host; the sixteen words go as texts, the selector as their count.
    void SendFinding(const ERROR_INFO* status, std::uint16_t selector, const ReportArgs& args);

    // Tests watch the findings with this: the observer (null for none) is called with each
    // finding that ReportError counts, before its message is sent.
    using FindingObserver = void (*)(const ERROR_INFO& status, std::uint16_t selector, const ReportArgs& args);
    static void ObserveFindings(FindingObserver observer);

    // Counters: a finding adds 1 to both, the builder of a warning takes it off again.
    void CountError();
    void UncountWarning();
    void CountRunError() { ++runErrors_; }
    std::uint32_t ModuleErrorCount() const { return moduleErrors_; }
    std::uint32_t RunErrorCount() const { return runErrors_; }
    void ClearModuleErrorCount() { moduleErrors_ = 0; }
    // The findings ReportError has sent since the engine began (warnings too; never taken off):
    // a pass that keeps an outcome compares it before and after, to know that a step sent none.
    std::uint64_t FindingCount() const { return findings_; }

    // Services for the loaders.
    std::int32_t GetCurModuleNumber() const { return curModule_; }
    // Which member of a paired-production pair the current module is (out unchanged after the
    // mixed-line error).
    void GetPairProduction(int coreIndex, std::int32_t* out);
    void PrintModuleOK();
    void PrintMultiLaneTitle();
    int IsNotLastLane(int lane) const;
    std::uint32_t LaneMask() const { return laneMask_; }
    const EngineRunContext& RunContext() const { return ctx_; }

    // Message lines through the interface (nothing when there is no interface).
    BDataCheckIF* DataCheckIF() const { return dataCheckIF_; }
    char* MsgBuffer() { return msg_; }
    char* FormatBuffer() { return format_; }
    // Sends string `id` formatted with the arguments as a log line.
    void SendString(std::uint32_t id, ...);
    // A run-control line "Error : %08X" (through the error entry, or the warning entry for
    // "in use") followed by string `detail` as a log line.
    void SendRunControl(std::uint32_t code, std::uint32_t detail);
    // The job-access failure line of the placement-sequence count (0x7100011B, counted for the
    // run): the code line, the call and its status in the trace, string 2783.
    void SendJobAccessFailure(const char* call, const ERROR_INFO& callStatus);

private:
    CDataCheckEngine() = default;

    struct LaneTotals {
        std::uint32_t placeSeq[kLanes] = {};
        bool placeSeqKnown[kLanes] = {true, true, true};  // false: a module's placements could not be had
        int moduleCount[kLanes] = {};
    };

    void SendHeaderLines(int lane, const DtchkLaneEntry& entry, bool laneLine);
    void SendModuleBlock(int module);
    void CopyToRunContext(const DtchkLaneEntry& entry);
    // Loads one lane of the current module into its job area; 0 ends the run.
    int PriLoadLane(int module, const DtchkLaneEntry& entry, int lane, int area, bool laneLine, bool familySeen[2],
                    ERROR_INFO* status);
    // What the two-lane and the multi-lane runs do differently; one loop (PriRun) runs either.
    struct RunPlan {
        const DtchkLaneEntry* entries;
        std::uint32_t laneMask;        // the lanes checked
        bool needsBase;                // the virtual base is started for the run
        std::uint32_t headerMask;      // the lanes whose header lines are sent
        bool headerLaneLines;          // the header lines begin with the lane number
        const DtchkModuleEntry* modules;  // null: modules 1 up to the line's module count
        int moduleEntries;
        // Each module: the trace line's text, the job areas cleared first, the lanes loaded in order.
        const char* moduleTrace;
        std::uint32_t clearMask;
        int lanes[kLanes];
        int laneCount;
        bool laneLines;                // each lane's load begins with its lane number
        // The inter-module step after the last module.
        std::function<void(ERROR_INFO* status)> interModuleStep;
    };
    int PriRun(const RunPlan& plan, ERROR_INFO* status);
    // Loads the plan's lanes of one module (PriOneModuleDataCheck of a two-lane run,
    // OneModuleDataChk of a multi-lane run); 0 ends the run.
    int PriLoadModule(const RunPlan& plan, int module, ERROR_INFO* status);
    int PriBaseOpen(HANDLE* mutex, ERROR_INFO* status);
    int PriBaseClose(HANDLE* mutex, ERROR_INFO* status);
    // The two-lane run on `entries`, module numbers from `modules` (null: 1 up to the line's count).
    int PriRunTwoLanes(const DtchkLaneEntry* entries, const DtchkModuleEntry* modules, int moduleEntries,
                       ERROR_INFO* status);
    // End of every run: drops the decoded jobs, closes the base; answers the run's result.
    int FinishRun(bool passed, HANDLE* mutex, ERROR_INFO* status);

    // Inter-module checks: data collected per module and lane, and the steps after the last module.
    struct FiducialMark {
        std::int16_t boardNum;
        char ref[32];
        std::int32_t seqId;
        std::int16_t markClass;
        char type[4];
        std::int16_t readHere;  // the module reads the mark (its X lies on the module's half)
    };
    struct ModuleInfo {
        std::int16_t module;
        std::vector<FiducialMark> marks;  // only in paired production
        std::int32_t boardFlow;
        std::int32_t paired;
        double stopPosOffset, stopPosOffset2;
        std::int16_t typeCode;  // type + 100 x revision
        std::int16_t member;    // which member of its pair the module is (1 or 0)
    };
    int PriGetDataForInterMdlChk(int module, int area, ERROR_INFO* status);
    void EmptyModuleInfoLists();
    void InterModuleStepTwoLanes(const DtchkLaneEntry* entries, const TwoLaneClass& lanes, ERROR_INFO* status);
    void InterModuleStepListed(const TwoLaneClass& lanes, ERROR_INFO* status);
    void InterModuleStepMulti(const DtchkMultiStartRecord& record, bool singleJob, ERROR_INFO* status);
    bool PriAreTherePairProduct(const TwoLaneClass& lanes) const;
    void PriPairModuleDataCheck(const TwoLaneClass& lanes);
    void PairModuleDataCheckForMEdit(const TwoLaneClass& lanes);
    // The pair walk's states 3 and 4 for the found pair (indexes into the walked list).
    bool PriCheckPair(const std::vector<ModuleInfo>& walked, std::size_t first, std::size_t second, RunType runType);
    void PriPairProdCheck(const ModuleInfo& a, const ModuleInfo& b);
    void PriFmarkLack(const ModuleInfo& referencing, const ModuleInfo& reading);
    // The placement-sequence count: the lane's modules' placements against the job's placements
    // that are not skipped. `laneLine`: the lane line is sent; `once`: only the first mismatch.
    void PriCountNotSkippedPlaceSeq(const DtchkLaneEntry* entries, const int* lanes, int count, bool laneLine,
                                    bool once);

    BDataCheckIF* dataCheckIF_ = nullptr;
    EngineRunContext ctx_ = {};
    std::int32_t curModule_ = 0;
    std::int32_t companion_ = 0;
    std::int32_t family2Count_ = 0;
    std::int32_t family1Count_ = 0;
    char msg_[kBufferSize] = {};
    char format_[kBufferSize] = {};
    char jobNames_[kLanes][kLaneNameSize] = {};
    char revisions_[kLanes][kLaneNameSize] = {};
    std::uint32_t moduleErrors_ = 0;
    std::uint32_t runErrors_ = 0;
    std::uint64_t findings_ = 0;
    std::uint32_t laneMask_ = 0;
    int moduleCount_ = 1;
    LaneTotals totals_;
    std::vector<ModuleInfo> moduleInfo_[kLanes];
};

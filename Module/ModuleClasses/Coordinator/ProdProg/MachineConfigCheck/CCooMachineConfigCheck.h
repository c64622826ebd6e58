#pragma once
// The machine-configuration cross-check of dual and triple production: the lanes of a line run
// one job each on the same modules, so the loaded programs of the job areas must agree. The
// download of every job area ends with InstructMachineConfigCheck: it checks the job area against
// the module's conveyor and, once the last lane in use is loaded, compares every loaded lane with
// the others and reports each mismatch as a multi-lane scenario finding (loading goes on).
//
// Scenario codes (high half of ErrCode): kLine8577 the job area is not a lane of the conveyor;
// kLine93CF paired production on a second-lane module that does not allow it; the comparisons' codes
// are listed at each comparison below. kFault9011 (detail number in SubErrCode) marks a failed read of
// a loaded program and is never reported.
#include "platform/ErrorReport.h"

#include <cstddef>
#include <cstdint>

class CCooProdProg;
class CUnitBoardData;
class CUnitFeederData;
class CUnitGroupDeviceData;
class CUnitModuleData;
class CUnitNestData;
class CUnitToolStationSpecData;

class CCooMachineConfigCheck {
public:
    static constexpr int kLanes = 3;
    static constexpr int kMaxSockets = 148;  // nozzle-changer sockets compared per lane
    static constexpr std::size_t kTextSize = 72;
    static constexpr int kTexts = 16;

    // The facades of the three job areas and whether each is a loaded lane (a lane of the engine's
    // run whose area holds a loaded program), gathered at the start of every call.
    struct LaneTables {
        CUnitGroupDeviceData* groupDevice[kLanes];
        CUnitBoardData* board[kLanes];
        CUnitModuleData* module[kLanes];
        CUnitNestData* nest[kLanes];
        CUnitToolStationSpecData* toolStation[kLanes];  // gathered, not compared
        CUnitFeederData* feeder[kLanes];
        CCooProdProg* prog[kLanes];
        bool loaded[kLanes];
    };

    // The check, made on first use in the object pool; null after the internal-fault report.
    static CCooMachineConfigCheck* GetInstance();
    // Destroys the check, if made; the next GetInstance makes a new one.
    static void DeleteInstance();
    CCooMachineConfigCheck() = default;

    // The entry run at the end of a job area's download. accepted: 1 when the area's program may
    // be kept; result: 0 only when the production-mode comparison found a mismatch. The first word
    // and the retry flag are not used. Answers 0 for a missing output, an invalid job area, a job
    // area the conveyor refuses (kLine8577, reported, also left in the status), a failed read of the
    // paired-production flag and a host cancel; else 1. The cross-check's silent codes (kFault9011 and
    // the codes of lookups that found nothing) are not handed back: the status returns as it came.
    int InstructMachineConfigCheck(std::uint16_t word, std::int32_t jobArea, std::int32_t retry,
                                   std::int32_t* accepted, std::int32_t* result, ErrStatus* status,
                                   std::int32_t mode);

    // Fills the lane tables for job areas 0 to 2 from the facades, the areas' coordinators and the
    // engine's lane mask.
    void BindJobAreas();
    LaneTables& Lanes() { return m_lanes; }
    std::int16_t CommonStageType() const { return m_sCommonStageType; }
    void SetMode(std::int32_t mode) { m_lMode = mode; }

    // --- Checks of the job area itself ---------------------------------------------------------
    // 1 when the job area is a lane of the module's conveyor (conveyor ID 1: area 0; 2: areas 0
    // and 1; 3: areas 0 to 2); else {kLine8577, area + 1} in the status (not reported), 0.
    int CheckLaneJobAria(std::int32_t jobArea, ErrStatus* status);
    // Job area 1 only: paired production on a module type 2, or a type 1 of revision 4, 6 or 8,
    // reports kLine93CF (texts: module type, paired flag). 0 when the paired flag cannot be read.
    int PriChkNonXSAxisPaired(std::int32_t jobArea, ErrStatus* status);
    // run := 1 when at least two lanes hold a loaded program and the machine allows the cross-check.
    int IsCrossCheckNeeded(std::int32_t jobArea, std::int32_t* run, ErrStatus* status);

    // --- Lane comparisons (result flag, status) -> 1 or 0 -------------------------------------
    // Each reports its first mismatch (result 0, status cleared) and passes with result 1.
    // Module, head and nozzle-changer settings:
    int CheckLaneModuleConfig(std::int32_t* result, ErrStatus* status);  // the twelve below, in order
    int CheckLaneModuleCount(std::int32_t* result, ErrStatus* status);        // kScn9013
    int CheckLaneModuleType(std::int32_t* result, ErrStatus* status);         // kScn9014
    int CheckLanePairedProduction(std::int32_t* result, ErrStatus* status);   // kScn93C1
    int CheckLaneHeadType(std::int32_t* result, ErrStatus* status);           // kScn9016
    // kScn9017; *stageType := lane 1's stage type on a mismatch, else the first loaded lane's.
    int CheckLaneStageType(std::int32_t* result, std::int16_t* stageType, ErrStatus* status);
    int CheckLaneNozzleChanger(std::int32_t* result, ErrStatus* status);      // kScn9018
    int CheckLaneCameraType(std::int32_t* result, ErrStatus* status);         // kScn93C6
    int CheckLaneVAdvance(std::int32_t* result, ErrStatus* status);           // kScn8138
    int CheckLaneTrayFeederAdapter(std::int32_t* result, ErrStatus* status);  // kScn93CB
    int CheckLaneFamilyName(std::int32_t* result, ErrStatus* status);         // kScn8134
    int CheckLaneGroupDeviceMode(std::int32_t* result, ErrStatus* status);    // kScn8137
    int PriCheckSeparatedRejectBoxes(std::int32_t* result, ErrStatus* status);  // kScn83C2
    // kScn9019 (unit IDs), kScn901A (each differing socket, sub-code socket + 1); 0 on a failed read.
    int CheckLaneNozzleChangerSetup(std::int32_t* result, ErrStatus* status);
    // 0 differs, 1 equal without regard to case, 2 the compatible pair XAMOA/XAMEC.
    int CompareNestName(const char* a, const char* b) const;
    // 1 when every loaded lane's head and camera allow another camera type than lane 1's.
    int IsCameraTypeDiffAllowed(ErrStatus* status);

    // Units, heights and production modes:
    int CheckTotalPanelWidth(std::int32_t jobArea, std::int32_t* result, ErrStatus* status);  // kScn93C8
    int CheckLaneBackupPinCount(std::int32_t* result, ErrStatus* status);                    // kScn93C9
    int CheckFluxUnit(std::int32_t* result, ErrStatus* status);       // kScn8136; silent kLine93CC
    int CheckLCRPart(std::int32_t* result, ErrStatus* status);        // kScn8571
    int CheckLCRUnit(std::int32_t* result, ErrStatus* status);        // kScn8572
    int IsLCRCheckUsed(std::int32_t jobArea, std::int32_t* used, ErrStatus* status);
    int CheckLaneSqueegeeHeight(std::int32_t* result, ErrStatus* status);     // kScn93CE
    int CheckLanePartHeight(std::int32_t* result, ErrStatus* status);         // kScn813C
    int CheckLanePanelHeightSensor(std::int32_t* result, ErrStatus* status);  // kScn8132, kScn83C4
    int CheckLaneRejectTray(std::int32_t* result, ErrStatus* status);         // kScn8135
    int CheckLaneRejectTrayMode(std::int32_t* result, ErrStatus* status);     // kScn83C3
    int CheckGlueCheckUnit(std::int32_t* result, ErrStatus* status);  // kLine813F; silent kLine813E
    int CheckLaneShareZURNozzles(std::int32_t* result, ErrStatus* status);    // kScn83CC
    int CheckLaneProductionMode(std::int32_t* result, ErrStatus* status);     // warning kScn857F
    // 1 when both lanes use a productivity mode or neither does.
    int CheckMissMResult(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) const;

    // Feeder set-ups, by the common stage type: the main bank's slots, the tray-feeder and the
    // dual-stage positions; each comparison answering 0 stops the ones after it.
    // Slots and positions: kScn901B part number, kScn93C2 AVL name, kScn8133 group device name, kScn857E
    // feeder kind, kScn857A packaging type (kScn857D warning for feeder kinds other than 29, 30, 160),
    // kScn83CD pin transfer, kScn901D tray direction, kScn83CE and kScn83CF segment units at other places;
    // kScn93C4, kScn93C3 registered AVL part numbers; kScn93C5 a part set at different slots.
    struct PositionRun {  // positions walked in order with their slot kind
        std::int16_t first, last, kind;
    };
    struct FeederLayout;  // used flags, part numbers and AVL names of each lane by slot index
    int CheckLaneFeederSetup(std::int32_t* result, ErrStatus* status);
    // No common stage type: 1 only for an inspection head B on a module of revision 49.
    int CheckStageTypeNone(ErrStatus* status);
    int CheckLaneFeederSlots(std::int32_t* result, ErrStatus* status);
    int CheckLaneTrayFeederPositions(std::int32_t* result, ErrStatus* status);
    int CheckLaneDualStagePositions(std::int32_t* result, ErrStatus* status);
    // 1 when a segment unit of the lane covers the slot index, with its position - 1 and the
    // sub-position (1 to 6); else position = slot index, sub-position 0.
    int FindSegmentPosition(std::int32_t jobArea, std::int16_t slotIndex, std::int16_t* position,
                            std::int16_t* subPosition);
    // The lanes' AVL part numbers of one place (arrays of the three job areas); 0 when a read fails
    // or no lane has a feeder there.
    int CheckLaneAVLData(const std::int32_t* unitPos, const std::int32_t* feederIds, const std::int32_t* subSlots,
                         const char* avlName, std::int32_t* result, ErrStatus* status);
    // 0 after its finding kScn93C5, else 1.
    int CheckLaneFeederLayout(const PositionRun* runs, int runCount, std::int16_t skipFrom, std::int16_t skipTo,
                              const FeederLayout& layout, ErrStatus* status);
    int IsAnySlotUsed(int count, const std::int16_t* slots, const bool* used) const;

private:
    // Dual production of the builds up to release 0026 (OlderLaneChecks.cpp): lane 2's panel width
    // within 280 mm (kMsg530F with kScn901E), the panel sizes X and Y of both lanes (kScn9012),
    // the module values of both lanes ("%d" texts: kScn9013, kScn9014, kScn93C1, kScn9016 with
    // ZIVS as ZIV from release 0016, kScn9017, kScn9018), the nozzle changers, then by lane 1's
    // stage type the feeders by slot number from release 0019 (kScn901B, kScn93C2, and the AVL
    // part numbers in any order: kScn93C4, kScn93C3) and by slot code (kScn901B, kScn901D). A slot
    // that one lane leaves empty is not compared; a failed read keeps kFault9011 and ends the
    // slots with 0.
    int PriCheckOlderLanes(std::int32_t* result, ErrStatus* status);
    // The lane comparisons of the later builds, in order (the auto-tool areas among them); the
    // answer of the production-mode comparison, run last with the result set to 1.
    int PriCheckLanes(std::int32_t jobArea, std::int32_t* result, ErrStatus* status);
    int PriCheckPanelWidthLimit(std::int32_t* result, ErrStatus* status);
    int PriCompareOlderPanels(std::int32_t* result, ErrStatus* status);
    int PriCompareOlderModules(std::int32_t* result, std::int16_t* stageType, ErrStatus* status);
    int PriCompareOlderSlots(std::int16_t stageType, std::int32_t* result, ErrStatus* status);
    int PriCompareSlotNumbers(std::int16_t stageType, std::int32_t* result, ErrStatus* status);
    int PriCompareSlotCodes(std::int16_t stageType, std::int32_t* result, ErrStatus* status);
    int PriCompareOlderPartData(std::int32_t unitPos1, std::int32_t feederId1, std::int32_t unitPos2,
                                std::int32_t feederId2, const char* avl, std::int32_t* result, ErrStatus* status);

    // The shared lane pattern.
    bool Loaded(int area) const { return area >= 0 && area < kLanes && m_lanes.loaded[area]; }
    bool ThirdLaneLoaded() const { return m_lanes.loaded[2]; }
    int LaneCount() const { return ThirdLaneLoaded() ? 3 : 2; }  // lanes whose texts a finding shows
    int FirstLoaded() const;
    // Text i of the finding being built (formatted with printf rules, cut to kTextSize).
    char* Text(int i) { return m_texts[i]; }
    void Format(int i, const char* format, ...);
    // SetScenarioErr (code, sub), ReportError with texts 0 to count - 1 and the selector, status
    // cleared, result 0.
    void Report(std::uint32_t code, std::uint32_t sub, int count, int selector, std::int32_t* result,
                ErrStatus* status);
    // The same with the scenario code put beside the check code (SetScenarioErrKeep).
    void ReportKeep(std::uint32_t code, std::uint32_t sub, int count, int selector, std::int32_t* result,
                    ErrStatus* status);
    void Send(int count, int selector, std::int32_t* result, ErrStatus* status);
    // The tray or dual-stage positions of the runs (null: the stage type has none). details: the
    // internal detail numbers of a missing row and of each read, in read order.
    int PriComparePositions(const PositionRun* runs, int runCount, const std::uint32_t* details,
                            std::int32_t* result, ErrStatus* status);

    std::uint16_t m_usUnit = 0;
    LaneTables m_lanes = {};
    std::int16_t m_sCommonStageType = 0;
    std::int32_t m_lMode = 0;
    char m_texts[kTexts][kTextSize] = {};
};

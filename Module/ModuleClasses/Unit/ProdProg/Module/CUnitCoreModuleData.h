#pragma once
// Module data of the machine configuration: the record of the one module whose job is loaded,
// read from MACHINECONFIG.GENERAL, .PROCESS, .MODULES.<n>.GENERAL, .MODULES.<n>.PROCESS and, for a
// glue or jetting head, .NEEDLESETUP and .NEEDLEAVAIL. One core per core index (job area x 2 +
// side). Every item passes its setter's check; a finding is reported and loading goes on.
//
// Getters answer 1 with the value, or 0 with the output untouched: without a record the status
// becomes {0x5402, 0}; a null output or status, or an index out of range, is an internal fault.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataRecord.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleRevision.h"

#include <cstdint>

class CUnitCoreModuleData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5404;
    static constexpr std::uint32_t kUnitCode = 0x5402;  // a getter asked without a record
    static constexpr std::uint32_t kNoRecord = 0x5401;  // a setter without a record, a bad item value
    static constexpr std::int16_t kTraySlots = kTrayAdapters;
    static constexpr std::uint8_t kNeedleArea = 1;  // rows of the needle record

    // CreateModuleData answers.
    static constexpr int kLoaded = 0;
    static constexpr int kPassThrough = 5;  // the module type asks that the module be skipped
    static constexpr int kFailed = -1;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreModuleData* GetInstance(int coreIndex);

    explicit CUnitCoreModuleData(int coreIndex) : BUnitCore("CUnitCoreModuleData", kErrBase, kUnitCode, coreIndex) {}

    // --- Loading ------------------------------------------------------------------------------
    // Loads the module of the MACHINECONFIG block whose local data handle is given (0: nothing
    // to read, the record keeps its initial values): kLoaded, kPassThrough or kFailed. The module
    // kind is derived again from the line's machine type (1: kind 1, else 6) and, after loading,
    // from the record's ModuleKind 1 or 2.
    int CreateModuleData(std::uint32_t localData, ERROR_INFO* status);
    // Takes and presets the record (a previous one is given back first); 0 with {0x5403, 0}
    // when the program pool gives nothing.
    int PriAllocateMono(ERROR_INFO* status);
    // Gives the record back to the program pool, forgets it and clears the unit's flags.
    void ClearInsideData();

    // --- Getters ------------------------------------------------------------------------------
    int GetProgBoardFlow(std::int32_t* value, ERROR_INFO* status);
    int GetProgConveyorMode(std::int16_t* value, ERROR_INFO* status);
    int GetProgNumberOfSlotsOccupied(std::int16_t* value, ERROR_INFO* status);
    int GetProgTargetConveyor(std::int16_t* value, ERROR_INFO* status);
    int GetProgPnlRotation(std::int16_t* value, ERROR_INFO* status);
    int GetProgProdFamilyName(char* value, ERROR_INFO* status);  // 28 characters
    int GetProgUseAutoBackupPin(std::int16_t* value, ERROR_INFO* status);
    int GetProgJEKOnlyGlobalBackupPin(std::int16_t* value, ERROR_INFO* status);
    int GetBackupPinProhibitedAreaY1(double* value, ERROR_INFO* status);
    int GetBackupPinProhibitedAreaY2(double* value, ERROR_INFO* status);
    int GetProgPanelEdgeScanAreaX(double* value, ERROR_INFO* status);
    int GetProgPanelEdgeScanAreaY(double* value, ERROR_INFO* status);
    int GetProgPanelEdgeShutterSpeed(std::uint32_t* value, ERROR_INFO* status);
    int GetProgPanelEdgeLightingColor(std::int16_t* value, ERROR_INFO* status);
    int GetProgPanelEdgeLightingPattern(std::int16_t* value, ERROR_INFO* status);
    int GetProgPanelConveyanceSpeed(std::int16_t* value, ERROR_INFO* status);
    int GetProgPanelConvSpDecelModule(std::int16_t* value, ERROR_INFO* status);
    int GetProgPanelConvDecelSpeed(std::int16_t* value, ERROR_INFO* status);
    int GetProgPanelClampTorque(std::int16_t* value, ERROR_INFO* status);
    int GetPlacedPartsHeight(double* value, ERROR_INFO* status);
    int GetProgDoApplyCheck(std::int16_t* value, ERROR_INFO* status);
    int GetProgOperationMode(std::int16_t* value, ERROR_INFO* status);
    int GetProgReferenceMode(std::int16_t* value, ERROR_INFO* status);
    int GetProgRetryPanelEdge(std::int32_t* value, ERROR_INFO* status);
    int GetProgRetryPanelEdgeTolerance(double* value, ERROR_INFO* status);
    int GetProgCheckAfterClamp(std::int32_t* value, ERROR_INFO* status);
    int GetProgPnlWarpCheckUpperLimit(double* value, ERROR_INFO* status);
    int GetProgPanelPusherWidth(double* value, ERROR_INFO* status);
    int GetProgShareZURNozzles(std::int32_t* value, ERROR_INFO* status);
    int GetProgRejectTray(std::int16_t* value, ERROR_INFO* status);
    int GetProgModuleType(std::int16_t* value, ERROR_INFO* status);  // the record's ModuleKind
    int GetProgModuleRevision(std::int16_t* value, ERROR_INFO* status);
    int GetProgHeadType1(std::int16_t* value, ERROR_INFO* status);
    int GetProgHeadType2(std::int16_t* value, ERROR_INFO* status);
    int GetProgStageType1(std::int16_t* value, ERROR_INFO* status);
    int GetProgStageType2(std::int16_t* value, ERROR_INFO* status);
    // Adapter index 0 to 4 (MA, MB, MC, LA, LB) of head 1 or head 2.
    int GetProgTrayFeederAdapter1(std::int16_t index, std::int32_t* value, ERROR_INFO* status);
    int GetProgTrayFeederAdapter2(std::int16_t index, std::int32_t* value, ERROR_INFO* status);
    // Nest (nozzle changer) names 1 to 6, 36 characters.
    int GetProgNest1(char* value, ERROR_INFO* status);
    int GetProgNest2(char* value, ERROR_INFO* status);
    int GetProgNest3(char* value, ERROR_INFO* status);
    int GetProgNest4(char* value, ERROR_INFO* status);
    int GetProgNest5(char* value, ERROR_INFO* status);
    int GetProgNest6(char* value, ERROR_INFO* status);
    int GetProgToolStation1(char* value, ERROR_INFO* status);  // 36 characters
    int GetProgToolStation2(char* value, ERROR_INFO* status);
    // Tool index 0 to 3 of head 1 or head 2, 36 characters.
    int GetProgToolName1(std::int16_t index, char* value, ERROR_INFO* status);
    int GetProgToolName2(std::int16_t index, char* value, ERROR_INFO* status);
    int GetProgCoplanarity1(std::int16_t* value, ERROR_INFO* status);
    int GetProgPartSensor1(std::int16_t* value, ERROR_INFO* status);
    int GetProgPartSensorType1(std::int16_t* value, ERROR_INFO* status);
    int GetProgPanelHeightSensor(std::int16_t* value, ERROR_INFO* status);
    int GetProgVAdvance(std::int16_t* value, ERROR_INFO* status);
    int GetProgSeparatedRejectBox(std::int16_t* value, ERROR_INFO* status);
    int GetProgLCRUnit(std::int16_t* value, ERROR_INFO* status);
    int GetProgSupportLK3(std::int32_t* value, ERROR_INFO* status);
    int GetProgPairedModuleProduction(std::int32_t* value, ERROR_INFO* status);
    int GetProgPanelStopPosOffsetForPair(double* value, ERROR_INFO* status);
    int GetProgPanelStopPosOffsetForPair2(double* value, ERROR_INFO* status);
    int GetProgCameraType1(std::int16_t* value, ERROR_INFO* status);
    int GetProgCameraType2(std::int16_t* value, ERROR_INFO* status);
    int GetProgConveyorType(std::int16_t* value, ERROR_INFO* status);  // 2 extended conveyor
    int GetMachineProtrusionTransferCtrl(std::int32_t* value, ERROR_INFO* status);
    int GetMachineAmountProtrusionL(double* value, ERROR_INFO* status);
    int GetMachineAmountProtrusionR(double* value, ERROR_INFO* status);
    int GetProgHighProductivityMode(std::int16_t* value, ERROR_INFO* status);
    int GetProgUltraProductivityMode(std::int16_t* value, ERROR_INFO* status);
    int GetWideRangeNzlMode(std::int16_t* value, ERROR_INFO* status);
    int IsHighProductivityZAN(std::int32_t* value, ERROR_INFO* status);  // flag of head type 15
    int GetProgZANOperationType(std::int16_t* value, ERROR_INFO* status);
    int GetProgFixPlacementPitch(std::int32_t* value, ERROR_INFO* status);
    int GetPressureCheckNozzle(std::int16_t* value, ERROR_INFO* status);
    int GetProgPartSideBarcodeReader(std::int16_t* value, ERROR_INFO* status);
    int GetProgMultiMarkReading(std::int16_t* value, ERROR_INFO* status);
    int GetProgMultiMarkReadingRange(double* value, ERROR_INFO* status);
    // Needle index 0 or 1.
    int GetProgStrokeHeight(std::int16_t needle, std::int16_t* value, ERROR_INFO* status);
    int GetProgApplyCheck(std::int16_t needle, std::int32_t* value, ERROR_INFO* status);
    int GetProgApplyHeight(std::int16_t needle, double* value, ERROR_INFO* status);
    // The record's ModuleCount on a line of machine type 1, else 2.
    int GetProgModuleCount(std::int16_t* value, ERROR_INFO* status);
    // Always -1: the item is stored but not used.
    int GetOptimizePerLane(std::int16_t* value, ERROR_INFO* status);
    // 1 for module revisions 2 to 7 and 49, else 0.
    int GetProgPartsCameraNone(std::int16_t* value, ERROR_INFO* status);
    // The unit's module kind: 1, 2 (families of machine type 1) or 6 (machine type 2).
    int GetProgModuleKind(std::uint32_t* value, ERROR_INFO* status);
    // 1 when Supports1_5inch is 1, else 0 (also without a record).
    int IsSupports1_5inch() const;
    // Micrometres: 2000 for retainer type 1, the custom thickness for type 2, else 0 (also
    // without a record).
    std::int32_t GetPanelRetainerThickness() const;

    // Flag 1 when the high-productivity mode of the head is used.
    int IsZANHighProductivityUsed(std::int32_t* flag, ERROR_INFO* status);
    // Flag 1 when the ultra-productivity mode of the head is used.
    int IsZANUltraProductivityUsed(std::int32_t* flag, ERROR_INFO* status);
    // 1 when no feeder sits in the dedicated reject-tray slots, else 0 with that feeder's ID.
    int IsRejectTraySlotFree(std::int32_t* feederId, ERROR_INFO* status);
    // The panel-height-sensor word: construction, clearing and the PanelHeightSensor setter
    // leave it 0.
    std::int32_t GetPanelHeightSensorFlag() const { return m_lPanelHeightSensorFlag; }
    int IsModuleRevision46(std::int16_t revision) const { return ::IsModuleRevision46(revision); }
    int IsModuleRevision8(std::int16_t revision) const { return ::IsModuleRevision8(revision); }

private:
    friend struct ModuleItemTables;

    // --- Section loaders ----------------------------------------------------------------------
    int PriSetGeneMonoDt(std::uint32_t localData, ERROR_INFO* status);
    int PriSetProcessMono(std::uint32_t localData, ERROR_INFO* status);
    int PriSetModulelMonoDt(std::uint32_t localData, ERROR_INFO* status);  // 0, 5 or -1
    int PriSetGlueNeedleData(std::uint32_t localData, ERROR_INFO* status);
    int PriSetGlueNeedleSetup(std::uint32_t localData, std::int32_t module, ERROR_INFO* status);
    int PriSetGlueNeedleAvail(std::uint32_t localData, ERROR_INFO* status);
    // One NEEDLEAVAIL record into needle `needle`.
    int PriSet1NeedleAvailRec(CUnitSection& section, int needle, ERROR_INFO* status);
    bool TwoHeadLayout() const { return m_lModuleKind == 6 || m_lModuleKind == 7; }

    // --- Rows -----------------------------------------------------------------------------------
    // Area 0 is the module record, kNeedleArea the needle record of the read's index.
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return kNoRecord; }
    // The pass tests of the rows.
    bool PriKeepsPairOffset(const UnitRow& item, const ItemRead& read) const;
    bool PriSingleNeedle(const UnitRow& item, const ItemRead& read) const;

    // --- Item setters (rows of ModuleDataItems.cpp) --------------------------------------------
    int PriSetTargetHeadsHighProductivityMode(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriMultiMarkReadingRange(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetBackupPinProhibitedAreaY2(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    // The five panel-conveyance items: 0 when absent or on kinds 6 and 7.
    int PriSetPanelConveyance(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetProgPanelClampTorque(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetProgPanelReversePartsHeight(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetModuleType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetHeadType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetStageType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetNest(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);       // nests 1, 2
    int PriSetNestName(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);   // nests 3 to 6
    int PriSetToolStation(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetAutoTool(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetTrayFeederAdapter1(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetPartSensor(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetConveyorType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetPanelHeightSensor(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetSeparatedRejectBox(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetLCRUnit(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetCustomRetainerThickness(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetPairedModuleProduction(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetNeedleName(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetDelayTime(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetNeedleType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);

    // Setter helpers.
    int IsStageTypeAllowedForModule(std::int16_t stageType, std::int16_t family) const;

    // --- Getter helpers -----------------------------------------------------------------------
    int ChkParam(const char* getter, ERROR_INFO* status) const;
    // The parameter checks, then the field copied.
    template <class T>
    int PriGet(const char* getter, T ModuleDataRecord::*field, T* out, ERROR_INFO* status) const;
    // A text field at `offset` of `size` characters, copied whole and ended at its last position.
    int PriGetText(const char* getter, std::size_t offset, std::size_t size, char* out, ERROR_INFO* status) const;
    // 1 when the output is given, else the internal fault 0xEB0001 naming the getter.
    int ChkOut(const char* getter, const void* out) const;
    // 1 when 0 <= index < count, else the internal fault 0xEB0008 naming the getter.
    int ChkIndex(const char* getter, std::int32_t index, std::int32_t count) const;
    // The checks of an indexed getter: the index, then the record and the output.
    int PriChkAt(const char* getter, std::int32_t index, std::int32_t count, const void* out,
                 ERROR_INFO* status) const;

    ModuleDataRecord* m_pModuleRecord = nullptr;  // null until a program is loaded
    std::int32_t m_lModuleKind = 0;               // 0 before the first load
    std::int32_t m_lPanelHeightSensorFlag = 0;
};

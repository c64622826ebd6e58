#pragma once
// Module record of the machine configuration. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleRevision.h"

#include <cstdint>

class CUnitCoreModuleData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5404;
    static constexpr std::uint32_t kUnitCode = 0x5404;
    static constexpr std::int16_t kTraySlots = 5;  // tray-feeder adapter slots per stage

    // The core of the index, made on first use in the object pool.
    static CUnitCoreModuleData* GetInstance(int coreIndex);

    explicit CUnitCoreModuleData(int coreIndex) : BUnitCore("CUnitCoreModuleData", kErrBase, kUnitCode, coreIndex) {}

    // Modules of the line.
    int GetProgModuleCount(std::int16_t* value, ErrStatus* status);
    // Product family (28 characters).
    int GetProgProdFamilyName(char* value, ErrStatus* status);
    // 0 none, 1 reject tray, 2 reject tray for all parts.
    int GetProgRejectTray(std::int16_t* value, ErrStatus* status);
    // 1 JAV family, 2 JEK family.
    int GetProgModuleType(std::int16_t* value, ErrStatus* status);
    // Revision code.
    int GetProgModuleRevision(std::int16_t* value, ErrStatus* status);
    // Nest name of position 1 (36 characters).
    int GetProgNest1(char* value, ErrStatus* status);
    // Tool name (36 characters) of a tool position.
    int GetProgToolName1(std::int16_t position, char* value, ErrStatus* status);
    // Non-zero: paired-module production.
    int GetProgPairedModuleProduction(std::int32_t* value, ErrStatus* status);
    // Panel stop offset of a pair, mm.
    int GetProgPanelStopPosOffsetForPair(double* value, ErrStatus* status);
    // Second panel stop offset of a pair, mm.
    int GetProgPanelStopPosOffsetForPair2(double* value, ErrStatus* status);
    // 1 and 2 the product line, 6 and 7 the Kes line.
    int GetProgModuleKind(std::int16_t* value, ErrStatus* status);
    // Board flow.
    int GetProgBoardFlow(std::int16_t* value, ErrStatus* status);
    // Part sensor flag.
    int GetProgPartSensor1(std::int16_t* value, ErrStatus* status);
    // 0 none, 1 LED, 2 GA2.
    int GetProgPanelHeightSensor(std::int16_t* value, ErrStatus* status);
    // 0 none, 1 separated reject boxes.
    int GetProgSeparatedRejectBox(std::int16_t* value, ErrStatus* status);
    // Panel warp check upper limit, mm.
    int GetProgPnlWarpCheckUpperLimit(double* value, ErrStatus* status);
    // Share-nozzles flag.
    int GetProgShareZURNozzles(std::int32_t* value, ErrStatus* status);
    // Operation type of the head.
    int GetProgZANOperationType(std::int32_t* value, ErrStatus* status);
    // Head type of head position 1 (0 none).
    int GetProgHeadType1(std::int16_t* value, ErrStatus* status);
    // Head type of head position 2.
    int GetProgHeadType2(std::int16_t* value, ErrStatus* status);
    // Stage type of stage 1 (0 none).
    int GetProgStageType1(std::int16_t* value, ErrStatus* status);
    // Stage type of stage 2.
    int GetProgStageType2(std::int16_t* value, ErrStatus* status);
    // Tray size code of slot 0 to 4 of stage 1.
    int GetProgTrayFeederAdapter1(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Tray size code of slot 0 to 4 of stage 2.
    int GetProgTrayFeederAdapter2(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Camera type of head position 1 (-1 none).
    int GetProgCameraType1(std::int16_t* value, ErrStatus* status);
    // Camera type of head position 2.
    int GetProgCameraType2(std::int16_t* value, ErrStatus* status);
    // The VAdvance setting.
    int GetProgVAdvance(std::int16_t* value, ErrStatus* status);
    // The parts-camera-none setting.
    int GetProgPartsCameraNone(std::int16_t* value, ErrStatus* status);
    // Conveyor type (2 extended conveyor).
    int GetProgConveyorType(std::int16_t* value, ErrStatus* status);
    // Flag 1 when the high-productivity mode of the head is used.
    int IsZANHighProductivityUsed(std::int32_t* flag, ErrStatus* status);
    // Flag 1 when the ultra-productivity mode of the head is used.
    int IsZANUltraProductivityUsed(std::int32_t* flag, ErrStatus* status);
    // 1 when no feeder sits in the dedicated reject-tray slots, else 0 with that feeder's ID.
    int IsRejectTraySlotFree(std::int32_t* feederId, ErrStatus* status);
    // The part-size-check flag of the panel height sensor (only clearing writes it, with 0).
    std::int32_t GetPanelHeightSensorFlag() const { return m_lPanelHeightSensorFlag; }
    // 1 when the item "Supports1_5inch" is 1.
    int IsSupports1_5inch() const;
    // Micrometres: 2000 for retainer type 1, the set thickness for type 2, else 0.
    std::int32_t GetPanelRetainerThickness() const;
    int IsModuleRevision46(std::int16_t revision) const { return ::IsModuleRevision46(revision); }
    int IsModuleRevision8(std::int16_t revision) const { return ::IsModuleRevision8(revision); }

private:
    const void* m_pModuleRecord = nullptr;  // record area: null until a program is loaded
    std::int32_t m_lPanelHeightSensorFlag = 0;
};

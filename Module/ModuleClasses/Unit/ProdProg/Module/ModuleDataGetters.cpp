// The read side of the module data: every getter checks its parameters, then copies one field of
// the record; a few compute their answer.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "platform/Trace.h"

#include <cstddef>
#include <cstring>

namespace {
constexpr std::uint32_t kGetterNoRecord = CUnitCoreModuleData::kUnitCode;  // {0x5402, 0}
}  // namespace

int CUnitCoreModuleData::ChkParam(const char* getter, ERROR_INFO* status) const {
    if (status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNoRecord, ClassName(), getter, REPORT_NULL, __LINE__);
        return 0;
    }
    if (m_pModuleRecord == nullptr) {
        Trace("ChkParam:[Null Data Object]");
        TracePrintf("   %s", getter);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {kGetterNoRecord, 0};
        return 0;
    }
    return 1;
}

int CUnitCoreModuleData::ChkOut(const char* getter, const void* out) const {
    if (out != nullptr) return 1;
    ReportInternalError(ERR_NULL_OBJECT, kNoRecord, ClassName(), getter, REPORT_NULL, __LINE__);
    return 0;
}

int CUnitCoreModuleData::ChkIndex(const char* getter, std::int32_t index, std::int32_t count) const {
    if (index >= 0 && index < count) return 1;
    ReportInternalError(ERR_BAD_VALUE, kNoRecord, ClassName(), getter, REPORT_APPLICATION, __LINE__);
    return 0;
}

template <class T>
int CUnitCoreModuleData::PriGet(const char* getter, T ModuleDataRecord::*field, T* out, ERROR_INFO* status) const {
    if (!ChkParam(getter, status) || !ChkOut(getter, out)) return 0;
    *out = m_pModuleRecord->*field;
    return 1;
}

int CUnitCoreModuleData::PriGetText(const char* getter, std::size_t offset, std::size_t size, char* out,
                                    ERROR_INFO* status) const {
    if (!ChkParam(getter, status) || !ChkOut(getter, out)) return 0;
    std::memcpy(out, reinterpret_cast<const char*>(m_pModuleRecord) + offset, size);
    out[size - 1] = '\0';
    return 1;
}

#define WOX_GETTER(name, type, field) \
    int CUnitCoreModuleData::name(type* value, ERROR_INFO* status) { return PriGet(#name, &ModuleDataRecord::field, value, status); }
#define WOX_TEXT_GETTER(name, field)                                                                            \
    int CUnitCoreModuleData::name(char* value, ERROR_INFO* status) {                                            \
        return PriGetText(#name, offsetof(ModuleDataRecord, field), sizeof(ModuleDataRecord::field), value, status); \
    }

WOX_GETTER(GetProgBoardFlow, std::int32_t, PanelFlow)
WOX_GETTER(GetProgConveyorMode, std::int16_t, ConveyorMode)
WOX_GETTER(GetProgNumberOfSlotsOccupied, std::int16_t, NumberOfSlotsOccupied)
WOX_GETTER(GetProgTargetConveyor, std::int16_t, TargetConveyor)
WOX_GETTER(GetProgPnlRotation, std::int16_t, PnlRotation)
WOX_TEXT_GETTER(GetProgProdFamilyName, ProdFamilyName)
WOX_GETTER(GetProgUseAutoBackupPin, std::int16_t, UseAutoBackupPin)
WOX_GETTER(GetProgJEKOnlyGlobalBackupPin, std::int16_t, JEKOnlyGlobalBackupPin)
WOX_GETTER(GetBackupPinProhibitedAreaY1, double, BackupPinProhibitedAreaY1)
WOX_GETTER(GetProgPanelEdgeScanAreaX, double, PanelEdgeScanAreaX)
WOX_GETTER(GetProgPanelEdgeScanAreaY, double, PanelEdgeScanAreaY)
WOX_GETTER(GetProgPanelEdgeLightingColor, std::int16_t, PanelEdgeLightingColor)
WOX_GETTER(GetProgPanelEdgeLightingPattern, std::int16_t, PanelEdgeLightingPattern)
WOX_GETTER(GetProgPanelConveyanceSpeed, std::int16_t, PanelConveyanceSpeed)
WOX_GETTER(GetProgPanelConvSpDecelModule, std::int16_t, PanelConvSpDecelModule)
WOX_GETTER(GetProgPanelConvDecelSpeed, std::int16_t, PanelConvDecelSpeed)
WOX_GETTER(GetProgPanelClampTorque, std::int16_t, PanelClampTorque)
WOX_GETTER(GetPlacedPartsHeight, double, PlacedPartsHeight)
WOX_GETTER(GetProgDoApplyCheck, std::int16_t, DoApplyCheck)
WOX_GETTER(GetProgOperationMode, std::int16_t, OperationMode)
WOX_GETTER(GetProgReferenceMode, std::int16_t, ReferenceMode)
WOX_GETTER(GetProgRetryPanelEdge, std::int32_t, RetryPanelEdge)
WOX_GETTER(GetProgRetryPanelEdgeTolerance, double, RetryPanelEdgeTolerance)
WOX_GETTER(GetProgCheckAfterClamp, std::int32_t, CheckAfterClamp)
WOX_GETTER(GetProgPnlWarpCheckUpperLimit, double, PnlWarpCheckUpperLimit)
WOX_GETTER(GetProgPanelPusherWidth, double, PanelPusherWidth)
WOX_GETTER(GetProgShareZURNozzles, std::int32_t, ShareZURNozzles)
WOX_GETTER(GetProgRejectTray, std::int16_t, RejectTray)
WOX_GETTER(GetProgModuleType, std::int16_t, ModuleKind)
WOX_GETTER(GetProgModuleRevision, std::int16_t, ModuleRevision)
WOX_GETTER(GetProgHeadType1, std::int16_t, HeadType1)
WOX_GETTER(GetProgHeadType2, std::int16_t, HeadType2)
WOX_GETTER(GetProgStageType1, std::int16_t, StageType1)
WOX_GETTER(GetProgStageType2, std::int16_t, StageType2)
WOX_TEXT_GETTER(GetProgNest1, Nest[0])
WOX_TEXT_GETTER(GetProgNest2, Nest[1])
WOX_TEXT_GETTER(GetProgNest3, Nest[2])
WOX_TEXT_GETTER(GetProgNest4, Nest[3])
WOX_TEXT_GETTER(GetProgNest5, Nest[4])
WOX_TEXT_GETTER(GetProgNest6, Nest[5])
WOX_TEXT_GETTER(GetProgToolStation1, ToolStation1)
WOX_TEXT_GETTER(GetProgToolStation2, ToolStation2)
WOX_GETTER(GetProgCoplanarity1, std::int16_t, Coplanarity1)
WOX_GETTER(GetProgPartSensor1, std::int16_t, PartSensor1)
WOX_GETTER(GetProgPartSensorType1, std::int16_t, PartSensorType1)
WOX_GETTER(GetProgPanelHeightSensor, std::int16_t, PanelHeightSensor)
WOX_GETTER(GetProgVAdvance, std::int16_t, VAdvance)
WOX_GETTER(GetProgSeparatedRejectBox, std::int16_t, SeparatedRejectBox)
WOX_GETTER(GetProgLCRUnit, std::int16_t, LCRUnit)
WOX_GETTER(GetProgSupportLK3, std::int32_t, SupportLK3)
WOX_GETTER(GetProgPairedModuleProduction, std::int32_t, PairedModuleProduction)
WOX_GETTER(GetProgPanelStopPosOffsetForPair, double, PanelStopPosOffsetForPair)
WOX_GETTER(GetProgPanelStopPosOffsetForPair2, double, PanelStopPosOffsetForPair2)
WOX_GETTER(GetProgCameraType1, std::int16_t, CameraType1)
WOX_GETTER(GetProgCameraType2, std::int16_t, CameraType2)
WOX_GETTER(GetProgConveyorType, std::int16_t, ConveyorType)
WOX_GETTER(GetMachineProtrusionTransferCtrl, std::int32_t, MachineProtrusionTransferCtrl)
WOX_GETTER(GetMachineAmountProtrusionL, double, MachineAmountProtrusionL)
WOX_GETTER(GetMachineAmountProtrusionR, double, MachineAmountProtrusionR)
WOX_GETTER(GetProgHighProductivityMode, std::int16_t, HighProductivityMode)
WOX_GETTER(GetProgUltraProductivityMode, std::int16_t, UltraProductivityMode)
WOX_GETTER(GetWideRangeNzlMode, std::int16_t, WideRangeNzlMode)
WOX_GETTER(GetProgZANOperationType, std::int16_t, ZANOperationType)
WOX_GETTER(GetProgFixPlacementPitch, std::int32_t, FixPlacementPitch)
WOX_GETTER(GetPressureCheckNozzle, std::int16_t, PressureCheckNozzle)
WOX_GETTER(GetProgPartSideBarcodeReader, std::int16_t, PartSideBarcodeReader)
WOX_GETTER(GetProgMultiMarkReading, std::int16_t, MultiMarkReading)
WOX_GETTER(GetProgMultiMarkReadingRange, double, MultiMarkReadingRange)

#undef WOX_GETTER
#undef WOX_TEXT_GETTER

// Its parameter check carries the name of the Y1 getter.
int CUnitCoreModuleData::GetBackupPinProhibitedAreaY2(double* value, ERROR_INFO* status) {
    return PriGet("GetBackupPinProhibitedAreaY1", &ModuleDataRecord::BackupPinProhibitedAreaY2, value, status);
}

int CUnitCoreModuleData::GetProgPanelEdgeShutterSpeed(std::uint32_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetProgPanelEdgeShutterSpeed", status) || !ChkOut("GetProgPanelEdgeShutterSpeed", value)) return 0;
    *value = static_cast<std::uint32_t>(m_pModuleRecord->PanelEdgeShutterSpeed);
    return 1;
}

int CUnitCoreModuleData::IsHighProductivityZAN(std::int32_t* value, ERROR_INFO* status) {
    if (!ChkParam("IsHighProductivityZAN", status) || !ChkOut("IsHighProductivityZAN", value)) return 0;
    *value = m_pModuleRecord->TargetHeadsHighProductivity[0];
    return 1;
}

// --- Indexed getters: the index is checked first ---------------------------------------------

int CUnitCoreModuleData::PriChkAt(const char* getter, std::int32_t index, std::int32_t count, const void* out,
                                  ERROR_INFO* status) const {
    return ChkIndex(getter, index, count) && ChkParam(getter, status) && ChkOut(getter, out) ? 1 : 0;
}

int CUnitCoreModuleData::GetProgTrayFeederAdapter1(std::int16_t index, std::int32_t* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgTrayFeederAdapter1", index, kTrayAdapters, value, status)) return 0;
    *value = m_pModuleRecord->TrayFeederAdapter[0][index];
    return 1;
}

int CUnitCoreModuleData::GetProgTrayFeederAdapter2(std::int16_t index, std::int32_t* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgTrayFeederAdapter2", index, kTrayAdapters, value, status)) return 0;
    *value = m_pModuleRecord->TrayFeederAdapter[1][index];
    return 1;
}

int CUnitCoreModuleData::GetProgToolName1(std::int16_t index, char* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgToolName1", index, kModuleTools, value, status)) return 0;
    std::memcpy(value, m_pModuleRecord->ToolName1[index], kModuleNameSize);
    value[kModuleNameSize - 1] = '\0';
    return 1;
}

int CUnitCoreModuleData::GetProgToolName2(std::int16_t index, char* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgToolName2", index, kModuleTools, value, status)) return 0;
    std::memcpy(value, m_pModuleRecord->ToolName2[index], kModuleNameSize);
    value[kModuleNameSize - 1] = '\0';
    return 1;
}

int CUnitCoreModuleData::GetProgStrokeHeight(std::int16_t needle, std::int16_t* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgStrokeHeight", needle, 2, value, status)) return 0;
    *value = m_pModuleRecord->Needle[needle].StrokeHeight;
    return 1;
}

int CUnitCoreModuleData::GetProgApplyCheck(std::int16_t needle, std::int32_t* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgApplyCheck", needle, 2, value, status)) return 0;
    *value = m_pModuleRecord->Needle[needle].ApplyCheck;
    return 1;
}

int CUnitCoreModuleData::GetProgApplyHeight(std::int16_t needle, double* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgApplyHeight", needle, 2, value, status)) return 0;
    *value = m_pModuleRecord->Needle[needle].ApplyHeight;
    return 1;
}

// --- Getters that compute their answer -------------------------------------------------------

int CUnitCoreModuleData::GetProgModuleCount(std::int16_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetProgModuleCount", status) || !ChkOut("GetProgModuleCount", value)) return 0;
    std::int16_t machineType = 0;
    ERROR_INFO scratch{0, 0};
    if (CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(m_eOwnJobArea))
        line->GetProgMachineType(&machineType, &scratch);
    // A line of the second machine type counts two modules whatever the item says.
    *value = machineType == 1 ? m_pModuleRecord->ModuleCount : 2;
    return 1;
}

int CUnitCoreModuleData::GetOptimizePerLane(std::int16_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetOptimizePerLane", status) || !ChkOut("GetOptimizePerLane", value)) return 0;
    *value = -1;
    return 1;
}

int CUnitCoreModuleData::GetProgPartsCameraNone(std::int16_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetProgPartsCameraNone", status) || !ChkOut("GetProgPartsCameraNone", value)) return 0;
    const std::int16_t revision = m_pModuleRecord->ModuleRevision;
    *value = (revision >= 2 && revision <= 7) || revision == 49 ? 1 : 0;
    return 1;
}

int CUnitCoreModuleData::GetProgModuleKind(std::uint32_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetProgModuleKind", status) || !ChkOut("GetProgModuleKind", value)) return 0;
    *value = static_cast<std::uint32_t>(m_lModuleKind);
    return 1;
}

int CUnitCoreModuleData::IsSupports1_5inch() const {
    return m_pModuleRecord != nullptr && m_pModuleRecord->Supports1_5inch == 1 ? 1 : 0;
}

std::int32_t CUnitCoreModuleData::GetPanelRetainerThickness() const {
    if (m_pModuleRecord == nullptr) return 0;
    if (m_pModuleRecord->PanelRetainerType == 1) return 2000;
    return m_pModuleRecord->PanelRetainerType == 2 ? m_pModuleRecord->CustomRetainerThickness : 0;
}

// --- Operations of other checks, answered for the record's presence alone -------------------

int CUnitCoreModuleData::IsZANHighProductivityUsed(std::int32_t* flag, ERROR_INFO* status) {
    return PriCheckProgParam("IsZANHighProductivityUsed", __LINE__, m_pModuleRecord, flag, status);
}

int CUnitCoreModuleData::IsZANUltraProductivityUsed(std::int32_t* flag, ERROR_INFO* status) {
    return PriCheckProgParam("IsZANUltraProductivityUsed", __LINE__, m_pModuleRecord, flag, status);
}

// No feeder data, so no feeder in the reject-tray slots.
int CUnitCoreModuleData::IsRejectTraySlotFree(std::int32_t*, ERROR_INFO*) { return 1; }

// The row hooks of the module data and the machine-wide setters with steps of their own
// (MACHINECONFIG.GENERAL and MACHINECONFIG.PROCESS).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include "MessageCodes.gen.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// --- The unit's rows -------------------------------------------------------------------------

void* CUnitCoreModuleData::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    if (m_pModuleRecord == nullptr) return nullptr;
    return area == kNeedleArea ? static_cast<void*>(&m_pModuleRecord->Needle[record]) : m_pModuleRecord;
}

// A module of kind 6 leaves its pair offsets as they are when the job gives them empty.
bool CUnitCoreModuleData::PriKeepsPairOffset(const UnitRow&, const ItemRead& read) const {
    return m_lModuleKind == 6 && read.text[0] == '\0';
}

// A single needle has no needle interval.
bool CUnitCoreModuleData::PriSingleNeedle(const UnitRow&, const ItemRead& read) const {
    return m_pModuleRecord != nullptr && m_pModuleRecord->Needle[read.record].NeedleType == 1;
}

// --- MACHINECONFIG.GENERAL -------------------------------------------------------------------

// A list of head types becomes three flags; each type outside the list is reported.
int CUnitCoreModuleData::PriSetTargetHeadsHighProductivityMode(const UnitRow& item, const ItemRead& read,
                                                                 ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') return 1;
    // A tab-separated list of head types; the flags stand for 15, 13 and 17 in this order.
    static constexpr std::int16_t kHeads[] = {15, 13, 17};
    std::int32_t flags[3] = {};
    for (const char* element = read.text;; ++element) {
        const auto head = static_cast<std::int16_t>(std::strtol(element, nullptr, 10));
        std::int32_t outside = 0;
        RangeCheckList(head, kHeads, 3, &outside);
        for (int i = 0; i < 3; ++i) flags[i] |= head == kHeads[i] ? 1 : 0;
        if (outside != 0) PriReportRange(item, read.text, status);
        element = std::strchr(element, '\t');
        if (element == nullptr) break;
    }
    std::memcpy(m_pModuleRecord->TargetHeadsHighProductivity, flags, sizeof flags);
    return 1;
}

// --- MACHINECONFIG.PROCESS -------------------------------------------------------------------

// The lower bound is the job's Y1, named first in the report.
int CUnitCoreModuleData::PriSetBackupPinProhibitedAreaY2(const UnitRow& item, const ItemRead& read,
                                                           ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') return 1;
    // Y1 is read first (id 12), so the lower bound is the job's Y1.
    const double y1 = m_pModuleRecord->BackupPinProhibitedAreaY1;
    const double value = PriNumber(item, read.text);
    if (PriRange(item, value, y1, item.max) != 0) {
        char lower[48];
        std::snprintf(lower, sizeof lower, "%10f", y1);
        const char* args[] = {lower, read.text};
        return ReportValueRangeError(item.func, __LINE__, item.code, 2, args, status);
    }
    PriStoreValue(item, read.record, value);
    return 1;
}

// Absent or in the two-head layout: 0 stored and the row's note traced.
int CUnitCoreModuleData::PriSetPanelConveyance(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (!read.present || TwoHeadLayout()) {
        PriStoreValue(item, read.record, 0);
        Trace(item.note);
        return 1;
    }
    return PriSetItem(item, read, status);
}

// As the conveyance items; a triple conveyor takes only the normal torque.
int CUnitCoreModuleData::PriSetProgPanelClampTorque(const UnitRow& item, const ItemRead& read,
                                                      ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    UnitRow row = item;
    if (m_pModuleRecord->ConveyorMode == 3) row.max = 0;  // a triple conveyor has only the normal torque
    return PriSetPanelConveyance(row, read, status);
}

// Reference mode 1 beside an operation mode is reported in the builds that check it.
int CUnitCoreModuleData::PriSetReferenceMode(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    const int stored = PriSetItem(item, read, status);
    if (!stored || !wox::Profile().referenceModeFinding || m_pModuleRecord == nullptr) return stored;
    if (m_pModuleRecord->ReferenceMode != 1 || m_pModuleRecord->OperationMode == 0) return stored;
    const char* args[] = {read.text};
    *status = {kMsg5477, 0};
    return ReportCheckError(1, args, status);
}

// The height is stored as its height class.
int CUnitCoreModuleData::PriSetProgPanelReversePartsHeight(const UnitRow& item, const ItemRead& read,
                                                             ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (!read.present || TwoHeadLayout() || read.text[0] == '\0') return PriSetPanelConveyance(item, read, status);
    // The height in mm becomes its class: 0 up to 25.40 mm, 1 up to 13.0, 2 up to 6.5, 3 none.
    const double height = std::strtod(read.text, nullptr);
    const std::int16_t heightClass = height > 13.0 ? 0 : height > 6.5 ? 1 : height > 0.0 ? 2 : 3;
    if (PriRange(item, heightClass, item.min, item.max) != 0) return PriReportRange(item, read.text, status);
    PriStoreValue(item, read.record, heightClass);
    return 1;
}

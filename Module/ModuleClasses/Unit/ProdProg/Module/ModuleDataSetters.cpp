// The shared item setter of the module data and the machine-wide setters with steps of their own
// (MACHINECONFIG.GENERAL and MACHINECONFIG.PROCESS).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void CopyText(char* field, std::size_t size, const char* text) {
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

}  // namespace

// --- Helpers ---------------------------------------------------------------------------------

void* CUnitCoreModuleData::PriField(const ModuleItem& item, int needle) const {
    auto* base = item.needle ? reinterpret_cast<unsigned char*>(&m_pModuleRecord->Needle[needle])
                             : reinterpret_cast<unsigned char*>(m_pModuleRecord);
    return base + item.offset;
}

int CUnitCoreModuleData::PriNoRecord(const ModuleItem& item, ERROR_INFO* status) const {
    SetError(item.func, __LINE__, kNoRecord, 1, status);
    return 0;
}

double CUnitCoreModuleData::PriNumber(const ModuleItem& item, const char* text) {
    switch (item.kind) {
        case FieldKind::Short: return static_cast<std::int16_t>(std::strtol(text, nullptr, 10));
        case FieldKind::Long: return static_cast<std::int32_t>(std::strtoll(text, nullptr, 10));
        default: return std::strtod(text, nullptr);
    }
}

std::int32_t CUnitCoreModuleData::PriRange(const ModuleItem& item, double value, double min, double max) const {
    std::int32_t result = 0;
    switch (item.kind) {
        case FieldKind::Short:
            RangeCheckShort(static_cast<std::int16_t>(value), static_cast<std::int16_t>(min),
                            static_cast<std::int16_t>(max), 0, &result);
            break;
        case FieldKind::Long:
            RangeCheckLong(static_cast<std::int32_t>(value), static_cast<std::int32_t>(min),
                           static_cast<std::int32_t>(max), 0, &result);
            break;
        default: RangeCheckDouble(value, min, max, 0, &result); break;
    }
    return result;
}

void CUnitCoreModuleData::PriStoreValue(const ModuleItem& item, int needle, double value) const {
    void* field = PriField(item, needle);
    switch (item.kind) {
        case FieldKind::Short: *static_cast<std::int16_t*>(field) = static_cast<std::int16_t>(value); break;
        case FieldKind::Long: *static_cast<std::int32_t*>(field) = static_cast<std::int32_t>(value); break;
        case FieldKind::Double: *static_cast<double*>(field) = value; break;
        case FieldKind::Text: static_cast<char*>(field)[0] = '\0'; break;
    }
}

void CUnitCoreModuleData::PriStoreText(const ModuleItem& item, int needle, const char* text) const {
    if (item.kind == FieldKind::Text)
        CopyText(static_cast<char*>(PriField(item, needle)), item.size, text);
    else
        PriStoreValue(item, needle, PriNumber(item, text));
}

int CUnitCoreModuleData::PriReportRange(const ModuleItem& item, const char* text, ERROR_INFO* status) const {
    const char* args[] = {text};
    return ReportValueRangeError(item.func, __LINE__, item.code, 1, args, status);
}

int CUnitCoreModuleData::PriReportEssential(const ModuleItem& item, const char* text, ERROR_INFO* status) const {
    const char* args[] = {text};
    return ReportEssentialDataError(item.func, __LINE__, item.code, 1, args, status);
}

// --- The shared setter -----------------------------------------------------------------------

int CUnitCoreModuleData::PriSetItem(const ModuleItem& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    const char* text = read.text;
    if (text[0] == '\0') {
        if (item.empty == OnEmpty::Essential) return PriReportEssential(item, text, status);
        if (item.empty == OnEmpty::Default) PriStoreValue(item, read.needle, item.def);
        return 1;
    }
    std::int32_t outside = 0;
    if (item.kind == FieldKind::Text) {
        if (item.check == Check::Range)
            RangeCheckStrLen(text, static_cast<std::int16_t>(item.min), static_cast<std::int16_t>(item.max), &outside);
    } else if (item.check != Check::None) {
        outside = PriRange(item, PriNumber(item, text), item.min, item.max);
    }
    if (outside != 0) {
        if (item.check != Check::ZeroOutside) return PriReportRange(item, text, status);
        PriStoreValue(item, read.needle, 0);
        return 1;
    }
    PriStoreText(item, read.needle, text);
    return 1;
}

// --- MACHINECONFIG.GENERAL -------------------------------------------------------------------

int CUnitCoreModuleData::PriSetTargetHeadsHighProductivityMode(const ModuleItem& item, const ItemRead& read,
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

int CUnitCoreModuleData::PriMultiMarkReadingRange(const ModuleItem& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') return 1;
    const double value = PriNumber(item, read.text);
    if (PriRange(item, value, item.min, item.max) != 0) {
        char min[32], max[32];
        std::snprintf(min, sizeof min, "%.3f", item.min);
        std::snprintf(max, sizeof max, "%.3f", item.max);
        const char* args[] = {read.text, min, max};
        return ReportValueRangeError(item.func, __LINE__, item.code, 3, args, status);
    }
    PriStoreValue(item, read.needle, value);
    return 1;
}

// --- MACHINECONFIG.PROCESS -------------------------------------------------------------------

int CUnitCoreModuleData::PriSetBackupPinProhibitedAreaY2(const ModuleItem& item, const ItemRead& read,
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
    PriStoreValue(item, read.needle, value);
    return 1;
}

int CUnitCoreModuleData::PriSetPanelConveyance(const ModuleItem& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (!read.present || TwoHeadLayout()) {
        PriStoreValue(item, read.needle, 0);
        Trace(item.note);
        return 1;
    }
    return PriSetItem(item, read, status);
}

int CUnitCoreModuleData::PriSetProgPanelClampTorque(const ModuleItem& item, const ItemRead& read,
                                                      ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    ModuleItem row = item;
    if (m_pModuleRecord->ConveyorMode == 3) row.max = 0;  // a triple conveyor has only the normal torque
    return PriSetPanelConveyance(row, read, status);
}

int CUnitCoreModuleData::PriSetProgPanelReversePartsHeight(const ModuleItem& item, const ItemRead& read,
                                                             ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (!read.present || TwoHeadLayout() || read.text[0] == '\0') return PriSetPanelConveyance(item, read, status);
    // The height in mm becomes its class: 0 up to 25.40 mm, 1 up to 13.0, 2 up to 6.5, 3 none.
    const double height = std::strtod(read.text, nullptr);
    const std::int16_t heightClass = height > 13.0 ? 0 : height > 6.5 ? 1 : height > 0.0 ? 2 : 3;
    if (PriRange(item, heightClass, item.min, item.max) != 0) return PriReportRange(item, read.text, status);
    PriStoreValue(item, read.needle, heightClass);
    return 1;
}

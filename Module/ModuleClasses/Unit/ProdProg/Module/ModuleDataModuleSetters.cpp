// The per-module setters with steps of their own (MACHINECONFIG.MODULES.<n>.GENERAL and .PROCESS)
// and the needle setters (MACHINECONFIG.NEEDLESETUP and .NEEDLEAVAIL).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Release/ReleaseProfile.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Shared/ModuleTypeCodes.h"
#include "Settings/CUnitControlDataCheck.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr std::uint32_t kSideLightCamera1 = kMsg544C;

bool IsNone(const char* text) { return text[0] == '\0' || StrCmpNoCase(text, "NONE") == 0; }

}  // namespace

// --- MACHINECONFIG.MODULES.<n>.GENERAL -------------------------------------------------------

// Answers 1 to go on (also after a report), 5 to pass the module through, 0 without a record.
int CUnitCoreModuleData::PriSetModuleType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') return PriReportEssential(item, read.text, status);
    const auto type = static_cast<std::int16_t>(std::strtol(read.text, nullptr, 10));
    const int family = type % 100;
    if (family >= 10 && family <= 19) {
        m_pModuleRecord->ModuleKind = static_cast<std::int16_t>(family);
        Trace("SET DATACHK_THROUGH");
        return kPassThrough;
    }
    const bool known = (family >= 0 && family <= 9) || (family >= 30 && family <= 39);
    if (!known || family % 10 < 1 || family % 10 > 2 || type / 100 > 13) return PriReportRange(item, read.text, status);
    ConvertModuleTypeTamloToMachine(type, &m_pModuleRecord->ModuleKind, &m_pModuleRecord->ModuleRevision);
    return 1;
}

int CUnitCoreModuleData::IsStageTypeAllowedForModule(std::int16_t stage, std::int16_t family) const {
    if (IgnoreRangeCheck() || (m_lModuleKind != 1 && m_lModuleKind != 2)) return 1;
    const std::int16_t revision = m_pModuleRecord->ModuleRevision;
    if (stage == 0 && revision == 49) return 1;
    // The die-supply stages: their own chain of the data check tells which modules may carry them.
    if (wox::Profile().diePickup && (stage == 8 || stage == 9)) return 1;
    if (family == 1) return In(stage, {1, 11});
    if (family != 2) return 1;
    if (revision == 7) return In(stage, {2, 12, 22, 102, 112});
    return In(stage, {2, 3, 4, 5, 6, 7, 12, 20, 22, 102, 112, 202, 1001, 1002});
}

// Stage 0 only under an inspection head B; a stage the module cannot carry is reported by name.
int CUnitCoreModuleData::PriSetStageType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    const bool first = item.id == 4;
    const bool zeroAllowed = first && IsInspectionHeadB(m_pModuleRecord->HeadType1);
    if (read.text[0] == '\0' || (std::strcmp(read.text, "0") == 0 && !zeroAllowed))
        return PriReportEssential(item, read.text, status);
    const auto stage = static_cast<std::int16_t>(std::strtol(read.text, nullptr, 10));
    if (!IsStageTypeAllowedForModule(stage, m_pModuleRecord->ModuleKind)) {
        // The first stage names the module by its family, the second by the unit's module kind.
        char module[DISPLAY_NAME_MAX], stageName[DISPLAY_NAME_MAX];
        const auto kind = static_cast<std::uint16_t>(first ? m_pModuleRecord->ModuleKind : m_lModuleKind);
        GetModuleTypeName(kind, static_cast<std::uint16_t>(m_pModuleRecord->ModuleRevision), module);
        GetStageTypeName(static_cast<std::uint16_t>(stage), stageName);
        const char* args[] = {module, stageName};
        return ReportValueRangeError(item.func, __LINE__, first ? kMsg541E : kMsg541F, 2, args, status);
    }
    PriStoreValue(item, read.record, stage);
    return 1;
}

// "NONE" or empty: 0 stored and reported as missing.
int CUnitCoreModuleData::PriSetNest(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (IsNone(read.text)) {
        PriStoreValue(item, read.record, 0);
        return PriReportEssential(item, read.text, status);
    }
    return PriSetItem(item, read, status);
}

// "NONE" stands for no nest.
int CUnitCoreModuleData::PriSetNestName(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    PriStoreText(item, read.record, StrCmpNoCase(read.text, "NONE") == 0 ? "" : read.text);
    return 1;
}

// The range report names the station (the row's note) before the text.
int CUnitCoreModuleData::PriSetToolStation(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    std::int32_t outside = 0;
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(item.min), static_cast<std::int16_t>(item.max), &outside);
    if (outside != 0) {
        const char* args[] = {item.note, read.text};
        return ReportValueRangeError(item.func, __LINE__, item.code, 2, args, status);
    }
    PriStoreText(item, read.record, read.text);
    return 1;
}

// A comma-separated list of the known tool names.
int CUnitCoreModuleData::PriSetAutoTool(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    auto* names = static_cast<char(*)[kModuleNameSize]>(PriField(item, read.record));
    if (read.text[0] == '\0') {
        std::memset(names, 0, kModuleTools * kModuleNameSize);
        return 1;
    }
    // Comma-separated tool names, cut out of a copy of the text in place.
    static const char* const kTools[] = {"VY", "VYJ", "Empty", nullptr};
    char list[kModuleNameSize * kModuleTools];
    CopyText(list, read.text);
    char* rest = nullptr;
    char* element = strtok_r(list, ",", &rest);
    bool refused = element == nullptr;
    for (int n = 0; element != nullptr; ++n, element = strtok_r(nullptr, ",", &rest)) {
        std::int32_t outside = 0;
        if (n < kModuleTools) RangeCheckStrList(element, kTools, &outside);
        if (n == kModuleTools || outside != 0) {
            refused = true;
            break;
        }
        CopyText(names[n], element);
    }
    if (refused) {
        const char* args[] = {item.note, list};
        return ReportValueRangeError(item.func, __LINE__, item.code, 2, args, status);
    }
    return 1;
}

// "None" is refused where the minimum is above 0; a value out of range reported with the no-record code.
int CUnitCoreModuleData::PriSetTrayFeederAdapter1(const UnitRow& item, const ItemRead& read,
                                                    ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') return PriSetItem(item, read, status);
    const double adapter = PriNumber(item, read.text);
    if (adapter == 0 && item.min > 0) {
        // "None" is no adapter kind for the tray feeders MA to MC.
        const char* args[] = {item.note};
        return ReportValueRangeError(item.func, __LINE__, item.code, 1, args, status);
    }
    if (PriRange(item, adapter, item.min, item.max) != 0) {
        const char* args[] = {read.text};
        return ReportValueRangeError(item.func, __LINE__, kNoRecord, 1, args, status);
    }
    PriStoreValue(item, read.record, adapter);
    return 1;
}

// Traces a default and the value stored.
int CUnitCoreModuleData::PriSetPartSensor(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') unittrace::Line(0, "%s:Defoult", item.func);
    const int answer = PriSetItem(item, read, status);
    if (item.note != nullptr) TraceStrL1(item.note, *static_cast<const std::int16_t*>(PriField(item, read.record)));
    return answer;
}

// A side-light camera 1 is reported in the builds that check it.
int CUnitCoreModuleData::PriSetCameraType1(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    const int answer = PriSetItem(item, read, status);
    if (answer != 1 || !wox::Profile().sideLightCamera1 || m_pModuleRecord == nullptr ||
        m_pModuleRecord->CameraType1 != 1)
        return answer;
    char type[8];
    std::snprintf(type, sizeof type, "%d", m_pModuleRecord->CameraType1);
    const char* args[] = {type};
    *status = {kSideLightCamera1, 0};
    return ReportCheckError(1, args, status);
}

// Only a kind-2 module of the listed revisions has one (else 0); a type its revision lacks reads 0; reported by name.
int CUnitCoreModuleData::PriSetConveyorType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    const std::int16_t revision = m_pModuleRecord->ModuleRevision;
    if (!read.present || m_pModuleRecord->ModuleKind != 2 || !In(revision, {1, 2, 5, 7, 8, 9})) {
        m_pModuleRecord->ConveyorType = 0;
        Trace("ConveyorTypeDef->0");
        return 1;
    }
    if (read.text[0] == '\0') return PriReportEssential(item, read.text, status);
    auto type = TruncToShort(PriNumber(item, read.text));
    if ((revision == 1 && type == 2) || (In(revision, {2, 5, 7}) && type == 1)) type = 0;
    if (PriRange(item, type, item.min, item.max) != 0) {
        char name[DISPLAY_NAME_MAX];
        GetConveyorTypeName(static_cast<std::uint16_t>(type), name);
        const char* args[] = {name};
        return ReportValueRangeError(item.func, __LINE__, item.code, 1, args, status);
    }
    m_pModuleRecord->ConveyorType = type;
    TraceStrL1("PriSetConveyorType:", type);
    return 1;
}

// Sensor 1 is out of range on the late revisions; clears the sensor flag.
int CUnitCoreModuleData::PriSetPanelHeightSensor(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') {
        m_lPanelHeightSensorFlag = 0;
        return 1;
    }
    const double sensor = PriNumber(item, read.text);
    const bool lateRevision = IsModuleRevision56789(m_pModuleRecord->ModuleRevision) != 0;
    if (PriRange(item, sensor, item.min, item.max) != 0 || (sensor == 1 && lateRevision))
        return PriReportRange(item, read.text, status);
    PriStoreValue(item, read.record, sensor);
    m_lPanelHeightSensorFlag = 0;
    return 1;
}

// Kept only on the stages with a reject box; reported beside a coplanarity sensor.
int CUnitCoreModuleData::PriSetSeparatedRejectBox(const UnitRow& item, const ItemRead& read,
                                                    ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') return 1;
    const double box = PriNumber(item, read.text);
    if (PriRange(item, box, item.min, item.max) != 0) return PriReportRange(item, read.text, status);
    // Only the stages with a reject box keep the setting.
    const std::int16_t stage = m_pModuleRecord->StageType1;
    if (!In(stage, {2, 12, 22})) return 1;
    const std::int16_t coplanarity = m_pModuleRecord->Coplanarity1;
    if (box != 0 && coplanarity != 0) {
        static const char* const kSensor[] = {"None", "Sensor", "3DVer1", "3DVer2"};
        char stageName[DISPLAY_NAME_MAX];
        GetStageTypeName(static_cast<std::uint16_t>(stage), stageName);
        const char* args[] = {stageName, box == 1 ? "PIVEN" : "None",
                              kSensor[coplanarity >= 1 && coplanarity <= 3 ? coplanarity : 0]};
        ReportValueRangeError(item.func, __LINE__, kMsg54B6, 3, args, status);
    }
    PriStoreValue(item, read.record, box);
    return 1;
}

// The late revisions know two units.
int CUnitCoreModuleData::PriSetLCRUnit(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    UnitRow row = item;
    if (IsModuleRevision56789(m_pModuleRecord->ModuleRevision)) row.max = 2;  // the late revisions know two units
    return PriSetItem(row, read, status);
}

// Paired production on a module that cannot pair is reported by module, conveyor and head.
int CUnitCoreModuleData::PriSetPairedModuleProduction(const UnitRow& item, const ItemRead& read,
                                                        ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0') return PriReportEssential(item, read.text, status);
    const double paired = PriNumber(item, read.text);
    if (PriRange(item, paired, item.min, item.max) != 0) return PriReportRange(item, read.text, status);
    const ModuleDataRecord& r = *m_pModuleRecord;
    const std::int16_t rev = r.ModuleRevision;
    const bool capable = !In(r.ConveyorType, {1, 2}) && rev != 3 && !(rev == 4 && r.ModuleKind != 1) &&
                         !(rev == 6 && r.ModuleKind != 1 && r.ModuleKind != 2) && rev != 49 && r.ConveyorMode != 3 &&
                         !In(r.HeadType1, {301, 305}) && !In(rev, {8, 9}) && !TwoHeadLayout();
    if (paired == 1 && !capable) {
        char module[DISPLAY_NAME_MAX], conveyor[DISPLAY_NAME_MAX], head[DISPLAY_NAME_MAX];
        GetModuleTypeName(static_cast<std::uint16_t>(r.ModuleKind), static_cast<std::uint16_t>(rev), module);
        GetConveyorTypeName(static_cast<std::uint16_t>(r.ConveyorType), conveyor);
        GetHeadTypeName(static_cast<std::uint16_t>(r.HeadType1), head);
        const char* args[] = {module, conveyor, head};
        ReportValueRangeError(item.func, __LINE__, kMsg5460, 3, args, status);
    }
    PriStoreValue(item, read.record, paired);
    return 1;
}

// --- Needles ---------------------------------------------------------------------------------

// "Empty" is no needle; the name stored is traced.
int CUnitCoreModuleData::PriSetNeedleName(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (read.text[0] == '\0' || StrCmpNoCase(read.text, "Empty") == 0) return 1;
    const int answer = PriSetItem(item, read, status);
    unittrace::Line(0, "Needle Name:[%s]", m_pModuleRecord->Needle[read.record].NeedleName);
    return answer;
}

// Not read for a needle without a liquid type.
int CUnitCoreModuleData::PriSetDelayTime(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr) return PriNoRecord(item, status);
    if (m_pModuleRecord->Needle[read.record].LiquidType < 0) return 1;
    return PriSetItem(item, read, status);
}

// Traces the listed type that the text names.
int CUnitCoreModuleData::PriSetNeedleType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status) {
    const int answer = PriSetItem(item, read, status);
    for (int i = 0; answer == 1 && item.list[i] != nullptr; ++i)
        if (StrCmpNoCase(read.text, item.list[i]) == 0) unittrace::Line(0, "Needle Type: [%s]", item.list[i]);
    return answer;
}

// The read side of the module data: every getter checks its parameters, then copies one field of
// the record; a few compute their answer.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "platform/Trace.h"

#include <cstddef>
#include <cstring>

namespace {
constexpr std::uint32_t kGetterNoRecord = CUnitCoreModuleData::kUnitCode;  // {kFault5402, 0}

using M = CUnitCoreModuleData;

// Fetches one 16-bit getter through ModuleValue so that the ZAN mode checks can use the value
// directly in a condition. No status is handed in or back, so the caller of Value16 sees just the
// number.
std::int16_t Value16(M& m, int (M::*get)(std::int16_t*, ERROR_INFO*)) {
    return static_cast<std::int16_t>(ModuleValue(&m, get));
}
}  // namespace

// Gate for every access to the record: 1 means that both status and m_pModuleRecord may be
// dereferenced. The status pointer has to be tested first, because the branch for a missing record
// writes its code through it.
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

// A null out pointer is reported internally, but the caller's status is not written. A getter can
// therefore return 0 with the status still holding whatever it held before.
int CUnitCoreModuleData::ChkOut(const char* getter, const void* out) const {
    if (out != nullptr) return 1;
    ReportInternalError(ERR_NULL_OBJECT, kNoRecord, ClassName(), getter, REPORT_NULL, __LINE__);
    return 0;
}

// Accepts the half-open range from 0 to count - 1: with count 2, indexes 0 and 1 pass, while -1
// and 2 are reported and refused. Like ChkOut, it leaves the status alone.
int CUnitCoreModuleData::ChkIndex(const char* getter, std::int32_t index, std::int32_t count) const {
    if (index >= 0 && index < count) return 1;
    ReportInternalError(ERR_BAD_VALUE, kNoRecord, ClassName(), getter, REPORT_APPLICATION, __LINE__);
    return 0;
}

// T is deduced from both the field and the out pointer, so the two types must match exactly. When
// a check fails, *out keeps its old value.
template <class T>
int CUnitCoreModuleData::PriGet(const char* getter, T ModuleDataRecord::*field, T* out, ERROR_INFO* status) const {
    if (!ChkParam(getter, status) || !ChkOut(getter, out)) return 0;
    *out = m_pModuleRecord->*field;
    return 1;
}

// The field comes in as a byte offset and a size, so text arrays of different lengths share this
// one body. The whole field is copied whatever the length of its text, so out must have room for
// size bytes.
int CUnitCoreModuleData::PriGetText(const char* getter, std::size_t offset, std::size_t size, char* out,
                                    ERROR_INFO* status) const {
    if (!ChkParam(getter, status) || !ChkOut(getter, out)) return 0;
    std::memcpy(out, reinterpret_cast<const char*>(m_pModuleRecord) + offset, size);
    // Guarantees a terminated string even when the field is filled to its last byte; that last
    // character is then lost, so a 32-byte field yields at most 31 characters.
    out[size - 1] = '\0';
    return 1;
}

// Together with the two macros below, turns the rows of the .def file into getter bodies, so all
// three must be defined before the include. #name gives the checks the getter's own name for their
// reports; the facade column is ignored here.
#define WOX_FIELD(name, type, field, facade)                                     \
    int CUnitCoreModuleData::name(type* value, ERROR_INFO* status) {             \
        return PriGet(#name, &ModuleDataRecord::field, value, status);           \
    }
// Offset and size are taken from the same member, so the copy length follows the record if an
// array there is resized.
#define WOX_TEXT(name, field, facade)                                                                           \
    int CUnitCoreModuleData::name(char* value, ERROR_INFO* status) {                                            \
        return PriGetText(#name, offsetof(ModuleDataRecord, field), sizeof(ModuleDataRecord::field), value, status); \
    }
// Expands to nothing: a row of this sort gets no body here, and its getter has to be written out
// by hand.
#define WOX_OWN(name, params, args, facade)
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataGetters.def"
#include "platform/NumericHelpers.h"

// Its parameter check carries the name of the Y1 getter.
int CUnitCoreModuleData::GetBackupPinProhibitedAreaY2(double* value, ERROR_INFO* status) {
    return PriGet("GetBackupPinProhibitedAreaY1", &ModuleDataRecord::BackupPinProhibitedAreaY2, value, status);
}

int CUnitCoreModuleData::GetProgPanelEdgeShutterSpeed(std::uint32_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetProgPanelEdgeShutterSpeed", status) || !ChkOut("GetProgPanelEdgeShutterSpeed", value)) return 0;
    *value = static_cast<std::uint32_t>(m_pModuleRecord->PanelEdgeShutterSpeed);
    return 1;
}

// Hands out the first entry of TargetHeadsHighProductivity as stored, not reduced to 0 or 1.
// IsZANHighProductivityMode consults it for mode 2 and tests it against 0.
int CUnitCoreModuleData::IsHighProductivityZAN(std::int32_t* value, ERROR_INFO* status) {
    if (!ChkParam("IsHighProductivityZAN", status) || !ChkOut("IsHighProductivityZAN", value)) return 0;
    *value = m_pModuleRecord->TargetHeadsHighProductivity[0];
    return 1;
}

// --- Indexed getters: the index is checked first ---------------------------------------------

int CUnitCoreModuleData::PriChkAt(const char* getter, std::int32_t index, std::int32_t count, const void* out,
                                  ERROR_INFO* status) const {
    // The chain stops at the first failure. A bad index is thus refused before status and record
    // are looked at, and leaves the status unwritten even if the record is missing too.
    return ChkIndex(getter, index, count) && ChkParam(getter, status) && ChkOut(getter, out) ? 1 : 0;
}

// The first dimension of TrayFeederAdapter picks the adapter set: row 0 here, row 1 in
// GetProgTrayFeederAdapter2. The index runs within that row.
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

// The caller's buffer must hold kModuleNameSize bytes, since the full slot is copied and its last
// byte is then overwritten by the terminator.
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

// The bound 2 is the number of needles, so needle is 0 or 1 here and in the three getters that
// follow.
int CUnitCoreModuleData::GetProgTemperature(std::int16_t needle, std::int16_t* value, ERROR_INFO* status) {
    if (!PriChkAt("GetProgTemperature", needle, 2, value, status)) return 0;
    *value = m_pModuleRecord->Needle[needle].Temperature;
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
    // Takes the outcome of the line query, so a failure there never reaches the caller's status.
    // Without line data machineType stays 0 and the answer is 2: a record with ModuleCount 5 gives
    // 5 for machine type 1 and 2 for any other.
    ERROR_INFO scratch{0, 0};
    if (CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(m_eOwnJobArea))
        line->GetProgMachineType(&machineType, &scratch);
    // A line of the second machine type counts two modules whatever the item says.
    *value = machineType == 1 ? m_pModuleRecord->ModuleCount : 2;
    return 1;
}

// The answer is the constant -1, yet the call still fails without a record, as the other getters
// do.
int CUnitCoreModuleData::GetOptimizePerLane(std::int16_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetOptimizePerLane", status) || !ChkOut("GetOptimizePerLane", value)) return 0;
    *value = -1;
    return 1;
}

int CUnitCoreModuleData::GetProgPartsCameraNone(std::int16_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetProgPartsCameraNone", status) || !ChkOut("GetProgPartsCameraNone", value)) return 0;
    // Revisions 2 to 7 and 49 answer 1; revisions 1 and 8, for example, answer 0.
    const std::int16_t revision = m_pModuleRecord->ModuleRevision;
    *value = (revision >= 2 && revision <= 7) || revision == 49 ? 1 : 0;
    return 1;
}

// The kind comes from the object's own m_lModuleKind, not from the record's ModuleKind, although a
// record must still be present. IsPairProduction tests this value, whereas IsLongConveyor tests
// the one in the record.
int CUnitCoreModuleData::GetProgModuleKind(std::uint32_t* value, ERROR_INFO* status) {
    if (!ChkParam("GetProgModuleKind", status) || !ChkOut("GetProgModuleKind", value)) return 0;
    *value = static_cast<std::uint32_t>(m_lModuleKind);
    return 1;
}

bool CUnitCoreModuleData::IsPairProduction() {
    // The getters need a status to write to, but this one is dropped: a failed read, such as a
    // missing record, looks to the caller like "not paired".
    ERROR_INFO own{0, 0};
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    std::uint32_t kind = 0;
    if (!GetProgPairedModuleProduction(&paired, &own) || !GetProgModuleRevision(&revision, &own) ||
        !GetProgModuleKind(&kind, &own))
        return false;
    return paired == 1 && !::IsModuleRevision46(revision) && !::IsModuleRevision8(revision) && kind == 1;
}

bool CUnitCoreModuleData::IsLongConveyor() const {
    const ModuleDataRecord* r = m_pModuleRecord;
    if (r == nullptr) return false;
    // Offsets are compared as whole thousandths, so smaller differences vanish: 12.3456 and
    // 12.3459 both become 12345 and count as equal, which makes the answer false.
    const auto um = [](double mm) { return TruncToInt64(mm * 1000.0); };
    if (um(r->PanelStopPosOffsetForPair) == um(r->PanelStopPosOffsetForPair2)) return false;
    // The two kinds qualify differently: kind 2 needs PairedModuleProduction to be exactly 1,
    // while kind 1 accepts any non-zero value but must be of a revision that IsPairProduction
    // excludes.
    const bool shared = (r->ModuleKind == 2 && r->PairedModuleProduction == 1) ||
                        (r->ModuleKind == 1 && r->PairedModuleProduction != 0 &&
                         (::IsModuleRevision46(r->ModuleRevision) || ::IsModuleRevision8(r->ModuleRevision)));
    return shared && r->ShiftProduction == 1;
}

int CUnitCoreModuleData::IsSupports1_5inch() const {
    return m_pModuleRecord != nullptr && m_pModuleRecord->Supports1_5inch == 1 ? 1 : 0;
}

// Type 1 has the fixed thickness 2000 and type 2 takes the custom value from the record. A result
// of 0 can mean a missing record, another type or a custom value of 0.
std::int32_t CUnitCoreModuleData::GetPanelRetainerThickness() const {
    if (m_pModuleRecord == nullptr) return 0;
    if (m_pModuleRecord->PanelRetainerType == 1) return 2000;
    return m_pModuleRecord->PanelRetainerType == 2 ? m_pModuleRecord->CustomRetainerThickness : 0;
}

// --- Productivity modes of the ZAN head -------------------------------------------------------

int CUnitCoreModuleData::IsZANHighProductivityUsed(std::int32_t* flag, ERROR_INFO* status) {
    // The check must pass before *flag is cleared, and the clearing must come before the mode
    // function, which writes nothing but 1.
    if (!PriCheckProgParam("IsZANHighProductivityUsed", __LINE__, m_pModuleRecord, flag, status)) return 0;
    *flag = 0;
    return IsZANHighProductivityMode(*this, flag, status);
}

int CUnitCoreModuleData::IsZANUltraProductivityUsed(std::int32_t* flag, ERROR_INFO* status) {
    if (!PriCheckProgParam("IsZANUltraProductivityUsed", __LINE__, m_pModuleRecord, flag, status)) return 0;
    *flag = 0;
    return IsZANUltraProductivityMode(*this, flag, status);
}

// Sets *flag to 1 or leaves it as it was, so a direct caller must clear it first. The return value
// is 1 on every path and says nothing about the mode; the status parameter is unused.
int IsZANHighProductivityMode(CUnitCoreModuleData& module, std::int32_t* flag, ErrStatus*) {
    const std::int16_t operation = Value16(module, &M::GetProgZANOperationType);
    const std::int16_t mode = Value16(module, &M::GetProgHighProductivityMode);
    if (Value16(module, &M::GetProgHeadType1) != 15 || (operation != 1 && operation != 2)) return 1;
    // Mode 1 is enough by itself; mode 2 also needs the head entry. With head type 15, operation
    // 2, mode 2 and an entry of 0, the flag stays untouched.
    if (mode == 1 || (mode == 2 && ModuleValue(&module, &M::IsHighProductivityZAN) != 0)) *flag = 1;
    return 1;
}

// Follows the same flag contract as the high-productivity check. The revision is tested first, so
// for other revisions the remaining getters are not called. There is no per-head condition here:
// mode 1 is the sole value that counts.
int IsZANUltraProductivityMode(CUnitCoreModuleData& module, std::int32_t* flag, ErrStatus*) {
    if (!IsModuleRevision89(Value16(module, &M::GetProgModuleRevision))) return 1;
    const std::int16_t operation = Value16(module, &M::GetProgZANOperationType);
    if (Value16(module, &M::GetProgHeadType1) == 15 && (operation == 1 || operation == 2) &&
        Value16(module, &M::GetProgUltraProductivityMode) == 1)
        *flag = 1;
    return 1;
}

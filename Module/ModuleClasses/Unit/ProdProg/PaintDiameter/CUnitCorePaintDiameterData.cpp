/*
 * Loads the apply parameter sets of one core into a single pool block and then answers look-ups on
 * them by name or index. CrePaintDiameterData opens the section, counts its records, allocates and
 * initialises the block, and walks the records, applying the row table to each; the rows lead back
 * to setters of this class, which write into the block. The getters and the glue-mark methods work
 * on that block, so they find nothing before a load or after ClearInsideData. The record pointer
 * and the count are changed together, and the bounds tests rely on both.
 */
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"

#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using U = CUnitCorePaintDiameterData;

constexpr std::int32_t kRecordList = 2;  // path kind of the section's records
constexpr std::uint32_t kItemBuffer = 64;
constexpr const char* kSection = "MACHINECONFIG.APPLYPARAM";
constexpr std::size_t kKept = 15;  // characters kept of a name
constexpr std::uint16_t kNameId = 1;


}  // namespace

// Fills the four columns between setter and empty rule, which the end row writes out as
// FieldKind::Short, 0, 0, 0.
#define F(f) WOX_ROW_FIELD(PaintDiameterRecord, f, 0)
// The condition that passes a row over: an item missing from the record is skipped although its
// row says Essential, and its field keeps what InitPaintDiameterRecord gave it.
#define A When(&U::PriAbsent)
#define T Set(&U::PriSetPntDmtrText)
#define V &U::PriSetItem
// The columns after the row test of the shared setter's values: reported with the record's name, a
// missing one with the record index as sub-code.
#define NAMED false, 0, nullptr, Args::Record, true
constexpr OnEmpty E = OnEmpty::Essential;
constexpr Check R = Check::Range;

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note, pass
const UnitRow PaintDiameterRows::kApplyParam[] = {
    {kNameId, "Name", "Name", "PriSetPntDmtrName", T, F(Name), E, 0, R, 0, 30, kMsg520D, nullptr, A},
    {2, "ValveOnTime", "ValveOnTime", "PriSetPntDmtrValveOnTime", V, F(ValveOnTime), E, 0, R, 1.7, 999.9, kMsg520F,
     nullptr, A, NAMED},
    {3, "ValveOffTime", "ValveOffTime", "PriSetPntDmtrValveOffTime", V, F(ValveOffTime), E, 0, R, 2.0, 999.9, kMsg520F,
     nullptr, A, NAMED},
    {4, "RodStroke", "RodStroke", "PriSetPntDmtrRodStroke", V, F(RodStroke), E, 0, R, 0.0, 2.5, kMsg520F, nullptr, A,
     NAMED},
    {5, "ValveDriveTimes", "ValveDriveTimes", "PriSetPntDmtrValveDriveTimes", V, F(ValveDriveTimes), E, 0, R, 1,
     65535, kMsg520F, nullptr, A, NAMED},
    {6, "NeedleName", "NeedleName", "PriSetPntDmtrNeedleName", T, F(NeedleName), E, 0, R, 0, 29, kMsg520D, nullptr, A},
    {7, "ApplyDiameter", "ApplyDiameter", "PriSetPntDmtrApplyDiameter", V, F(ApplyDiameter), E, 0, R, 0.2, 3.0,
     kMsg520F, nullptr, A, NAMED},
    {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, OnEmpty::Keep, 0, Check::None, 0, 0, 0,
     nullptr},
};

#undef F
#undef A
#undef T
#undef V
#undef NAMED

CUnitCorePaintDiameterData* U::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePaintDiameterData, kCoreIndexes>::Get(coreIndex, "CUnitCorePaintDiameterData");
}

// The common bounds test of the text setter and the glue-mark methods: valid records run from 0 to
// m_sCount - 1, and the area is ignored because there is only one record array.
void* U::PriRowRecord(std::uint8_t, std::int32_t record) const {
    if (m_pRecords == nullptr || record < 0 || record >= m_sCount) return nullptr;
    return &m_pRecords[record];
}

// Pointers obtained from Records() or PriRecordName point into the block freed here and must not
// be used afterwards.
void U::ClearInsideData() {
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_sCount = 0;
    m_lNextNumber = 0;
}

// --- Loading -----------------------------------------------------------------------------------

int U::CrePaintDiameterData(std::uint32_t localData, ErrStatus* status) {
    // Returns before anything is touched, so records of an earlier load stay in place.
    if (localData == 0) {
        Trace("CrePaintDiameterData PrgOK0");
        return 1;
    }
    // The steps below write through the status without testing it, PriAllocPolyData for one, so a
    // caller's null is replaced by a local one.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    CUnitSection section(*this, localData, kRecordList, "CrePaintDiameterData", kItemBuffer);
    if (!section.Open(kSection, st)) return section.EvaluateOpen(true, kMissing, st);
    if (!PriCrePaintDiameterData(section, st)) {
        // The close after a failed load gets its own status, so that it cannot overwrite the error
        // already held in st.
        ErrStatus ignored{0, 0};
        section.CloseRaw(&ignored);
        Trace("CrePaintDiameterData PrgNG3");
        return 0;
    }
    // The loading steps have put their own names on the section, so this one is set again before
    // the close.
    section.Name("CrePaintDiameterData");
    const int answer = section.Close(1, st);
    if (answer == 1) Trace("CrePaintDiameterData PrgOK");
    return answer;
}

int U::PriCrePaintDiameterData(CUnitSection& section, ErrStatus* status) {
    // The order matters, since the allocation takes its size from m_sCount. A count that stops
    // early but answers 1 leaves m_sCount at 0, and the allocation then succeeds without a block.
    if (!PriCountPaintDiameterNum(section, status) || !PriAllocPolyData(status)) {
        Trace("PriCrePaintDiameterData ERR4");
        return 0;
    }
    if (!PriSetPaintDiameterData(section, status)) {
        Trace("PriCrePaintDiameterData ERR5");
        return 0;
    }
    return 1;
}

// Counts the records so that all of them come from the pool in one block. The count stops at
// the largest the record count holds: records beyond it are not loaded.
int U::PriCountPaintDiameterNum(CUnitSection& section, ErrStatus* status) {
    m_sCount = 0;
    section.Name("PriCountPaintDiameterNum");
    std::int32_t n = 0;
    int answer = 0;
    // The limit keeps the cast to 16 bits below lossless: of 40000 records, 32767 are counted.
    if (!section.Count(true, kMissing, status, &n, &answer, INT16_MAX)) return answer;
    TracePrintf("APPLYPARAM LineNum=%d", static_cast<int>(n));
    m_sCount = static_cast<std::int16_t>(n);
    return 1;
}

int U::PriAllocPolyData(ErrStatus* status) {
    // Frees the block of an earlier load, so loading twice without ClearInsideData does not leak
    // it. The running number is not reset here.
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    if (m_sCount <= 0) {
        Trace("PriAllocPolyData NoData");
        return 1;
    }
    const auto size = static_cast<std::uint32_t>(m_sCount * sizeof(PaintDiameterRecord));
    m_pRecords = static_cast<PaintDiameterRecord*>(PoolAlloc(size, m_pPrgAlloc));
    if (m_pRecords == nullptr) {
        // Keeps the count in step with the null pointer, so no index passes for valid.
        m_sCount = 0;
        *status = {kNoMemory, 0};
        TracePrintf("CUnitCorePaintDiameterData %d", __LINE__);
        Trace("PriAllocPolyData PrgNG");
        return 0;
    }
    for (std::int16_t i = 0; i < m_sCount; ++i) InitPaintDiameterRecord(&m_pRecords[i]);
    return 1;
}

int U::PriSetPaintDiameterData(CUnitSection& section, ErrStatus* status) {
    section.Name("PriSetPaintDiameterData");
    // An empty section is reported a second time here.
    if (!section.First(status)) return section.EvaluateFirst(true, kMissing, status);
    section.Name("PriSet1NzlAvailRec");
    // A read that fails is reported and leaves the rest of the record.
    const int walked = section.Walk(m_sCount, status, [&](std::int32_t i) {
        return section.Rows(PaintDiameterRows::kApplyParam, i, status);
    });
    // Only kFailed fails the load; any other result of the walk counts as loaded.
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetPaintDiameterData PrgNG2");
        return 0;
    }
    return 1;
}

// --- Setters -----------------------------------------------------------------------------------

bool U::PriAbsent(const UnitRow& row, const ItemRead& read) const {
    if (read.present) return false;
    TracePrintf("No Dat %s", row.name);
    return true;
}

// Does no bounds test of its own, so the record must be one that PriRowRecord accepts.
const char* U::PriRecordName(const UnitRow&, std::int32_t record) const { return m_pRecords[record].Name; }

int U::PriFinding(const UnitRow& row, int kind, const ItemRead& read, ErrStatus* status, std::uint32_t code) const {
    // Code 0 means the row's own code; the duplicate-name check passes a different one. An empty
    // Name in record 3 is reported with kMsg520D and SubErrCode 3.
    if (code == 0) code = row.code;
    const char* args[] = {read.text};
    if (kind == 2) {
        if (status != nullptr) status->SubErrCode = static_cast<std::uint32_t>(read.record);
        return ReportEssentialDataError(row.func, __LINE__, code, 1, args, status);
    }
    return ReportValueRangeError(row.func, __LINE__, code, 1, args, status);
}

// Keeps 15 characters of a name; the names are unique as written.
int U::PriSetPntDmtrText(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(0, read.record) == nullptr) return PriNoRecord(row, status);
    const char* text = read.text;
    // The text rows have a minimum length of 0, so an empty text has to be caught before the
    // length check.
    if (text[0] == '\0') return PriFinding(row, 2, read, status);
    std::int32_t outside = 0;
    RangeCheckStrLen(text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    if (outside != 0) return PriFinding(row, 3, read, status);
    // NeedleName shares this setter but may repeat between records. Only lower record numbers are
    // compared, so the later of two equal names is the one reported; with IgnoreRangeCheck() true
    // nothing is compared.
    if (row.id == kNameId) {
        // Names are unique as written; a look-up that ignores case finds the first of two that
        // differ only in case.
        for (std::int32_t i = 0; !IgnoreRangeCheck() && i < read.record; ++i) {
            if (std::strcmp(m_pRecords[i].Name, text) == 0) {
                Trace("ERR DataChk PntDmtrName");
                return PriFinding(row, 3, read, status, kMsg5220);
            }
        }
    }
    // Reached only without a finding, so a refused text leaves the field as it was. The size
    // passed is 16: 15 characters and the NUL.
    CopyText(static_cast<char*>(PriField(row, read.record)), kKept + 1, text);
    return 1;
}

// --- Getters -----------------------------------------------------------------------------------

int U::GetProgPaintDiameterIndex(const char* name, std::int16_t* index, std::int32_t* number, ErrStatus* status) {
    if (name == nullptr || index == nullptr || number == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNoArray, ClassName(), "GetProgPaintDiameterIndex", REPORT_NULL,
                            __LINE__);
        return 0;
    }
    for (std::int16_t i = 0; m_pRecords != nullptr && i < m_sCount; ++i) {
        PaintDiameterRecord& r = m_pRecords[i];
        if (StrCmpNoCase(r.Name, name) != 0) continue;
        // This look-up changes the record: asking for B, then A, then B again gives 0, 1 and 0.
        if (r.Number == kNoNumber) r.Number = m_lNextNumber++;
        *index = i;
        *number = r.Number;
        return 1;
    }
    *status = {kNotFound, 0};
    TracePrintf("CUnitCorePaintDiameterData %d", __LINE__);
    return 0;
}

int U::GetProgPaintDiameterName(std::int16_t index, char* value, ErrStatus* status) {
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNoArray, ClassName(), "GetProgPaintDiameterName", REPORT_NULL,
                            __LINE__);
        return 0;
    }
    // The unsigned comparison also refuses negative indexes: -1 becomes 65535, above any count a
    // 16-bit signed field can hold.
    if (m_pRecords == nullptr || static_cast<std::uint16_t>(index) >= static_cast<std::uint16_t>(m_sCount)) {
        *status = {kNotFound, 0};
        return 0;
    }
    // Copies the whole array, not just up to the NUL, so the caller's buffer must be at least as
    // large as the Name field.
    std::memcpy(value, m_pRecords[index].Name, sizeof m_pRecords[index].Name);
    return 1;
}

// The index comes from GetProgPaintDiameterIndex; one outside the records is refused rather
// than written or read past them.
int U::SetPaintDiameterGlueMark(std::int16_t index, std::int16_t kind) {
    if (PriRowRecord(0, index) == nullptr) return 0;
    m_pRecords[index].GlueMark = kind;
    return 1;
}

int U::GetPaintDiameterGlueMark(std::int16_t index, std::int16_t* kind) const {
    // On a refusal the caller's kind is left unchanged.
    if (kind == nullptr || PriRowRecord(0, index) == nullptr) return 0;
    *kind = m_pRecords[index].GlueMark;
    return 1;
}

// Part-shape records: their initial and cleared values, allocation, names, copies and clears,
// and the reporters of the item setters.
#include "Common/TextHelpers.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/TextCopy.h"
#include "Settings/CUnitSpecialInfo.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

// The defaults a cleared record and a new one share.
void SharedDefaults(PartShapeRecord* r) {
    // Values set here reach new and cleared rows alike. A default meant for new rows alone belongs
    // in InitPartShapeRecord, after its call to ClearPartShapeRecord.
    r->PreRotationForCustomNozzle = 1;
    r->TransportSpd = r->TransSpdZ = r->TransSpdQ = 100;
    r->MagazineSpeed = 3;
    r->ShuttleSpeed = 4;
    r->GripPressure = 6.7;
    r->ScrubTimes = 35;
    r->ScrubRange = 5.0;
    r->ScrubDelay = 150;
    r->StackPlacingDownSpd = r->StackPlacingUpSpd = 0.3;
    r->DoDippingCheck = 1;
    r->DwellTime = 0.2;
    r->SlowDippingHeight = 2.5;
    r->SlowDippingDownSpeed = r->SlowDippingUpSpeed = 0.3;
    r->SqueegeeHeight = 30.0;
}

}  // namespace

// The memset has to come first, as it would wipe the defaults. Zeroing also empties ShapeName,
// which is how SetPartShapeName recognises a free row. PartShapeRecord must stay plain data for
// this: a member with a constructor or storage of its own would be overwritten.
void ClearPartShapeRecord(PartShapeRecord* record) {
    std::memset(record, 0, sizeof *record);
    SharedDefaults(record);
}

// Starts from the cleared state and adds the values that only a new record gets. PriClearData
// stops at the cleared state, so a row cleared later holds Side 0, SidePosition 0 and
// EnableWideRangeNzl 0, where a new row holds 1, 2 and 1.
void InitPartShapeRecord(PartShapeRecord* record) {
    ClearPartShapeRecord(record);
    PartShapeRecord& r = *record;
    r.EnableWideRangeNzl = 1;
    r.SoftPickDownSpd = r.SoftPickUpSpd = 10.0;
    r.SoftPickDownHeight = r.SoftPickUpHeight = 2.5;
    r.SoftPlaceDownHeight = r.SoftPlaceUpHeight = 2.5;
    r.SlowDippingHeightZAN = 0.4;
    r.SlowDippingDownSpeedZAN = r.SlowDippingUpSpeedZAN = 10.0;
    r.SqueegeeHeightZAN = 30.0;
    r.SlowDippingDownHeight = r.SlowDippingUpHeight = 2.5;
    r.SlowDippingDownHeightZAN = r.SlowDippingUpHeightZAN = 0.4;
    r.Side = 1;
    r.SidePosition = 2;
    r.MarkCameraLightingColor = 1;
}

CUnitCorePartShape* CUnitCorePartShape::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePartShape, kCoreIndexes>::Get(coreIndex, "CUnitCorePartShape");
}

// The records go back to the program pool, as every unit gives its records back.
void CUnitCorePartShape::ClearInsideData() {
    if (m_pPartShapeRecords != nullptr) PoolFree(m_pPartShapeRecords, m_pPrgAlloc);
    if (m_pPartInfoRecords != nullptr) PoolFree(m_pPartInfoRecords, m_pPrgAlloc);
    if (m_pMarkTable != nullptr) PoolFree(m_pMarkTable, m_pPrgAlloc);
    // With the pointers nulled a second call frees nothing twice, and PriRowRecord answers null
    // until the tables are allocated again.
    m_pPartShapeRecords = nullptr;
    m_pPartInfoRecords = nullptr;
    m_pMarkTable = nullptr;
    std::memset(m_szMarkNames, 0, sizeof m_szMarkNames);
    m_sMarkNameCount = 0;
    m_sPartShapeCount = 0;
    std::memset(m_szSectionName, 0, sizeof m_szSectionName);
    std::memset(m_szOverridePrefix, 0, sizeof m_szOverridePrefix);
    // The notes of given items belong to a shape of the old tables. Left in place, they could make
    // an item of the next program look as if it had been given.
    ClearItemsInHand();
    m_laserGiven = 0;
}

// Replaces whatever tables the object holds, so pointers into the old records are dead after this
// call, even when it fails. Both tables get one entry per shape and share the same index.
int CUnitCorePartShape::AllocPartShapeMono(std::int16_t count, ErrStatus* status) {
    ClearInsideData();
    // A program without shapes is a success: the answer is 1 with no tables and a count of 0.
    if (count <= 0) {
        m_sPartShapeCount = 0;
        Trace("AllocPartShapeMono NoShp");
        return 1;
    }
    m_sPartShapeCount = count;
    const auto n = static_cast<std::uint32_t>(count);
    m_pPartShapeRecords =
        static_cast<PartShapeRecord*>(PoolAlloc(n * static_cast<std::uint32_t>(sizeof(PartShapeRecord)), m_pPrgAlloc));
    // The second table is requested only when the first one was obtained, so a null
    // m_pPartInfoRecords below stands for either failure.
    m_pPartInfoRecords = m_pPartShapeRecords == nullptr
                             ? nullptr
                             : static_cast<CoplanarityEditorRecord*>(PoolAlloc(
                                   n * static_cast<std::uint32_t>(sizeof(CoplanarityEditorRecord)), m_pPrgAlloc));
    if (m_pPartInfoRecords == nullptr) {
        if (status != nullptr) *status = {kNoMemory, 0};
        unittrace::Line(0, "CUnitCorePartShape %d", __LINE__);
        // This trace reads m_pPartShapeRecords to tell which request failed, so it must run before
        // ClearInsideData nulls the pointer.
        Trace(m_pPartShapeRecords == nullptr ? "AllocPartShapeMono PrgNG1" : "AllocPartShapeMono PrgNG2");
        ClearInsideData();  // the shapes cannot be read without both tables
        // ClearInsideData has just zeroed the count, so the requested number is put back. After a
        // failure the count can therefore be positive with no tables behind it, and code that
        // walks the rows must test the pointer too, as PriRowRecord does.
        m_sPartShapeCount = count;
        return 0;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        InitPartShapeRecord(&m_pPartShapeRecords[i]);
        InitCoplanarityEditorRecord(&m_pPartInfoRecords[i]);
    }
    TracePrintf("AllocPartShapeMono OK:ShpNum %d", count);
    return 1;
}

// Finds the row for a name: the first row that is free or already bears the name, compared without
// regard to case. With rows "A", "B" and an empty third, "b" gives index 1 and keeps the spelling
// "B", while "C" is written to the third row and gives index 2. When no row fits, the answer is 0.
int CUnitCorePartShape::SetPartShapeName(const char* name, std::int16_t* index, ErrStatus* status) {
    // Having no shapes is not an error here. The answer is 1 and *index is left as it was, so the
    // caller must not take it as set.
    if (m_sPartShapeCount <= 0 || m_pPartShapeRecords == nullptr) {
        Trace("SetPartShapeName NoShp");
        Trace("SetPartShapeName PrgOK1");
        return 1;
    }
    if (name == nullptr || name[0] == '\0') {
        if (status != nullptr) *status = {kUnitCode, 0};
        Trace("SetPartShapeName PrgNG1");
        return 0;
    }
    for (std::int16_t i = 0; i < m_sPartShapeCount; ++i) {
        PartShapeRecord& r = m_pPartShapeRecords[i];
        // Remembered before CopyText fills the name, because the trace below still has to tell a
        // new row from one found by name.
        const bool free = r.ShapeName[0] == '\0';
        if (free) CopyText(r.ShapeName, name);
        else if (StrCmpNoCase(r.ShapeName, name) != 0) continue;
        if (index != nullptr) *index = i;
        Trace(free ? "SetPartShapeName PrgOK1" : "SetPartShapeName PrgOK2");
        return 1;
    }
    if (status != nullptr) *status = {kUnitCode, 0};
    Trace("SetPartShapeName PrgNG");
    return 0;
}

// Writes the name without comparing it with the other rows, unlike SetPartShapeName.
int CUnitCorePartShape::PriSetShapeName(std::int16_t n, const char* name, ErrStatus* status) {
    if (m_pPartShapeRecords == nullptr || n < 0 || n >= m_sPartShapeCount) {
        SetError("PriSetShapeName", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    CopyText(m_pPartShapeRecords[n].ShapeName, name);
    return 1;
}

int CUnitCorePartShape::PartShapeNameOverWrite(std::int16_t n, const char* name, ErrStatus* status) {
    if (PriSetShapeName(n, name, status) != 0) return 1;
    Trace("PartShapeNameOverWrite PrgNG1");
    return 0;
}

// Copies row n over row m, name included, and leaves row n unchanged. The old content of m is
// lost, so a caller that needs it must save it first.
int CUnitCorePartShape::PriExchangeData(std::int16_t n, std::int16_t m, ErrStatus* status) {
    if (m_pPartShapeRecords == nullptr || n < 0 || n >= m_sPartShapeCount || m < 0 || m >= m_sPartShapeCount) {
        SetError("PriExchangeData", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    if (n != m) m_pPartShapeRecords[m] = m_pPartShapeRecords[n];
    return 1;
}

// The name goes with the rest, which makes the row free for SetPartShapeName. The count and the
// other rows do not move, so indexes held elsewhere stay valid.
int CUnitCorePartShape::PriClearData(std::int16_t n, ErrStatus* status) {
    if (m_pPartShapeRecords == nullptr || n < 0 || n >= m_sPartShapeCount) {
        SetError("PriClearData", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    ClearPartShapeRecord(&m_pPartShapeRecords[n]);
    return 1;
}

int CUnitCorePartShape::SetProgStackPartShape(std::int16_t n) {
    // Area 0 selects the shape table, which is what makes the cast to PartShapeRecord correct.
    PartShapeRecord* r = static_cast<PartShapeRecord*>(PriRowRecord(0, n));
    if (r == nullptr) return 0;
    r->StackPartShape = 1;
    return 1;
}

int CUnitCorePartShape::SetPartWindowMode(std::int16_t n, std::int32_t mode) {
    PartShapeRecord* r = static_cast<PartShapeRecord*>(PriRowRecord(0, n));
    if (r == nullptr) return 0;
    r->PartWindowMode = mode;
    return 1;
}

// The one place where an area and an index become a record address. The result points into the
// mark table or the shape table, so the caller must cast it by the area it asked for. An index out
// of range or an absent table gives null.
void* CUnitCorePartShape::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    if (area == kMarkArea)
        return m_pMarkTable != nullptr && record >= 0 && record < kMarkTableSize ? &m_pMarkTable[record] : nullptr;
    if (m_pPartShapeRecords == nullptr || record < 0 || record >= m_sPartShapeCount) return nullptr;
    return &m_pPartShapeRecords[record];
}

const PartShapeRecord* CUnitCorePartShape::PriConst(std::int32_t n) const {
    return static_cast<const PartShapeRecord*>(PriRowRecord(0, n));
}

// --- Reporters ------------------------------------------------------------------------------

int CUnitCorePartShape::PriReportItemErrText(std::int16_t n, const char* value, const char* label,
                                             ErrStatus* status) const {
    // A report can be made for a row that does not exist; the shape name is then empty. The order
    // of the arguments is fixed: shape name, value, label.
    const PartShapeRecord* r = PriConst(n);
    const char* args[] = {r != nullptr ? r->ShapeName : "", value, label};
    return ReportCheckError(3, args, status);
}

int CUnitCorePartShape::PriReportItemErrReal(std::int16_t n, double value, int decimals, const char* label,
                                             ErrStatus* status) const {
    char text[64];
    // The number is formatted in a local buffer that lives until the report returns. With 2
    // decimals, 1.005 and its neighbours appear rounded, while the range check used the full
    // value.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return PriReportItemErrText(n, text, label, status);
}

int CUnitCorePartShape::PriReportItemErrLong(std::int16_t n, long value, const char* label, ErrStatus* status) const {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", value);
    return PriReportItemErrText(n, text, label, status);
}

int CUnitCorePartShape::PriReportItemErrUnsigned(std::int16_t n, unsigned long value, const char* label,
                                                 ErrStatus* status) const {
    char text[32];
    std::snprintf(text, sizeof text, "%lu", value);
    return PriReportItemErrText(n, text, label, status);
}

int CUnitCorePartShape::PriReportPickOffsetErr(std::int16_t n, double value, double minimum, double maximum,
                                               ErrStatus* status) const {
    // Four arguments instead of three: the shape name, the value and both limits. The limits are
    // passed in because they may come from PriGetPickOffsetLimit and not from the row.
    char texts[3][64];
    std::snprintf(texts[0], sizeof texts[0], "%3.2f", value);
    std::snprintf(texts[1], sizeof texts[1], "%3.2f", minimum);
    std::snprintf(texts[2], sizeof texts[2], "%3.2f", maximum);
    const PartShapeRecord* r = PriConst(n);
    const char* args[] = {r != nullptr ? r->ShapeName : "", texts[0], texts[1], texts[2]};
    return ReportCheckError(4, args, status);
}

void CUnitCorePartShape::PriGetPickOffsetLimit(double* minimum, double* maximum) {
    const CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    // Both outputs stay untouched unless this setting is on, so the caller must fill them first.
    // PriValidate starts from the row's own bounds and lets -45 to 45 replace them here.
    if (spec == nullptr || spec->Get(11) == 0) return;
    if (minimum != nullptr) *minimum = -45.0;
    if (maximum != nullptr) *maximum = 45.0;
}

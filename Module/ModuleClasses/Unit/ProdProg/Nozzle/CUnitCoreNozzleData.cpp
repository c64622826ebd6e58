/*
 * Loads the available nozzles of the machine configuration into one pool block, hands them to the
 * nozzle-data service and answers lookups by nickname. CreNozzleSpecData opens the section, then
 * counts the records, takes the block, sets every record to its defaults and lets the item rows
 * fill it. The getters and UpdateNozzleShapeInfo read what that load left, so they come after it,
 * and ClearInsideData ends the use of the records. All of them share m_pRecords and m_sCount, and
 * the index loops rely on the two changing together.
 */
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"

#include "Adapters/ServiceAdapters.h"
#include "Common/TextHelpers.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstring>

namespace {

constexpr std::int32_t kRecordList = 2;  // path kind of the section's records
constexpr std::uint32_t kItemBuffer = 64;
constexpr const char* kSection = "MACHINECONFIG.NOZZLEAVAIL";

// Thousandths of a millimetre, the fraction cut off toward zero.
std::int32_t Thousandths(double mm) { return TruncToInt(mm * 1000.0); }

// Module head types that each fitting head type fits; 17 fits every head type named nowhere.
struct FitRow {
    std::int32_t fitting;
    std::int16_t heads[5];
};
// A head type stands in one row at most, so the order of the rows does not matter. Rows with fewer
// than five heads are filled up with 0.
constexpr FitRow kFits[] = {
    {7, {1, 2, 7, 9, 12}}, {3, {13}},     {1, {3}},       {10, {11, 18}}, {0, {4, 16, 27}}, {5, {6}},
    {6, {5}},              {9, {10, 19}}, {8, {8, 17}},   {12, {15, 21}}, {15, {26}},
};

// Head 18 stands in the row {10, {11, 18}} and gives 10; head 20 stands in no row and gives
// kFittingHeadOther. The test h != 0 passes over the filler of short rows: without it head type 0
// would match the first short row and give 3.
std::int32_t FittingOfHead(std::int16_t head) {
    for (const FitRow& row : kFits)
        for (std::int16_t h : row.heads)
            if (h != 0 && h == head) return row.fitting;
    return kFittingHeadOther;
}

}  // namespace

// Sets the values that a field keeps when its item is not in the record. Type 1 is the one
// GetProgMaximumStandardNozzleLength looks for, so a record without a nozzle type takes part in
// that search.
void InitNozzleSpecRecord(NozzleSpecRecord* record) {
    *record = NozzleSpecRecord{};
    record->nozzleType = 1;
    record->fittingHeadType = kFittingHeadUnset;
}

CUnitCoreNozzleSpecData* CUnitCoreNozzleSpecData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreNozzleSpecData, kCoreIndexes>::Get(coreIndex, "CUnitCoreNozzleSpecData");
}

// Gives the record that a row's field is stored in. The area is ignored because the section has
// one kind of record; an index outside the loaded records gives null.
void* CUnitCoreNozzleSpecData::PriRowRecord(std::uint8_t, std::int32_t record) const {
    if (m_pRecords == nullptr || record < 0 || record >= m_sCount) return nullptr;
    return &m_pRecords[record];
}

// The loading steps do not call this: PriAllocPolyData overwrites m_pRecords, so records of an
// earlier load have to be given back here before the next one.
void CUnitCoreNozzleSpecData::ClearInsideData() {
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_sCount = 0;
}

// --- Loading -----------------------------------------------------------------------------------

int CUnitCoreNozzleSpecData::CreNozzleSpecData(std::int32_t, std::uint32_t localData, ErrStatus* status) {
    // Without local data there is nothing to load, which counts as success and leaves the members
    // as they are.
    if (localData == 0) {
        Trace("CreNozzleSpecData PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kRecordList, "CreNozzleSpecData", kItemBuffer);
    if (!section.Open(kSection, status)) return section.EvaluateOpen(true, kMissingSection, status);
    if (!PriCreNozzleSpecData(section, status)) {
        ErrStatus ignored{0, 0};
        // The close after a failure gets a status of its own, so that the caller still sees the
        // code of the failed step.
        section.CloseRaw(&ignored);
        Trace("CreNozzleSpecData PrgNG3");
        return 0;
    }
    const int answer = section.Close(1, status);
    if (answer == 1) Trace("CreNozzleSpecData PrgOK");
    return answer;
}

// The order is fixed: the count gives the size of the block, and the block must exist before the
// rows store into it.
int CUnitCoreNozzleSpecData::PriCreNozzleSpecData(CUnitSection& section, ErrStatus* status) {
    if (!PriCountNozzleSpecNum(section, status) || !PriAllocPolyData(status)) {
        Trace("PriCreNozzleSpecData ERR4");
        return 0;
    }
    if (!PriSetNozzleSpecData(section, status)) {
        Trace("PriCreNozzleSpecData ERR5");
        return 0;
    }
    return 1;
}

// Counts the records so that all of them come from the pool in one block. The count stops at
// the largest the record count holds: records beyond it are not loaded.
int CUnitCoreNozzleSpecData::PriCountNozzleSpecNum(CUnitSection& section, ErrStatus* status) {
    m_sCount = 0;
    section.Name("PriCountNozzleSpecNum");
    std::int32_t n = 0;
    int answer = 0;
    // A false return does not have to mean failure: for a section without records the answer is 1,
    // and loading goes on with m_sCount at 0.
    if (!section.Count(true, kNoRecords, status, &n, &answer, INT16_MAX)) return answer;
    TraceStrL1("NOZZLEAVAIL LineNum=", n);
    // The cast loses nothing because the count is capped at INT16_MAX. The 16-bit loops still end
    // at that cap: the index reaches 32767, fails the comparison and is not raised again.
    m_sCount = static_cast<std::int16_t>(n);
    Trace("PriCountNozzleSpecNum PrgOK");
    return 1;
}

int CUnitCoreNozzleSpecData::PriAllocPolyData(ErrStatus* status) {
    if (m_sCount <= 0) {
        Trace("PriAllocPolyData NoData");
        return 1;
    }
    const auto size = static_cast<std::uint32_t>(m_sCount * sizeof(NozzleSpecRecord));
    m_pRecords = static_cast<NozzleSpecRecord*>(PoolAlloc(size, m_pPrgAlloc));
    if (m_pRecords == nullptr) {
        // Back to 0 so that no loop or index check takes the records for present while m_pRecords
        // is null.
        m_sCount = 0;
        if (status != nullptr) *status = {kNoMemory, 0};
        unittrace::Line(0, "CUnitCoreNozzleSpecData %d", __LINE__);
        Trace("PriAllocPolyData PrgNG");
        return 0;
    }
    // Every record gets its defaults before the first item is read, since an absent item leaves
    // its field untouched.
    for (std::int16_t i = 0; i < m_sCount; ++i) InitNozzleSpecRecord(&m_pRecords[i]);
    Trace("PriAllocPolyData PrgOK");
    return 1;
}

int CUnitCoreNozzleSpecData::PriSetNozzleSpecData(CUnitSection& section, ErrStatus* status) {
    section.Name("PriSetNozzleSpecData");
    // An empty section is reported a second time here.
    if (!section.First(status)) return section.EvaluateFirst(true, kNoRecords, status);
    section.Name("PriSet1NzlAvailRec");
    const int walked = section.Walk(m_sCount, status, [&](std::int32_t i) {
        // Both members describe the record being read. An unavailable nozzle switches the checks
        // off for its later items, so without this reset the next record would also be stored
        // unchecked.
        m_lCheckMode = 1;
        m_bUnitIdRead = false;
        // A read that fails is reported and leaves the rest of the record.
        return section.Rows(NozzleSpecRows::kNozzleAvail, i, status);
    });
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetNozzleSpecData PrgNG2");
        return 0;
    }
    // A walk that was left early still answers 1 and keeps the records; it just skips the closing
    // trace.
    if (walked == CUnitSection::kLeft) return 1;
    Trace("PriSetNozzleSpecData PrgOK");
    return 1;
}

// --- Hand-over to the nozzle-data service ------------------------------------------------------

int CUnitCoreNozzleSpecData::UpdateNozzleShapeInfo(std::int32_t, ErrStatus* status) {
    if (status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "UpdateNozzleShapeInfo", REPORT_NULL, __LINE__);
        return 0;
    }
    // The machine-side registration of the nozzles has no part in the checker: only the
    // per-record hand-over runs.
    for (std::int16_t i = 0; i < m_sCount; ++i) {
        // The first record that fails ends the hand-over; those before it have already been passed
        // on. With no records loaded the loop does not run and the answer is 1.
        if (!PriUpdate1NozzleShapeInfo(i, status)) {
            Trace("UpdateNozzleShapeInfo PrgNG2");
            return 0;
        }
    }
    Trace("UpdateNozzleShapeInfo PrgOK");
    return 1;
}

int CUnitCoreNozzleSpecData::PriUpdate1NozzleShapeInfo(std::int16_t index, ErrStatus* status) const {
    if (m_pRecords == nullptr || index < 0 || index >= m_sCount) {
        *status = {kUnitCode, 0};
        unittrace::Line(0, "CUnitCoreNozzleSpecData %d", __LINE__);
        return 0;
    }
    const NozzleSpecRecord& r = m_pRecords[index];
    NozzleDataValues v{};
    v.nickname = r.nickname;
    v.unitId = r.unitId;
    v.nozzleType = r.nozzleType;
    // Lengths go over as whole thousandths with the rest cut off: 1.2345 mm becomes 1234.
    v.diameter = Thousandths(r.diameter);
    v.diameterX = Thousandths(r.diameterX);
    v.diameterY = Thousandths(r.diameterY);
    v.backlightDiameter = Thousandths(r.backlightDiameter);
    v.lighting = r.lighting;
    v.fittingHeadType = r.fittingHeadType;
    v.nozzleLength = Thousandths(r.nozzleLength);
    v.lengthTolerance = Thousandths(r.lengthTolerance);
    v.bendTolerance = Thousandths(r.bendTolerance);
    v.socketType = r.socketType;
    v.pressureControl = r.pressureControl;
    v.idColour = r.idColour;
    v.chuckDepth = Thousandths(r.chuckDepth);
    v.clawType = TruncToInt(r.clawType);
    const double claws[] = {r.claw1Height, r.claw2Height, r.claw1Length, r.claw2Length,
                            r.claw1Width,  r.claw2Width,  r.claw1Offset, r.claw2Offset};
    // Unlike the other lengths, the claw sizes keep their fraction: 0.2345 mm goes over as about
    // 234.5.
    for (int i = 0; i < 8; ++i) v.claws[i] = claws[i] * 1000.0;
    v.tipPosition = r.tipPosition;
    v.widePartRangeType = r.widePartRangeType;
    v.tipShape = r.tipShape;
    v.toolType = r.toolType;
    v.registered = 0;  // no machine-side list of registered unit IDs in the checker
    SetNozzleDataWrapper(v);
    return 1;
}

// --- Getters -----------------------------------------------------------------------------------

const NozzleSpecRecord* CUnitCoreNozzleSpecData::PriFind(const char* func, std::uint32_t line, const char* name,
                                                         const void* out, ErrStatus* status) const {
    // A null argument is reported as an internal fault and leaves the status alone; an unknown
    // name sets the status instead. The output pointer is tested here so that the getters can
    // write to it without a test of their own.
    if (name == nullptr || out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), func, REPORT_NULL, line);
        return nullptr;
    }
    // The first record with the name wins, case ignored.
    for (std::int16_t i = 0; m_pRecords != nullptr && i < m_sCount; ++i)
        if (StrCmpNoCase(m_pRecords[i].nickname, name) == 0) return &m_pRecords[i];
    *status = {kUnknownNozzle, 0};
    unittrace::Line(0, "CUnitCoreNozzleSpecData %u", static_cast<unsigned>(line));
    return nullptr;
}

// The getters whose answer is one field (or a value made from the record).
#define WOX_NOZZLE_GETTER(Name, Type, expr)                                            \
    int CUnitCoreNozzleSpecData::Name(const char* name, Type* value, ErrStatus* status) { \
        const NozzleSpecRecord* r = PriFind(#Name, __LINE__, name, value, status);     \
        if (r == nullptr) return 0;                                                    \
        *value = (expr);                                                               \
        return 1;                                                                      \
    }

// The units differ between these getters. Thousandths cuts and MmToUm rounds, so 1.2346 mm gives
// 1234 as a nozzle length but 1235 as a claw height, while the getters of type double answer in
// mm.
WOX_NOZZLE_GETTER(GetProgNzlDiameter, double, r->backlightDiameter)
WOX_NOZZLE_GETTER(GetNozzleType, std::int32_t, r->nozzleType)
WOX_NOZZLE_GETTER(GetProgNozzleTipPosition, std::int32_t, r->tipPosition)
WOX_NOZZLE_GETTER(GetProgSocketType, std::int32_t, r->socketType)
WOX_NOZZLE_GETTER(GetProgFittingHeadType, std::int32_t, r->fittingHeadType)
WOX_NOZZLE_GETTER(GetProgNozzleLength, std::int32_t, Thousandths(r->nozzleLength))
WOX_NOZZLE_GETTER(GetProgChuckDepth, std::int32_t, Thousandths(r->chuckDepth))
WOX_NOZZLE_GETTER(GetProgClaw1Height, std::int32_t, MmToUm(r->claw1Height))
WOX_NOZZLE_GETTER(GetProgClaw2Height, std::int32_t, MmToUm(r->claw2Height))
WOX_NOZZLE_GETTER(GetProgClawHight, double, r->claw2Height > r->claw1Height ? r->claw2Height : r->claw1Height)
WOX_NOZZLE_GETTER(GetProgClawLength, double, r->claw2Length > r->claw1Length ? r->claw2Length : r->claw1Length)
WOX_NOZZLE_GETTER(GetProgToolType, std::int32_t, r->toolType)
WOX_NOZZLE_GETTER(IsWidePartRangeType, std::int32_t, r->widePartRangeType)

#undef WOX_NOZZLE_GETTER

int CUnitCoreNozzleSpecData::GetProgNzlDiameter(const char* name, double* diameter, double* diameterX,
                                                double* diameterY, ErrStatus* status) {
    const NozzleSpecRecord* r = PriFind("GetProgNzlDiameter", __LINE__, name, diameter, status);
    if (r == nullptr) return 0;
    *diameter = r->diameter;
    // The X and Y outputs may be null; the first diameter may not, as PriFind refuses it.
    if (diameterX != nullptr) *diameterX = r->diameterX;
    if (diameterY != nullptr) *diameterY = r->diameterY;
    return 1;
}

int CUnitCoreNozzleSpecData::GetProgUnitID(const char* name, char* value, ErrStatus* status) {
    const NozzleSpecRecord* r = PriFind("GetProgUnitID", __LINE__, name, value, status);
    if (r == nullptr) return 0;
    // Copies the full field whatever the length of the text, so the caller's buffer must hold
    // kNozzleUnitIdSize bytes.
    std::memcpy(value, r->unitId, kNozzleUnitIdSize);
    return 1;
}

int CUnitCoreNozzleSpecData::IsExistNozzleName(const char* name) const {
    if (name == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "GetProgFittingHeadType", REPORT_NULL, __LINE__);
        return 0;
    }
    for (std::int16_t i = 0; m_pRecords != nullptr && i < m_sCount; ++i)
        if (StrCmpNoCase(m_pRecords[i].nickname, name) == 0) return 1;
    return 0;
}

// Head type 27 fits two fitting head types: 0 by the table and 16 by the extra test.
int CUnitCoreNozzleSpecData::PriIsFittingHeadTypeMatch(std::int16_t headType, std::int32_t fittingHeadType) {
    return fittingHeadType == FittingOfHead(headType) || (headType == 27 && fittingHeadType == 16) ? 1 : 0;
}

// One pass keeps two maxima: the longest nozzle within the diameter range and the longest of all
// that fit the head. With a range of 1.0 to 2.0, a 1.3 mm nozzle of length 40 and a 2.5 mm one of
// length 45 give 40; with a range of 3.0 to 4.0 neither lies inside and the answer is 45.
int CUnitCoreNozzleSpecData::GetProgMaximumStandardNozzleLength(std::int16_t headType, double lo, double hi,
                                                                double* length, ErrStatus* status) const {
    if (status == nullptr || length == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "GetProgMaximumStandardNozzleLength",
                            REPORT_NULL, __LINE__);
        return 0;
    }
    *length = 0.0;
    double longest = 0.0;
    for (std::int16_t i = 0; m_pRecords != nullptr && i < m_sCount; ++i) {
        const NozzleSpecRecord& r = m_pRecords[i];
        if (r.nozzleType != 1 || !PriIsFittingHeadTypeMatch(headType, r.fittingHeadType)) continue;
        if (r.nozzleLength > longest) longest = r.nozzleLength;
        double d = r.diameter;
        // A nozzle without a single diameter is measured by the larger of its X and Y sizes.
        if (d == 0.0) d = r.diameterX > r.diameterY ? r.diameterX : r.diameterY;
        if (lo <= d && d <= hi && r.nozzleLength > *length) *length = r.nozzleLength;
    }
    // A length still at 0 means that no nozzle with a length lay in the range, so the longest of
    // the head takes its place; that is 0 too when none fits, and the answer stays 1.
    if (*length == 0.0) *length = longest;
    return 1;
}

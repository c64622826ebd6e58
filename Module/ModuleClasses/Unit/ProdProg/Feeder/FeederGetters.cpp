// The getters of the feeder data (FeederGetters.def): their parameter checks, the field copies,
// the look-ups through the part-number and part-shape units, the totals and tables.
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstring>

// --- Parameter checks ------------------------------------------------------------------------

namespace {
// Closes the trace of a failed check with the getter's name and the job area, which tells apart
// the cores of different areas.
void TraceTail(const char* func, int area) {
    TracePrintf("   %s", func);
    TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(area));
}
}  // namespace

// Names the reason why an index check failed, and returns false on each path so that the caller
// can pass the result on. The order of the tests matters: status comes first because the later
// branches write through it, and the records come before the index because without them no index
// has a meaning.
bool CUnitCoreFeederData::PriParamIndexFailed(const char* func, std::int16_t index, const void* out,
                                              ErrStatus* status) const {
    if (status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), func, REPORT_NULL, __LINE__);
        return false;
    }
    if (m_pRecords == nullptr) {
        Trace("ChkParam:[Null Data Object]");
        *status = {kNoData, 0};
        TraceTail(func, m_eOwnJobArea);
        return false;
    }
    // The count itself is out of range: with 12 feeders, 0 to 11 pass and 12 fails.
    if (index < 0 || index >= m_sFeederCount) {
        Trace("ChkParam:[Index Range Error]");
        TracePrintf("   Index:[%d]", index);
        *status = {kIndexRange, 0};
        TraceTail(func, m_eOwnJobArea);
        return false;
    }
    // Unlike the two branches above, this one reports the null pointer but leaves *status as the
    // caller set it.
    if (out == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), func, REPORT_NULL, __LINE__);
    }
    return false;
}

// Turns the key of unit position, feeder and sub-slot into a row of m_pRecords. *found is written
// on success alone, and a true result also promises that value pointer and status are not null, so
// the getters use all three without further tests. If two rows carry the same key, the first one
// is taken.
bool CUnitCoreFeederData::ChkParamFdrID(const char* func, std::int32_t unitPosId, std::int32_t feederId,
                                        std::int32_t subSlot, const void* out, ErrStatus* status,
                                        std::int16_t* found) const {
    if (status == nullptr) {
        Trace("ChkParam:[Null ErrorCode Param]");
        TraceTail(func, m_eOwnJobArea);
        OSErrorCall();
        return false;
    }
    if (m_pRecords == nullptr) {
        Trace("ChkParam:[Null Data Object]");
        *status = {kNoData, 0};
        TraceTail(func, m_eOwnJobArea);
        return false;
    }
    // subSlot has no range test of its own: a value that no record holds ends as kNotFound, not as
    // kFeederIdRange.
    if (feederId < 0 || unitPosId < 0) {
        Trace("ChkParam:[FeederID Range Err]");
        *status = {kFeederIdRange, 0};
        TraceTail(func, m_eOwnJobArea);
        return false;
    }
    std::int16_t i = 0;
    // The bound is tested before the record is read, so the scan stops at the end of the table.
    // Reaching m_sFeederCount means no match, which an empty table does at once with i = 0.
    while (i < m_sFeederCount && !(m_pRecords[i].FeederID == feederId && m_pRecords[i].UnitPosID == unitPosId &&
                                   m_pRecords[i].SubSlot == subSlot))
        ++i;
    if (i == m_sFeederCount) {
        Trace("ChkParam:[FeederID Not Found]");
        *status = {kNotFound, 0};
        TraceTail(func, m_eOwnJobArea);
        return false;
    }
    // Tested last, so an unknown feeder gives kNotFound even if the output pointer is null as
    // well.
    if (out == nullptr) {
        Trace("ChkParam:[Null Out Param]");
        *status = {ERR_NULL_OBJECT, 0};
        OSErrorCall();
        return false;
    }
    *found = i;
    return true;
}

// The check for getters that don't address a feeder row. It doesn't look at m_pRecords, so the
// totals and tables can be read with no feeder records present. On failure *status is not written,
// since status may be the null pointer itself.
bool CUnitCoreFeederData::ChkParamTable(const char* func, const void* out, ErrStatus* status) const {
    if (out != nullptr && status != nullptr) return true;
    ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), func, REPORT_NULL, __LINE__);
    return false;
}

// Traces the failure and nothing more; the callers set the status and choose the return value
// themselves.
void CUnitCoreFeederData::PriCantGetShape(const char* func, std::int32_t feederId, std::int16_t shape) const {
    Trace("Can't get PartShape Data");
    Trace(func);
    TracePrintf("  FeederID:[%ld]", static_cast<long>(feederId));
    TracePrintf("ShapeIdx:[%d]", shape);
}

// Common path of the shape getters: the key gives the feeder row, the row's part number gives the
// shape index, and the member function passed as get reads the value from the shape unit. Each
// step needs the result of the one before, so the first failure ends the call with the status of
// that step.
template <typename T>
int CUnitCoreFeederData::PriShapeValue(const char* func, std::int32_t unitPosId, std::int32_t feederId,
                                       std::int32_t subSlot, int (CUnitCorePartShape::*get)(std::int16_t, T*, ErrStatus*),
                                       T* value, bool lenient, ErrStatus* status) const {
    std::int16_t i = 0, shape = -1;
    if (!ChkParamFdrID(func, unitPosId, feederId, subSlot, value, status, &i)) return 0;
    if (!PriShapeIndex(func, i, &shape, status)) return 0;
    if (m_pPartShape != nullptr && (m_pPartShape->*get)(shape, value, status)) return 1;
    // Lenient covers this last step alone: an unknown feeder or a missing shape index has already
    // returned 0 above. When the shape unit gives no value, a lenient getter clears the status and
    // returns 1 without setting *value here, so a caller that needs a default must store it before
    // the call.
    PriCantGetShape(func, feederId, shape);
    *status = {lenient ? 0u : kUnitCode, 0};
    return lenient ? 1 : 0;
}

// Same path as PriShapeValue, but over the package index and the package unit, and with no lenient
// form: a failed read always ends in 0 with kUnitCode.
template <typename T>
int CUnitCoreFeederData::PriPackageValue(const char* func, std::int32_t unitPosId, std::int32_t feederId,
                                         std::int32_t subSlot,
                                         int (CUnitCorePartPackage::*get)(std::int16_t, T*, ErrStatus*), T* value,
                                         ErrStatus* status) const {
    std::int16_t i = 0, package = -1;
    if (!ChkParamFdrID(func, unitPosId, feederId, subSlot, value, status, &i)) return 0;
    if (!PriPackageIndex(func, i, &package, status)) return 0;
    if (m_pPartPackage != nullptr && (m_pPartPackage->*get)(package, value, status)) return 1;
    Trace("Can't get PartPackage Data");
    Trace(func);
    TracePrintf("  FeederID:[%ld]", static_cast<long>(feederId));
    TracePrintf("PrtPackIdx:[%d]", package);
    *status = {kUnitCode, 0};
    return 0;
}

// --- Field copies ----------------------------------------------------------------------------

#define WOX_INDEX(name, type, field, facade)                                            \
    int CUnitCoreFeederData::name(std::int16_t index, type* value, ErrStatus* status) { \
        if (!ChkParamIndex(#name, index, value, status)) return 0;                      \
        *value = m_pRecords[index].field;                                               \
        return 1;                                                                       \
    }
// Copies the whole array of the record, whatever the length of the text in it. The caller's buffer
// must be at least as large as the record's field, and no terminator is added.
#define WOX_INDEX_TEXT(name, field, facade)                                             \
    int CUnitCoreFeederData::name(std::int16_t index, char* value, ErrStatus* status) { \
        if (!ChkParamIndex(#name, index, value, status)) return 0;                      \
        std::memcpy(value, m_pRecords[index].field, sizeof m_pRecords[index].field);    \
        return 1;                                                                       \
    }
// The form by key: the search supplies the row, and the copy then works as in the form by index.
#define WOX_FDRID(name, type, field, facade)                                                                     \
    int CUnitCoreFeederData::name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, type* value, \
                                  ErrStatus* status) {                                                           \
        std::int16_t i = 0;                                                                                      \
        if (!ChkParamFdrID(#name, unitPosId, feederId, subSlot, value, status, &i)) return 0;                    \
        *value = m_pRecords[i].field;                                                                            \
        return 1;                                                                                                \
    }
// The buffer rule of WOX_INDEX_TEXT holds here too: the size copied is that of the record's field,
// not that of the caller's buffer.
#define WOX_FDRID_TEXT(name, field, facade)                                                                      \
    int CUnitCoreFeederData::name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value, \
                                  ErrStatus* status) {                                                           \
        std::int16_t i = 0;                                                                                      \
        if (!ChkParamFdrID(#name, unitPosId, feederId, subSlot, value, status, &i)) return 0;                    \
        std::memcpy(value, m_pRecords[i].field, sizeof m_pRecords[i].field);                                     \
        return 1;                                                                                                \
    }
// The part-number unit must have a getter of the same name as the row, since name is used for
// both. unitCode chooses the status after a failed read: 1 replaces it with kUnitCode, 0 keeps
// what is in it at that point.
#define WOX_PARTNUM(name, type, unitCode, facade)                                                                \
    int CUnitCoreFeederData::name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, type* value, \
                                  ErrStatus* status) {                                                           \
        std::int16_t i = 0;                                                                                      \
        if (!ChkParamFdrID(#name, unitPosId, feederId, subSlot, value, status, &i)) return 0;                    \
        if (m_pPartNum != nullptr && m_pPartNum->name(m_pRecords[i].PartNumIndex, value, status)) return 1;      \
        return PriCantGetPartNum(#name, i, unitCode, status);                                                    \
    }
#define WOX_PARTNUM_TEXT(name, facade) WOX_PARTNUM(name, char, 1, facade)
// source is the getter's name in the shape unit and may differ from name, which is the name used
// in the traces. A nonzero lenient turns a failed shape read into success.
#define WOX_SHAPE(name, type, source, lenient, facade)                                                           \
    int CUnitCoreFeederData::name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, type* value, \
                                  ErrStatus* status) {                                                           \
        return PriShapeValue(#name, unitPosId, feederId, subSlot, &CUnitCorePartShape::source, value, lenient != 0,  \
                             status);                                                                            \
    }
#define WOX_PACKAGE(name, type, source, facade)                                                                  \
    int CUnitCoreFeederData::name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, type* value, \
                                  ErrStatus* status) {                                                           \
        return PriPackageValue(#name, unitPosId, feederId, subSlot, &CUnitCorePartPackage::source, value, status);   \
    }
// Expands to nothing, because these rows have signatures or rules that the patterns above don't
// cover; their bodies are written out by hand.
#define WOX_OWN(name, params, args, facade)
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederGetters.def"

// *value receives the AVL index even when it is negative. A return of 0 therefore has two
// meanings, and the caller must look at the status: ErrCode 0 says that the feeder has no AVL,
// another code says that the look-up failed.
int CUnitCoreFeederData::GetProgFdrAVLDataIndexByFdrID(std::int32_t unitPosId, std::int32_t feederId,
                                                       std::int32_t subSlot, std::int16_t* value, ErrStatus* status) {
    std::int16_t i = 0;
    if (!ChkParamFdrID("GetProgFdrAVLDataIndexByFdrID", unitPosId, feederId, subSlot, value, status, &i)) return 0;
    *value = m_pRecords[i].AVLIndex;
    if (*value >= 0) return 1;
    // A feeder without AVL: no AVL row, and no error.
    *status = {0, 0};
    return 0;
}

// --- Look-ups through the part data ----------------------------------------------------------

int CUnitCoreFeederData::PriCantGetPartNum(const char* func, std::int16_t feeder, bool unitCode,
                                           ErrStatus* status) const {
    Trace("Can't get PartNum Data");
    Trace(func);
    TracePrintf("    FeederID:[%ld]", static_cast<long>(m_pRecords[feeder].FeederID));
    TracePrintf("PartNumIdx:[%d]", m_pRecords[feeder].PartNumIndex);
    // Without unitCode the status stays as the failed call left it, so a more exact code from
    // there is not lost. The fixed return of 0 lets callers write the failure as one return
    // statement.
    if (unitCode) *status = {kUnitCode, 0};
    return 0;
}

// A feeder without AVL counts as success here, with an empty name, while
// GetProgFdrAVLDataIndexByFdrID returns 0 for the same feeder.
int CUnitCoreFeederData::GetProgAVLName(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                        char* value, ErrStatus* status) {
    std::int16_t i = 0;
    if (!ChkParamFdrID("GetProgAVLName", unitPosId, feederId, subSlot, value, status, &i)) return 0;
    const std::int16_t row = m_pRecords[i].AVLIndex;
    if (row < 0) {
        value[0] = '\0';
        return 1;
    }
    if (m_pAVL != nullptr && m_pAVL->GetProgAVLName(row, value, status)) return 1;
    return PriCantGetPartNum("GetProgAVLName", i, true, status);
}

int CUnitCoreFeederData::GetPartNumDataCnt(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                           std::int16_t* value, ErrStatus* status) {
    std::int16_t i = 0;
    if (!ChkParamFdrID("GetPartNumDataCnt", unitPosId, feederId, subSlot, value, status, &i)) return 0;
    const std::int16_t row = m_pRecords[i].AVLIndex;
    // No AVL row means no part numbers to list: the count is 0 and the call succeeds, so a loop
    // from 0 to the count simply doesn't run.
    if (row < 0) {
        *value = 0;
        return 1;
    }
    if (m_pAVL != nullptr && m_pAVL->GetPartNumDataCnt(row, value, status)) return 1;
    return PriCantGetPartNum("GetPartNumDataCnt", i, true, status);
}

// A feeder without AVL is an error here, since there is no entry to give back. Callers should take
// the count from GetPartNumDataCnt first and ask for entries below it; entry itself goes to the
// AVL unit as it came.
int CUnitCoreFeederData::GetPartNumData(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                        std::int16_t entry, char* value, ErrStatus* status) {
    std::int16_t i = 0;
    if (!ChkParamFdrID("GetPartNumData", unitPosId, feederId, subSlot, value, status, &i)) return 0;
    const std::int16_t row = m_pRecords[i].AVLIndex;
    if (row >= 0 && m_pAVL != nullptr && m_pAVL->GetPartNumData(row, entry, value, status)) return 1;
    return PriCantGetPartNum("GetPartNumData", i, true, status);
}

// The form by index takes the key from the row and calls the form by key, so both share one
// look-up. The index has to be checked first because the record is read here.
int CUnitCoreFeederData::GetProgPartNum(std::int16_t index, char* value, ErrStatus* status) {
    if (!ChkParamIndex("GetProgPartNum", index, value, status)) return 0;
    const FeederRecord& r = m_pRecords[index];
    return GetProgPartNum(r.UnitPosID, r.FeederID, r.SubSlot, value, status);
}

int CUnitCoreFeederData::GetProgShapName(std::int16_t index, char* value, ErrStatus* status) {
    if (!ChkParamIndex("GetProgShapName", index, value, status)) return 0;
    const FeederRecord& r = m_pRecords[index];
    return GetProgShapName(r.UnitPosID, r.FeederID, r.SubSlot, value, status);
}

namespace {
// Shared by the shape and the package look-up; what tells which of the two indexes was missing.
void TraceIndexes(const char* what, const char* func, std::int16_t feeder, std::int16_t partNum) {
    Trace(what);
    Trace("   from PartNum");
    TracePrintf("FdrIdx   :[%d]", feeder);
    TracePrintf("PrtNumIdx:[%d]", partNum);
    Trace(func);
}
}  // namespace

// Follows the feeder's part number to its shape index. feeder must be a row that a parameter check
// has already accepted, as it is used on m_pRecords without another test. On failure any code left
// by the part-number unit is replaced by kUnitCode.
int CUnitCoreFeederData::PriShapeIndex(const char* func, std::int16_t feeder, std::int16_t* shape,
                                       ErrStatus* status) const {
    const std::int16_t partNum = m_pRecords[feeder].PartNumIndex;
    if (m_pPartNum != nullptr && m_pPartNum->GetProgPartShapeIdx(partNum, shape, status)) return 1;
    TraceIndexes("Can't get PartShape Index", func, feeder, partNum);
    *status = {kUnitCode, 0};
    return 0;
}

// The counterpart of PriShapeIndex for the package index, with the same precondition on feeder and
// the same status on failure.
int CUnitCoreFeederData::PriPackageIndex(const char* func, std::int16_t feeder, std::int16_t* package,
                                         ErrStatus* status) const {
    const std::int16_t partNum = m_pRecords[feeder].PartNumIndex;
    if (m_pPartNum != nullptr && m_pPartNum->GetProgPartPackageIdx(partNum, package, status)) return 1;
    TraceIndexes("Can't get PartPack Index", func, feeder, partNum);
    *status = {kUnitCode, 0};
    return 0;
}

// value goes straight to PriShapeIndex as its output, which is allowed because ChkParamFdrID has
// already refused a null pointer.
int CUnitCoreFeederData::GetFdrPartShapeIdx(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                            std::int16_t* value, ErrStatus* status) {
    std::int16_t i = 0;
    if (!ChkParamFdrID("GetFdrPartShapeIdx", unitPosId, feederId, subSlot, value, status, &i)) return 0;
    return PriShapeIndex("GetFdrPartShapeIdx", i, value, status);
}

int CUnitCoreFeederData::GetFdrPartPackageIdx(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                              std::int16_t* value, ErrStatus* status) {
    std::int16_t i = 0;
    if (!ChkParamFdrID("GetFdrPartPackageIdx", unitPosId, feederId, subSlot, value, status, &i)) return 0;
    return PriPackageIndex("GetFdrPartPackageIdx", i, value, status);
}

int CUnitCoreFeederData::GetProgHeight(std::int16_t index, double* value, ErrStatus* status) {
    if (!ChkParamIndex("GetProgHeight", index, value, status)) return 0;
    const FeederRecord& r = m_pRecords[index];
    return GetProgHeight(r.UnitPosID, r.FeederID, r.SubSlot, value, status);
}

// Needs two things from the part number: the shape index, which selects the shape, and the
// direction, which the shape unit takes along with it to give the two sizes.
int CUnitCoreFeederData::GetProgWideRangeNzlMinMaxSize(std::int32_t unitPosId, std::int32_t feederId,
                                                       std::int32_t subSlot, double* minimum, double* maximum,
                                                       ErrStatus* status) {
    const char* func = "GetProgWideRangeNzlMinMaxSize";
    std::int16_t i = 0, shape = -1, direction = 0;
    // ChkParamFdrID tests a single output pointer, so the two are folded into one: with maximum
    // null, out is null; otherwise out is minimum, which may be null itself. Either missing
    // pointer thus fails the check.
    const void* out = maximum != nullptr ? minimum : nullptr;
    if (!ChkParamFdrID(func, unitPosId, feederId, subSlot, out, status, &i) || !PriShapeIndex(func, i, &shape, status))
        return 0;
    if (m_pPartNum == nullptr || !m_pPartNum->GetProgDirection(m_pRecords[i].PartNumIndex, &direction, status))
        return PriCantGetPartNum(func, i, true, status);
    if (m_pPartShape != nullptr &&
        m_pPartShape->GetProgWideRangeNzlMinMaxSize(shape, direction, minimum, maximum, status))
        return 1;
    PriCantGetShape(func, feederId, shape);
    *status = {kUnitCode, 0};
    return 0;
}

int CUnitCoreFeederData::GetProgNzlName(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                        char* value, ErrStatus* status) {
    // The shape's name is read whole into a buffer of the output's size, then cut to 15 characters.
    char name[kShapeNozzleNameSize] = {};
    // The local buffer is never null, so a null value must be passed on as null for ChkParamFdrID
    // to refuse it; otherwise the copy below would write through it. Until the read has succeeded
    // the caller's buffer is not touched.
    if (!PriShapeValue("GetProgNzlName", unitPosId, feederId, subSlot, &CUnitCorePartShape::GetProgNzlName,
                       value != nullptr ? name : nullptr, false, status))
        return 0;
    name[kShapeNozzleNameSize - 1] = '\0';
    // Copies the full kShapeNozzleNameSize bytes even for a short name, so the caller's buffer
    // must have that size.
    std::memcpy(value, name, sizeof name);
    return 1;
}

// The row is known from the index, so PriShapeIndex is called directly, with no search by key.
int CUnitCoreFeederData::GetProgShpIndex(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    if (!ChkParamIndex("GetProgShpIndex", index, value, status)) return 0;
    return PriShapeIndex("GetProgShpIndex", index, value, status);
}

int CUnitCoreFeederData::GetProgDoPickupFeederCheck(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    if (!ChkParamIndex("GetProgDoPickupFeederCheck", index, value, status)) return 0;
    const FeederRecord& r = m_pRecords[index];
    // PriShapeValue searches again by key, so a valid index can still fail here if the record
    // holds a negative id, and with duplicate keys the first such row supplies the part number.
    return PriShapeValue("GetProgDoPickupFeederCheck", r.UnitPosID, r.FeederID, r.SubSlot,
                         &CUnitCorePartShape::GetProgDoPickupFeederCheck, value, false, status);
}

int CUnitCoreFeederData::GetProgPackType(std::int16_t index, char* value, ErrStatus* status) {
    if (!ChkParamIndex("GetProgPackType", index, value, status)) return 0;
    const FeederRecord& r = m_pRecords[index];
    return GetProgPackType(r.UnitPosID, r.FeederID, r.SubSlot, value, status);
}

// --- Totals and tables -----------------------------------------------------------------------

#define WOX_COPY(name, type, source)                                     \
    int CUnitCoreFeederData::name(type* value, ErrStatus* status) {      \
        if (!ChkParamTable(#name, value, status)) return 0;              \
        *value = source;                                                 \
        return 1;                                                        \
    }
// These getters depend on the pointer check alone. Each assigns its member as a whole to the
// caller's object, and the two signed counts are cast to the unsigned type of their signatures.
WOX_COPY(GetProgTotalPlaceSeq, std::uint16_t, m_usTotalPlaceSeq)
WOX_COPY(GetProgTotalAVLName, std::uint16_t, static_cast<std::uint16_t>(m_sTotalAVLName))
WOX_COPY(GetProgFeederCnt, std::uint16_t, static_cast<std::uint16_t>(m_sFeederCount))
WOX_COPY(GetProgNGPRejectUnitInfo, NGPRejectUnitTable, m_NGPReject)
WOX_COPY(GetProgGlueTrialUnitInfo, GlueTrialUnitTable, m_GlueUnits)
WOX_COPY(GetProgFluxUnitInfo, FluxUnitTable, m_FluxUnits)
WOX_COPY(GetProgBeltStickInfo, FeederPosTable, m_BeltStick)
WOX_COPY(GetProgSegmentInfo, PrugFeederTable, m_Prug)
WOX_COPY(GetProgLCRCheckUnitInfo, LcrCheckUnitInfo, m_LcrCheckUnit)
#undef WOX_COPY

// --- Further operations ----------------------------------------------------------------------

std::int32_t CUnitCoreFeederData::PriSeqLimit() const {
    // Works with a status of its own because the callers want a plain number. If the revision
    // can't be read it stays -1, which lies in neither revision group, so the limit becomes 2000,
    // or 4000 when the sequence check is set to be ignored. The machine type plays no part here,
    // unlike in CheckTotalPlaceSeqCount.
    std::int16_t revision = -1;
    ErrStatus own{0, 0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module == nullptr || !module->GetProgModuleRevision(&revision, &own)) revision = -1;
    if (IsModuleRevision56789(revision)) return 6000;
    if (IgnoreWOX4000SeqDataCheck() == 0) return 2000;
    return IsModuleRevision234(revision) ? kRefListSize : 4000;
}

std::span<const std::int32_t> CUnitCoreFeederData::FdrSeqIDs() const {
    // A view of m_lRefList, not a copy. Its length is the limit for the module and not the number
    // of sequences loaded, so entries past m_usTotalPlaceSeq are part of it.
    return {m_lRefList, static_cast<std::size_t>(PriSeqLimit())};
}

int CUnitCoreFeederData::GetProgFdrSeqID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    if (!ChkParamTable("GetProgFdrSeqID", value, status)) return 0;
    // The bound is the module's limit, not the loaded total: with a limit of 2000, index 1999 is
    // answered even if fewer sequences exist. A bad index gives kUnitCode here, where the feeder
    // getters give kIndexRange.
    if (index < 0 || index >= PriSeqLimit()) {
        Trace("ChkParam:[Index Range Error]");
        TraceTail("GetProgFdrSeqID", m_eOwnJobArea);
        *status = {kUnitCode, 0};
        return 0;
    }
    *value = m_lRefList[index];
    return 1;
}

int CUnitCoreFeederData::GetProgFeederDataIndex(std::int16_t stage, std::int16_t slot, std::int32_t unitPosId,
                                                std::int32_t subSlot, std::int16_t* index, ErrStatus* status) {
    if (!ChkParamTable("GetProgFeederDataIndex", index, status)) return 0;
    // Stage and slot form the last four digits of a feeder id: stage 2, slot 15 gives 2015. The
    // remainder below removes the higher digits, so feeder ids 2015 and 12015 both match, and
    // unitPosId and subSlot must then tell them apart. The first match wins.
    const std::int32_t position = stage * 1000 + slot;
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.FeederID % 10000 == position && r.UnitPosID == unitPosId && r.SubSlot == subSlot) {
            *index = i;
            return 1;
        }
    }
    TraceStrL3("Err:GetPrgFdrDataIdx:Ja,St,Slt", m_eOwnJobArea, stage, slot);
    // Sets the code alone and keeps the rest of *status, unlike the checks above, which replace
    // the whole structure.
    status->ErrCode = kNotFound;
    return 0;
}

// Compares the index stored in the feeder records, so a part number that no feeder holds gives 0,
// as does an empty table.
int CUnitCoreFeederData::IsPartNumOnUnitPos1516(std::int16_t partNumIndex) const {
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        if (r.PartNumIndex == partNumIndex && (r.UnitPosID == 15 || r.UnitPosID == 16)) return 1;
    }
    return 0;
}

// Goes through all part numbers and not through the feeders, so a part counts even if no feeder
// carries it. After the pointer checks, errors of the units go to a local status: a return of 0
// with *status unchanged can mean missing data or no matching part.
int CUnitCoreFeederData::GetSqueegeeHeightRange(double* largest, double* smallest, ErrStatus* status) {
    if (!ChkParamTable("GetSqueegeeHeightRange", largest, status) ||
        !ChkParamTable("GetSqueegeeHeightRange", smallest, status))
        return 0;
    std::uint16_t parts = 0;
    ErrStatus own{0, 0};
    if (m_pRecords == nullptr || m_pPartNum == nullptr || m_pPartShape == nullptr ||
        !m_pPartNum->GetProgTotalPartNum(&parts, &own))
        return 0;
    int found = 0;
    for (std::uint16_t n = 0; n < parts; ++n) {
        std::int16_t shape = -1;
        std::int32_t flux = 0;
        double height = 0;
        const auto part = static_cast<std::int16_t>(n);
        // The tests run in order of need: the shape index first, then its flux flag, then the
        // height. A part that fails a step or doesn't use flux is skipped and doesn't end the
        // search.
        if (!m_pPartNum->GetProgPartShapeIdx(part, &shape, &own) || !m_pPartShape->GetProgDoFlux(shape, &flux, &own) ||
            flux == 0 || !m_pPartShape->GetProgSqueegeeHeight(shape, &height, &own))
            continue;
        // The first height found sets both results, so the caller's initial values never take
        // part. Heights 0.3, 0.5 and 0.2 give a largest of 0.3, 0.5, 0.5 and a smallest of 0.3,
        // 0.3, 0.2.
        if (found == 0 || height > *largest) *largest = height;
        if (found == 0 || height < *smallest) *smallest = height;
        found = 1;
    }
    // With 0 neither output has been written, so the caller must test the result before using
    // them.
    return found;
}

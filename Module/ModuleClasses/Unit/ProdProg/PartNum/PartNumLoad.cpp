// Part-number records: allocation, names, the loading of the PARTNO sections, the distinct
// shape and package counts and the release of the records.
#include "Common/TextHelpers.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::int32_t kItemRecord = 2;  // path kind of the PARTNO sections: opened, so that a missing one is seen
constexpr std::uint32_t kShortItem = 64;
constexpr std::uint32_t kLongItem = 256;

}  // namespace

// Assigns a fresh value-initialised record, so members without an initialiser of their own become
// zero. SetPartNumName depends on this, as it takes an empty partNum for a free slot.
void InitPartNumRecord(PartNumRecord* record) { *record = PartNumRecord{}; }

CUnitCorePartNum* CUnitCorePartNum::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePartNum, kCoreIndexes>::Get(coreIndex, "CUnitCorePartNum");
}

// Gives null when there are no records or the number lies outside 0 to m_sPartNumCount - 1. The
// first argument is ignored, since all rows of this class refer to the one record array.
void* CUnitCorePartNum::PriRowRecord(std::uint8_t, std::int32_t record) const {
    if (m_pRecords == nullptr || record < 0 || record >= m_sPartNumCount) return nullptr;
    return &m_pRecords[record];
}

// Returns either the bare part number or a labelled form, as the row asks. The labelled form lives
// in a member buffer, so the next such call overwrites it and a caller must use it before then.
// The record number is not checked here and has to be valid.
const char* CUnitCorePartNum::PriRecordName(const UnitRow& row, std::int32_t record) const {
    if (row.args != Args::RecordNote) return m_pRecords[record].partNum;
    std::snprintf(m_szRecordLabel, sizeof m_szRecordLabel, "Part Number : %s", m_pRecords[record].partNum);
    return m_szRecordLabel;
}

// Sets up the record array for a program. It expects no records to be held, because m_pRecords is
// simply overwritten and ClearVaObject is what gives a block back to the pool. A count of zero or
// less is a program without part numbers and counts as success.
int CUnitCorePartNum::AllocPartNumMono(std::int16_t count, ErrStatus* status) {
    m_sPartNumCount = count;
    if (count <= 0) {
        m_sPartNumCount = 0;
        Trace("AllocPartNumMono NoPrt");
        Trace("AllocPartNumMono PrgOK0");
        return 1;
    }
    m_pRecords = static_cast<PartNumRecord*>(
        PoolAlloc(static_cast<std::uint32_t>(count * sizeof(PartNumRecord)), m_pPrgAlloc));
    if (m_pRecords == nullptr) {
        // Keeps the rule that a positive count means records exist. SetPartNumData tests the count
        // alone before its loaders index m_pRecords.
        m_sPartNumCount = 0;
        if (status != nullptr) *status = {kNoMemory, 0};
        unittrace::Line(0, "CUnitCorePartNum %d", __LINE__);
        Trace("AllocPartNumMono PrgNG");
        return 0;
    }
    // The pool hands out plain memory on which no constructor has run, so each record needs its
    // starting values before names are looked up in it.
    for (std::int16_t i = 0; i < count; ++i) InitPartNumRecord(&m_pRecords[i]);
    return 1;
}

// Finds the record of a name, ignoring case, or gives the name the first free record. With records
// "A", "" and "", the name "b" takes index 1, and a later "a" returns index 0 without changing the
// stored spelling. The index is written only if the caller passed a pointer.
int CUnitCorePartNum::SetPartNumName(const char* name, std::int16_t* index, ErrStatus* status) {
    Trace(name != nullptr ? name : "");
    // Without records there is no index to give: -1 tells the caller so.
    if (m_sPartNumCount <= 0 || m_pRecords == nullptr) {
        if (index != nullptr) *index = -1;
        return 1;
    }
    // Comes after the test for records, so an empty name is an error only when there are records
    // to search.
    if (name == nullptr || name[0] == '\0') {
        if (status != nullptr) *status = {kUnitCode, 0};
        unittrace::Line(0, "CUnitCorePartNum %d", __LINE__);
        Trace("SetPartNumName PrgNG1");
        return 0;
    }
    for (std::int16_t i = 0; i < m_sPartNumCount; ++i) {
        PartNumRecord& r = m_pRecords[i];
        // Slots are filled from the front, so reaching an empty one means the name was not found
        // among those in use and can be placed here.
        if (r.partNum[0] == '\0') CopyText(r.partNum, name);
        else if (StrCmpNoCase(r.partNum, name) != 0) continue;
        if (index != nullptr) *index = i;
        return 1;
    }
    // Reached when every record holds a different name: with two records, the third distinct name
    // ends here.
    if (status != nullptr) *status = {kUnitCode, 0};
    unittrace::Line(0, "CUnitCorePartNum %d", __LINE__);
    Trace("SetPartNumName PrgNG2");
    return 0;
}

// Loads the sections of one part number into record n, which SetPartNumName normally supplies as
// its index. Without part numbers there is nothing to load, and that is success whatever n is.
int CUnitCorePartNum::SetPartNumData(std::int16_t n, std::uint32_t localData, ErrStatus* status) {
    if (m_sPartNumCount <= 0) {
        Trace("SetPartNumData NoPrt");
        Trace("SetPartNumData PrgOK");
        return 1;
    }
    // The loaders index m_pRecords[n] without a test of their own, so this check has to come
    // before them. It also refuses the -1 that SetPartNumName gives when there are no records.
    if (n < 0 || n >= m_sPartNumCount) {
        if (status != nullptr) *status = {kUnitCode, 0};
        unittrace::Line(0, "CUnitCorePartNum %d", __LINE__);
        Trace("SetPartNumData PrgNG1");
        return 0;
    }
    const char* failed = nullptr;
    // The chain stops at the first section that fails, so later ones are not read and status stays
    // as the failing loader left it.
    if (!PriSetPrtNumProp(localData, n, status)) failed = "SetPartNumData(Prop) ERR1";
    else if (!PriSetPrtNumInfo(localData, n, status)) failed = "CreatePartNum(Info) ERR2";
    else if (!PriSetPrtNumTvr(localData, n, status)) failed = "CreatePartNum(TVR) ERR3";
    if (failed != nullptr) {
        Trace(failed);
        Trace("SetPartNumData PrgNG2");
        return 0;
    }
    Trace("SetPartNumData PrgOK");
    return 1;
}

// Opens the section, walks its item table for record n and closes it again; the loader for
// PARTNO.INFORMATION follows the same steps. The section carries a different name while the rows
// are walked and gets its own back before closing.
int CUnitCorePartNum::PriSetPrtNumProp(std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    CUnitSection section(*this, localData, kItemRecord, "PriSetPrtNumProp", kShortItem);
    const char* args[] = {m_pRecords[n].partNum};
    if (localData == 0) return section.Load(nullptr, false, true, 0, nullptr, status);
    // A section that does not open is handed to EvaluateOpen along with the part number, so the
    // message can say which part lacks it. Close is not called on this path.
    if (!section.Open("PARTNO.PROPERTY", status)) return section.EvaluateOpen(true, kMissingProperty, status, 1, args);
    section.Name("PriSetGetProperty");
    const int walked = section.Rows(PartNumRows::kProperty, n, status);
    section.Name("PriSetPrtNumProp");
    // Close also runs after a failed walk, so an opened section does not stay open. Only kFailed
    // is passed on as 0; other results of the walk count as success.
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status);
}

// Differs from PriSetPrtNumProp in its table, its missing-section code and the larger item size,
// kLongItem.
int CUnitCorePartNum::PriSetPrtNumInfo(std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    CUnitSection section(*this, localData, kItemRecord, "PriSetPrtNumInfo", kLongItem);
    const char* args[] = {m_pRecords[n].partNum};
    if (localData == 0) return section.Load(nullptr, false, true, 0, nullptr, status);
    if (!section.Open("PARTNO.INFORMATION", status))
        return section.EvaluateOpen(true, kMissingInformation, status, 1, args);
    section.Name("PriSetGetInfo");
    const int walked = section.Rows(PartNumRows::kInformation, n, status);
    section.Name("PriSetPrtNumInfo");
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status);
}

// The TVR section is optional: a part number without it keeps its TVR fields 0.
int CUnitCorePartNum::PriSetPrtNumTvr(std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    CUnitSection section(*this, localData, kItemRecord, "PriSetPrtNumTvr", kShortItem);
    if (localData == 0) return section.Load(nullptr, false, false, 0, nullptr, status);
    if (!section.Open("PARTNO.TVR", status)) {
        // A missing section is normal here, so whatever the failed Open left in status is wiped.
        // Otherwise the caller would get a success result together with an error code.
        if (status != nullptr) *status = {0, 0};
        Trace("!!!PriSetPrtNumTvr OpenSection");
        return 1;
    }
    section.Name("PriSetGetTvr");
    const int walked = section.Rows(PartNumRows::kTvr, n, status);
    section.Name("PriSetPrtNumTvr");
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status);
}

// --- Counts -----------------------------------------------------------------------------------

namespace {
// Records whose text at `field` no record before them has (any case); empty texts count once.
template <class Field>
std::int16_t Distinct(const PartNumRecord* records, std::int16_t count, Field field) {
    std::int16_t distinct = 0;
    for (std::int16_t i = 0; i < count; ++i) {
        bool seen = false;
        // Compares each record with those before it and stops at the first match. "R1", "r1" and
        // "C2" give 2. The work grows with the square of the count: 1000 different names need
        // 499500 comparisons.
        for (std::int16_t j = 0; j < i && !seen; ++j) seen = StrCmpNoCase(field(records[j]), field(records[i])) == 0;
        if (!seen) ++distinct;
    }
    return distinct;
}
}  // namespace

void CUnitCorePartNum::PriCountupPartShape() {
    // The lambda takes the record by reference because it returns a pointer to the text inside it;
    // with a copy, that pointer would dangle.
    m_sTotalPartShape = Distinct(m_pRecords, m_sPartNumCount, [](const PartNumRecord& r) { return r.shapeName; });
}

void CUnitCorePartNum::PriCountupPartPackage() {
    m_sTotalPartPackage = Distinct(m_pRecords, m_sPartNumCount, [](const PartNumRecord& r) { return r.packageName; });
}

// Counts the distinct shapes and packages over all records, so it belongs after loading. status
// must not be null, yet it is not written when the counting succeeds.
int CUnitCorePartNum::CalculationPartNum(ErrStatus* status) {
    if (status == nullptr) {
        ReportNullError(kUnitCode, ClassName(), "CalculationPartNum", __LINE__);
        return 0;
    }
    // Totals are set to 0 so that figures from an earlier program do not remain.
    if (m_pRecords == nullptr || m_sPartNumCount <= 0) {
        m_sTotalPartShape = 0;
        m_sTotalPartPackage = 0;
        Trace("CalculationPartNum NoDt");
        Trace("CalculationPartNum PrgOK0");
        return 1;
    }
    PriCountupPartShape();
    PriCountupPartPackage();
    Trace("==== PriCountup Result ====");
    TracePrintf("TotalPartShape:[%d]", m_sTotalPartShape);
    TracePrintf("TotalPartPackage :[%d]", m_sTotalPartPackage);
    Trace("============================");
    Trace("CalculationPartNum PrgOK");
    return 1;
}

// Refreshes the shape total alone and leaves the package total as it is, for use when only shape
// names have changed.
int CUnitCorePartNum::ReCalculationPartShape(ErrStatus* status) {
    if (status == nullptr) {
        ReportNullError(kUnitCode, ClassName(), "ReCalculationPartShape", __LINE__);
        return 0;
    }
    if (m_pRecords == nullptr || m_sPartNumCount <= 0) {
        m_sTotalPartShape = 0;
        Trace(":ReCalculationPartShape NoDt");
        return 1;
    }
    PriCountupPartShape();
    Trace("PriCountupPartShape Result");
    TracePrintf("TotalPartShape:[%d]", m_sTotalPartShape);
    return 1;
}

// Counterpart of ReCalculationPartShape for packages; the shape total is not touched.
int CUnitCorePartNum::ReCalculationPartPackage(ErrStatus* status) {
    if (status == nullptr) {
        ReportNullError(kUnitCode, ClassName(), "ReCalculationPartPackage", __LINE__);
        return 0;
    }
    if (m_pRecords == nullptr || m_sPartNumCount <= 0) {
        m_sTotalPartPackage = 0;
        Trace(":ReCalculationPartPackage NoDt");
        return 1;
    }
    PriCountupPartPackage();
    Trace("PriCountupPartPackage Result");
    TracePrintf("TotalPartPackage :[%d]", m_sTotalPartPackage);
    return 1;
}

// --- Release ----------------------------------------------------------------------------------

namespace {
// Vision objects are held by the vision part of the system: releasing one always succeeds.
void Release(const char* kind, std::int32_t& id) {
    // An id of 0 means no object is held, so nothing is traced and a second release has no effect.
    // The id comes by reference so that the record's own field is cleared.
    if (id == 0) return;
    TracePrintf("%s %ld", kind, static_cast<long>(id));
    id = 0;
}
}  // namespace

// Releases the vision ids of all records, then the records themselves and the totals. The ids must
// go first, since they are stored in the block that is freed. Calling it with no records merely
// resets the counters.
void CUnitCorePartNum::ClearVaObject() {
    for (std::int16_t i = 0; m_pRecords != nullptr && i < m_sPartNumCount; ++i) {
        PartNumRecord& r = m_pRecords[i];
        Release("VA-Clear PartNum1", r.vaPartDataId[0]);
        Release("VA-Clear PartNum2", r.vaPartDataId[1]);
        Release("VA-Clear TvrPick", r.vaTvrPickId);
        Release("VA-Clear TvrDir", r.vaTvrDirId);
        for (int k = 0; k < kTvrNames; ++k) {
            Release("VA-Clear TvrPick(PD)", r.vaTvrPickIdPD[k]);
            Release("VA-Clear TvrDir(PD)", r.vaTvrDirIdPD[k]);
        }
        for (int stage = 0; stage < 2; ++stage) {
            if (r.vaOfcCameraId[stage] != 0)
                TracePrintf("VA-Clear OfcCameraID:stg,id %d %ld", stage, static_cast<long>(r.vaOfcCameraId[stage]));
            r.vaOfcCameraId[stage] = 0;
        }
        Release("VA-Clear 3DCoplaID", r.va3DCoplaId);
    }
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    // With the pointer null and the count 0, the other methods take their paths for no records,
    // and AllocPartNumMono can be called again.
    m_pRecords = nullptr;
    m_sPartNumCount = 0;
    m_sTotalPartShape = 0;
    m_sTotalPartPackage = 0;
}

// Clears the part and OFC camera ids of one record for both stages, leaving its TVR and 3D ids
// alone. A number out of range is ignored without a message.
void CUnitCorePartNum::ClearVaCameraID(std::int16_t n) {
    if (m_pRecords == nullptr || n < 0 || n >= m_sPartNumCount) return;
    PartNumRecord& r = m_pRecords[n];
    for (int stage = 0; stage < 2; ++stage) {
        if (r.vaPartDataId[stage] != 0)
            TracePrintf("VA-Clear CameraID:stg,id %d %ld", stage, static_cast<long>(r.vaPartDataId[stage]));
        r.vaPartDataId[stage] = 0;
    }
    for (int stage = 0; stage < 2; ++stage) {
        if (r.vaOfcCameraId[stage] != 0)
            TracePrintf("VA-Clear OfcCameraID:stg,id %d %ld", stage, static_cast<long>(r.vaOfcCameraId[stage]));
        r.vaOfcCameraId[stage] = 0;
    }
}

// Clears the same four ids as ClearVaCameraID but traces them stage by stage, zero or not. The
// trace has to precede the clearing to show the old ids.
void CUnitCorePartNum::ClearVaPartDataID(std::int16_t n) {
    if (m_pRecords == nullptr || n < 0 || n >= m_sPartNumCount) return;
    PartNumRecord& r = m_pRecords[n];
    for (int stage = 0; stage < 2; ++stage) {
        TraceStrL1("ClearVaPartDataID Part", r.vaPartDataId[stage]);
        TraceStrL1("ClearVaPartDataID OnTheFly", r.vaOfcCameraId[stage]);
        r.vaPartDataId[stage] = 0;
        r.vaOfcCameraId[stage] = 0;
    }
}

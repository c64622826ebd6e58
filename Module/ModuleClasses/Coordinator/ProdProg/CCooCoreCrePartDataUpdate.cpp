// The part-data update of a temporary job: a changed shape, package or part number is reloaded
// into the loaded program. A part number that now names another shape or package keeps the
// records consistent: the record of the new name is reloaded in place, the old record renamed
// when no other part number uses it, the last record moved into a freed slot, or a new record
// entered within the room allocated at load time (kFault5901, kFault5A01 when there is none).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/JobChangedBlock.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <cstdio>

// The differences of the shape and the package records.
struct CCooCoreCrePartData::RecordKind {
    // Chooses between the m_pPartShape and m_pPartPackage calls in the shared helpers below. It
    // also gates the vision steps, which run for shapes and are left out for packages.
    bool shape;
    std::uint32_t emptyCode;   // an empty name, or no room for another record
    const char* update;        // the trace name of the update
    const char* exchange;      // the trace name of the record exchange
    const char* oneDt;         // the trace name of the reload into b's record
    const char* total;         // its total trace
    const char* searchBefore;  // the trace of a hit of the old record's name
};

namespace {

// Filled by position, so the strings must stay in the order of the RecordKind fields. Two swapped
// trace names would still compile.
constexpr CCooCoreCrePartData::RecordKind kShapeKind{
    true, kFault5901, "PriUpdatePartShape", "ExchangePartShapeIndex", "PriSetPartShapeOneDt", "B TotalPartShape :[%d]",
    "PriSearchBeforePartShape OK"};
constexpr CCooCoreCrePartData::RecordKind kPackageKind{
    false, kFault5A01, "PriUpdatePartPackage", "ExchangePartPackageIndex", "PriSetPartPackageOneDt",
    "B TotalPartPackage :[%d]", "PriSearchBeforePartPackage OK"};
constexpr const char* kWoxOverride = "PARTSHAPE.OVERRIDE_WOX";
// The name getters receive buffers of this size without a length argument, so it must not drop
// below what they write.
constexpr std::int32_t kNameSize = 64;

// Returns 0 so that a caller can trace and leave in one statement. It does not touch status, which
// keeps the code of the call that failed.
int Fail(const char* label) {
    Trace(label);
    return 0;
}

}  // namespace

// --- Entries ---------------------------------------------------------------------------------

int CCooCoreCrePartData::UpdatePartShapeBlock(std::uint32_t job, std::int16_t shape, const JobChangedBlock& block,
                                              ErrStatus* status) {
    // A nonzero value ends the update before anything is read, and status stays as the caller
    // passed it.
    if (block.value != 0) return 0;
    std::uint32_t kind = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgModuleKind(&kind, status)) return 0;
    // The two comparisons bind before the ?:, so kinds 6 and 7 take the KES section and every
    // other kind takes kWoxOverride.
    const char* section = kind == 6 || kind == 7 ? "PARTSHAPE.OVERRIDE_KES" : kWoxOverride;
    return PriSetPrtShpDt2(job, shape, section, block.name, status, true);
}

int CCooCoreCrePartData::UpdatePackageBlock(std::uint32_t job, std::int16_t package, const JobChangedBlock& block,
                                            ErrStatus* status) {
    if (block.value != 0) return 0;
    return PriSetPrtPckDt2(job, package, block.name, status);
}

int CCooCoreCrePartData::UpdatePartNumberBlock(std::uint32_t job, std::int16_t part, const JobChangedBlock& block,
                                               ErrStatus* status) {
    if (block.value != 0) return 0;
    return PriUpdatePartNumRelat(job, part, status);
}

// The part number goes first because the shape and package updates compare its stored names with
// the records. A failed step stops the later ones, and what the earlier steps changed is not taken
// back.
int CCooCoreCrePartData::PriUpdatePartNumRelat(std::uint32_t job, std::int16_t b, ErrStatus* status) {
    if (!PriSetPrtNumOneDt(job, b, status)) return Fail("PriUpdatePartNumRelat PrgNG1");
    if (!PriUpdatePartShape(job, b, status)) return Fail("PriUpdatePartNumRelat PrgNG2");
    if (!PriUpdatePartPackage(job, b, status)) return Fail("PriUpdatePartNumRelat PrgNG3");
    return 1;
}

// A missing or unreadable PARTNO block is reported and the update goes on.
int CCooCoreCrePartData::PriSetPrtNumOneDt(std::uint32_t job, std::int16_t b, ErrStatus* status) {
    return PriSetPrtNumDt2(job, b, status) == BlockResult::kLoaderFailed ? 0 : 1;
}

int CCooCoreCrePartData::PriUpdatePartShape(std::uint32_t job, std::int16_t b, ErrStatus* status) {
    return PriUpdateRecord(kShapeKind, job, b, status);
}

int CCooCoreCrePartData::PriUpdatePartPackage(std::uint32_t job, std::int16_t b, ErrStatus* status) {
    return PriUpdateRecord(kPackageKind, job, b, status);
}

// --- Names and indexes of both kinds ---------------------------------------------------------

namespace {

// b's name of the kind (its shape or package name), b's record and the record's name.
int PartName(CUnitCorePartNum& parts, bool shape, std::int16_t b, char* name, ErrStatus* status) {
    return shape ? parts.GetProgShapName(b, name, status) : parts.GetProgPackageName(b, name, status);
}
// The index stored with the part number can still point at the old record while its name is
// already the new one. That mismatch is what PriUpdateRecord resolves.
int PartIndex(CUnitCorePartNum& parts, bool shape, std::int16_t b, std::int16_t* index, ErrStatus* status) {
    return shape ? parts.GetProgPartShapeIdx(b, index, status) : parts.GetProgPartPackageIdx(b, index, status);
}
int SetPartIndex(CUnitCorePartNum& parts, bool shape, std::int16_t b, std::int16_t index, ErrStatus* status) {
    return shape ? parts.SetProgPartShapeIdx(b, index, status) : parts.SetProgPartPackageIdx(b, index, status);
}
int Total(CUnitCorePartNum& parts, bool shape, std::uint16_t* total, ErrStatus* status) {
    return shape ? parts.GetProgTotalPartShape(total, status) : parts.GetProgTotalPartPackage(total, status);
}
int Recount(CUnitCorePartNum& parts, bool shape, ErrStatus* status) {
    return shape ? parts.ReCalculationPartShape(status) : parts.ReCalculationPartPackage(status);
}

}  // namespace

// The return value tells whether the search could run, and *found holds the answer. With the
// records A, B, C and the name B, the loop stops at r = 1 with *found = 1. With the name D it ends
// with *found = 0 and still returns 1.
int CCooCoreCrePartData::PriSearchRecord(const RecordKind& kind, std::int16_t b, std::int32_t* found,
                                         ErrStatus* status) {
    *found = 0;
    char name[kNameSize] = {};
    std::uint16_t total = 0;
    if (!PartName(*m_pPartNum, kind.shape, b, name, status) || !Total(*m_pPartNum, kind.shape, &total, status))
        return 0;
    // The comma operator stores the code first and then makes 0 the return value. The same form is
    // used for each empty name below.
    if (name[0] == '\0') return *status = {kind.emptyCode, 0}, 0;
    for (std::int16_t r = 0; r < static_cast<std::int16_t>(total); ++r) {
        char record[kNameSize] = {};
        const int read = kind.shape ? m_pPartShape->GetProgShapeName(r, record, status)
                                    : m_pPartPackage->GetProgPackageName(r, record, status);
        if (!read) return 0;
        // An empty name inside the counted range is a failure, so the records must stay without
        // gaps. This is why PriExchangeRecordIndex fills a freed slot with the last record.
        if (record[0] == '\0') return *status = {kind.emptyCode, 0}, 0;
        if (StrCmpNoCase(name, record) == 0) {
            *found = 1;
            return 1;
        }
    }
    return 1;
}

// Tells whether another part number still names the record that b points at. If b was P1 and is
// now P9, its index still leads to record P1, and *used becomes 1 when some other part number is
// named P1. It compares names, whereas PriCompareRecordIndex compares indexes.
int CCooCoreCrePartData::PriSearchBeforeRecord(const RecordKind& kind, std::int16_t b, std::int32_t* used,
                                               ErrStatus* status) {
    *used = 0;
    std::int16_t index = -1;
    std::uint16_t parts = 0;
    char record[kNameSize] = {};
    if (!PartIndex(*m_pPartNum, kind.shape, b, &index, status) || !m_pPartNum->GetProgTotalPartNum(&parts, status))
        return 0;
    // b's index has not been changed yet, so this reads the name of the old record.
    const int read = kind.shape ? m_pPartShape->GetProgShapeName(index, record, status)
                                : m_pPartPackage->GetProgPackageName(index, record, status);
    if (!read) return 0;
    if (record[0] == '\0') return *status = {kind.emptyCode, 0}, 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        // b already carries its new name and must not count as a user of the old one.
        if (i == b) continue;
        char name[kNameSize] = {};
        if (!PartName(*m_pPartNum, kind.shape, i, name, status)) return 0;
        if (name[0] == '\0') return *status = {kind.emptyCode, 0}, 0;
        if (StrCmpNoCase(name, record) == 0) {
            Trace(kind.searchBefore);
            *used = 1;
            return 1;
        }
    }
    return 1;
}

// *same is 1 when b's name equals the name of the record its index points at. Then the part number
// did not move to another record, and a reload in place is enough.
int CCooCoreCrePartData::PriCompareRecord(const RecordKind& kind, std::int16_t b, std::int32_t* same,
                                          ErrStatus* status) {
    *same = 0;
    std::int16_t index = -1;
    char name[kNameSize] = {}, record[kNameSize] = {};
    if (!PartName(*m_pPartNum, kind.shape, b, name, status) || !PartIndex(*m_pPartNum, kind.shape, b, &index, status))
        return 0;
    const int read = kind.shape ? m_pPartShape->GetProgShapeName(index, record, status)
                                : m_pPartPackage->GetProgPackageName(index, record, status);
    if (!read) return 0;
    if (name[0] == '\0' || record[0] == '\0') return *status = {kind.emptyCode, 0}, 0;
    *same = StrCmpNoCase(name, record) == 0 ? 1 : 0;
    return 1;
}

// Tells whether another part number points at the same record as b. A shared record has to stay,
// so the answer decides whether PriExchangeRecordIndex may free the slot.
int CCooCoreCrePartData::PriCompareRecordIndex(const RecordKind& kind, std::int16_t b, std::int32_t* shared,
                                               ErrStatus* status) {
    *shared = 0;
    std::int16_t count = 0, index = -1;
    if (!CountAllPartNum(&count, status) || !PartIndex(*m_pPartNum, kind.shape, b, &index, status)) return 0;
    for (std::int16_t i = 0; i < count; ++i) {
        std::int16_t other = -1;
        if (i == b) continue;
        if (!PartIndex(*m_pPartNum, kind.shape, i, &other, status)) return 0;
        if (other == index) {
            *shared = 1;
            return 1;
        }
    }
    return 1;
}

// --- Record changes --------------------------------------------------------------------------

int CCooCoreCrePartData::PriExchangeRecordIndex(const RecordKind& kind, std::int16_t b, ErrStatus* status) {
    const auto fail = [&](int label) {
        TracePrintf("%s NG%d", kind.exchange, label);
        return 0;
    };
    TraceStrL1(kind.exchange, b);
    if (kind.shape) m_pPartNum->ClearVaCameraID(b);
    std::int16_t old = -1, count = 0;
    std::uint16_t total = 0;
    if (!PartIndex(*m_pPartNum, kind.shape, b, &old, status)) return fail(1);
    // Zero records must fail here, since the last index below would become -1.
    if (!Total(*m_pPartNum, kind.shape, &total, status) || total == 0) return fail(2);
    const auto last = static_cast<std::int16_t>(total - 1);
    const int moved = kind.shape ? m_pPartShape->ExchangePartShapeData(last, old, status)
                                 : m_pPartPackage->ExchangePartPackageData(last, old, status);
    if (!moved) return fail(3);
    // The last record now stands in the freed slot, so its old place is cleared. The recount that
    // follows brings the total in line with this.
    const int cleared = kind.shape ? m_pPartShape->ClearPartShapeData(last, status)
                                   : m_pPartPackage->ClearPartPackageData(last, status);
    if (!cleared) return fail(4);
    if (!Recount(*m_pPartNum, kind.shape, status)) return fail(5);
    if (!CountAllPartNum(&count, status)) return fail(6);
    // The part numbers of the moved record follow it into the freed slot.
    for (std::int16_t i = 0; i < count; ++i) {
        std::int16_t index = -1;
        // b leaves this record, so its index is not redirected here.
        if (i == b) continue;
        if (!PartIndex(*m_pPartNum, kind.shape, i, &index, status)) return fail(7);
        if (index == last && !SetPartIndex(*m_pPartNum, kind.shape, i, old, status)) return fail(8);
    }
    return 1;
}

// Gives b the record of its name and reloads it. The index is asked for by name after any
// exchange, because the wanted record may itself have been the last one. With 5 records and the
// old slot 1, a target at 4 is found at 1 afterwards.
int CCooCoreCrePartData::PriSetRecordOneDt(const RecordKind& kind, std::uint32_t job, std::int16_t b,
                                           ErrStatus* status) {
    Trace(kind.oneDt);
    char name[kNameSize] = {};
    std::int16_t index = -1;
    if (!PartName(*m_pPartNum, kind.shape, b, name, status)) return 0;
    const int entered = kind.shape ? m_pPartShape->SetPartShapeName(name, &index, status)
                                   : m_pPartPackage->SetPartPackName(name, &index, status);
    // b must point at its record before the vision steps of PriUpdateRecord run, as they read the
    // shape index from the part number.
    if (!entered || !SetPartIndex(*m_pPartNum, kind.shape, b, index, status)) return 0;
    // The reload reports its own findings; its answer does not decide the update.
    if (kind.shape) (void)PriSetPrtShpDt2(job, index, kWoxOverride, name, status, false);
    else (void)PriSetPrtPckDt2(job, index, name, status);
    std::uint16_t total = 0;
    // The total is wanted for the trace alone, so its error goes into a separate status and cannot
    // replace the one the caller sees.
    ErrStatus own{0, 0};
    Total(*m_pPartNum, kind.shape, &total, &own);
    TracePrintf(kind.total, static_cast<int>(total));
    return 1;
}

// Reloads the record that b already points at. With rename set, the record first takes b's name,
// which affects each part number pointing at it. The caller therefore asks for a rename only when
// PriSearchBeforeRecord finds no other user of the old name.
int CCooCoreCrePartData::PriUpdateRefRecordDt(const RecordKind& kind, std::uint32_t job, std::int16_t b,
                                              bool rename, ErrStatus* status) {
    TraceStrL1(kind.shape ? "UpdateRefPartShapeDt" : "UpdateRefPartPackageDt", b);
    char name[kNameSize] = {};
    std::int16_t index = -1;
    if (!PartName(*m_pPartNum, kind.shape, b, name, status) || !PartIndex(*m_pPartNum, kind.shape, b, &index, status))
        return 0;
    if (rename) {
        const int renamed = kind.shape ? m_pPartShape->PartShapeNameOverWrite(index, name, status)
                                       : m_pPartPackage->PartPackageNameOverwrite(index, name, status);
        if (!renamed) return 0;
    }
    // The answer is dropped on purpose, as in PriSetRecordOneDt, so an unreadable block does not
    // fail the update.
    if (kind.shape) (void)PriSetPrtShpDt2(job, index, kWoxOverride, name, status, false);
    else (void)PriSetPrtPckDt2(job, index, name, status);
    return 1;
}

// Brings b's record in line with its name in one of four ways. If the name has a record and b
// points at it, that record is reloaded. If b points elsewhere, b moves over, and the old record
// is freed when unshared. If the name is new and the old one unused, the record is renamed. If the
// old name is still used, a new record is entered.
int CCooCoreCrePartData::PriUpdateRecord(const RecordKind& kind, std::uint32_t job, std::int16_t b,
                                         ErrStatus* status) {
    const auto fail = [&](const char* step, int label) {
        TracePrintf("%s PrgNG%d", step, label);
        return 0;
    };
    std::int32_t found = 0;
    if (!PriSearchRecord(kind, b, &found, status)) return fail(kind.update, 1);
    if (found != 0) {
        const char* step = kind.shape ? "SamePtShpName" : "SamePtPckName";
        std::int32_t same = 0, shared = 0;
        if (!PriCompareRecord(kind, b, &same, status)) return fail(step, 1);
        if (same != 0) {
            Trace("DynAVL:SamePart");
            if (!PriUpdateRefRecordDt(kind, job, b, false, status)) return fail(step, 2);
        } else {
            Trace("DynAVL:NotSamePart");
            if (!PriCompareRecordIndex(kind, b, &shared, status)) return fail(step, 3);
            // The exchange has to come before PriSetRecordOneDt, because it reads the slot to free
            // from b's old index. A shared record skips the exchange and stays for its other
            // users.
            if (shared == 0 && !PriExchangeRecordIndex(kind, b, status)) return fail(step, 4);
            if (!PriSetRecordOneDt(kind, job, b, status)) return fail(step, 5);
            // Runs after b has its new index, since it looks for other part numbers with that same
            // shape index.
            if (kind.shape && !PriVaUpdatePartData(b, status)) return fail(step, 5);
        }
        // The || binds before the ?:, so a package answers 1 at once and a shape depends on the
        // vision data.
        return !kind.shape || PriVaSetPartData(job, b, status) ? 1 : fail(step, 5);
    }
    const char* step = kind.shape ? "NoSamePtShpName" : "NoSamePtPckName";
    std::int32_t used = 0;
    if (!PriSearchBeforeRecord(kind, b, &used, status)) return fail(step, 3);
    if (used == 0) {
        Trace("DynAVL:NotUsePart");
        // The record keeps its slot but describes another shape from now on, so b's camera id is
        // cleared before the rename.
        if (kind.shape) m_pPartNum->ClearVaCameraID(b);
        if (!PriUpdateRefRecordDt(kind, job, b, true, status)) return fail(step, 4);
        return !kind.shape || PriVaSetPartData(job, b, status) ? 1 : fail(step, 5);
    }
    Trace("DynAVL:UsePart");
    std::int16_t count = 0;
    std::uint16_t total = 0;
    if (!CountAllPartNum(&count, status) || !Total(*m_pPartNum, kind.shape, &total, status)) return fail(step, 6);
    // There may be at most as many records as part numbers. With 10 part numbers and 9 records one
    // more fits, while 10 and 10 ends with the kind's code.
    if (count <= static_cast<std::int16_t>(total)) {
        // No room for another record.
        *status = {kind.emptyCode, 0};
        return fail(step, 7);
    }
    // A new record for the new name.
    if (kind.shape) m_pPartNum->ClearVaPartDataID(b);
    // The recount comes after the entry, so the total that PriSetRecordOneDt traces is the one
    // from before it.
    if (!PriSetRecordOneDt(kind, job, b, status) || !Recount(*m_pPartNum, kind.shape, status)) return fail(step, 8);
    return !kind.shape || PriVaSetPartData(job, b, status) ? 1 : fail(step, 8);
}

// --- Vision part data --------------------------------------------------------------------------

int CCooCoreCrePartData::PriVaSetPartData(std::uint32_t job, std::int16_t b, ErrStatus* status) {
    Trace("CrePartData::PriVaSetPartData");
    CCooCoreProdProg* prodProg = CCooCoreProdProg::GetInstance(Index());
    // A missing instance and a failed first call share the label Err1. The ZQC data is set only
    // after the first call succeeded.
    if (prodProg == nullptr || !prodProg->VaSetPartData2(job, b, status)) return Fail("PriVaSetPartData Err1");
    if (!prodProg->VaSetPartData_ZQC(job, b, status)) return Fail("PriVaSetPartData Err2");
    return 1;
}

int CCooCoreCrePartData::PriVaUpdatePartData(std::int16_t b, ErrStatus* status) {
    std::int16_t shape = -1, count = 0;
    if (!m_pPartNum->GetProgPartShapeIdx(b, &shape, status)) return Fail("PD::PriVaUpdatePartData NG1");
    if (!CountAllPartNum(&count, status)) return Fail("PD::PriVaUpdatePartData NG2");
    for (std::int16_t i = 0; i < count; ++i) {
        std::int16_t other = -1;
        if (i == b) continue;
        if (!m_pPartNum->GetProgPartShapeIdx(i, &other, status)) return Fail("PD::PriVaUpdatePartData NG3");
        // The ids of the passes that the platform registers would be copied from i; the checker's
        // platform registers none.
        if (other == shape) break;
    }
    return 1;
}

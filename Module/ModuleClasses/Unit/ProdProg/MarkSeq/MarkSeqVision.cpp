// The vision items of every mark name: one mono record per name of the BS-, L- and F-name
// tables, filled from the mark's block (the generic section, then the module kind's override
// over it) and checked once both were read. Whole numbers are checked on their full converted
// value, so a value beyond the field's width is reported instead of wrapping into the range.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::int32_t kItemRecord = 1;
constexpr std::uint32_t kNoMonoMemory = kFault5E09;
constexpr std::uint32_t kNoGenericSection = kMsg5E0A;
constexpr std::uint32_t kSolderNotFiducial = kMsg5E56;
constexpr std::uint32_t kTooManyTrayNames = kMsg5E62;
// ItemRead carries this mode when PriChkMarkProc calls a row's setter, so one setter serves both
// passes: it stores a value while a section is read and judges the stored value here.
constexpr std::int16_t kValidate = 3;

// The row id doubles as a bit number in m_ulMonoRead and as an index into m_lMonoWhole. Ids must
// therefore stay below 32 and be unique within one kind's table; the highest in use is 20.
std::uint32_t ReadBit(const UnitRow& row) { return 1u << row.id; }

// One kind's items in read order, and the order in which the checks run.
struct MonoKind {
    char letter;
    const UnitRow* rows;
    // Row ids ended by 0. Every id listed must have a row in the same kind's table, because the
    // search in PriChkMarkProc stops only at a match.
    const std::uint16_t* checks;
};

}  // namespace

// --- Item tables ----------------------------------------------------------------------------------

namespace {
using U = CUnitCoreMarkSeq;
constexpr OnEmpty E = OnEmpty::Essential;  // mandatory: missing is reported by the checks
constexpr OnEmpty K = OnEmpty::Keep;       // optional: checked only when read
constexpr Check R = Check::Range;
constexpr Check NC = Check::None;
}  // namespace

#define B(f) WOX_ROW_FIELD(MarkMonoRecord, f, U::kBSMonoArea)
#define BU(f) WOX_ROW_FIELD_AS(Short, MarkMonoRecord, f, U::kBSMonoArea)  // unsigned 16-bit
#define L(f) WOX_ROW_FIELD(LMarkMonoRecord, f, U::kLMonoArea)
#define FM(f) WOX_ROW_FIELD(FMarkMonoRecord, f, U::kFMonoArea)
#define ROW(id, item, func, set, field, empty, check, min, max, code, label) \
    {id, item, item, func, Set(set), field, empty, 0, check, min, max, code, label}
// The rows of the shared setter (or of a setter handing on to it), checked once both sections of
// the name were read: the value reported in the printf form `shown`, whole numbers checked as
// read, held to 32 bits.
#define MONO_TAIL(shown) \
    nullptr, false, 0, nullptr, Args::Record, false, WholeRead::Held, 0, shown, nullptr, nullptr, true
#define MONO(shown, id, item, func, field, empty, check, min, max, code, label) \
    {id, item, item, func, &U::PriSetItem, field, empty, 0, check, min, max, code, label, MONO_TAIL(shown)}
// For a row whose own setter adds a rule around PriSetItem, as the code type and the cell size do.
#define MONO_WITH(set, shown, id, item, func, field, empty, check, min, max, code, label) \
    {id, item, item, func, Set(set), field, empty, 0, check, min, max, code, label, MONO_TAIL(shown)}
// The closing row has id 0, so no item may use that id; the check lists end with 0 in the same
// way.
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// The label column names the kind in the out-of-range report (mark name, value, label); rows
// without it report the mark name and the value.
const UnitRow MarkSeqRows::kBSMono[] = {
    MONO("%d", 1, "MarkColor", "PriSetMarkColor", B(MarkColor), E, R, 0, 1, kMsg5E0E, nullptr),
    MONO("%d", 2, "MarkReadLevel", "PriSetCCDReadLevel", BU(MarkReadLevel), E, R, 0, 255, kMsg5E0F,
        nullptr),
    MONO("%.2f", 3, "MarkScanArea", "PriSetMarkScanArea", B(MarkScanArea), E, R, 0, 12.5, kMsg5E10, nullptr),
    MONO("%.2f", 4, "GMKSIZX", "PriSetMarkLength", B(MarkLength), E, R, 0, 10.0, kMsg5E11, nullptr),
    MONO("%.2f", 5, "GMKSIZY", "PriSetMarkWidth", B(MarkWidth), E, R, 0, 10.0, kMsg5E12, nullptr),
    MONO("%d", 10, "MarkShutterSpeed", "PriSetBSMarkShutterSpeed", B(MarkShutterSpeed), K, R, 0, 102,
        kMsg5E2C, "Skip"),
    MONO("%d", 11, "MarkLightingColor", "PriSetBSMarkLightingColor", B(MarkLightingColor), K, R, 1, 2,
        kMsg5E23, "Skip"),
    MONO("%d", 12, "MarkLightingPattern", "PriSetBSMarkLightingPattern", B(MarkLightingPattern), K, R, 0,
        3, kMsg5E24, "Skip"),
    END,
};

// "MarkCellSize" takes 0 or 0.07 to 9.0 and is reported with three decimals.
const UnitRow MarkSeqRows::kLMono[] = {
    MONO_WITH(&U::PriSet2DCodeType, "%d", 7, "MarkPtn", "PriSet2DCodeType", L(CodeType2D), E, R, 1, 2, kMsg5E19,
        nullptr),
    MONO_WITH(&U::PriSetCellSize, "%.3f", 20, "MarkCellSize", "PriSetCellSize3", L(CellSize), K, R, 0.07, 9.0,
        kMsg5E61, nullptr),
    MONO("%.2f", 18, "PnlidMarkScanAreaX", "PriSetLMarkScanAreaX", L(ScanAreaX), K, R, 0, 9.0, kMsg5E21,
        nullptr),
    MONO("%.2f", 19, "PnlidMarkScanAreaY", "PriSetLMarkScanAreaY", L(ScanAreaY), K, R, 0, 9.0, kMsg5E22,
        nullptr),
    MONO("%d", 10, "MarkShutterSpeed", "PriSetLMarkShutterSpeed", L(ShutterSpeed), K, R, 0, 1000, kMsg5E2C,
        "Panel ID"),
    MONO("%d", 11, "MarkLightingColor", "PriSetLMarkLightingColor", L(LightingColor), K, R, 1, 2, kMsg5E23,
        "Panel ID"),
    MONO("%d", 12, "MarkLightingPattern", "PriSetLMarkLightingPattern", L(LightingPattern), K, R, 0, 3,
        kMsg5E24, "Panel ID"),
    END,
};

// MarkPtn (id 6) is stored unchecked: its row has Check::None and its id is absent from kFChecks.
// Ids 10 to 12 recur in all three tables with limits of their own, for example a shutter speed up
// to 130 here, 102 for BS and 1000 for L. That works because the read marks belong to one name of
// one kind at a time.
const UnitRow MarkSeqRows::kFMono[] = {
    MONO("%.2f", 3, "MarkScanArea", "PriSetFMarkScanArea", FM(FMarkScanArea), E, R, 0, 12.5, kMsg5E10,
        nullptr),
    MONO("%d", 6, "MarkPtn", "PriSetFMarkPattern", FM(FMarkPattern), K, NC, 0, 0, 0, nullptr),
    MONO("%.2f", 8, "MarkScanAreaX", "PriSetMarkScanAreaX", FM(ScanAreaX), K, R, 0, 9.0, kMsg5E21, nullptr),
    MONO("%.2f", 9, "MarkScanAreaY", "PriSetMarkScanAreaY", FM(ScanAreaY), K, R, 0, 9.0, kMsg5E22, nullptr),
    MONO("%d", 10, "MarkShutterSpeed", "PriSetMarkShutterSpeed", FM(ShutterSpeed), K, R, 0, 130, kMsg5E2C,
        "Fiducial"),
    MONO("%d", 11, "MarkLightingColor", "PriSetLightingColor", FM(LightingColor), K, R, 1, 2, kMsg5E23,
        "Fiducial"),
    MONO("%d", 12, "MarkLightingPattern", "PriSetLightingPattern", FM(LightingPattern), K, R, 0, 3,
        kMsg5E24, "Fiducial"),
    MONO("%d", 13, "FiducialMarkType", "PriSetFiducialMarkType", FM(FiducialMarkType), K, R, 0, 1,
        kMsg5E43, "Fiducial"),
    MONO("%d", 14, "SolderInspectMethod", "PriSetSolderInspectMethod", FM(SolderInspectMethod), K, R, 0,
        1, kMsg5E52, "Fiducial"),
    MONO("%d", 15, "MarkShutterSpeed2nd", "PriSetMarkShutterSpeed2nd", FM(ShutterSpeed2nd), K, R, 0, 130,
        kMsg5E53, "Fiducial"),
    MONO("%d", 16, "MarkLightingColor2nd", "PriSetLightingColor2nd", FM(LightingColor2nd), K, R, 1, 2,
        kMsg5E54, "Fiducial"),
    MONO("%d", 17, "MarkLightingPattern2nd", "PriSetLightingPattern2nd", FM(LightingPattern2nd), K, R, 0,
        3, kMsg5E55, "Fiducial"),
    END,
};

#undef B
#undef BU
#undef L
#undef FM
#undef ROW
#undef MONO
#undef MONO_WITH
#undef MONO_TAIL
#undef END

namespace {

// The checks of each kind, in order: the kind's own items, then shutter speed and lighting.
constexpr std::uint16_t kBSChecks[] = {1, 2, 3, 4, 5, 10, 11, 12, 0};
// The order here, not the row order, decides which message comes first: the code type, the cell
// size, then the scan area sides.
constexpr std::uint16_t kLChecks[] = {7, 20, 18, 19, 10, 11, 12, 0};
// The two scan area sides are checked before the mandatory MarkScanArea (id 3), although that row
// comes first in the table.
constexpr std::uint16_t kFChecks[] = {8, 9, 13, 14, 15, 16, 17, 3, 10, 11, 12, 0};

const MonoKind kMonoKinds[] = {
    {'B', MarkSeqRows::kBSMono, kBSChecks},
    {'L', MarkSeqRows::kLMono, kLChecks},
    {'F', MarkSeqRows::kFMono, kFChecks},
};

// Returns a pointer into the constant table, or null for an unknown letter, which both callers
// turn into a failed load.
const MonoKind* KindOf(char letter) {
    for (const MonoKind& kind : kMonoKinds)
        if (kind.letter == letter) return &kind;
    return nullptr;
}

}  // namespace

// --- Mono records ---------------------------------------------------------------------------------

template <class Mono>
int CUnitCoreMarkSeq::PriAllocMono(const char* func, const char* failLabel, std::int16_t names, Mono*& array,
                                   void (*init)(Mono*), ErrStatus* status) {
    // A kind without names is a success, and the array is left exactly as it was, neither freed
    // nor replaced.
    if (names <= 0) {
        TracePrintf("%s PrgOK0", func);
        return 1;
    }
    // The old records go back to the pool before the new block is requested. If the request fails,
    // array becomes null and the old records are gone as well, so users of the array have to test
    // it.
    if (array != nullptr) PoolFree(array, m_pPrgAlloc);
    array = static_cast<Mono*>(PoolAlloc(static_cast<std::uint32_t>(names * sizeof(Mono)), m_pPrgAlloc));
    if (array == nullptr) {
        if (status != nullptr) *status = {kNoMonoMemory, 0};
        TracePrintf("%s %s", func, failLabel);
        return 0;
    }
    // Every record is initialised before any name is loaded, since a mark's sections need not give
    // every optional item.
    for (std::int16_t i = 0; i < names; ++i) init(&array[i]);
    return 1;
}

// Records are addressed by the index of the name, so the name table must be complete before this
// call; names added later would have no record.
int CUnitCoreMarkSeq::AllocBSMarkMono(ErrStatus* status) {
    return PriAllocMono("AllocBSMarkMono", "PrgNG", m_sBSNameCount, m_pMarkMono, InitMarkMonoRecord, status);
}

int CUnitCoreMarkSeq::AllocLMarkMono(ErrStatus* status) {
    return PriAllocMono("AllocLMarkMono", "PrgNG", m_sLNameCount, m_pLMarkMono, InitLMarkMonoRecord, status);
}

int CUnitCoreMarkSeq::AllocFMarkMono(ErrStatus* status) {
    // The count runs before the allocation and its outcome does not affect the return value: too
    // many tray names are reported through status while the records are still allocated.
    PriCountMarkOnTrayNames(status);
    return PriAllocMono("AllocFMarkMono", "PrgNG2", m_sFNameCount, m_pFMarkMono, InitFMarkMonoRecord, status);
}

// The first on-tray mark name of each feeder that places from a package with marks on its tray,
// counted against the limit of ten distinct names. The list is emptied again: the names are
// neither loaded nor handed on.
void CUnitCoreMarkSeq::PriCountMarkOnTrayNames(ErrStatus* status) {
    m_sTrayNameCount = 0;
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(CoreIndex());
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(CoreIndex());
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(CoreIndex());
    std::uint16_t entries = 0;
    // Errors of the lookups below land here and do not reach the caller's status; only an exceeded
    // limit does.
    ErrStatus own{0, 0};
    // Without one of the three units, or without a feeder count, nothing is counted and nothing is
    // reported.
    if (feeders == nullptr || parts == nullptr || packages == nullptr || !feeders->GetProgFeederCnt(&entries, &own))
        return;
    for (std::uint16_t entry = 0; entry < entries; ++entry) {
        const auto n = static_cast<std::int16_t>(entry);
        std::int16_t seqs = 0, part = 0, package = 0;
        std::int32_t skip = 0;
        // Cleared for each feeder so that an error from the previous one is not carried into these
        // lookups.
        own = {0, 0};
        if (!feeders->GetProgFdrSeqNum(n, &seqs, &own)) {
            Trace("IsExistMarkOnTray NG1");
            continue;
        }
        if (!feeders->GetProgFdrSkipFlag(n, &skip, &own)) {
            Trace("IsExistMarkOnTray NG2");
            continue;
        }
        // A feeder without sequences or with its skip flag set places nothing, so its package does
        // not count.
        if (seqs == 0 || skip != 0) continue;
        // The path runs from the feeder to its part and from the part to its package. A step that
        // fails drops this feeder alone, leaves a numbered trace and lets the count go on.
        if (!feeders->GetProgFdrPrtNumIndex(n, &part, &own)) {
            Trace("IsExistMarkOnTray NG3");
            continue;
        }
        if (!parts->GetProgPartPackageIdx(part, &package, &own)) {
            Trace("IsExistMarkOnTray NG4");
            continue;
        }
        if (packages->IsExistMarkOnTray(package) == 0) continue;
        char name[kNameSize] = {};
        if (!packages->GetProgOnTrayMarkName(package, 0, name, &own)) {
            Trace("GetProgMarkOnTrayName NG1");
            continue;
        }
        bool known = false;
        // Names are compared without regard to case, so "TrayA" and "TRAYA" take up one place in
        // the list.
        for (std::int16_t i = 0; i < m_sTrayNameCount && !known; ++i) known = StrCmpNoCase(m_szTrayName[i], name) == 0;
        if (known) continue;
        // With the list full, the next distinct name is reported but not stored. A later feeder
        // with that same name is therefore reported again.
        if (m_sTrayNameCount >= kTrayNames) {
            if (status != nullptr) *status = {kTooManyTrayNames, 0};
            ReportCheckError(0, nullptr, status);
            continue;
        }
        // The copy is cut to kNameSize - 1 characters and always terminated; the count grows only
        // here, so it never passes kTrayNames.
        std::snprintf(m_szTrayName[m_sTrayNameCount++], kNameSize, "%s", name);
    }
    m_sTrayNameCount = 0;
}

// Gives the name that belongs to a record, for use in reports. The index is not checked and must
// lie inside the table of that area; any area other than BS or L is taken as F. The pointer refers
// to the unit's own table, so it is not the caller's to free.
const char* CUnitCoreMarkSeq::PriMonoName(std::uint8_t area, std::int32_t index) const {
    switch (area) {
        case kBSMonoArea: return m_szBSMarkName[index];
        case kLMonoArea: return m_szLMarkName[index];
        default: return m_szFMarkName[index];
    }
}

// --- Loading one name -----------------------------------------------------------------------------

int CUnitCoreMarkSeq::SetBSMarkData(std::uint32_t localData, std::int16_t index, ErrStatus* status) {
    return PriSetMarkData("SetBSMarkData", 'B', m_sBSNameCount, localData, index, status);
}

int CUnitCoreMarkSeq::SetLMarkData(std::uint32_t localData, std::int16_t index, ErrStatus* status) {
    return PriSetMarkData("SetLMarkData", 'L', m_sLNameCount, localData, index, status);
}

int CUnitCoreMarkSeq::SetFMarkData(std::uint32_t localData, std::int16_t index, ErrStatus* status) {
    return PriSetMarkData("SetFMarkData", 'F', m_sFNameCount, localData, index, status);
}

// Fills and checks one record in a fixed order: generic section, override section, scan area
// default, checks. Any step that fails ends the load with 0, leaving in the record what was
// written up to then.
int CUnitCoreMarkSeq::PriSetMarkData(const char* func, char kind, std::int16_t names, std::uint32_t localData,
                                     std::int16_t index, ErrStatus* status) {
    if (names == 0) {
        TracePrintf("%s PrgNoDat", func);
        return 1;
    }
    // Without a data block nothing is read and nothing is checked, so mandatory items are not
    // reported as missing either.
    if (localData == 0) return 1;
    // The read marks belong to one name: a load that ended early leaves none for the next.
    m_ulMonoRead = 0;
    // This section supplies the base values and must be read first, because the second pass writes
    // into the same record.
    if (!PriSetMarkProc(localData, index, "Mark.GENERIC.PROCESS", 1, kind, status)) return 0;
    // Stays 0 when there is no module unit, which selects "Mark.PROCESS" below.
    std::uint32_t moduleKind = 0;
    ErrStatus own{0, 0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    if (module != nullptr) module->GetProgModuleKind(&moduleKind, &own);
    // Kinds 1 and 2 read the WOX override, 6 and 7 the KES override; any other kind, such as 0 or
    // 3, reads the plain section.
    const char* override = moduleKind == 1 || moduleKind == 2   ? "Mark.OVERRIDE_WOX.PROCESS"
                           : moduleKind == 6 || moduleKind == 7 ? "Mark.OVERRIDE_KES.PROCESS"
                                                                : "Mark.PROCESS";
    // The read marks are not cleared between the passes. An item given only in the generic section
    // keeps its value and its mark, while one given in both is checked once, with the later value.
    if (!PriSetMarkProc(localData, index, override, 2, kind, status)) return 0;
    if (kind == 'L' && m_pLMarkMono != nullptr && index >= 0 && index < m_sLNameCount) {
        // PriSetLMarkScanAreaDefault: a scan area without both sides reads 9.0 x 9.0.
        LMarkMonoRecord& mono = m_pLMarkMono[index];
        // One side at zero discards the other too: 4.0 x 0 becomes 9.0 x 9.0, not 4.0 x 9.0.
        if (mono.ScanAreaX == 0.0 || mono.ScanAreaY == 0.0) mono.ScanAreaX = mono.ScanAreaY = 9.0;
    }
    return PriChkMarkProc(index, kind, status);
}

// Reads one section into the record at index. The phase matters only when the section cannot be
// opened; the rows are read the same way in both passes.
int CUnitCoreMarkSeq::PriSetMarkProc(std::uint32_t localData, std::int16_t index, const char* section, int phase,
                                     char kind, ErrStatus* status) {
    const MonoKind* rows = KindOf(kind);
    if (rows == nullptr) {
        Trace("PriSetGetMarkProc PrgNG3");
        return 0;
    }
    CUnitSection reader(*this, localData, kItemRecord, "PriSetMarkProc");
    // The first pass hands over true together with kNoGenericSection, the second pass false, so
    // the two sections are treated differently when they do not open.
    if (!reader.Open(section, status)) return reader.EvaluateOpen(phase == 1, kNoGenericSection, status);
    reader.Name("PriSetGetMarkProc");
    const int walked = reader.Rows(rows->rows, index, status);
    reader.Name("PriSetMarkProc");
    // Only kFailed from the rows is passed to Close as a failure. The answer of Close then
    // decides, so a failing Close fails the load even after good rows.
    return reader.Close(walked == CUnitSection::kFailed ? 0 : 1, status) != 0 ? 1 : 0;
}

// Runs the setters a second time, now in checking mode and in the order of the kind's check list.
// It must follow both section passes, as it works on the record and the read marks they left.
int CUnitCoreMarkSeq::PriChkMarkProc(std::int16_t index, char kind, ErrStatus* status) {
    const MonoKind* rows = KindOf(kind);
    if (rows == nullptr) return 0;
    for (const std::uint16_t* id = rows->checks; *id != 0; ++id) {
        const UnitRow* row = rows->rows;
        while (row->id != *id) ++row;
        ItemRead read{"", true, index};
        read.mode = kValidate;
        // A setter that returns 0 ends the checks at once. One that reports a value and returns 1,
        // as PriSet2DCodeType does for a wrong code, lets the remaining items be checked too.
        if ((this->*row->set)(*row, read, status) == 0) return 0;
    }
    return 1;
}

// --- Setters --------------------------------------------------------------------------------------

void CUnitCoreMarkSeq::PriNoteGiven(const UnitRow& row, const ItemRead&, std::int32_t whole) {
    // The whole number is kept at full width beside the field. A MarkReadLevel of 65546 would be
    // 10 in its unsigned 16-bit field and pass 0 to 255, while the number kept here fails. Double
    // rows keep none, as their field holds the value itself.
    if (row.kind != FieldKind::Double) m_lMonoWhole[row.id] = whole;
    m_ulMonoRead |= ReadBit(row);
}

bool CUnitCoreMarkSeq::PriTakeGiven(const UnitRow& row, const ItemRead&, std::int32_t* whole) {
    // An item that was not given leaves *whole untouched, so the caller must look at the return
    // value first.
    if ((m_ulMonoRead & ReadBit(row)) == 0) return false;
    // Taking clears the mark, so a given value is handed out once. For a Double row *whole has no
    // meaning, because PriNoteGiven stores none.
    m_ulMonoRead &= ~ReadBit(row);
    *whole = m_lMonoWhole[row.id];
    return true;
}

// "MarkCellSize" 0 means no cell size: a given 0 passes the range.
int CUnitCoreMarkSeq::PriSetCellSize(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    // The record is tested before the field is read. Zero lies below the row's minimum of 0.07 and
    // needs this way round the range check; 0.05 does not match and goes on to PriSetItem.
    if (read.mode == kValidate && PriRowRecord(row.area, read.record) != nullptr &&
        (m_ulMonoRead & ReadBit(row)) != 0 && *static_cast<const double*>(PriField(row, read.record)) == 0.0) {
        // PriSetItem is bypassed here, so the mark is cleared by hand, as PriTakeGiven would do.
        m_ulMonoRead &= ~ReadBit(row);
        return 1;
    }
    return PriSetItem(row, read, status);
}

// The job's code type 1 is kept as 0, 2 as 1; a value reported out of range stays as read, and
// one that passed only because the range checks are off ends the mark's load.
int CUnitCoreMarkSeq::PriSet2DCodeType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    // Noted before PriSetItem runs, because taking the value clears the read mark and the question
    // could not be answered afterwards.
    const bool checked = read.mode == kValidate && (m_ulMonoRead & ReadBit(row)) != 0;
    if (!PriSetItem(row, read, status)) return 0;
    if (!checked) return 1;
    // Clearing the mark leaves this number in place, so the code as the job gave it is still
    // available.
    const std::int32_t whole = m_lMonoWhole[row.id];
    std::int32_t outside = 0;
    RangeCheckLong(whole, 1, 2, 0, &outside);
    // Returning 1 keeps the load going, so the items after the code type are still checked.
    if (outside != 0) return 1;
    if (whole != 1 && whole != 2) {
        Trace("!!!!! PriSet2DCodeType NG0");
        return 0;
    }
    // The shift happens in the checking pass alone and only while the read mark was set. Shifting
    // during reading would put the stored code out of step with the job's range of 1 to 2.
    static_cast<LMarkMonoRecord*>(PriRowRecord(row.area, read.record))->CodeType2D = whole - 1;
    return 1;
}

// --- Solder marks ---------------------------------------------------------------------------------

int CUnitCoreMarkSeq::ChangeSolderMarkToFMark(ErrStatus* status) {
    // Goes through the sequence after the F records are loaded, since FiducialMarkType comes from
    // them. A 'Y' mark whose record has type 1 becomes an 'F' mark; every other 'Y' mark is
    // reported.
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        MarkSeqRecord& mark = *Record(i);
        if (mark.MarkType[0] != 'Y') continue;
        const std::int16_t mono = mark.MarkMonoIndex;
        // A missing F array or an index outside it counts as not being a fiducial, so such a mark
        // is reported and the array is not touched.
        if (m_pFMarkMono != nullptr && mono >= 0 && mono < m_sFNameCount && m_pFMarkMono[mono].FiducialMarkType == 1) {
            mark.MarkType[0] = 'F';
            // The flag sits in the mono record, so all marks that share this record see it.
            m_pFMarkMono[mono].FromSolderMark = 1;
            TraceStrL2("ChangeSolderMarkToFMark:", i, mono);
            continue;
        }
        // Twelve characters hold the longest 32-bit number, "-2147483648", with its terminator.
        char board[12];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(mark.BoardNum));
        const char* args[] = {board, mark.Ref, mark.MarkName};
        // The loop goes on after a report so that each unsuitable mark gets its own; status then
        // keeps the last one. The method returns 1 regardless, so its return value does not tell
        // of reports.
        if (status != nullptr) *status = {kSolderNotFiducial, 0};
        ReportCheckError(3, args, status);
    }
    return 1;
}

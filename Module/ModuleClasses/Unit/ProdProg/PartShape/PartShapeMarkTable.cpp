// The mark table of the core: up to eight distinct marks that the shapes' place-deviation lists
// name, each with the process data read from the mark's own block (generic, then the machine
// kind's override) and validated like the shape items.
#include "Common/TextHelpers.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRowMacros.h"
#include "platform/ErrorReport.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace shaperows;

namespace {

constexpr std::int32_t kItemRecord = 1;
constexpr std::uint32_t kNoMarkMemory = kFault5E09;
constexpr std::uint32_t kMarkSectionMissing = kMsg5E0A;
constexpr std::uint32_t kMarkNameEmpty = kMsg5E05;
constexpr std::uint32_t kMarkTableFull = kMsg5E0B;

}  // namespace

void InitMarkMonoRecord(MarkMonoRecord* entry) {
    *entry = MarkMonoRecord{};
    // Zero lies outside the range 1 to 2 that kMarkProc gives this field, so clearing the record
    // is not enough for a valid default.
    entry->MarkLightingColor = 1;
}

#define M(f) WOX_ROW_FIELD(MarkMonoRecord, f, CUnitCorePartShape::kMarkArea)
// The range 0 to 255 reads the same in a signed and an unsigned 16-bit field.
#define MU(f) WOX_ROW_FIELD_AS(Short, MarkMonoRecord, f, CUnitCorePartShape::kMarkArea)  // unsigned 16-bit

// Reals are reported with two decimals, whole numbers as they were given.
const UnitRow PartShapeRows::kMarkProc[] = {
    WOX_SHAPE_SHARED("%d", 1, "MarkColor", "PriSetMarkColor", M(MarkColor), Q, C, 0, 1, kMsg5E0E,
                  nullptr, nullptr),
    WOX_SHAPE_SHARED("%d", 2, "MarkReadLevel", "PriSetCCDReadLevel", MU(MarkReadLevel), Q, C, 0, 255,
                  kMsg5E0F, nullptr, nullptr),
    WOX_SHAPE_SHARED("%.2f", 3, "MarkScanArea", "PriSetMarkScanArea", M(MarkScanArea), Q, C, 0, 12.5,
                  kMsg5E10, nullptr, nullptr),
    WOX_SHAPE_SHARED("%.2f", 4, "GMKSIZX", "PriSetMarkLength", M(MarkLength), Q, C, 0, 10, kMsg5E11,
                  nullptr, nullptr),
    WOX_SHAPE_SHARED("%.2f", 5, "GMKSIZY", "PriSetMarkWidth", M(MarkWidth), Q, C, 0, 10, kMsg5E12, nullptr,
                  nullptr),
    WOX_SHAPE_SHARED("%d", 6, "MarkShutterSpeed", "PriSetMarkShutterSpeed", M(MarkShutterSpeed), O, C,
                  0, 102, kMsg5E2C, nullptr, nullptr),
    WOX_SHAPE_SHARED("%d", 7, "MarkLightingColor", "PriSetLightingColor", M(MarkLightingColor), O, C,
                  1, 2, kMsg5E23, nullptr, nullptr),
    WOX_SHAPE_SHARED("%d", 8, "MarkLightingPattern", "PriSetLightingPattern", M(MarkLightingPattern),
                  O, C, 0, 3, kMsg5E24, nullptr, nullptr),
    WOX_SHAPE_END,
};

#undef M
#undef MU

// Can be called again: the old table is returned to the pool first. Only the records are renewed;
// the mark names and their count are not touched here.
int CUnitCorePartShape::AllocPlaceDeviateMarkMono(ErrStatus* status) {
    if (m_pMarkTable != nullptr) PoolFree(m_pMarkTable, m_pPrgAlloc);
    m_pMarkTable = static_cast<MarkMonoRecord*>(
        PoolAlloc(static_cast<std::uint32_t>(kMarkTableSize * sizeof(MarkMonoRecord)), m_pPrgAlloc));
    // On failure the table pointer stays null, which the getters below test for.
    if (m_pMarkTable == nullptr) {
        if (status != nullptr) *status = {kNoMarkMemory, 0};
        unittrace::Line(0, "AllocPlaceDeviateMarkMono %d", __LINE__);
        Trace("AllocPlaceDeviateMarkMono PrgNG");
        return 0;
    }
    for (int i = 0; i < kMarkTableSize; ++i) InitMarkMonoRecord(&m_pMarkTable[i]);
    Trace("AllocPlaceDeviateMarkMono PrgOK");
    return 1;
}

// Looks a mark up without regard to case. With A and B stored, "b" gives found 1 and slot 1, while
// "C" gives found 0 and slot 2, the place to store it.
int CUnitCorePartShape::PriPlaceDeviateMarkExist(const char* name, int* found, std::int16_t* slot,
                                                 ErrStatus* status) {
    *found = 0;
    // An empty name is reported but answers 1 and leaves the slot unwritten, so the caller must
    // preset the slot to tell this case apart.
    if (name == nullptr || name[0] == '\0') {
        if (status != nullptr) *status = {kMarkNameEmpty, 0};
        const char* args[] = {""};
        ReportPrgNGArgsLine("PriPlaceDeviateMarkExist", __LINE__, 1, args, status);
        return 1;
    }
    for (std::int16_t i = 0; i < kMarkTableSize; ++i) {
        // Names fill the table from the front, so the first empty one ends the search. A gap in
        // the middle would hide the marks behind it.
        if (m_szMarkNames[i][0] == '\0') {
            *slot = i;
            return 1;
        }
        if (StrCmpNoCase(m_szMarkNames[i], name) == 0) {
            *found = 1;
            *slot = i;
            return 1;
        }
    }
    // Reached when all slots hold other names. A name already in a full table is still found.
    if (status != nullptr) *status = {kMarkTableFull, 0};
    ReportPrgNGLine("PriBSMarkExist", __LINE__, status);
    return 0;
}

// Registers the mark that the open local data describes and hands back its slot in result. The
// values 9 and 10 mark a refusal and cannot be mistaken for slots 0 to 7: 9 for an unreadable KIND
// or an empty name, 10 for a wrong kind.
int CUnitCorePartShape::SetPlaceMarkData(std::int16_t, std::uint32_t localData, const char* name,
                                         std::int16_t* result, ErrStatus* status) {
    if (localData == 0) {
        Trace("SetPlaceMarkData PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kItemRecord, "PriSetMarkProc");
    if (!section.Open("Mark.PROPERTY", status)) return section.EvaluateOpen(true, kMarkSectionMissing, status);
    char kind[32] = {};
    const bool read = section.Read("KIND", kind, sizeof kind, status);
    // The section is closed before the KIND result is judged, so no return below leaves it open.
    // The close has its own status and cannot overwrite that of the read.
    ErrStatus closed{0, 0};
    const bool closeOk = section.CloseRaw(&closed);
    if (!read) {
        // The refusal is told through result alone, so the status left by the failed read is
        // cleared.
        if (status != nullptr) *status = {0, 0};
        *result = 9;
        Trace("SetPlaceMarkData ZIB Err");
        return 0;
    }
    // Only the first character counts, and it must be a capital B.
    if (kind[0] != 'B') {
        *result = 10;
        Trace("SetPlaceMarkData PrgNG1");
        return 0;
    }
    if (!closeOk) return ChkCloseSectionResult("SetPlaceMarkData", __LINE__, status, &closed);
    int found = 0;
    // Stays at -1 if the lookup writes no slot, which is how an empty name is recognised below.
    std::int16_t slot = -1;
    if (!PriPlaceDeviateMarkExist(name, &found, &slot, status)) {
        Trace("SetPlaceMarkData PrgNG2");
        return 0;
    }
    if (slot < 0) {  // an empty name takes no slot
        *result = 9;
        return 0;
    }
    // A mark that several shapes name is loaded once; later calls just receive its slot.
    if (found == 0) {
        CopyText(m_szMarkNames[slot], name);
        if (!SetPlaceBSMarkData(0, localData, slot, status)) {
            Trace("SetPlaceMarkData PrgNG3");
            return 0;
        }
        // Counts distinct marks, so a repeated name leaves it unchanged.
        ++m_sMarkNameCount;
    }
    *result = slot;
    return 1;
}

// Fills one slot in three steps: generic block, override block, then a check of the values that
// result from both.
int CUnitCorePartShape::SetPlaceBSMarkData(std::int16_t, std::uint32_t localData, std::int16_t slot,
                                           ErrStatus* status) {
    if (localData == 0) {
        Trace("SetPlaceBSMarkData PrgOK0");
        return 1;
    }
    // Cleared once per mark, before the first pass and not between the two, so nothing is carried
    // over from the mark loaded before.
    m_markSeen.clear();
    if (!PriSetMarkProc(localData, slot, "Mark.GENERIC.PROCESS", 1, status)) {
        Trace("SetPlaceBSMarkData PrgNG1");
        return 0;
    }
    const std::uint32_t kind = PriModuleKind();
    // An unknown module kind is no failure here, unlike in SetOverPartShape: kind 0 reads
    // Mark.PROCESS instead.
    const char* over = kind == 1 || kind == 2 ? "Mark.OVERRIDE_WOX.PROCESS"
                                              : (kind == 6 || kind == 7 ? "Mark.OVERRIDE_KES.PROCESS" : "Mark.PROCESS");
    if (!PriSetMarkProc(localData, slot, over, 2, status)) {
        Trace("SetPlaceBSMarkData PrgNG2");
        return 0;
    }
    // Runs each row's setter again in validate mode with an empty text. It comes after both passes
    // because either block may supply an item. The row with id 0 ends the table.
    for (const UnitRow* row = PartShapeRows::kMarkProc; row->id != 0; ++row) {
        ItemRead read{"", true, slot};
        read.mode = kValidate;
        if ((this->*row->set)(*row, read, status) == 0) {
            Trace("SetPlaceBSMarkData PrgNG3");
            return 0;
        }
    }
    Trace("SetPlaceBSMarkData PrgOK");
    return 1;
}

int CUnitCorePartShape::PriSetMarkProc(std::uint32_t localData, std::int16_t slot, const char* section,
                                       std::int16_t loadKind, ErrStatus* status) {
    if (localData == 0) return 1;
    CUnitSection reader(*this, localData, kItemRecord, "PriSetMarkProc");
    // Absence is passed on as an error for the generic block only; a mark need not have an
    // override block.
    if (!reader.Open(section, status)) return reader.EvaluateOpen(loadKind == 1, kMarkSectionMissing, status);
    reader.Name("PriSetGetMarkProc");
    const int walked = reader.Rows(PartShapeRows::kMarkProc, slot, status);
    reader.Name("PriSetMarkProc");
    // The section is closed after a failed walk too, with 0 handed over as the outcome.
    return reader.Close(walked == CUnitSection::kFailed ? 0 : 1, status) != 0 ? 1 : 0;
}

// --- The table getters -------------------------------------------------------------------------

namespace {
// Shared body of the getters. The output is zeroed before the table and slot are checked, so a
// failed call leaves 0 and not an old value. The field is read only once the slot is known to be
// in range.
template <class T, class V>
int TableItem(const MarkMonoRecord* table, std::int16_t slot, T* out, V value) {
    if (out == nullptr) return 0;
    *out = T{};
    if (table == nullptr || slot < 0 || slot >= CUnitCorePartShape::kMarkTableSize) return 0;
    *out = static_cast<T>(value(table[slot]));
    return 1;
}
}  // namespace

// The item numbers of these getters are not the row ids of kMarkProc: item 3 is MarkLength, which
// is row 4 there, and MarkScanArea has no getter in this group.
int CUnitCorePartShape::GetProgPDMarkTblItem1(std::int16_t slot, std::int16_t* v) const {
    return TableItem(m_pMarkTable, slot, v, [](const MarkMonoRecord& e) { return e.MarkColor; });
}
int CUnitCorePartShape::GetProgPDMarkTblItem2(std::int16_t slot, std::uint16_t* v) const {
    return TableItem(m_pMarkTable, slot, v, [](const MarkMonoRecord& e) { return e.MarkReadLevel; });
}
int CUnitCorePartShape::GetProgPDMarkTblItem3(std::int16_t slot, double* v) const {
    return TableItem(m_pMarkTable, slot, v, [](const MarkMonoRecord& e) { return e.MarkLength; });
}
int CUnitCorePartShape::GetProgPDMarkTblItem4(std::int16_t slot, double* v) const {
    return TableItem(m_pMarkTable, slot, v, [](const MarkMonoRecord& e) { return e.MarkWidth; });
}
int CUnitCorePartShape::GetProgPDMarkTblItem5(std::int16_t slot, std::int32_t* v) const {
    return TableItem(m_pMarkTable, slot, v, [](const MarkMonoRecord& e) { return e.MarkShutterSpeed; });
}
// A slot within range that no mark has filled still answers 1 and gives the default of 1 set by
// InitMarkMonoRecord.
int CUnitCorePartShape::GetProgPDMarkTblItem6(std::int16_t slot, std::int32_t* v) const {
    return TableItem(m_pMarkTable, slot, v, [](const MarkMonoRecord& e) { return e.MarkLightingColor; });
}
int CUnitCorePartShape::GetProgPDMarkTblItem7(std::int16_t slot, std::int32_t* v) const {
    return TableItem(m_pMarkTable, slot, v, [](const MarkMonoRecord& e) { return e.MarkLightingPattern; });
}

// Gives the number of distinct marks, not their names. A null status is refused like a null count,
// although the status is not written on success.
int CUnitCorePartShape::GetProgDiffPlaceDeviateMarkName(std::int16_t* count, ErrStatus* status) const {
    if (count == nullptr || status == nullptr) {
        ReportNullError(kFault5E01, ClassName(), "GetProgDiffPlaceDeviateMarkName", __LINE__);
        return 0;
    }
    *count = m_sMarkNameCount;
    return 1;
}

// The glue-check marks (G marks): the table of the distinct mark names of the glue-check
// sequences, built at the end of the sequence pass, and each name's vision values from its mark
// data, the machine kind's section over the generic one, checked once on the value that remains.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include "MemoryAllocator/BAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/GlueSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {
constexpr std::int16_t kDispenserHead = 101;
constexpr std::int32_t kLineType = 3;
constexpr std::uint32_t kNullObject = kFault5C2F;
constexpr std::uint32_t kNoMemory = kFault5C32;
constexpr std::uint32_t kEmptyName = kMsg5C47;
constexpr std::uint32_t kTooManyNames = kMsg5C50;
constexpr std::uint32_t kNoProcess = kMsg5C51;
constexpr std::uint32_t kSlotRange = kFault5E0D;
constexpr std::int32_t kMarkDataType = 1;
constexpr int kCheckStage = 3;
constexpr std::uint16_t kDiameterRow = 4;  // above 0.0: the lower bound itself is out of range
}  // namespace

// Only a sequence of type 3 on a head of type 101 is ruled out; the same type on any other head
// counts. Whether the sequence names a mark is not looked at here, so PriCountGlueChkMarkName
// tests that itself.
int CUnitCoreGlueSeq::IsGlueCheckSeq(std::int32_t index, bool* check, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t head1 = 0;
    if (module == nullptr || !module->GetProgHeadType1(&head1, status)) {
        Trace("GetProgHeadType1 Err");
        return 0;
    }
    *check = !(Rec(index)->GlueSeqType == kLineType && head1 == kDispenserHead);
    return 1;
}

// Finds the slot of a name, or the slot where it can be added. A full table still answers 1, with
// slot -1 and exists left alone, so the caller has to look at the slot before using either; 0 is
// answered only for a null or empty name.
int CUnitCoreGlueSeq::PriDoGlueChkMarkExist(const char* name, bool* exists, std::int16_t* slot, ErrStatus* status) {
    if (name == nullptr || name[0] == '\0') {
        if (status != nullptr) *status = {kEmptyName, 0};
        return 0;
    }
    // Names fill the table from the front without gaps, so the first empty slot proves that the
    // name is new and is also the place for it. Upper and lower case are the same name.
    for (std::int16_t i = 0; i < kGMarkSlots; ++i) {
        if (m_szGMarkName[i][0] == '\0' || strcasecmp(m_szGMarkName[i], name) == 0) {
            *exists = m_szGMarkName[i][0] != '\0';
            *slot = i;
            return 1;
        }
    }
    if (status != nullptr) *status = {kTooManyNames, 0};
    ReportPrgNGLine("PriDoGlueChkMarkExist", __LINE__, status);
    *slot = -1;
    return 1;
}

// A name that finds the table full keeps no slot: the count stays within the table that the
// mono records and the coordinator's walk over the slots follow.
int CUnitCoreGlueSeq::PriCountGlueChkMarkName(ErrStatus* status) {
    // Counts sequences, not names, and serves only the trace: the names A, B, a give slots 0, 1,
    // 0, so 3 sequences and 2 different marks.
    int counted = 0;
    for (std::uint16_t i = 0; i < m_usTotal; ++i) {
        GlueSeqRecord& r = *Rec(i);
        bool check = false;
        if (!IsGlueCheckSeq(i, &check, status)) return 0;
        // An empty name has to be passed over here, because PriDoGlueChkMarkExist would answer 0
        // for it and end the whole pass.
        if (!check || r.MarkName[0] == '\0') continue;
        ++counted;
        bool exists = false;
        std::int16_t slot = -1;
        if (!PriDoGlueChkMarkExist(r.MarkName, &exists, &slot, status)) return 0;
        if (slot < 0) continue;
        // The first spelling met is the one kept. Name and count grow together, and both are reset
        // in ClearInsideData rather than here.
        if (!exists) {
            CopyText(m_szGMarkName[slot], r.MarkName);
            ++m_sGMarkNameCount;
        }
        // Links the sequence to its mark; the same number later picks the record in m_pGMarkMono.
        r.GlueCheckMarkIndex = slot;
    }
    Trace("===================");
    TracePrintf("GlueSeq Num: %d", counted);
    TracePrintf("Different GlueChkMark: %d", static_cast<int>(m_sGMarkNameCount));
    Trace("===================");
    Trace("PriCountGlueChkMarkName PrgOK");
    return 1;
}

// The names counted stand in slots 0 to count - 1.
int CUnitCoreGlueSeq::GetProgDiffGMarkName(std::int16_t* count, ErrStatus* status) {
    if (count == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kFault5E01, ClassName(), "GetProgDiffGMarkName", REPORT_NULL, __LINE__);
        return 0;
    }
    *count = m_sGMarkNameCount;
    return 1;
}

// The buffer must have room for kNameSize characters. The slot is checked against the size of the
// table, not the number of names, so an unused slot answers 1 with an empty name.
int CUnitCoreGlueSeq::GetProgGMarkName(std::int16_t slot, char* name, ErrStatus* status) {
    if (name == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kFault5E01, ClassName(), "GetProgGMarkName", REPORT_NULL, __LINE__);
        return 0;
    }
    if (slot < 0 || slot >= kGMarkSlots) {
        TracePrintf("CUnitCoreGlueSeq %d", __LINE__);
        *status = {kSlotRange, 0};
        return 0;
    }
    CopyText(name, kNameSize, m_szGMarkName[slot]);
    return 1;
}

// Reserves exactly one record for each distinct name, so it has to run after
// PriCountGlueChkMarkName. Without names it succeeds and leaves the pointer as it is;
// ClearInsideData gives the memory back to the pool.
int CUnitCoreGlueSeq::AllocGMarkMono(ErrStatus* status) {
    if (m_sGMarkNameCount <= 0) {
        Trace("AllocGMarkMono PrgOK0");
        return 1;
    }
    void* area = PoolAlloc(static_cast<std::uint32_t>(m_sGMarkNameCount * sizeof(GMarkMonoRecord)), m_pPrgAlloc);
    if (area == nullptr) {
        if (status != nullptr) *status = {kNoMemory, 0};
        TracePrintf("CUnitCoreGlueSeq %d", __LINE__);
        Trace("AllocGMarkMono PrgNG");
        return 0;
    }
    m_pGMarkMono = static_cast<GMarkMonoRecord*>(area);
    std::memset(m_pGMarkMono, 0, m_sGMarkNameCount * sizeof(GMarkMonoRecord));
    Trace("AllocGMarkMono PrgOK");
    return 1;
}

// Runs three steps on one mark: the generic section, the machine's section over it, then the
// check. A generic scan area of 20.0 followed by a machine value of 4.0 passes, since only 4.0 is
// left to check. AllocGMarkMono must have run, and the slot must be below the name count. With no
// mark data nothing is stored or checked.
int CUnitCoreGlueSeq::SetGMarkData(std::uint32_t localData, std::int16_t slot, ErrStatus* status) {
    if (m_sGMarkNameCount <= 0) {
        Trace("SetGMarkData PrgNoDat");
        return 1;
    }
    if (localData == 0) {
        Trace("SetGMarkData PrgOK0");
        return 1;
    }
    if (!PriSetMarkProc(localData, slot, "Mark.GENERIC.PROCESS", 1, status)) {
        Trace("SetGMarkData PrgNG1");
        return 0;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    if (module == nullptr || !module->GetProgModuleKind(&kind, status)) return 0;
    // Kind 2 reads Mark.OVERRIDE_WOX.PROCESS and kind 6 reads Mark.OVERRIDE_KES.PROCESS; a kind
    // outside both groups reads plain Mark.PROCESS.
    const char* machine = kind == 1 || kind == 2 ? ".OVERRIDE_WOX" : kind == 6 || kind == 7 ? ".OVERRIDE_KES" : "";
    if (!PriSetMarkProc(localData, slot, (std::string("Mark") + machine + ".PROCESS").c_str(), 2, status)) {
        Trace("SetGMarkData PrgNG2");
        return 0;
    }
    if (!PriCheckGMarkMono(slot, status)) {
        Trace("SetLMarkData PrgNG3");
        return 0;
    }
    Trace("SetGMarkData PrgNOK");
    return 1;
}

int CUnitCoreGlueSeq::PriSetMarkProc(std::uint32_t localData, std::int16_t slot, const char* path, int stage,
                                     ErrStatus* status) {
    CUnitSection section(*this, localData, kMarkDataType, "PriSetMarkProc");
    const char* args[] = {m_szGMarkName[slot]};
    if (!section.Open(path, status)) return section.EvaluateOpen(stage == 1, kNoProcess, status, 1, args);
    // The row setter gets no argument for mark or stage, so PriSetGMarkItem takes both from these
    // members. They must be set before the rows run.
    m_sGMarkSlot = slot;
    m_sGMarkStage = static_cast<std::int16_t>(stage);
    section.Name("PriSetGetMarkProc");
    if (section.Rows(GlueSeqRows::kGMark, slot, status) == CUnitSection::kFailed) {
        // The section is closed on the failure path as well, with 0 as the answer so far.
        section.Close(0, status);
        Trace("PriSetMarkProc ERR1");
        Trace("PriSetMarkProc PrgNG3");
        return 0;
    }
    if (section.Close(1, status) == 0) return 0;
    Trace("PriSetMarkProc PrgOK");
    return 1;
}

// The slot also goes in as the record number, so the check reads the record that the two sections
// filled.
int CUnitCoreGlueSeq::PriCheckGMarkMono(std::int16_t slot, ErrStatus* status) {
    m_sGMarkSlot = slot;
    m_sGMarkStage = kCheckStage;
    for (const UnitRow* row = GlueSeqRows::kGMark; row->id != 0; ++row)
        if (!PriSetGMarkItem(*row, ItemRead{"", false, slot}, status)) return 0;
    return 1;
}

// Stages 1 and 2 store what a section gives; stage 3 reports a value that no section gave, and
// checks the range of the one that remains.
int CUnitCoreGlueSeq::PriSetGMarkItem(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pGMarkMono == nullptr) {
        SetError(row.func, __LINE__, kNullObject, 1, status);
        return 0;
    }
    // A stored 0 can be a real value, since the records start zeroed; only this flag tells whether
    // a section gave the item. The row ids 1 to 4 use entries 0 to 3. The flags are shared by all
    // marks, so one mark must go through all three stages before the next begins.
    bool& seen = m_bGMarkSeen[row.id - 1];
    if (read.text[0] != '\0') {
        PriStoreText(row, read.record, read.text);
        seen = true;
    }
    // Nothing is judged while sections are still being read, as the machine's section may yet
    // replace or supply the value.
    if (m_sGMarkStage != kCheckStage) return 1;
    const char* name = m_szGMarkName[m_sGMarkSlot];
    if (!seen) {
        const char* args[] = {name, ""};
        return ReportEssentialDataError(row.func, __LINE__, row.code, 2, args, status);
    }
    // Cleared for the next mark, which uses the same flag.
    seen = false;
    const GMarkMonoRecord& mono = m_pGMarkMono[read.record];
    double value = 0.0;
    char text[32];
    // The note of the row is the print format, so each cast has to fit it: int for "%d", unsigned
    // for "%u" and double for "%.2f".
    switch (row.id) {
        case 1:
            value = mono.MarkColor;
            std::snprintf(text, sizeof text, row.note, static_cast<int>(mono.MarkColor));
            break;
        case 2:
            value = mono.CCDReadLevel;
            std::snprintf(text, sizeof text, row.note, static_cast<unsigned>(mono.CCDReadLevel));
            break;
        default:
            value = row.id == 3 ? mono.MarkScanArea : mono.MarkDiameter;
            std::snprintf(text, sizeof text, row.note, value);
            break;
    }
    std::int32_t outside = 0;
    // A diameter of 0.0 is refused, though 0.0 is also the row's minimum.
    RangeCheckDouble(value, row.min, row.max, row.id == kDiameterRow ? 3 : 0, &outside);
    if (outside == 0) return 1;
    const char* args[] = {name, text};
    return ReportValueRangeError(row.func, __LINE__, row.code, 2, args, status);
}

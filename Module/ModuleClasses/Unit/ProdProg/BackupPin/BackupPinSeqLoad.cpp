// Loading of the BACKUPPIN section: the pin count of the module and panel, which pins the module
// keeps, their items, the insert order, and the check of pins that a module without automatic
// backup pins would not use.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "jobimage/JobStatus.h"
#include "MemoryAllocator/BAlloc.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/BackupPinSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"
#include "Settings/CUnitSpecialInfo.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Passed to each CUnitSection opened here, so loading, insert order and the unused-pin check all
// address the same kind of job data.
constexpr std::int32_t kDataType = 2;
constexpr const char* kSection = "BACKUPPIN";
constexpr std::uint32_t kTooManyPins = kMsg5C2C;
constexpr std::uint32_t kNoClass = kMsg5C28;
constexpr std::uint32_t kBadRefField = kMsg5C27;
constexpr std::uint32_t kNoOrderSection = kMsg5C22;
constexpr std::uint32_t kNoOrderRecord = kMsg5C23;
constexpr std::uint32_t kNoOrderId = kMsg5C25;
constexpr std::uint32_t kBadInsertOrder = kMsg5C26;
constexpr std::uint32_t kPinsUnused = kMsg5C95;
constexpr std::uint32_t kNoPairValue = kFault5405;
// Sizes both the buffer of a whole reference list and the buffer of one field cut from it in
// PriSetRefList. The two must stay equal, because a list without tabs is copied as a single field.
constexpr std::uint32_t kPinRefListSize = 1409;

// Status codes are compared by their low byte alone, so the higher bits of ErrCode play no part in
// telling "no records" or "no item" from a real failure.
std::uint32_t LowByte(const ErrStatus* s) { return s->ErrCode & 0xFFu; }
bool Absent(const ErrStatus* s) { return LowByte(s) == jobstatus::kNoItem || LowByte(s) == jobstatus::kNoRecords; }

// The rule set of a module of kind 1 or 2 by its type and revision: -1 for another type.
std::int32_t ClassOfType(std::int16_t type, std::int16_t revision) {
    // The same revision leads to different rule sets by type: revision 6 gives 7 for type 1 and 8
    // for type 2. A revision that is not listed is no error; it falls back to 0 or 1.
    if (type == 1) {
        switch (revision) {
            case 2: case 5: return 4;
            case 4: case 6: return 7;
            case 8: return 10;
            case 9: return 11;
            default: return 0;
        }
    }
    if (type == 2) {
        switch (revision) {
            case 3: return 6;
            case 2: case 5: case 7: return 5;
            case 4: case 6: return 8;
            case 49: return 9;
            default: return 1;
        }
    }
    return -1;
}

// The side of a pair that the module serves: 1 left of the centre, 0 right of it; -1 where the
// rule set treats pair production as off.
std::int32_t FirstSideOf(std::int32_t pinClass, std::int32_t pairValue) {
    // The rule sets read the pair value differently. With pairValue 3 the first group answers 1
    // because the value is odd, while the second answers 0 because it accepts only 1 and 5. Rule
    // sets 3 and 6 reach the default, which makes the caller drop the pair test.
    switch (pinClass) {
        case 0: case 4: case 7: case 10: case 11: return pairValue % 2 != 0 ? 1 : 0;
        case 1: case 2: case 5: case 8: case 9: return pairValue == 1 || pairValue == 5 ? 1 : 0;
        default: return -1;
    }
}

}  // namespace

CUnitCoreBackupPinSeq* CUnitCoreBackupPinSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreBackupPinSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreBackupPinSeq");
}

void CUnitCoreBackupPinSeq::ClearInsideData() {
    // The records come from the pool of m_pPrgAlloc and must go back to it. The pointer is cleared
    // afterwards, so a second call frees nothing, and the counts drop to zero together with the
    // table.
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_pCurrent = nullptr;
    m_sMaxPinCount = m_sPinCount = m_sLocalPinCount = 0;
}

void* CUnitCoreBackupPinSeq::PriRowRecord(std::uint8_t, std::int32_t record) const {
    // The answer is null until PriPreCreateBackupPinSeq has allocated the table, and again after
    // ClearInsideData.
    return m_pRecords != nullptr ? Rec(record) : nullptr;
}

// The item findings name the pin's reference first.
int CUnitCoreBackupPinSeq::PriItemArgs(const char* text, const char* (&args)[kMaxArgs]) const {
    // m_pCurrent is set only while the items of one pin are read, so findings raised at other
    // times carry an empty reference. The reference is also empty until the pin's own Ref has been
    // stored.
    args[0] = m_pCurrent != nullptr ? m_pCurrent->Ref : "";
    args[1] = text;
    return 2;
}

int CUnitCoreBackupPinSeq::GetProgBackupPinSeqCnt(std::uint16_t* value, ErrStatus* status) {
    // On a null argument the call reports an internal error and answers 0 without writing a value.
    // Otherwise the count covers the kept pins, global and local together, not the lines of the
    // section.
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, ClassName(), "GetProgBackupPinSeqCnt", REPORT_NULL, __LINE__);
        return 0;
    }
    *value = static_cast<std::uint16_t>(m_sPinCount);
    return 1;
}

// --- Allocation ----------------------------------------------------------------------------------

int CUnitCoreBackupPinSeq::CreateBackupPinSeq(int, std::uint32_t localData, ErrStatus* status) {
    // Preparation must come first: it sorts the sequences for the ID lookups, settles the rule set
    // and allocates the table that the second step fills. AddInsertOrder later works on the pins
    // kept here and does nothing if there are none.
    if (!PriPreCreateBackupPinSeq(status)) {
        Trace("CreateBackupPinSeq ERR1");
        return 0;
    }
    if (!PriCreateBackupPinSeq(localData, status)) {
        Trace("CreateBackupPinSeq ERR2");
        return 0;
    }
    // The reference lists were looked up in the sequences sorted by ID; give them back their order.
    if (CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(CoreIndex())) glue->SortByInsertOrder();
    if (CUnitCoreInspectionSeq* isp = CUnitCoreInspectionSeq::GetInstance(CoreIndex())) isp->SortByInsertOrder();
    Trace("CreateBackupPinSeq PrgOK2");
    return 1;
}

// Kinds 6 and 7 get rule set 3 without a look at type or revision. Kinds 1 and 2 need both, and
// any other kind ends in the error at the bottom.
int CUnitCoreBackupPinSeq::PriSetPinModuleClass(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    std::int16_t type = 0, revision = 0, conveyor = 0;
    if (module == nullptr || !module->GetProgModuleKind(&kind, status)) {
        Trace("PriPreCreateBackupPinSeq ERR0");
        return 0;
    }
    if (kind == 6 || kind == 7) {
        m_lPinModuleClass = 3;
        return 1;
    }
    if (kind == 1 || kind == 2) {
        if (!module->GetProgModuleType(&type, status)) {
            Trace("PriPreCreateBackupPinSeq ERR1");
            return 0;
        }
        if (!module->GetProgModuleRevision(&revision, status)) {
            Trace("PriPreCreateBackupPinSeq ERR3");
            return 0;
        }
        // The conveyor type of a module of type 2 must be readable, though it changes nothing.
        if (type == 2 && !module->GetProgConveyorType(&conveyor, status)) {
            Trace("PriPreCreateBackupPinSeq ERR2");
            return 0;
        }
        m_lPinModuleClass = ClassOfType(type, revision);
        // An unknown type leaves -1 here and falls through to the same error as an unknown kind.
        if (m_lPinModuleClass >= 0) return 1;
    }
    status->ErrCode = kUnitCode;
    TracePrintf("PriPreCreateBackupPinSeq %d", __LINE__);
    return 0;
}

int CUnitCoreBackupPinSeq::PriGetRelatedDataToPnlRotation(double* sx, double* sy, std::int16_t* r,
                                                          ErrStatus* status) {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    if (board == nullptr || module == nullptr) {
        SetError("PriGetRelatedDataToPnlRotation", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    // The chain stops at the first read that fails, so the status is the one of that read and the
    // later outputs keep the caller's values.
    return board->GetProgIdealPanelSizeX(sx, status) && board->GetProgIdealPanelSizeY(sy, status) &&
                   module->GetProgPnlRotation(r, status)
               ? 1
               : 0;
}

int CUnitCoreBackupPinSeq::PriPreCreateBackupPinSeq(ErrStatus* status) {
    // The local pins are kept or dropped by looking up their references by sequence ID, so these
    // tables are put in ID order before any pin is read.
    if (CUnitCorePlaceOrderTable* order = CUnitCorePlaceOrderTable::GetInstance(CoreIndex())) order->SortBySeqId();
    if (CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(CoreIndex())) glue->SortBySeqId();
    if (CUnitCoreInspectionSeq* isp = CUnitCoreInspectionSeq::GetInstance(CoreIndex())) isp->SortBySeqId();
    if (!PriSetPinModuleClass(status)) return 0;
    double sx = 0.0, sy = 0.0;
    std::int16_t r = 0;
    if (!PriGetRelatedDataToPnlRotation(&sx, &sy, &r, status)) {
        Trace("PriPreCreateBackupPinSeq ERR2");
        return 0;
    }
    std::int32_t conveyorId = 0;
    if (!GetConveyorIDWrapper(nullptr, &conveyorId)) {
        Trace("GetConveyorIDWrapper ERR");
        return 0;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    std::int16_t revision = 0;
    // These two reads report into a status of their own, so their outcome cannot disturb the
    // caller's status. The module pointer was already tested in PriSetPinModuleClass, which has to
    // run before this point.
    ErrStatus own{0, 0};
    module->GetProgModuleKind(&kind, &own);
    module->GetProgModuleRevision(&revision, &own);
    const CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    const bool spec6 = spec != nullptr && spec->Get(6) != 0;
    // The panel size class: 0 wide panel, 1 narrow panel, 2 double conveyor.
    int sizeClass = spec6 ? 0 : 1;
    if (conveyorId == 2) {
        // Rotations 1 and 3 make the X size count instead of the Y size. For a panel of 300 by 200
        // under the 280 limit, rotation 1 gives 300 and class 0, while rotation 0 gives 200 and
        // class 1. Under the 170 limit both give class 0.
        const double width = r == 1 || r == 3 ? sx : sy;
        const double limit = IsModuleRevision46(revision) ? 170.0 : 280.0;
        // With spec6 set the class is 0 whatever the width; only conveyor 3 below overrides that.
        sizeClass = width <= limit && !spec6 ? 1 : 0;
    } else if (conveyorId == 3) {
        sizeClass = 2;
    }
    // A double conveyor of module kind 2 has no count of its own; it takes the narrow panel's.
    if (kind == 1) m_sMaxPinCount = sizeClass == 0 ? 16 : 8;
    else if (kind == 2) m_sMaxPinCount = sizeClass == 0 ? 40 : 20;
    else m_sMaxPinCount = 22;
    // The table is allocated once at its full capacity and does not grow, which is why the loading
    // loop compares the count with m_sMaxPinCount before it takes a record. Module kind 1 gets 16
    // records for class 0 and 8 otherwise.
    void* area = PoolAlloc(static_cast<std::uint32_t>(m_sMaxPinCount * sizeof(BackupPinSeqRecord)), m_pPrgAlloc);
    if (area == nullptr) {
        status->ErrCode = kFault5C1B;
        TracePrintf("PriPreCreateBackupPinSeq %d", __LINE__);
        Trace("PriPreCreateBackupPinSeq PrgNG1");
        return 0;
    }
    m_pRecords = static_cast<BackupPinSeqRecord*>(area);
    // Every record needs its defaults before use: the insert order of -1 is what later shows
    // PriPostAddInsertOrder that a pin was given none.
    for (std::int16_t i = 0; i < m_sMaxPinCount; ++i) InitBackupPinSeqRecord(Rec(i));
    m_sPinCount = m_sLocalPinCount = 0;
    Trace("PriPreCreateBackupPinSeq PrgOK");
    return 1;
}

// --- The pins of the section ---------------------------------------------------------------------

int CUnitCoreBackupPinSeq::PriCreateBackupPinSeq(std::uint32_t localData, ErrStatus* status) {
    // Without local data the module simply has no backup pins. The count stays at the zero set
    // during preparation, and the call succeeds.
    if (localData == 0) {
        Trace("PriCreateBackupPinSeq PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kDataType, "PriCreateBackupPinSeq");
    if (!section.Open(kSection, status)) return section.EvaluateOpen(false, 0, status);
    // Once the section is open, both outcomes go through Close, which is told whether the load
    // succeeded.
    if (!PriCreateBackupPinSeq2(section, status)) {
        Trace("PriCreateBackupPinSeq Err1");
        Trace("PriCreateBackupPinSeq PrgNG2");
        section.Close(0, status);
        return 0;
    }
    return section.Close(1, status);
}

int CUnitCoreBackupPinSeq::PriCreateBackupPinSeq2(CUnitSection& section, ErrStatus* status) {
    section.Name("PriCreateBackupPinSeq2");
    if (!section.First(status)) {
        // A section without records is valid: the status is cleared so that the caller does not
        // take it for an error, and no pin is kept.
        if (LowByte(status) == jobstatus::kNoRecords) {
            *status = {0, 0};
            Trace("PriCreateBackupPinSeq2 PrgOK1");
            return 1;
        }
        return section.EvaluateMove(status);
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int32_t paired = 0, pairValue = 0;
    if (module == nullptr || !module->GetProgPairedModuleProduction(&paired, status)) {
        Trace("!!!!CrBPinSeq2:GetPrgPaired");
        return 0;
    }
    // A pair value that cannot be read is reported, but the load goes on.
    if (!GetPairProductionWrapper(CoreIndex(), &pairValue)) {
        status->ErrCode = kNoPairValue;
        ReportPrgNGLine("PriCreateBackupPinSeq2", __LINE__, status);
    }
    const std::int32_t firstSide = FirstSideOf(m_lPinModuleClass, pairValue);
    // Rule sets without a side treat the module as unpaired, so their global pins are all kept
    // without a position test.
    if (firstSide < 0) paired = 0;
    m_sPinCount = m_sLocalPinCount = 0;
    std::int16_t globalOnly = 0;
    ErrStatus own{0, 0};
    // The flag is optional: a failed read counts as off, and its status is kept away from the
    // caller's.
    if (!module->GetProgJEKOnlyGlobalBackupPin(&globalOnly, &own)) globalOnly = 0;
    const bool globalOnlyClass = m_lPinModuleClass == 1 || m_lPinModuleClass == 2 || m_lPinModuleClass == 5 ||
                                 m_lPinModuleClass == 6 || m_lPinModuleClass == 8;
    for (;;) {
        std::int16_t level = PriWhichClass(section, status);
        // On these rule sets a local pin without references is handled as a global one when the
        // flag is set. It then passes the pair position test instead of the reference lookup, and
        // it is not counted as local. The list is read last, only when the other conditions hold.
        if (level == 1 && globalOnly != 0 && globalOnlyClass && PriCheckRefListEmpty(section, status)) level = 0;
        bool keep = false;
        // A global pin is kept unless paired production places it on the other side; a local pin
        // is kept only if one of its references is found. Any other level leaves keep false, and
        // the pin is passed over.
        if (level == 0) {
            keep = true;
            if (paired == 1 && !PriIsMyModulePos(section, firstSide, &keep, status)) return 0;
        } else if (level == 1) {
            if (!PriKeepLocal(section, &keep, status)) return 0;
        }
        if (keep) {
            // The test must precede Rec, since the table has no room beyond its capacity. With a
            // capacity of 8, the ninth pin to be kept is reported and ends the load, and the first
            // eight stay in the table.
            if (m_sPinCount >= m_sMaxPinCount) {
                char max[12];
                std::snprintf(max, sizeof max, "%d", static_cast<int>(m_sMaxPinCount));
                const char* args[] = {max};
                SetError("PriCreateBackupPinSeq2", __LINE__, kTooManyPins, 3, status);
                ReportCheckError(1, args, status);
                return 1;
            }
            // The current record is set just for the reading of its items, so that PriItemArgs can
            // name the pin in their findings. It is cleared at once so that later findings do not
            // name this pin.
            m_pCurrent = Rec(m_sPinCount);
            const int rows = section.Rows(BackupPinSeqRows::kSequence, m_sPinCount, status);
            m_pCurrent = nullptr;
            if (rows == CUnitSection::kFailed) {
                Trace("PriCreateBackupPinSeq2 PrgNG3");
                return 0;
            }
            // The count rises only after the position check, so a pin that fails here stays
            // outside the counted range. Until then m_sPinCount is the index of the pin being
            // loaded.
            if (!PriCheckPinPos(m_sPinCount, status)) return 0;
            ++m_sPinCount;
            if (level == 1) ++m_sLocalPinCount;
        }
        const CUnitSection::Move move = section.Next(status);
        if (move == CUnitSection::Move::Failed) return 1;
        if (move == CUnitSection::Move::End) break;
    }
    Trace("===== BackupPinSeq Number =====");
    TracePrintf("Total BackupPinSeq Number=%d", static_cast<int>(m_sPinCount));
    TracePrintf("Global BackupPinSeq Number=%d", static_cast<int>(m_sPinCount - m_sLocalPinCount));
    TracePrintf("Local BackupPinSeq Number=%d", static_cast<int>(m_sLocalPinCount));
    Trace("===============================");
    *status = {0, 0};
    // The interval check comes after the loop, when all kept pins have been read and have passed
    // their position check.
    if (!PriCheckPinInterval(status)) return 0;
    Trace("PriCreateBackupPinSeq2 PrgOK2");
    return 1;
}

std::int16_t CUnitCoreBackupPinSeq::PriWhichClass(CUnitSection& section, ErrStatus* status) {
    char text[17];
    // Text that does not start with a number gives 0, which is the level of a global pin.
    if (section.Read("Class", text, sizeof text, status))
        return static_cast<std::int16_t>(std::strtol(text, nullptr, 10));
    // A missing class is reported and the pin is then treated as global, so that one incomplete
    // line does not stop the load.
    if (Absent(status)) {
        status->ErrCode = kNoClass;
        status->SubErrCode = 0;
        ReportCheckError(0, nullptr, status);
        return 0;
    }
    section.EvaluateRead("Class", text, false, 0, status);
    return 0;
}

bool CUnitCoreBackupPinSeq::PriCheckRefListEmpty(CUnitSection& section, ErrStatus* status) {
    char list[kPinRefListSize];
    // A list that cannot be read counts as empty.
    if (!section.ReadItem("Reflist", list, sizeof list, false, 0, status)) return true;
    return list[0] == '\0';
}

int CUnitCoreBackupPinSeq::PriKeepLocal(CUnitSection& section, bool* keep, ErrStatus* status) {
    *keep = false;
    // The placements are counted in the place-order table, whose IDs the lookup searches.
    CUnitCorePlaceOrderTable* order = CUnitCorePlaceOrderTable::GetInstance(CoreIndex());
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(CoreIndex());
    CUnitCoreInspectionSeq* isp = CUnitCoreInspectionSeq::GetInstance(CoreIndex());
    std::uint16_t places = 0, inspections = 0;
    std::int16_t glues = 0;
    // The return value tells only whether the lookup could be done; the verdict on the pin is in
    // keep. A missing table or an unreadable total answers 0 and ends the load.
    if (order == nullptr) {
        Trace("PriCreateBackupPinSeq2 Err2");
        return 0;
    }
    order->GetProgTotalPlaceOrder(&places);
    if (glue == nullptr || !glue->GetProgTotalGlueSeq(&glues, status)) {
        Trace("PriCreateBackupPinSeq2 ZGSeq");
        return 0;
    }
    if (isp == nullptr || !isp->GetProgTotalInspectionSeq(&inspections, status)) {
        Trace("PriCreBPinSeq2 ISPSeq");
        return 0;
    }
    // With no placement, glue or inspection step there is nothing a local pin could belong to, so
    // it is dropped without an error.
    if (places == 0 && glues == 0 && inspections == 0) {
        Trace("PriCreateBackupPinSeq2 NoSeq");
        return 1;
    }
    // The position in this array is the kind that PriSetRefList uses to choose its table: 0
    // placements, 1 glue, 2 inspections. Keep both in step. Empty sequences are skipped, and the
    // first hit ends the search.
    const int counts[] = {places, glues, inspections};
    for (int kind = 0; kind < 3 && !*keep; ++kind) {
        if (counts[kind] == 0) continue;
        if (!PriSetRefList(section, kind, keep, status)) {
            Trace(kind == 2 ? "PriCreBPinSeq2 Err3(IH)" : "PriCreateBackupPinSeq2 Err3");
            return 0;
        }
    }
    return 1;
}

int CUnitCoreBackupPinSeq::PriSetRefList(CUnitSection& section, int kind, bool* found, ErrStatus* status) {
    *found = false;
    char list[kPinRefListSize];
    if (!section.ReadItem("Reflist", list, sizeof list, false, 0, status)) return 1;
    CUnitCorePlaceOrderTable* order = CUnitCorePlaceOrderTable::GetInstance(CoreIndex());
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(CoreIndex());
    CUnitCoreInspectionSeq* isp = CUnitCoreInspectionSeq::GetInstance(CoreIndex());
    // The list is split at tabs and each field is looked up until one is found. For "12", tab,
    // "40" the ID 12 is tried first and 40 only if 12 is unknown. An empty field between two tabs
    // reads as ID 0, while a tab at the end adds no field.
    for (const char* field = list; *field != '\0';) {
        const char* tab = std::strchr(field, '\t');
        const std::size_t length = tab != nullptr ? static_cast<std::size_t>(tab - field) : std::strlen(field);
        char text[kPinRefListSize];
        std::memcpy(text, field, length);
        text[length] = '\0';
        const long id = std::strtol(text, nullptr, 10);
        // Ten characters are enough for 2147483647, the largest ID a record can hold. A longer or
        // negative field is reported and ends the walk with found still false, so the fields after
        // it are not tried.
        if (length > 10 || id < 0) {
            const char* args[] = {text};
            SetError("PriSetRefList", __LINE__, kBadRefField, 3, status);
            ReportCheckError(1, args, status);
            return 1;
        }
        std::int32_t rank = 0;
        ErrStatus own{0, 0};
        const auto seqId = static_cast<std::int32_t>(id);
        // Only the hit matters here; the rank is not used. The lookups get a status of their own,
        // so an ID that is not found leaves the caller's status alone.
        const int hit = kind == 0   ? (order != nullptr && order->SrchSeqIDIdx(seqId, &rank))
                        : kind == 1 ? (glue != nullptr && glue->SrchSeqIDIdx(seqId, nullptr, &rank, &own))
                                    : (isp != nullptr && isp->SrchSeqIDIdx(seqId, nullptr, &rank, &own));
        if (hit != 0) {
            *found = true;
            return 1;
        }
        if (tab == nullptr) break;
        field = tab + 1;
    }
    return 1;
}

// --- Insert order --------------------------------------------------------------------------------

int CUnitCoreBackupPinSeq::AddInsertOrder(int, std::uint32_t localData, ErrStatus* status) {
    if (m_sPinCount == 0) return 1;
    // The first step writes the insert orders into the records, and the second requires that every
    // pin has one before it sorts. They cannot be swapped.
    if (!PriAddInsertOrder(localData, status)) {
        Trace("AddInsertOrder ERR1");
        return 0;
    }
    if (!PriPostAddInsertOrder(status)) {
        Trace("AddInsertOrder ERR2");
        return 0;
    }
    Trace("AddInsertOrder PrgOK2");
    return 1;
}

// Each order line gives its insert order to the kept pin of its "Id"; lines of pins that were not
// kept are passed over.
int CUnitCoreBackupPinSeq::PriAddInsertOrder(std::uint32_t localData, ErrStatus* status) {
    if (localData == 0) return 1;
    CUnitSection section(*this, localData, kDataType, "PriAddInsertOrder");
    if (!section.Open(kSection, status)) {
        // A missing section is reported here, yet the call answers 1. The orders are then still
        // -1, so PriPostAddInsertOrder adds its own finding.
        if (LowByte(status) == jobstatus::kNoSection) {
            *status = {kNoOrderSection, 0};
            TracePrintf("CUnitCoreBackupPinSeq %d", __LINE__);
            ReportCheckError(0, nullptr, status);
            return 1;
        }
        return section.EvaluateOpen(false, 0, status);
    }
    section.Name("PriAddInsertOrder2");
    if (!section.First(status)) {
        if (LowByte(status) == jobstatus::kNoRecords) {
            *status = {kNoOrderRecord, 0};
            ReportCheckError(0, nullptr, status);
            return section.Close(1, status);
        }
        return section.Close(section.EvaluateMove(status), status);
    }
    int lines = 0;
    // Only lines that match a kept pin are counted, so reading can stop early: with 3 kept pins in
    // a section of 10 lines, it ends after the third match.
    while (lines < m_sPinCount) {
        char id[17];
        if (!section.Read("Id", id, sizeof id, status)) {
            if (Absent(status)) {
                const char* args[] = {""};
                *status = {kNoOrderId, 0};
                ReportCheckError(1, args, status);
            } else {
                section.EvaluateRead("Id", id, false, 0, status);
            }
            // A line without a readable ID goes on with an empty text, which reads as ID 0 and can
            // match only a pin whose SeqID is 0.
            id[0] = '\0';
        }
        const auto seqId = static_cast<std::int32_t>(std::strtol(id, nullptr, 10));
        for (std::int16_t n = 0; n < m_sPinCount; ++n) {
            if (Rec(n)->SeqID != seqId) continue;
            char text[CUnitSection::kValueSize];
            if (section.ReadItem("InsertOrder1", text, sizeof text, false, 0, status)) {
                const char* args[] = {text};
                const long order = std::strtol(text, nullptr, 10);
                // An empty text would convert to 0 and pass as a valid order, so it is tested
                // separately and gets sub code 2 instead of 3. A refused value leaves the record
                // at -1.
                if (text[0] == '\0' || order < 0) {
                    SetError("PriSetInsertOrder", __LINE__, kBadInsertOrder, text[0] == '\0' ? 2 : 3, status);
                    ReportCheckError(1, args, status);
                } else {
                    Rec(n)->InsertOrder = static_cast<std::int32_t>(order);
                }
            }
            ++lines;
            break;
        }
        const CUnitSection::Move move = section.Next(status);
        if (move == CUnitSection::Move::Failed) return section.Close(1, status);
        if (move == CUnitSection::Move::End) break;
    }
    TracePrintf("BackupPinSeq LineNum=%d", lines);
    *status = {0, 0};
    return section.Close(1, status);
}

int CUnitCoreBackupPinSeq::PriPostAddInsertOrder(ErrStatus* status) {
    for (std::int16_t n = 0; n < m_sPinCount; ++n) {
        // The first pin without an order is reported and ends the step before the sort, so the
        // table then keeps the order in which the pins were loaded.
        if (Rec(n)->InsertOrder >= 0) continue;
        char order[12];
        std::snprintf(order, sizeof order, "%d", static_cast<int>(Rec(n)->InsertOrder));
        const char* args[] = {order};
        *status = {kBadInsertOrder, 0};
        TracePrintf("CUnitCoreBackupPinSeq %d", __LINE__);
        Trace("PriPostAddInsertOrder PrgNG1");
        ReportCheckError(1, args, status);
        return 1;
    }
    // Only the counted records are sorted: the unused ones behind them still hold -1 and would
    // move to the front. Orders 30, 10, 20 become 10, 20, 30, and pins with equal orders keep
    // their loading sequence.
    std::stable_sort(m_pRecords, m_pRecords + m_sPinCount, [](const BackupPinSeqRecord& a, const BackupPinSeqRecord& b) {
        return a.InsertOrder < b.InsertOrder;
    });
    Trace("PriPostAddInsertOrder PrgOK");
    return 1;
}

// --- Pins of a module without automatic backup pins ----------------------------------------------

int CUnitCoreBackupPinSeq::CheckBackupPinSeq(int, std::uint32_t localData, ErrStatus* status) {
    if (localData == 0) {
        Trace("CheckBackupPinSeq PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kDataType, "CheckBackupPinSeq");
    if (!section.Open(kSection, status)) return section.EvaluateOpen(false, 0, status);
    section.Name("PriCheckBackupPinSeq");
    // One record is enough for the finding; no item of it is read. A section without records is
    // accepted, and its status is cleared.
    if (section.First(status)) {
        *status = {kPinsUnused, 0};
        ReportCheckError(0, nullptr, status);
    } else if (LowByte(status) == jobstatus::kNoRecords) {
        *status = {0, 0};
    } else {
        section.EvaluateMove(status);
    }
    return section.Close(1, status);
}

// --- Setters with steps of their own -------------------------------------------------------------

// The reference names the findings of the pin; its own findings carry the text alone.
int CUnitCoreBackupPinSeq::PriSetRef(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    const char* args[] = {read.text};
    // The empty text needs this test of its own, because the minimum length in the row is 0 and
    // the range check below would let it pass.
    if (read.text[0] == '\0') return ReportEssentialDataError(row.func, __LINE__, row.code, 1, args, status);
    std::int32_t outside = 0;
    // The row allows at most 29 characters, which fits the 32 bytes of Ref with its terminator.
    // Raising the limit in the table means checking the field size too. A text that is too long is
    // refused before it is stored, so Ref stays empty.
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    if (outside != 0) return ReportValueRangeError(row.func, __LINE__, row.code, 1, args, status);
    PriStoreText(row, read.record, read.text);
    return 1;
}

// A position outside the ideal panel is reported and still stored: the position check judges it.
int CUnitCoreBackupPinSeq::PriSetPinPos(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriReportEssential(row, read.text, status);
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    double size = 0.0;
    // Rows 4 and 5 of the item table share this setter, and the row ID alone selects the axis.
    // Renumbering the rows would compare X positions with the Y size.
    const bool xAxis = row.id == 4;
    if (board == nullptr ||
        !(xAxis ? board->GetProgIdealPanelSizeX(&size, status) : board->GetProgIdealPanelSizeY(&size, status))) {
        Trace("PriSetPinPosX Err");
        return 0;
    }
    const double value = std::strtod(read.text, nullptr);
    PriStoreValue(row, read.record, value);
    // A panel size of 0 gives no range to check against, so the position is accepted as it is.
    // With a size of 250, a position of 260 is already stored when the finding is raised below.
    if (size == 0.0) return 1;
    std::int32_t outside = 0;
    RangeCheckDouble(value, 0.0, size, 0, &outside);
    return outside != 0 ? PriReportRange(row, read.text, status) : 1;
}

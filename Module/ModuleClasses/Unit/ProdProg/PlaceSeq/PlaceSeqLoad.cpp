// The placement records: made from the place-order table (one per entry, at the entry's rank),
// then completed from the PLACEMENT and PLACEMENTOPTION lines, each line matched to its record
// by "Id" alone.
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitCorePlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqItems.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kPlacementData = 3;     // PLACEMENT lines: the module's records of the list
constexpr std::uint32_t kLineBuffer = 64;      // every item of a line is read into 64 characters

// The names of the two loaders' steps and traces.
struct LoaderNames {
    const char* section;
    const char* entry;     // AddPlaceSeqDt, AddPlaceSeqOpDt
    const char* lines;     // PriAddSeqDt, PriAddSeqOpDt
    const char* line;      // PriSet1Rcd, PriSet1RcdOp
    const char* lineCount; // "PLACEMENT LineNum=%d"
};
constexpr LoaderNames kPlacement{"PLACEMENT", "AddPlaceSeqDt", "PriAddSeqDt", "PriSet1Rcd", "PLACEMENT LineNum=%d"};
constexpr LoaderNames kOption{"PLACEMENTOPTION", "AddPlaceSeqOpDt", "PriAddSeqOpDt", "PriSet1RcdOp",
                              "PLACEMENTOPTION LineNum=%d"};

}  // namespace

CUnitCorePlaceSeq* CUnitCorePlaceSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePlaceSeq, kCoreIndexes>::Get(coreIndex, "CUnitCorePlaceSeq");
}

void CUnitCorePlaceSeq::InitPerJob() {
    BUnitCore::InitPerJob();
    m_pOrder = CUnitCorePlaceOrderTable::GetInstance(m_eOwnJobArea);
    m_pFeeder = CUnitCoreFeederData::GetInstance(m_eOwnJobArea);
    m_pPartNum = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    m_pShape = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    m_pPackage = CUnitCorePartPackage::GetInstance(m_eOwnJobArea);
    m_pBoard = CUnitCoreBoardData::GetInstance(m_eOwnJobArea);
    m_pModule = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
}

void CUnitCorePlaceSeq::ClearInsideData() {
    PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_usCount = 0;
    m_usTaken = 0;
    m_centreBased.reset();
    m_withoutMarks.reset();
    m_terminateNumbered = false;
    m_lDipEnable = 0;
    m_lStackEnable = 0;
    std::memset(m_ucLabelPlace, 0, sizeof m_ucLabelPlace);
}

int CUnitCorePlaceSeq::CreatePlaceSeq(std::uint16_t count, ErrStatus* status) {
    ClearInsideData();
    if (count == 0) {
        Trace("CreatePlaceSeq PrgOK0");
        return 1;
    }
    void* block = PoolAlloc(static_cast<std::uint32_t>(sizeof(PlaceSeqRecord) * count), m_pPrgAlloc);
    if (block == nullptr) {
        *status = {kAllocFailed, 0};
        Trace("CreatePlaceSeq PrgNG1");
        return 0;
    }
    m_pRecords = static_cast<PlaceSeqRecord*>(block);
    m_usCount = count;
    // Each record of the leading run of entries of their own rank is written once, made and
    // given its order data at one touch.
    std::uint16_t i = 0;
    for (const PlaceOrderRecord* e = nullptr; i < count; ++i) {
        e = m_pOrder != nullptr ? m_pOrder->EntryAt(i) : nullptr;
        if (e == nullptr || e->PlaceOdrIdx != static_cast<std::int16_t>(i)) break;
        InitPlaceSeqRecord(&m_pRecords[i]);
        PriTakeOrderData(*e);
    }
    m_usTaken = i;
    for (; i < count; ++i) InitPlaceSeqRecord(&m_pRecords[i]);
    Trace("CreatePlaceSeq PrgOK");
    return 1;
}

void CUnitCorePlaceSeq::PriTakeOrderData(const PlaceOrderRecord& e) {
    PlaceSeqRecord& r = Record(e.PlaceOdrIdx);
    r.SeqID = e.SeqID;
    r.FeederID = e.FeederID;
    r.UnitPosID = e.UnitPosID;
    r.FeederSubSlot = e.FeederSubSlot;
    r.FeederIdx = e.FeederIdx;
    r.InsertOrder = e.InsertOrder;
    r.HolderNum = e.HolderNum;
    r.ToolNum = e.ToolNum;
    r.ProductIndex = e.ProductIndex;
    r.XsPosPick = e.XsPosPick;
    r.XsPosPlace = e.XsPosPlace;
    r.WaitTimer = e.WaitTimer;
    r.TerminateSeq = e.TerminateSeq;
    r.ShuttleNumber = e.ShuttleNumber;
    r.Priority = e.Priority;
    if (r.ProductIndex == 2 && m_pModule != nullptr) m_pModule->SetProductIndex2Mark();
}

int CUnitCorePlaceSeq::GetDtFromOdrTbl(ErrStatus* status) {
    if (m_usCount == 0) {
        Trace("GetDtFromOdrTbl NoSeq");
        Trace("GetDtFromOdrTbl PrgOK0");
        return 1;
    }
    if (m_pRecords == nullptr) {
        *status = {kNullObject, 0};
        Trace("GetDtFromOdrTbl PrgNG2");
        return 0;
    }
    const std::uint16_t taken = m_usTaken;
    m_usTaken = 0;
    m_terminateNumbered = false;
    PlaceOrderRecord copy;  // an entry the table does not answer in place, with the getter's status
    for (std::uint16_t i = taken; i < m_usCount; ++i) {
        const PlaceOrderRecord* entry = m_pOrder != nullptr ? m_pOrder->EntryAt(i) : nullptr;
        if (entry == nullptr && m_pOrder != nullptr && m_pOrder->GetProgPlaceOrderData(i, &copy, status)) entry = &copy;
        if (entry == nullptr || entry->PlaceOdrIdx < 0 || entry->PlaceOdrIdx >= m_usCount) {
            Trace("GetDtFromOdrTbl PrgNG1");
            return 0;
        }
        PriTakeOrderData(*entry);
    }
    return 1;
}

int CUnitCorePlaceSeq::AddPlaceSeqDt(std::uint32_t localData, ErrStatus* status) {
    return PriAddSeqDt(localData, false, status);
}

int CUnitCorePlaceSeq::AddPlaceSeqOpDt(std::uint32_t localData, ErrStatus* status) {
    return PriAddSeqDt(localData, true, status);
}

// Both loaders: the section's lines, at most one per record; a PLACEMENTOPTION section without
// lines is no finding.
int CUnitCorePlaceSeq::PriAddSeqDt(std::uint32_t localData, bool options, ErrStatus* status) {
    const LoaderNames& n = options ? kOption : kPlacement;
    m_centreBased.reset();
    m_withoutMarks.reset();
    m_terminateNumbered = false;
    if (m_usCount == 0 || m_pRecords == nullptr) {
        TracePrintf("%s No Place Seq", n.entry);
        TracePrintf("%s PrgOK1", n.entry);
        return 1;
    }
    if (localData == 0) {
        TracePrintf("%s PrgOK0", n.entry);
        return 1;
    }
    if (m_pOrder != nullptr) m_pOrder->SortBySeqId();
    CUnitSection section(*this, localData, kPlacementData, n.entry, kLineBuffer);
    if (!section.Open(n.section, status)) return section.EvaluateOpen(true, kMissingSection, status);
    section.Name(n.lines);
    int loaded = 1;
    if (!section.First(status)) {
        section.EvaluateFirst(!options, kNoRecord, status);
        return section.Close(1, status);
    }
    // Every record moves on, the last too; a cancel is seen after each move.
    std::int32_t lines = 0;
    const int walked = section.Walk(
        m_usCount, status,
        [&](std::int32_t line) {
            if (line > 0 && CDataCheckEngine::CancelAsked()) return CUnitSection::kStop;
            if (!PriSet1Rcd(section, options, status)) {
                TracePrintf("%s PrgNG3", n.lines);
                return CUnitSection::kFailed;
            }
            section.Name(n.lines);
            return CUnitSection::kDone;
        },
        true, &lines);
    if (walked == CUnitSection::kFailed) {
        loaded = 0;
    } else if (walked != CUnitSection::kLeft && lines < m_usCount) {
        if (walked == CUnitSection::kDone) {
            loaded = 0;  // cancelled
        } else if (!options) {
            *status = {kFewerLines, 0};
            TracePrintf("%s PrgNG4", n.lines);
            ReportCheckError(0, nullptr, status);
        }
    } else if (walked != CUnitSection::kLeft) {
        TracePrintf(n.lineCount, static_cast<int>(lines));
        *status = {0, 0};
        if (CDataCheckEngine::CancelAsked()) loaded = 0;
    }
    const int answer = section.Close(loaded, status);
    if (!loaded) {
        TracePrintf("%s PrgNG3", n.entry);
        return 0;
    }
    if (answer == 1) TracePrintf("%s PrgOK2", n.entry);
    return answer;
}

// One line: its record by "Id", then the line's items (read with the ID where the host reads a
// line at once). A line without "Id" is reported with empty texts (its record is not known); an
// ID without record is reported with the ID.
int CUnitCorePlaceSeq::PriSet1Rcd(CUnitSection& section, bool options, ErrStatus* status) {
    const LoaderNames& n = options ? kOption : kPlacement;
    const UnitRow* const table = options ? PlaceSeqRows::kOption : PlaceSeqRows::kPlacement;
    section.Name(n.line);
    char id[kLineBuffer];
    if (!section.ReadLead(table, "Id", id, sizeof id, status)) {
        if (!section.EvaluateRead("Id", id, false, 0, status)) return 1;  // reported: leave the line
        const char* empty[] = {"", "", ""};
        return ReportEssentialDataError(n.line, __LINE__, kMissingId, 3, empty, status);
    }
    const long long seqId = TextToLongLong(id);
    std::int16_t record = 0;
    if (!SrchSeqIDIdx(static_cast<std::int32_t>(seqId), &record)) {
        char text[24];
        std::snprintf(text, sizeof text, "%lld", seqId);
        const char* args[] = {text};
        *status = {kUnknownSeqID, 0};
        TracePrintf("%s PrgNG3", n.line);
        return ReportCheckError(1, args, status);
    }
    const int rows = section.Rows(table, record, status);
    if (rows == CUnitSection::kFailed) {
        TracePrintf(options ? "PriSet1RcdOp2 PrgNG2" : "PriSet1Rcd2 PrgNG2");
        TracePrintf(options ? "PriSet1RcdOp PrgNG4" : "PriSet1Rcd PrgNG4");
        return 0;
    }
    return 1;
}

int CUnitCorePlaceSeq::SrchSeqIDIdx(std::int32_t seqId, std::int16_t* index) const {
    std::int32_t rank = 0;
    if (m_pOrder == nullptr || !m_pOrder->SrchSeqIDIdx(seqId, &rank) || rank < 0 || rank >= m_usCount) return 0;
    if (index != nullptr) *index = static_cast<std::int16_t>(rank);
    return 1;
}

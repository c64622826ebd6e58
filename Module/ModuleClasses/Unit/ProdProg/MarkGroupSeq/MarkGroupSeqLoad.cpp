// Loading of the MARKGROUP sections: the order pass (one record per order line of the model),
// the sequence pass (each side line stored in the record of its ID) and the item setters.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

#include "MemoryAllocator/BAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/MarkGroupSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/SeqSort.h"
#include "platform/Trace.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The two section types: CreateMarkGroupData opens the order lines with 2, SetMarkGroupSeqData the
// side lines with 4. Both open the same section name, MARKGROUP, so only the type and the value
// size tell the two passes apart.
constexpr std::int32_t kOrderType = 2;
constexpr std::int32_t kSequenceType = 4;
constexpr std::uint32_t kOrderValueSize = 32;
// Also the size of the id buffer in PriSetMarkGroupSeq1Rcd. Eight IDs of ten figures parted by
// seven tabs take 87 characters, 88 with the terminator.
constexpr std::uint32_t kSequenceValueSize = 88;
constexpr std::uint32_t kNoMemory = kFault5E08;
constexpr std::uint32_t kNullObject = kFault5E01;
constexpr std::size_t kRefListFigures = 10;

}  // namespace

CUnitCoreMarkGroupSeq* CUnitCoreMarkGroupSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreMarkGroupSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreMarkGroupSeq");
}

// The mark sequence of the same core index is looked up once a job and kept. The allocation step
// and the checks after loading go through this pointer, so this has to run before them.
void CUnitCoreMarkGroupSeq::InitPerJob() {
    BUnitCore::InitPerJob();
    m_pMarks = CUnitCoreMarkSeq::GetInstance(CoreIndex());
}

// The pointer is nulled after the block goes back to the pool, so that a second call frees
// nothing. With the counts at 0 the sequence pass and the checks end at once.
void CUnitCoreMarkGroupSeq::ClearInsideData() {
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    m_pRecords = nullptr;
    m_usGroupCount = m_usUsedGroupCount = 0;
}

// Gives the row tables the record they fill. The area is ignored, as there is one kind of record
// here; the index is not compared with the group count, so callers must keep it in range.
void* CUnitCoreMarkGroupSeq::PriRowRecord(std::uint8_t, std::int32_t record) const {
    return m_pRecords != nullptr ? Rec(record) : nullptr;
}

// --- The order pass -------------------------------------------------------------------------------

int CUnitCoreMarkGroupSeq::CreateMarkGroupData(std::uint32_t localData, ErrStatus* status) {
    Trace("CreateMarkGroupData PrgSt");
    // Zero local data means nothing to load: the answer is 1, and counts and records stay as they
    // are.
    if (localData == 0) {
        Trace("CreateMarkGroupData PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kOrderType, "CreateMarkGroupData", kOrderValueSize);
    // The counts are zeroed before the failed open is evaluated, so that SetMarkGroupSeqData finds
    // no groups whatever this answers.
    if (!section.Open("MARKGROUP", status)) {
        m_usGroupCount = m_usUsedGroupCount = 0;
        return section.EvaluateOpen(false, 0, status);
    }
    // From here on each exit goes through Close with the result so far. The order is fixed: the
    // count gives the size of the allocation, and the item setters need the records.
    if (!PriCountMarkGrOrderData(section, status)) return section.Close(0, status);
    if (!PriAllocMarkGroupPolyDt(status) || !PriSetMarkGroupOrderData(section, status))
        return section.Close(0, status);
    const int answer = section.Close(1, status);
    if (answer == 1) Trace("CreateMarkGroupData PrgOK");
    return answer;
}

// The counts start at 0, so a count that breaks off leaves no groups. Its answer is handed on as
// it is: with 1 the caller continues and allocates nothing.
int CUnitCoreMarkGroupSeq::PriCountMarkGrOrderData(CUnitSection& section, ErrStatus* status) {
    m_usGroupCount = m_usUsedGroupCount = 0;
    std::int32_t lines = 0;
    int answer = 0;
    if (!section.Count(false, 0, status, &lines, &answer)) return answer;
    TracePrintf("MarkGroup+ Line Num = %d", static_cast<int>(lines));
    // Held at 65535 because the counts have 16 bits: 70000 lines give 65535, where a plain cast
    // would give 4464. Lines beyond that get no record.
    m_usGroupCount = m_usUsedGroupCount = static_cast<std::uint16_t>(std::min<std::int32_t>(lines, 0xFFFF));
    return 1;
}

// Makes one record per counted order line, but only if the program has a placement, glue,
// inspection or mark sequence. An earlier block is not freed here, so ClearInsideData has to come
// before a new load.
int CUnitCoreMarkGroupSeq::PriAllocMarkGroupPolyDt(ErrStatus* status) {
    if (m_usGroupCount == 0) {
        Trace("PriAllocMarkGroupPolyDt NoMrGr");
        return 1;
    }
    std::uint16_t place = 0, inspection = 0, marks = 0;
    std::int16_t glue = 0;
    // The totals are read with a status of their own, so that a getter's code does not reach the
    // caller. They start at 0 and the getters' answers are not looked at.
    ErrStatus own{0, 0};
    if (CUnitCorePlaceSeq* p = CUnitCorePlaceSeq::GetInstance(CoreIndex())) p->GetProgTotalPlaceSeq(&place, &own);
    if (CUnitCoreGlueSeq* g = CUnitCoreGlueSeq::GetInstance(CoreIndex())) g->GetProgTotalGlueSeq(&glue, &own);
    if (CUnitCoreInspectionSeq* i = CUnitCoreInspectionSeq::GetInstance(CoreIndex()))
        i->GetProgTotalInspectionSeq(&inspection, &own);
    if (m_pMarks != nullptr) m_pMarks->GetProgTotalMarkSeq(&marks, &own);
    if (place == 0 && glue == 0 && inspection == 0 && marks == 0) {
        // Without records there are no groups: the later steps would walk records never made.
        m_usGroupCount = m_usUsedGroupCount = 0;
        Trace("PriAllocMarkGroupPolyDt NoSeq");
        return 1;
    }
    void* area = PoolAlloc(static_cast<std::uint32_t>(m_usGroupCount * sizeof(MarkGroupSeqRecord)), m_pPrgAlloc);
    if (area == nullptr) {
        SetError("PriAllocMarkGroupPolyDt", __LINE__, kNoMemory, 0, status);
        Trace("PriAllocMarkGroupPolyDt PrgNG");
        return 0;
    }
    m_pRecords = static_cast<MarkGroupSeqRecord*>(area);
    // Each record is initialized before a setter can reach it, since an order line need not fill
    // all of its fields.
    for (std::uint16_t i = 0; i < m_usGroupCount; ++i) InitMarkGroupSeqRecord(Rec(i));
    return 1;
}

// Line i of the section fills record i, so the records stand in line order until the sequence pass
// sorts them.
int CUnitCoreMarkGroupSeq::PriSetMarkGroupOrderData(CUnitSection& section, ErrStatus* status) {
    // No records is a normal case here, left by the allocation step when there are no order lines
    // or no sequences.
    if (m_pRecords == nullptr) return 1;
    if (!section.First(status)) return section.EvaluateMove(status);
    std::int32_t lines = 0;
    // The walk is bounded by the group count, which keeps the index given to Rows inside the
    // allocated block even when the section has more lines than were counted.
    const int walked = section.Walk(
        m_usGroupCount, status,
        [&](std::int32_t i) {
            return section.Rows(MarkGroupSeqRows::kOrder, i, status);
        },
        true, &lines);
    // Only kFailed ends the load. kEnd, where the lines ran out, is a success that also traces how
    // many were read.
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetMarkGrBrdPolyDt PrgNG2");
        return 0;
    }
    if (walked == CUnitSection::kEnd) TracePrintf("MARKGROUP+ Line Num = %d", static_cast<int>(lines));
    return 1;
}

// --- The sequence pass ----------------------------------------------------------------------------

int CUnitCoreMarkGroupSeq::SetMarkGroupSeqData(std::uint32_t localData, ErrStatus* status) {
    if (m_usGroupCount == 0) {
        Trace("SetMarkGroupSeqData PrgOK1");
        return 1;
    }
    if (localData == 0) {
        Trace("SetMarkGroupSeqData PrgOK0");
        return 1;
    }
    seqsort::Sort(m_pRecords, m_usGroupCount, [](const MarkGroupSeqRecord& r) { return static_cast<long>(r.SeqID); });
    CUnitSection section(*this, localData, kSequenceType, "SetMarkGroupSeqData", kSequenceValueSize);
    if (!section.Open("MARKGROUP", status)) return section.EvaluateOpen(true, kGroupData, status);
    if (!PriSetMarkGroupSeqData(section, status)) return section.Close(0, status);
    const int answer = section.Close(1, status);
    if (answer == 1) Trace("SetMarkGroupSeqData PrgOK2");
    return answer;
}

int CUnitCoreMarkGroupSeq::PriSetMarkGroupSeqData(CUnitSection& section, ErrStatus* status) {
    section.Name("PriSetMarkGroupSeqData");
    if (!section.First(status)) return section.EvaluateFirst(true, kGroupData, status);
    std::int32_t lines = 0;
    // The lines are not bounded by the group count, as a line may name an unknown ID and be passed
    // over. The walk's index is unused, because the record is found through the line's own ID. Two
    // lines of one ID fill the same record in turn.
    const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
        return PriSetMarkGroupSeq1Rcd(section, status) ? CUnitSection::kDone : CUnitSection::kFailed;
    }, false, &lines);
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetMarkGroupSeqData PrgNG3");
        return 0;
    }
    TracePrintf("MARKGR LineCount=%d", static_cast<int>(lines));
    return 1;
}

int CUnitCoreMarkGroupSeq::PriSetMarkGroupSeq1Rcd(CUnitSection& section, ErrStatus* status) {
    // Unlike in the order pass, missing records are an error here: a group count above 0 has
    // already let the caller through.
    if (m_pRecords == nullptr) {
        SetError("PriSetMarkGroupSeq1Rcd", __LINE__, kNullObject, 1, status);
        return 0;
    }
    char id[kSequenceValueSize] = "";
    // A line without an ID, or with one that no order line gave, is skipped with 1 so that the
    // walk goes on with the next line.
    if (!section.ReadItem("Id", id, sizeof id, false, 0, status)) return 1;
    std::int32_t index = -1;
    if (!PriSrchMarkGrSeqIDIdx(static_cast<std::int32_t>(std::strtol(id, nullptr, 10)), &index)) {
        Trace("PriSetMarkGroupSeq1Rcd NoMrkID");
        return 1;
    }
    // The "Id" item is among the rows and writes back the ID the record was found by, so the
    // sorted order holds during the pass.
    return section.Rows(MarkGroupSeqRows::kSequence, index, status) == CUnitSection::kFailed ? 0 : 1;
}

// Finds the first record of the ID; the records must be sorted by SeqID. Among 10, 20, 20, 30 the
// ID 20 gives index 1, while 25 stops at 30, which differs, and gives 0 with the index untouched.
int CUnitCoreMarkGroupSeq::PriSrchMarkGrSeqIDIdx(std::int32_t seqId, std::int32_t* index) const {
    const MarkGroupSeqRecord* begin = m_pRecords;
    const MarkGroupSeqRecord* end = begin + m_usGroupCount;
    const MarkGroupSeqRecord* at =
        std::lower_bound(begin, end, seqId, [](const MarkGroupSeqRecord& r, std::int32_t v) { return r.SeqID < v; });
    if (at == end || at->SeqID != seqId) return 0;
    *index = static_cast<std::int32_t>(at - begin);
    return 1;
}

// --- Setters --------------------------------------------------------------------------------------

// A missing-data report without arguments, the record as sub-code.
int CUnitCoreMarkGroupSeq::PriReportEmpty(const UnitRow& row, const ItemRead& read, ErrStatus* status) const {
    if (status != nullptr) status->SubErrCode = static_cast<std::uint32_t>(read.record);
    return ReportEssentialDataError(row.func, __LINE__, row.code, 0, nullptr, status);
}

// "ID" of the order line and "Id" of the sequence line: a sequence ID of 0 or more.
int CUnitCoreMarkGroupSeq::PriSetMarkGroupSeqID(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriReportEmpty(row, read, status);
    const long long id = std::strtoll(read.text, nullptr, 10);
    if (id < 0) return ReportEssentialDataError(row.func, __LINE__, row.code, 0, nullptr, status);
    Rec(read.record)->SeqID = static_cast<std::int32_t>(id);
    return 1;
}

// "InsertOrder1": at least 1, taken as 16 bits.
int CUnitCoreMarkGroupSeq::PriSetMarkGroupInsertOrder(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriReportEmpty(row, read, status);
    // The check follows the conversion to 16 bits, so 40000 becomes -25536 and is reported as a
    // value below 1 would be.
    const auto order = static_cast<std::int16_t>(std::strtol(read.text, nullptr, 10));
    if (order <= 0) return ReportEssentialDataError(row.func, __LINE__, row.code, 0, nullptr, status);
    Rec(read.record)->InsertOrder = order;
    return 1;
}

// "RefList": up to eight sequence IDs, each ended by a tab (a last one without a tab counts as
// well), of at most ten figures and not negative. On a finding the list is left unchanged.
int CUnitCoreMarkGroupSeq::PriSetMarkGroupRefList(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriReportEmpty(row, read, status);
    std::int32_t ids[kMarks];
    // Slots that no ID fills stay -1, which cannot be mistaken for an ID since negative numbers
    // are refused below.
    std::fill(std::begin(ids), std::end(ids), -1);
    int count = 0;
    for (const char* p = read.text; *p != '\0';) {
        const char* tab = std::strchr(p, '\t');
        const std::size_t length = tab != nullptr ? static_cast<std::size_t>(tab - p) : std::strlen(p);
        // An empty field between two tabs is passed over without using a slot: 12, tab, tab, 7
        // gives 12, 7 and six times -1.
        if (length > 0) {
            // The length counts every character, a sign or blank too. Checked before the copy, it
            // keeps the figures buffer of ten characters and a terminator from overflowing.
            if (length > kRefListFigures)
                return ReportValueRangeError("PtiSetMarkGroupRefList_ErrFigure", __LINE__, row.code, 0, nullptr, status);
            // The field is converted from a copy because strtoll skips leading white space, tabs
            // included: a blank field would otherwise take the number of the next one.
            char figures[kRefListFigures + 1];
            std::memcpy(figures, p, length);
            figures[length] = '\0';
            const long long id = std::strtoll(figures, nullptr, 10);
            if (id < 0)
                return ReportValueRangeError("PriSetMarkGroupRefList_ErrNum", __LINE__, row.code, 0, nullptr, status);
            // Checked only once a further valid ID turns up, so a full list followed by empty
            // fields still passes.
            if (count == kMarks)
                return ReportValueRangeError("PriSetMarkGroupRefList_ErrMaryID", __LINE__, row.code, 0, nullptr,
                                             status);
            // Ten figures may exceed every sequence ID: such a number names no mark.
            ids[count++] = static_cast<std::int32_t>(std::min<long long>(id, std::numeric_limits<std::int32_t>::max()));
        }
        if (tab == nullptr) break;
        p = tab + 1;
    }
    std::copy(std::begin(ids), std::end(ids), Rec(read.record)->RefList);
    return 1;
}

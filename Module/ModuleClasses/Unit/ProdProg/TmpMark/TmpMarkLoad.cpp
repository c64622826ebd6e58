// Loading of the temporary marks: the mark lines of the side's filtered MARK block (records in
// line order), the reference lists of the group bad marks, and the insert orders of the module's
// order data, found by sequence ID.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"

#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/TmpMarkItems.h"
#include "jobimage/JobStatus.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fills the temporary mark records from two local data blocks. SetMarkSeqData walks the side's
// block twice: the first walk fills record i from line i, the second builds the reference lists,
// which need every record's sequence ID and board. SetOrderData comes after that, because it sorts
// the records by sequence ID and so ends the match of line and record index. Each order line then
// finds its record by binary search and stores the insert order, with the order key where the
// build keeps one. A line count that does not fit or an unknown ID is reported without failing the
// step.
constexpr std::int32_t kLineType = 4;   // the side's block, section "MARK"
constexpr std::int32_t kOrderType = 2;  // the model's block, section "MARK"
constexpr std::uint32_t kNoLines = kMsg5D0A;
constexpr std::uint32_t kFewerLines = kMsg5D0B;
constexpr std::uint32_t kNoOrderSection = kMsg5D14;
constexpr std::uint32_t kNoOrderLines = kMsg5D15;
constexpr std::uint32_t kMoreOrderLines = kMsg5D16;
constexpr std::uint32_t kOrderIdRead = kMsg5D17;
constexpr std::uint32_t kOrderRead = kMsg5D18;
constexpr std::uint32_t kUnknownId = kMsg5D19;
constexpr std::uint32_t kTooManyGroupBadMarks = kMsg5D20;
constexpr std::uint32_t kNoMemory = kFault5D06;
constexpr std::uint32_t kRefListSize = 22000;

// Only the low byte of the code is compared with the jobstatus values, so whatever stands in the
// higher bits does not matter.
std::uint32_t LowByte(const ErrStatus* s) { return s->ErrCode & 0xFFu; }

}  // namespace

// --- The mark lines ---------------------------------------------------------------------------

int CUnitCoreTmpMark::SetMarkSeqData(std::int32_t, std::uint32_t localData, ErrStatus* status) {
    // Having nothing to load is no failure: the answer is 1 and no section is opened.
    if (m_pRecords == nullptr || localData == 0) {
        Trace("SetMarkSeqData No Mark Seq");
        return 1;
    }
    CUnitSection section(*this, localData, kLineType, "SetMarkSeqData");
    if (!PriOpenMarkLines(section, status)) return 1;
    // The order is fixed: the reference lists are resolved through the SeqID and BoardNum that the
    // first call stores. If either fails the section is still closed, and the answer is 0 whatever
    // Close says.
    if (!PriSetMrkSeqDt(section, status) || !PriSetMrkRefList(section, status)) {
        section.Close(0, status);
        return 0;
    }
    return section.Close(1, status);
}

int CUnitCoreTmpMark::PriSetMrkSeqDt(CUnitSection& section, ErrStatus* status) {
    section.Name("PriSetMrkSeqDt");
    if (!section.First(status)) return section.EvaluateFirst(true, kNoLines, status);
    // Lines beyond the records are not read.
    std::int32_t lines = 0;
    const int walked = section.Walk(
        m_usTotal, status,
        [&](std::int32_t i) {
            // Emptied for each line, so that the board text of the line before cannot carry over
            // into this one.
            m_szBoardNumText[0] = '\0';
            return section.Rows(TmpMarkRows::kLine, i, status);
        },
        true, &lines);
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetMrkSeqDt PrgNG3");
        return 0;
    }
    // Only when the lines ran out can there be too few of them; an early stop or lines left over
    // answer 1 here.
    if (walked != CUnitSection::kEnd) return 1;
    // With 10 records and 8 lines the walk ends with lines = 8, and kFewerLines is reported. The
    // answer stays 1, so the reference lists are still built.
    if (lines < m_usTotal) {
        TracePrintf(" TotalTmpMark:[%u]", static_cast<unsigned>(m_usTotal));
        TracePrintf("shCurrentLine:[%d]", static_cast<int>(lines));
        *status = {kFewerLines, 0};
        ReportCheckError(0, nullptr, status);
        return 1;
    }
    TracePrintf("MARK LineNum=%d", static_cast<int>(lines));
    return 1;
}

// The reference list of each group bad mark: the boards of the marks its sequence IDs name.
int CUnitCoreTmpMark::PriSetMrkRefList(CUnitSection& section, ErrStatus* status) {
    section.Name("PriSetMrkRefList");
    std::vector<std::pair<std::int32_t, std::int16_t>> boards;  // sequence ID -> board, sorted
    // The pairs are a sorted copy. The records themselves must stay in line order, since the walk
    // below takes Record(i) for line i.
    for (std::int32_t i = 0; i < m_usTotal; ++i) boards.emplace_back(Record(i)->SeqID, Record(i)->BoardNum);
    // Stable, so that of several marks with one sequence ID the first line's board is found: the
    // pairs (7, 2), (3, 1), (7, 5) become (3, 1), (7, 2), (7, 5), and ID 7 gives board 2.
    std::stable_sort(boards.begin(), boards.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!section.First(status)) return section.EvaluateFirst(false, 0, status);
    std::string text(kRefListSize, '\0');
    std::int32_t lines = 0;
    const int walked = section.Walk(
        m_usTotal, status,
        [&](std::int32_t i) {
            TmpMarkRecord& mark = *Record(i);
            if (IsGroupBadMark(mark)) {
                // Checked before the list is allocated and entered in m_pRefLists. The stop ends
                // the walk with answer 1: the lists built so far stay, and later group bad marks
                // get none.
                if (m_sRefListCount >= kMaxGroupBadMarks) {
                    *status = {kTooManyGroupBadMarks, 0};
                    ReportCheckError(0, nullptr, status);
                    return CUnitSection::kStop;
                }
                void* area = PoolAlloc(sizeof(TmpMarkRefList), m_pPrgAlloc);
                if (area == nullptr) {
                    SetError("PriSetMrkRefList", __LINE__, kNoMemory, 0, status);
                    Trace("UNIT_ERR_PRG_TMPMARK_NO_MEMORY");
                    return CUnitSection::kFailed;
                }
                auto* list = static_cast<TmpMarkRefList*>(area);
                // Only the count is set; the entries of boards from count on are not initialised
                // and must not be read.
                list->count = 0;
                m_pRefLists[m_sRefListCount++] = list;
                // The record and m_pRefLists point to the same list, and the pointer moves with
                // the record in later sorts.
                mark.RefList = list;
                // When the item cannot be read the mark keeps its empty list and the walk goes on.
                if (section.ReadItem("RefList", text.data(), kRefListSize, false, 0, status)) {
                    for (const char* p = text.c_str(); *p != '\0';) {
                        char* end = nullptr;
                        const long id = std::strtol(p, &end, 10);
                        // No number starts here, so one character is skipped. Any separator will
                        // do: "12,15;x7" gives 12, 15 and 7. A minus sign before a digit belongs
                        // to the number, so "3-5" gives 3 and -5, not a range.
                        if (end == p) {
                            ++p;
                            continue;
                        }
                        p = end;
                        const auto at = std::lower_bound(boards.begin(), boards.end(), id,
                                                         [](const auto& e, long v) { return e.first < v; });
                        // An ID that no mark has is passed over without a trace.
                        if (at == boards.end() || at->first != id) continue;
                        // The loop goes on when the list is full, so that each further known ID is
                        // traced.
                        if (list->count >= TmpMarkRefList::kMax) {
                            TracePrintf("RefList Over:[%ld]", id);
                            continue;
                        }
                        // Boards are not made unique: two IDs on board 3 enter 3 twice.
                        list->boards[list->count++] = at->second;
                    }
                }
            }
            return CUnitSection::kDone;
        },
        true, &lines);
    if (walked == CUnitSection::kFailed) return 0;
    if (walked == CUnitSection::kEnd) TracePrintf("MARK LineNum=%d", static_cast<int>(lines));
    return 1;
}

// --- The order data ---------------------------------------------------------------------------

int CUnitCoreTmpMark::SetOrderData(std::int32_t, std::uint32_t localData, ErrStatus* status) {
    if (m_pRecords == nullptr || m_usTotal == 0) {
        Trace("SetOrderData No Mark Seq");
        return 1;
    }
    if (localData == 0) return 1;
    CUnitSection section(*this, localData, kOrderType, "SetOrderData");
    if (!section.Open("MARK", status)) {
        // A missing section is a finding about the data, any other failure an error of the job
        // interface. Both answer 1 and leave the insert orders as they were.
        if (LowByte(status) == jobstatus::kNoSection) {
            *status = {kNoOrderSection, 0};
            ReportCheckError(0, nullptr, status);
            if (!wox::Profile().tmpMarkOrderKeys) Trace("SetOrderData PrgNG1");
        } else {
            SetJobApiError("ZibJobLocalOpenSection", __LINE__, status);
            ReportPrgNG("SetOrderData", status);
        }
        return 1;
    }
    // FindOrderRecord searches by halves, so the records must be in sequence ID order before the
    // first order line is read.
    PriSort(Sorted::BySeqId);
    const int answer = PriSetOdrDt(section, status);
    return section.Close(answer, status);
}

int CUnitCoreTmpMark::PriSetOdrDt(CUnitSection& section, ErrStatus* status) {
    section.Name("PriSetOdrDt");
    if (!section.First(status)) {
        if (LowByte(status) == jobstatus::kNoRecords) {
            *status = {kNoOrderLines, 0};
            ReportCheckError(0, nullptr, status);
            return 1;
        }
        return section.EvaluateMove(status);
    }
    std::int32_t read = 0;
    const int walked = section.Walk(
        m_usTotal, status,
        [&](std::int32_t line) {
            // Kept outside the walk for the traces below, as the number of lines begun.
            read = line + 1;
            return PriSetOrd1Rcd(section, status) ? CUnitSection::kDone : CUnitSection::kFailed;
        },
        true);
    if (walked == CUnitSection::kFailed) return 0;
    if (walked == CUnitSection::kEnd) TracePrintf("MARK LineNum=%d", static_cast<int>(read));
    // With 10 records and 12 order lines, 10 lines are stored and the walk answers kDone; the
    // finding then only reports the surplus.
    if (walked != CUnitSection::kDone) return 1;
    // A line beyond the records.
    TracePrintf(" TotalTmpMark:[%d]", static_cast<int>(m_usTotal));
    TracePrintf("shCurrentLine:[%d]", static_cast<int>(read));
    TracePrintf("CUnitCoreTmpMark %d", __LINE__);
    *status = {kMoreOrderLines, 0};
    ReportCheckError(0, nullptr, status);
    return 1;
}

int CUnitCoreTmpMark::PriSetOrd1Rcd(CUnitSection& section, ErrStatus* status) {
    char id[CUnitSection::kValueSize], order[CUnitSection::kValueSize];
    // A line whose ID or order cannot be read is left out, and the walk goes on with the next one.
    if (!section.ReadItem("ID", id, sizeof id, true, kOrderIdRead, status)) return 1;
    if (!section.ReadItem("InsertOrder1", order, sizeof order, true, kOrderRead, status)) return 1;
    const long seqId = std::strtol(id, nullptr, 10);
    const std::int32_t index = FindOrderRecord(static_cast<std::int32_t>(seqId));
    if (index < 0) {
        TracePrintf("lSeqID:[%ld] Not Found", seqId);
        char text[24];
        std::snprintf(text, sizeof text, "%ld", seqId);
        const char* args[] = {text};
        *status = {kUnknownId, 0};
        ReportCheckError(1, args, status);
        return 1;
    }
    TmpMarkRecord& r = *Record(index);
    // Must precede PriSetOrderKey, which builds the key from it. If two lines give the same ID,
    // the later one wins.
    r.InsertOrder = static_cast<std::int16_t>(std::strtol(order, nullptr, 10));
    PriSetOrderKey(r);
    return 1;
}

// Needs the records sorted by SeqID and m_pRecords not null. Of records with equal IDs it answers
// the first, so the others get no insert order from the line.
std::int32_t CUnitCoreTmpMark::FindOrderRecord(std::int32_t id) const {
    const TmpMarkRecord* begin = m_pRecords;
    const TmpMarkRecord* end = begin + m_usTotal;
    const TmpMarkRecord* at =
        std::lower_bound(begin, end, id, [](const TmpMarkRecord& r, std::int32_t v) { return r.SeqID < v; });
    return at != end && at->SeqID == id ? static_cast<std::int32_t>(at - begin) : -1;
}

// Has to be called again whenever InsertOrder changes, or the stored key goes stale. A board
// fiducial with insert order 12 gets 24535 + 12 = 24547. Builds without stored keys compute the
// sum in TmpMarkSortKey instead.
void CUnitCoreTmpMark::PriSetOrderKey(TmpMarkRecord& r) const {
    if (wox::Profile().tmpMarkOrderKeys) r.OrderKey = static_cast<std::uint16_t>(r.InsertOrder + TmpMarkOrderOffset(r));
}

// --- Sorts: stable, so that equal keys keep their order ------------------------------------------

void CUnitCoreTmpMark::PriSort(Sorted by) {
    // Indexed by the value of Sorted, so the names must follow the order of its enumerators.
    static const char* const kNames[] = {"", "PriSortBySeqId", "PriSortByBrdNum", "PriSortByOrder"};
    const char* name = kNames[static_cast<int>(by)];
    // Only the sort by sequence ID is skipped when it already holds; the others run each time, so
    // a changed insert order is taken up.
    if (m_eSorted == by && by == Sorted::BySeqId) {
        TracePrintf("%s END", name);
        return;
    }
    TmpMarkRecord* begin = m_pRecords;
    // Without records both ends are null, an empty range that the sorts leave alone.
    TmpMarkRecord* end = begin != nullptr ? begin + m_usTotal : nullptr;
    switch (by) {
        case Sorted::BySeqId:
            std::stable_sort(begin, end, [](const TmpMarkRecord& a, const TmpMarkRecord& b) { return a.SeqID < b.SeqID; });
            break;
        case Sorted::ByBoard:
            std::stable_sort(begin, end,
                             [](const TmpMarkRecord& a, const TmpMarkRecord& b) { return a.BoardNum < b.BoardNum; });
            break;
        case Sorted::ByOrder:
            std::stable_sort(begin, end, [](const TmpMarkRecord& a, const TmpMarkRecord& b) {
                return TmpMarkSortKey(a) < TmpMarkSortKey(b);
            });
            break;
        case Sorted::None: break;
    }
    // Record indexes taken before a sort no longer hold after it.
    m_eSorted = by;
    TracePrintf("%s END", name);
}

// Clamps before any narrowing: "70000" for a Short gives 32767, where a cast to 16 bits would give
// 4464. strtoll itself saturates, so longer numbers end at the limit too. Text without a number
// gives 0, and a Double is not limited.
double MarkItemNumber(FieldKind kind, const char* text) {
    if (kind == FieldKind::Double) return std::atof(text);
    const long long v = std::strtoll(text, nullptr, 10);
    const long long lo = kind == FieldKind::Short ? std::numeric_limits<std::int16_t>::min()
                                                  : std::numeric_limits<std::int32_t>::min();
    const long long hi = kind == FieldKind::Short ? std::numeric_limits<std::int16_t>::max()
                                                  : std::numeric_limits<std::int32_t>::max();
    return static_cast<double>(std::clamp(v, lo, hi));
}

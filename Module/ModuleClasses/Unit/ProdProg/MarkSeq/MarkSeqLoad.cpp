// Loading of the MARK section: the order pass (one record per line), the sequence pass (each
// line's record found by its ID) and the reference-list pass (the board sets of the group bad
// marks and the label placements of the 2D-code label marks).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/TmpMarkItems.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Fills the mark records from the MARK section in passes that depend on each other. CreateMarkData
// counts the lines, allocates the records and stores the order values; SetMarkSeqData then sorts
// the records by sequence ID, fills the record of each line and walks the lines again for their
// reference lists. A pass, a line or a single read that StepMarks finds silent is kept under the
// program's path and replayed while its inputs compare equal. Records and board sets come from the
// program pool and are given back in ClearInsideData.
constexpr std::int32_t kOrderType = 2;
constexpr std::int32_t kSequenceType = 4;
constexpr std::uint32_t kNoMemory = kFault5E08;
constexpr std::uint32_t kNoMarkLines = kMsg5E04;
constexpr std::uint32_t kNoLines = kMsg5D0A;
constexpr std::uint32_t kRefListRange = kMsg5D12;
constexpr std::uint32_t kTooManyGbs = kMsg5D20;
constexpr std::uint32_t kGbsNoMemory = kFault5D06;
constexpr std::uint32_t kLabelSeqs = kMsg5E34;
constexpr std::uint32_t kSkippedBadMark = kMsg5E3A;

}  // namespace

CUnitCoreMarkSeq* CUnitCoreMarkSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreMarkSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreMarkSeq");
}

// The records and board sets go back to the program pool here: on the PC the pool does not
// reclaim its blocks when it is emptied.
void CUnitCoreMarkSeq::ClearInsideData() {
    // The sets are freed by m_sGbsListCount, so this has to run before the count is reset below.
    // The GroupRefList pointers in the records refer to the same blocks and do not free them; sets
    // and records therefore go together.
    for (std::int16_t i = 0; i < m_sGbsListCount; ++i) PoolFree(m_pGbsLists[i], m_pPrgAlloc);
    for (void* array : {static_cast<void*>(m_pMarkSeqRecords), static_cast<void*>(m_pMarkMono),
                        static_cast<void*>(m_pFMarkMono), static_cast<void*>(m_pLMarkMono)})
        if (array != nullptr) PoolFree(array, m_pPrgAlloc);
    m_pMarkSeqRecords = nullptr;
    m_pMarkMono = nullptr;
    m_pFMarkMono = nullptr;
    m_pLMarkMono = nullptr;
    m_sMarkSeqCount = 0;
    m_sLoadedCount = 0;
    m_sDupSeqReserved = m_sDupSeqUsed = 0;
    m_bDupSeqFilled = m_bDupSeqCut = false;
    for (RefSet& set : m_refSets) set = {};
    m_szBoardNumText[0] = '\0';
    m_usHMarkCount1 = 0;
    m_usHMarkCount2 = 0;
    std::memset(m_szFMarkName, 0, sizeof m_szFMarkName);
    std::memset(m_szBSMarkName, 0, sizeof m_szBSMarkName);
    std::memset(m_szLMarkName, 0, sizeof m_szLMarkName);
    m_sFNameCount = m_sBSNameCount = m_sLNameCount = 0;
    m_bGSExist = false;
    m_sBoardFYCount = m_sPanelFYCount = m_sBSCount = m_sGSCount = m_sGBSCount = 0;
    m_sBoardLCount = m_sPanelLCount = m_sBoardLCountCopy = m_sPanelLCountCopy = m_sBoardL5Count = 0;
    m_sECount = m_sECountCopy = m_sNCount = 0;
    std::fill(std::begin(m_pGbsLists), std::end(m_pGbsLists), nullptr);
    m_sGbsListCount = 0;
    m_lRefBoardCount = 0;
    m_ulMonoRead = 0;
    m_sTrayNameCount = 0;
}

// Finds the record a table row writes to from the row's area. The three vision areas answer null
// for a number outside their name count; the mark area tests only that records exist, so there the
// caller must pass a valid index.
void* CUnitCoreMarkSeq::PriRowRecord(std::uint8_t area, std::int32_t record) const {
    const auto mono = [record](auto* array, std::int16_t names) -> void* {
        return array != nullptr && record >= 0 && record < names ? &array[record] : nullptr;
    };
    switch (area) {
        case kBSMonoArea: return mono(m_pMarkMono, m_sBSNameCount);
        case kLMonoArea: return mono(m_pLMarkMono, m_sLNameCount);
        case kFMonoArea: return mono(m_pFMarkMono, m_sFNameCount);
        default: return m_pMarkSeqRecords != nullptr ? Record(record) : nullptr;
    }
}

// --- The order pass -----------------------------------------------------------------------------

int CUnitCoreMarkSeq::CreateMarkData(std::uint32_t localData, ErrStatus* status, const char* path) {
    // No duplicates are reserved at this point, so the allocation below is sized by the lines
    // alone.
    m_sDupSeqReserved = 0;
    if (localData == 0) {
        Trace("CreateMarkData PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kOrderType, "CreateMarkData");
    if (!section.Open("MARK", status)) {
        m_sLoadedCount = m_sMarkSeqCount = 0;
        // A section that does not open leaves both counts at 0, and EvaluateOpen decides the
        // answer.
        return section.EvaluateOpen(false, 0, status);
    }
    m_szBoardNumText[0] = '\0';
    m_orderCopies.Use(path);
    // Without a status there is no kept count either, because the comparison with the kept status
    // reads through the pointer.
    if (!PriCountMarkOrderData(section, status, status != nullptr ? m_orderCopies.LineCount() : nullptr)) {
        Trace("CreateMarkData ERR1");
        return 0;
    }
    // The count has to come first, as it sets the size of the allocation. The records are
    // allocated without being initialised: PriSetMarkOrderData does that inside its pass, so a
    // replayed pass saves this step too.
    if (!PriAllocMarkPolyDt(status, false) || !PriSetMarkOrderData(section, status, false)) {
        Trace("CreateMarkData PrgNG2");
        return 0;
    }
    return section.Close(1, status);
}

int CUnitCoreMarkSeq::PriCountMarkOrderData(CUnitSection& section, ErrStatus* status,
                                            MarkLineCopies::Count* kept) {
    m_sLoadedCount = m_sMarkSeqCount = 0;
    std::int32_t lines = 0;
    // The kept count is used only while the status has the same two codes as when it was taken;
    // otherwise the lines are counted again.
    if (kept != nullptr && kept->kept && kept->status.ErrCode == status->ErrCode &&
        kept->status.SubErrCode == status->SubErrCode) {
        lines = kept->lines;
    } else {
        const StepMarks before = StepMarks::Now(status);
        int answer = 0;
        // A failed move after the first record ends the pass.
        if (!section.Count(false, 0, status, &lines, &answer)) return lines == 0 ? answer : 0;
        // Stored after each successful count, but marked as kept only when the count was silent,
        // since a replay would swallow its reports.
        if (kept != nullptr) *kept = {StepMarks::Now(status).Silent(before), before.status, lines};
    }
    // Record indexes are 16 bits wide, so a section of 40000 lines is cut to 32767 records; the
    // order pass walks no further than this count.
    lines = std::min<std::int32_t>(lines, std::numeric_limits<std::int16_t>::max());
    m_sLoadedCount = m_sMarkSeqCount = static_cast<std::int16_t>(lines);
    TracePrintf("Mark+ Line Num = %d", static_cast<int>(lines));
    return 1;
}

int CUnitCoreMarkSeq::PriAllocMarkPolyDt(ErrStatus* status, bool init) {
    std::uint16_t place = 0, glue = 0, inspection = 0;
    ErrStatus own{0, 0};
    CUnitCorePlaceSeq* placeSeq = CUnitCorePlaceSeq::GetInstance(CoreIndex());
    // A missing instance or failed lookup counts as 0. The three totals matter only when the
    // program has no mark lines.
    if (placeSeq == nullptr || !placeSeq->GetProgTotalPlaceSeq(&place, &own)) place = 0;
    CUnitCoreGlueSeq* glueSeq = CUnitCoreGlueSeq::GetInstance(CoreIndex());
    std::int16_t glueTotal = 0;
    if (glueSeq != nullptr && glueSeq->GetProgTotalGlueSeq(&glueTotal, &own)) glue = static_cast<std::uint16_t>(glueTotal);
    CUnitCoreInspectionSeq* inspectionSeq = CUnitCoreInspectionSeq::GetInstance(CoreIndex());
    if (inspectionSeq == nullptr || !inspectionSeq->GetProgTotalInspectionSeq(&inspection, &own)) inspection = 0;
    // A program without marks is fine if it places, glues and inspects nothing. With one placement
    // it is reported, yet the answer is still 1 and nothing is allocated here.
    if (m_sLoadedCount == 0) {
        if (place == 0 && glue == 0 && inspection == 0) {
            Trace("PriAllocMarkPolyDt NoMark");
            return 1;
        }
        char lines[12];
        std::snprintf(lines, sizeof lines, "%d", static_cast<int>(m_sLoadedCount));
        const char* args[] = {lines};
        *status = {kNoMarkLines, 0};
        ReportPrgNGArgs("PriAllccMarqSeq", 1, args, status);
        return 1;
    }
    const std::int32_t count = m_sLoadedCount + m_sDupSeqReserved;
    // A side's marks read a second time (the local-mark count of an area without sequences)
    // replace the records of the first read.
    if (m_pMarkSeqRecords != nullptr) PoolFree(m_pMarkSeqRecords, m_pPrgAlloc);
    // Cleared at once, so that a failed allocation below leaves no pointer to the freed block for
    // ClearInsideData to free again.
    m_pMarkSeqRecords = nullptr;
    void* area = PoolAlloc(static_cast<std::uint32_t>(count * sizeof(MarkSeqRecord)), m_pPrgAlloc);
    if (area == nullptr) {
        SetError("PriAllocMarkPolyDt", __LINE__, kNoMemory, 0, status);
        Trace("PriAllocMarkPolyDt PrgNG");
        return 0;
    }
    m_pMarkSeqRecords = static_cast<MarkSeqRecord*>(area);
    if (init) PriInitRecords();
    return 1;
}

void CUnitCoreMarkSeq::PriInitRecords() {
    // Covers the records reserved for duplicates as well as those of the lines, the same number
    // that PriAllocMarkPolyDt allocates.
    const std::int32_t count = m_sLoadedCount + m_sDupSeqReserved;
    for (std::int32_t i = 0; i < count; ++i) InitMarkSeqRecord(Record(i));
}

int CUnitCoreMarkSeq::PriSetMarkOrderData(CUnitSection& section, ErrStatus* status, bool initialized) {
    if (m_sLoadedCount == 0) {
        Trace("PriSetMarkOrderData NoBrd");
        return 1;
    }
    if (status != nullptr) m_orderCopies.Expect(m_sLoadedCount);
    // Tells a failed move to the first record from a failed line, since the pass answers kFailed
    // for both. On a replay the lambda does not run and the flag stays true.
    bool first = true;
    // Tells PriKeptPass that the contents before this pass are known to be those of new records,
    // so it neither copies nor compares them.
    std::uint64_t state = MarkLineCopies::kFreshRecords;
    const int walked = PriKeptPass(m_orderCopies.WholePass(), status, nullptr, [&](std::int32_t*) {
        if (!initialized) PriInitRecords();
        if (!section.First(status)) {
            first = false;
            return CUnitSection::kFailed;
        }
        return section.Walk(m_sLoadedCount, status, [&](std::int32_t i) {
            MarkLineCopies::Line* line = status != nullptr ? m_orderCopies.At(i) : nullptr;
            // Line i fills record i here, because the records are not sorted yet; the kept row has
            // no ID to be matched by and gets an empty one.
            return PriKeptRows(section, MarkSeqRows::kOrder, static_cast<std::int16_t>(i), "",
                               line ? &line->row : nullptr, status);
        });
    }, state);
    if (!first) {
        section.EvaluateMove(status);
        return 1;
    }
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetMarkOrder1Rcd PrgNG2");
        return 0;
    }
    TracePrintf("MARK+ Line Num = %d", static_cast<int>(m_sLoadedCount));
    return 1;
}

// --- The sequence pass --------------------------------------------------------------------------

int CUnitCoreMarkSeq::SetMarkSeqData(std::uint32_t localData, ErrStatus* status, const char* path) {
    if (m_sLoadedCount == 0 || m_pMarkSeqRecords == nullptr) {
        Trace("SetMarkSeqData No Mark Seq");
        return 1;
    }
    if (localData == 0) return 1;
    m_lineCopies.Use(path);
    // Announces the number of lines before At is asked for the first of them.
    m_lineCopies.Expect(m_sLoadedCount);
    // PriSrchSeqIDIdx is a binary search, so the order by SeqID must be in place before the first
    // line looks up its record and must hold through both passes.
    PriSortBySeqId();
    CUnitSection section(*this, localData, kSequenceType, "SetMarkSeqData");
    if (!PriOpenMarkLines(section, status)) {
        Trace("SetMarkSeqData Err1");
        return 1;
    }
    // Carries the state of the records from the sequence pass to the reference-list pass, which
    // can then recognise them by one number instead of comparing them all.
    std::uint64_t state = 0;
    if (!PriSetMarkSeqData(section, status, state)) {
        Trace("SetMarkSeqData PrgNG3");
        return 0;
    }
    if (!PriSetMrkRefList(section, status, state)) {
        Trace("SetMarkSeqData PrgNG4");
        return 0;
    }
    // Needs MarkType, SeqSkip and the board number, so it runs after the passes that fill the
    // records.
    PriBSMarkSkipCheck(status);
    const int answer = section.Close(1, status);
    if (answer == 1) Trace("SetMarkSeqData PrgOK2");
    return answer;
}

int CUnitCoreMarkSeq::PriSetMarkSeqData(CUnitSection& section, ErrStatus* status, std::uint64_t& state) {
    section.Name("PriSetMarkSeqData");
    // 0 stands for contents not known by number: the kept pass is then matched by comparing the
    // bytes of all records.
    state = 0;
    bool first = true;
    std::int32_t lines = 0;
    const int walked = PriKeptPass(m_lineCopies.WholePass(), status, &lines, [&](std::int32_t* read) {
        if (!section.First(status)) {
            first = false;
            return CUnitSection::kFailed;
        }
        // Walks to the end of the list, not to a line count. A line without a usable ID answers 1
        // and is passed over; only a real failure stops the walk.
        return section.Walk(INT32_MAX, status, [&](std::int32_t place) {
            return PriSetMarkSeq1Rcd(section, place, status) ? CUnitSection::kDone : CUnitSection::kFailed;
        }, false, read);
    }, state);
    if (!first) return section.EvaluateFirst(true, kNoLines, status);
    if (walked == CUnitSection::kFailed) {
        Trace("PriSetMarkSeqData PrgNG3");
        return 0;
    }
    TracePrintf("MARK LineCount=%d", static_cast<int>(lines));
    return 1;
}

int CUnitCoreMarkSeq::PriSetMarkSeq1Rcd(CUnitSection& section, std::int32_t place, ErrStatus* status) {
    if (m_pMarkSeqRecords == nullptr) {
        SetError("PriSetMarkSeq1Rcd", __LINE__, kNullObject, 1, status);
        return 0;
    }
    MarkLineCopies::Line* line = status != nullptr ? m_lineCopies.At(place) : nullptr;
    char id[CUnitSection::kValueSize];
    if (!PriReadLineItem(section, "Id", id, sizeof id, nullptr, line ? &line->id : nullptr, status)) return 1;
    std::int16_t index = 0;
    // A line whose ID has no record is ignored. Text that is no number becomes 0 through atol and
    // is looked up as ID 0.
    if (!PriSrchSeqIDIdx(std::atol(id), &index)) {
        Trace("PriSetMarkSeq1Rcd NoMarkID");
        return 1;
    }
    // Cleared for each line, so that a report made before this line's board number is read does
    // not name the board of the line before.
    m_szBoardNumText[0] = '\0';
    const int answer = PriKeptRows(section, MarkSeqRows::kSequence, index, id, line ? &line->row : nullptr, status);
    if (answer == CUnitSection::kFailed) {
        Trace("PriSetMarkSeq1Rcd PrgNG2");
        return 0;
    }
    // The key is computed from the record's fields, so it is set only after the rows are done.
    if (answer == CUnitSection::kDone) PriSetOrderKey(index);
    return 1;
}

int CUnitCoreMarkSeq::PriKeptRows(CUnitSection& section, const UnitRow* table, std::int16_t index, const char* id,
                                  MarkLineCopies::Row* kept, ErrStatus* status) {
    MarkSeqRecord& record = *Record(index);
    const int ignoreRange = IgnoreRangeCheck();
    // A kept line is replayed only if everything its result can depend on is the same: ID,
    // range-check setting, status codes, the record's bytes and the board text. The byte
    // comparison is strict; a difference that means nothing costs only a new read.
    if (kept != nullptr && kept->kept && std::strcmp(kept->id, id) == 0 && kept->ignoreRange == ignoreRange &&
        kept->status.ErrCode == status->ErrCode && kept->status.SubErrCode == status->SubErrCode &&
        std::memcmp(&kept->before, &record, sizeof record) == 0 && std::strcmp(kept->boardBefore, m_szBoardNumText) == 0) {
        record = kept->after;
        static_assert(sizeof m_szBoardNumText == sizeof kept->board);
        std::memcpy(m_szBoardNumText, kept->board, sizeof m_szBoardNumText);
        return CUnitSection::kDone;
    }
    const StepMarks before = StepMarks::Now(status);
    // Rows changes the record and may change the board text, so the state before it has to be
    // saved here, even though it may turn out that the line can't be kept.
    if (kept != nullptr) {
        kept->before = record;
        CopyText(kept->boardBefore, sizeof kept->boardBefore, m_szBoardNumText);
    }
    const int answer = section.Rows(table, index, status);
    if (kept != nullptr) {
        // A line that failed or was not silent is read again the next time, so its reports are
        // made again.
        kept->kept = answer == CUnitSection::kDone && StepMarks::Now(status).Silent(before);
        if (kept->kept) {
            CopyText(kept->id, sizeof kept->id, id);
            kept->status = before.status;
            kept->ignoreRange = ignoreRange;
            kept->after = record;
            CopyText(kept->board, sizeof kept->board, m_szBoardNumText);
        }
    }
    return answer;
}

// Packs the list state as the board count, that many board numbers and the list text without its
// terminator. With a count of 2 the text starts right after the second number. PriSetListState
// unpacks in the same order; the two must be changed together.
std::string CUnitCoreMarkSeq::PriListState() const {
    const auto boards = static_cast<std::size_t>(std::clamp<std::int32_t>(m_lRefBoardCount, 0, kMaxBoards));
    std::string state(reinterpret_cast<const char*>(&m_lRefBoardCount), sizeof m_lRefBoardCount);
    state.append(reinterpret_cast<const char*>(m_sRefBoards), boards * sizeof m_sRefBoards[0]);
    // The search ends one character before the end of the array, so the text always leaves room
    // for the terminator that PriSetListState adds.
    state.append(m_szRefList, std::find(m_szRefList, m_szRefList + sizeof m_szRefList - 1, '\0'));
    return state;
}

void CUnitCoreMarkSeq::PriSetListState(const std::string& state) {
    const char* at = state.data();
    std::memcpy(&m_lRefBoardCount, at, sizeof m_lRefBoardCount);
    const std::size_t boards = static_cast<std::size_t>(std::clamp<std::int32_t>(m_lRefBoardCount, 0, kMaxBoards)) *
                               sizeof m_sRefBoards[0];
    std::memcpy(m_sRefBoards, at += sizeof m_lRefBoardCount, boards);
    // What remains after the count and the board numbers is the text; its length is not stored.
    const std::size_t text = state.size() - sizeof m_lRefBoardCount - boards;
    std::memcpy(m_szRefList, at + boards, text);
    m_szRefList[text] = '\0';
}

int CUnitCoreMarkSeq::PriKeptPass(MarkLineCopies::Pass* kept, ErrStatus* status, std::int32_t* lines,
                                  const std::function<int(std::int32_t*)>& walk, std::uint64_t& state, bool lists) {
    const std::size_t count =
        m_pMarkSeqRecords != nullptr ? static_cast<std::size_t>(m_sLoadedCount + m_sDupSeqReserved) : 0;
    const std::size_t bytes = count * sizeof(MarkSeqRecord);
    const int ignoreRange = IgnoreRangeCheck();
    const std::uint64_t from = state;
    // Set to 0 until the pass is replayed or kept. If neither happens, the next pass gets 0 and
    // has to compare the records themselves.
    state = 0;
    if (status == nullptr) kept = nullptr;
    // The cheap comparisons come first and the records last. A pass kept with a nonzero state is
    // matched by that number alone; one kept with 0 needs the same bytes in all records. The
    // record count is tested before, so the comparison stays inside the saved copy.
    if (kept != nullptr && kept->kept && kept->ignoreRange == ignoreRange && kept->status.ErrCode == status->ErrCode &&
        kept->status.SubErrCode == status->SubErrCode && kept->records == count &&
        std::strcmp(kept->boardBefore, m_szBoardNumText) == 0 &&
        (kept->from != 0 ? kept->from == from
                         : bytes == 0 || std::memcmp(kept->before.data(), m_pMarkSeqRecords, bytes) == 0)) {
        if (lists) PriSetListState(kept->lists);
        // Only the records the pass had changed are written back, by their index; the others
        // already have the right contents, as the match above has shown.
        for (std::size_t k = 0; k < kept->changed.size(); ++k) *Record(kept->changed[k]) = kept->after[k];
        static_assert(sizeof m_szBoardNumText == sizeof kept->board);
        std::memcpy(m_szBoardNumText, kept->board, sizeof m_szBoardNumText);
        if (lines != nullptr) *lines = kept->lines;
        // Gives out the same number as when the pass was kept, so that a following pass kept on
        // top of it matches as well.
        state = kept->made;
        return kept->answer;
    }
    // Fresh records are not copied: the pass keeps them all as changed.
    const bool fresh = from == MarkLineCopies::kFreshRecords;
    const StepMarks before = StepMarks::Now(status);
    if (kept != nullptr) {
        // The entry is invalid while it is being rewritten and becomes valid only at the end,
        // after a pass that qualifies.
        kept->kept = false;
        if (fresh) kept->before.clear();
        else kept->before.assign(m_pMarkSeqRecords, m_pMarkSeqRecords + count);
        CopyText(kept->boardBefore, sizeof kept->boardBefore, m_szBoardNumText);
    }
    // A pass that adds board sets is not kept, because its records point to pool blocks that
    // belong to this load. With one group bad mark the count goes from 0 to 1 and the pass is
    // walked again on the next load.
    const std::int16_t sets = m_sGbsListCount;
    std::int32_t read = 0;
    const int answer = walk(&read);
    if (lines != nullptr) *lines = read;
    if (kept != nullptr &&
        (answer == CUnitSection::kDone || answer == CUnitSection::kEnd) && StepMarks::Now(status).Silent(before) &&
        m_sGbsListCount == sets) {
        kept->kept = true;
        kept->status = before.status;
        kept->ignoreRange = ignoreRange;
        kept->answer = answer;
        kept->lines = read;
        kept->records = count;
        kept->from = from;
        // A new number for the contents just reached; the caller receives it through state and
        // hands it to the next pass.
        kept->made = state = MarkLineCopies::NewState();
        kept->changed.clear();
        kept->after.clear();
        kept->changed.reserve(fresh ? count : 0);
        kept->after.reserve(fresh ? count : 0);
        for (std::size_t i = 0; i < count; ++i) {
            const MarkSeqRecord& now = m_pMarkSeqRecords[i];
            // Records with the same bytes as before are left out. After a pass over fresh records
            // there is no earlier copy to compare with, so all are stored.
            if (!fresh && std::memcmp(&kept->before[i], &now, sizeof now) == 0) continue;
            kept->changed.push_back(static_cast<std::int32_t>(i));
            kept->after.push_back(now);
        }
        CopyText(kept->board, sizeof kept->board, m_szBoardNumText);
        if (lists) kept->lists = PriListState();
    }
    return answer;
}

int CUnitCoreMarkSeq::PriSrchSeqIDIdx(std::int32_t id, std::int16_t* index) const {
    const MarkSeqRecord* begin = m_pMarkSeqRecords;
    const MarkSeqRecord* end = begin != nullptr ? begin + m_sLoadedCount : nullptr;
    // Finds the first record whose SeqID is not below the ID. With IDs 10, 20 and 30, looking for
    // 20 gives index 1; looking for 25 lands on 30 and answers 0 with *index untouched. Of equal
    // IDs the first is taken. Without records both ends are null and nothing is found.
    const MarkSeqRecord* at =
        std::lower_bound(begin, end, id, [](const MarkSeqRecord& r, std::int32_t v) { return r.SeqID < v; });
    if (at == end || at->SeqID != id) {
        Trace("PriSrchSeqIDIdx PrgNG");
        return 0;
    }
    *index = static_cast<std::int16_t>(at - begin);
    return 1;
}

void CUnitCoreMarkSeq::PriSetOrderKey(std::int16_t index) { Record(index)->OrderKey = MarkOrderKey(*Record(index)); }

int CUnitCoreMarkSeq::SetMarkGroupIndex(std::int16_t index, std::int16_t group) {
    Record(index)->MarkGroupIndex = group;
    return 1;
}

// --- The reference-list pass --------------------------------------------------------------------

int CUnitCoreMarkSeq::PriSetMrkRefList(CUnitSection& section, ErrStatus* status, std::uint64_t state) {
    section.Name("PriSetMrkRefList");
    m_lRefBoardCount = 0;
    bool first = true;
    std::int32_t lines = 0;
    const auto walk = [&](std::int32_t* read) {
        if (!section.First(status)) {
            first = false;
            return CUnitSection::kFailed;
        }
        // The callback has three outcomes: a failure ends the load, a stop ends the walk but
        // counts as success, and otherwise the next line follows.
        return section.Walk(INT32_MAX, status, [&](std::int32_t place) {
            bool stop = false;
            if (!PriGetRefList(section, place, &stop, status)) return CUnitSection::kFailed;
            return stop ? CUnitSection::kStop : CUnitSection::kDone;
        }, false, read);
    };
    const int walked =
        PriKeptPass(m_lineCopies.WholePass(MarkLineCopies::kRefListPass), status, &lines, walk, state, true);
    if (!first) return section.EvaluateFirst(true, kNoLines, status);
    if (walked == CUnitSection::kFailed) {
        Trace("PriGetRefList PrgNG3");
        return 0;
    }
    if (walked == CUnitSection::kDone) return 1;  // stopped: the list has no end here
    TracePrintf("MARK+ Line Num = %d", static_cast<int>(lines));
    return 1;
}

bool CUnitCoreMarkSeq::PriReadLineItem(CUnitSection& section, const char* item, char* value, std::uint32_t size,
                                       const char* id, MarkLineCopies::Read* kept, ErrStatus* status) {
    if (id == nullptr) id = "";
    // The kept text must be shorter than the buffer to leave room for its terminator: 31
    // characters fit a buffer of 32, 32 do not and are read again.
    if (kept != nullptr && kept->kept && std::strcmp(kept->id, id) == 0 && kept->status.ErrCode == status->ErrCode &&
        kept->status.SubErrCode == status->SubErrCode && kept->text.size() < size) {
        std::memcpy(value, kept->text.c_str(), kept->text.size() + 1);
        return true;
    }
    const StepMarks before = StepMarks::Now(status);
    // Only a read that found its item is kept: an absent one is evaluated (the status cleared).
    const bool read = section.Read(item, value, size, status);
    if (kept != nullptr) {
        kept->kept = read && StepMarks::Now(status).Silent(before);
        if (kept->kept) {
            CopyText(kept->id, sizeof kept->id, id);
            kept->status = before.status;
            kept->text = value;
        }
    }
    // For an item that is not there, EvaluateRead decides whether the caller goes on.
    return read || section.EvaluateRead(item, value, false, 0, status);
}

int CUnitCoreMarkSeq::PriGetRefList(CUnitSection& section, std::int32_t place, bool* stop, ErrStatus* status) {
    MarkLineCopies::Line* line = status != nullptr ? m_lineCopies.At(place) : nullptr;
    char id[CUnitSection::kValueSize];
    if (!PriReadLineItem(section, "Id", id, sizeof id, nullptr, line ? &line->refId : nullptr, status)) return 1;
    std::int16_t index = 0;
    if (!PriSrchSeqIDIdx(std::atol(id), &index)) {
        Trace("PriSetMarkSeq1Rcd NoMarkID");
        return 1;
    }
    // Emptied for each line, so a line without a list or with a label's list does not inherit the
    // boards of the line before.
    m_lRefBoardCount = 0;
    if (!PriReadLineItem(section, "RefList", m_szRefList, sizeof m_szRefList, id, line ? &line->refList : nullptr,
                        status))
        return 1;
    const MarkSeqRecord& mark = *Record(index);
    // The list means different things: for an L mark of class 5 it holds IDs of placement
    // sequences, for other marks IDs of marks that are resolved to their boards.
    const int set = mark.MarkType[0] == 'L' && mark.MarkClass == 5 ? PriGetLabelPlaceSeqID(index, m_szRefList, status)
                                                                    : PriSetRefList(m_szRefList, status);
    if (!set) return 0;
    char firstId[sizeof id];
    // The next read writes its value into id, so the ID that the kept read is matched by needs a
    // copy of its own.
    std::memcpy(firstId, id, sizeof id);
    if (!PriReadLineItem(section, "Id", id, sizeof id, firstId, line ? &line->secondId : nullptr, status)) return 1;
    if (id[0] == '\0') {
        Trace("PriGetRefList PrgNG2");
        return 0;
    }
    // Only a B mark of class 4 with board number 0 gets a board set; for other marks the line is
    // finished here.
    if (mark.MarkType[0] != 'B' || mark.MarkClass != 4 || mark.BoardNum != 0) return 1;
    // Checked before PriAddGbsBoards, which stores into m_pGbsLists without a test of its own. One
    // mark too many is reported and ends the walk, but the load goes on with the sets made so far.
    if (m_sGbsListCount >= kMaxGbsLists) {
        *status = {kTooManyGbs, 0};
        ReportCheckError(0, nullptr, status);
        *stop = true;
        return 1;
    }
    return PriAddGbsBoards(index, status);
}

bool CUnitCoreMarkSeq::PriSplitRefList(const char* text, const std::function<bool(std::int32_t)>& take,
                                       ErrStatus* status) {
    // The numbers are separated by tabs and empty fields are skipped: "12", two tabs and "7" give
    // 12 and then 7.
    for (const char* p = text; *p != '\0';) {
        const char* end = std::strchr(p, '\t');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
        // More than ten characters or a leading minus is reported and ends the list. Numbers
        // before it have already been handed to take, so a caller may be left with part of a list.
        if (length > 10 || (length > 0 && p[0] == '-')) {
            ReportValueRangeError("PriSetRefList", __LINE__, kRefListRange, 0, nullptr, status);
            return false;
        }
        if (length > 0) {
            char number[11];
            std::memcpy(number, p, length);
            number[length] = '\0';
            const long long v = std::strtoll(number, nullptr, 10);
            // Ten digits may exceed every sequence ID: such a number names no mark.
            if (!take(v > std::numeric_limits<std::int32_t>::max() ? -1 : static_cast<std::int32_t>(v))) return false;
        }
        if (end == nullptr) break;
        p = end + 1;
    }
    return true;
}

int CUnitCoreMarkSeq::PriSetRefList(const char* text, ErrStatus* status) {
    m_lRefBoardCount = 0;
    // The answer of the split is not used: boards collected before a bad number or before the
    // limit stay in the list. An ID without a mark is skipped. If mark 5 lies on board 2 and mark
    // 9 does not exist, a list of 5 and 9 leaves one entry, 2. The board numbers are right only
    // after the sequence pass.
    PriSplitRefList(text, [&](std::int32_t id) {
        std::int16_t index = 0;
        if (id < 0 || !PriSrchSeqIDIdx(id, &index)) return true;
        if (m_lRefBoardCount >= kMaxBoards) {
            ReportValueRangeError("PriSetRefList", __LINE__, kRefListRange, 0, nullptr, status);
            return false;
        }
        m_sRefBoards[m_lRefBoardCount++] = Record(index)->BoardNum;
        return true;
    }, status);
    return 1;
}

int CUnitCoreMarkSeq::PriGetLabelPlaceSeqID(std::int16_t record, const char* text, ErrStatus* status) {
    std::int32_t first = -1;
    int count = 0;
    const bool whole = PriSplitRefList(text, [&](std::int32_t id) {
        if (count++ == 0) first = id;
        return true;
    }, status);
    // A list with a bad number has been reported by the split and leaves the mark's
    // LabelPlaceSeqID as it was.
    if (!whole) return 1;
    MarkSeqRecord& mark = *Record(record);
    if (count > 0) mark.LabelPlaceSeqID = first;
    // Only the first ID is stored; more than one is reported with their count. A list of 30 and 31
    // stores 30 and reports 2.
    if (count > 1) {
        char board[12], numbers[12];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(mark.BoardNum));
        std::snprintf(numbers, sizeof numbers, "%d", count);
        const char* args[] = {board, mark.Ref, numbers};
        *status = {kLabelSeqs, 0};
        ReportCheckError(3, args, status);
    }
    TraceStrL1("PriGetLabelPlaceSeqID", mark.LabelPlaceSeqID);
    return 1;
}

int CUnitCoreMarkSeq::PriAddGbsBoards(std::int16_t record, ErrStatus* status) {
    // The board number is used as the bit number, so the set needs kMaxBoards + 1 bits and bit 0
    // stays unused.
    void* area = PoolAlloc(static_cast<std::uint32_t>(BitSetBytes(kMaxBoards + 1)), m_pPrgAlloc);
    if (area == nullptr) {
        SetError("PriGetRefList", __LINE__, kGbsNoMemory, 0, status);
        Trace("UNIT_ERR_PRG_TMPMARK_NO_MEMORY");
        return 0;
    }
    BitSet* boards = static_cast<BitSet*>(area);
    BitSetInit(boards, kMaxBoards + 1);
    // The list owns the set and the record only points to it. The set is entered here before
    // anything else can fail, so ClearInsideData will find it.
    m_pGbsLists[m_sGbsListCount++] = boards;
    Record(record)->GroupRefList = boards;
    // Boards 1 to 7500; anything else names no board of the set.
    for (std::int32_t i = 0; i < m_lRefBoardCount; ++i)
        if (m_sRefBoards[i] >= 1 && m_sRefBoards[i] <= kMaxBoards) BitSetSet(boards, m_sRefBoards[i]);
    return 1;
}

int CUnitCoreMarkSeq::PriBSMarkSkipCheck(ErrStatus* status) {
    for (std::int16_t i = 0; i < m_sLoadedCount; ++i) {
        const MarkSeqRecord& mark = *Record(i);
        // A bad mark that is switched to be skipped is reported but not changed, and the walk goes
        // on to the next.
        if (mark.MarkType[0] != 'B' || mark.SeqSkip == 0) continue;
        char board[12];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(mark.BoardNum));
        const char* args[] = {board, mark.Ref};
        *status = {kSkippedBadMark, 0};
        ReportCheckError(2, args, status);
    }
    return 1;
}

// --- The setters --------------------------------------------------------------------------------

int CUnitCoreMarkSeq::PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                                    const char* (&args)[kMaxArgs]) const {
    if (row.area != 0) {
        // A vision item: the mark's name and the value; one out of range adds the row's label.
        args[0] = PriMonoName(row.area, record);
        args[1] = text;
        if (text[0] == '\0' || row.note == nullptr) return 2;
        args[2] = row.note;
        return 3;
    }
    // Uses the board as text from the line, not the number in the record, so a report shows what
    // the line says. The answer is the number of entries filled in args.
    args[0] = m_szBoardNumText;
    args[1] = Record(record)->Ref;
    args[2] = text;
    return 3;
}

// Keeps the board's text for the line's reports.
int CUnitCoreMarkSeq::PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    const int answer = PriSetItem(row, read, status);
    // Copied whatever PriSetItem answers, so later reports of the line name the board even if its
    // value was refused.
    CopyText(m_szBoardNumText, sizeof m_szBoardNumText, read.text);
    return answer;
}

// Read for B, F, H and Y marks; an L mark stores a given class unchecked.
int CUnitCoreMarkSeq::PriSetClass(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pMarkSeqRecords == nullptr) return PriNoRecord(row, status);
    // The decision rests on the type already in the record, so the row for the type has to come
    // before the one for the class. Kinds not named below leave the class as it is and answer 1.
    const char kind = Record(read.record)->MarkType[0];
    if (kind == 'B' || kind == 'F' || kind == 'H' || kind == 'Y') return PriSetItem(row, read, status);
    if (kind == 'L' && read.text[0] != '\0') PriStoreValue(row, read.record, MarkItemNumber(row.kind, read.text));
    return 1;
}

// A length out of range is reported with the mark's board and reference.
int CUnitCoreMarkSeq::PriSetStackTarget(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pMarkSeqRecords == nullptr) return PriNoRecord(row, status);
    // An empty text keeps the value the record has, although the row's range starts at length 0.
    if (read.text[0] == '\0') return 1;
    std::int32_t outside = 0;
    // The limits come from the row: with 0 to 29, a text of 29 characters is stored, and one of 30
    // is reported and leaves the record unchanged.
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    if (outside == 0) {
        PriStoreText(row, read.record, read.text);
        return 1;
    }
    Trace("PriSetStackTarget PrgNG2");
    const MarkSeqRecord& mark = *Record(read.record);
    char board[12];
    std::snprintf(board, sizeof board, "%d", static_cast<int>(mark.BoardNum));
    const char* args[] = {board, mark.Ref, read.text};
    return ReportValueRangeError(row.func, __LINE__, row.code, 3, args, status);
}

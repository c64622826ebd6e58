// Marks of duplicated sequences: the job gives the sequences of board 1 only and the machine
// repeats them on every further board. The order lines are listed in chunks of 1000 IDs, the
// side's board-level F lines among them counted, and (boards - 1) records reserved for each;
// once the use flags are known the used board-1 fiducials are copied into the reserve, one copy
// for each further board not skipped, and kept grouped by board.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::int32_t kOrderType = 2;
constexpr std::int32_t kSequenceType = 4;
constexpr std::uint32_t kNoSection = kMsg5D09;
// Kept below 32767 because the reserve and the record counts are held in 16 bits.
constexpr std::int32_t kMaxReserve = 32000;
constexpr int kDupMarkCheckType = 5;
// The order keys of the board-level F and Y marks.
constexpr std::uint16_t kBoardFYFirstKey = 28040, kBoardFYLastKey = 31544;

}  // namespace

// --- Pass 0: the order lines ------------------------------------------------------------------

int CUnitCoreMarkSeq::DupSeqCntMarkOrderData(std::uint32_t localData, DupMarkSeqIdList& list, ErrStatus* status) {
    // With nothing to read the list is completed at once, so that a caller repeating this pass
    // until completion ends.
    if (localData == 0) {
        Trace("DupSeqCntMarkOrderData PrgOK0");
        list.completionFlag = 1;
        return 1;
    }
    CUnitSection section(*this, localData, kOrderType, "DupSeqCntMarkOrderData");
    if (!section.Open("MARK", status)) {
        // Zero counts also make DupSeqCountMarkSeqData return early, as it tests m_sLoadedCount
        // before it opens anything.
        m_sLoadedCount = m_sMarkSeqCount = 0;
        list.completionFlag = 1;
        return section.EvaluateOpen(false, 0, status);
    }
    int done = 1;
    // The lines are counted on the first chunk only. Later chunks come with passFlag 0 and go by
    // the m_sLoadedCount already there; the reserve is cleared here because
    // DuplicateSeqCreateMarkData sets it only when lines matched.
    if (list.passFlag != 0) {
        done = PriCountMarkOrderData(section, status);
        if (!done) Trace("!!!!! DupSeqCntMarkOrderData1");
        m_sDupSeqReserved = 0;
    }
    if (done) {
        done = PriSetTmepDupMarkSeqIDData(section, list, status);
        if (!done) Trace("!!!!! DupSeqCntMarkOrderData2");
    }
    if (!done) {
        list.completionFlag = 1;
        return section.Close(0, status);
    }
    const int answer = section.Close(1, status);
    if (answer == 1) Trace("DupSeqCntMarkOrderData1 OK");
    return answer;
}

// Lists the IDs of the order lines from the resume index until the list is full. Every way out
// but a full list with lines left completes the list, so that the passes end.
int CUnitCoreMarkSeq::PriSetTmepDupMarkSeqIDData(CUnitSection& section, DupMarkSeqIdList& list, ErrStatus* status) {
    if (m_sLoadedCount == 0) {
        Trace("PriSetTmepDupMarkSeqIDDataOK:1");
        list.completionFlag = 1;
        return 1;
    }
    // Set before the first move, so each early return below leaves the list complete; only the end
    // of the method takes it back.
    list.completionFlag = 1;
    section.Name("PriSetTmepDupMarkSeqIDData");
    if (!section.First(status)) return section.EvaluateFirst(false, 0, status);
    std::int32_t index = 0;
    // A later chunk walks over resumeIndex lines without reading them, then takes up the count
    // from there, so that `index` stays a place in the whole section and not in the chunk.
    if (list.passFlag == 0) {
        section.Name("PriSetTmepDupMarkSeqIDData1");
        // Moves past the lines listed before.
        const int skipped = section.Walk(
            list.resumeIndex, status, [](std::int32_t) { return CUnitSection::kDone; }, true);
        // Failing to get back to the resume place ends the listing with the list complete and the
        // answer 1.
        if (skipped != CUnitSection::kDone) return 1;
        index = list.resumeIndex;
    }
    section.Name("PriSetTmepDupMarkSeqIDData2");
    // A full list resumes after its last line once the move past that line found another.
    bool full = false;
    // Say there are 2500 lines and the list answers 0 on the 1000th id: `index` is then 1000, and
    // the next callback stops before it reads anything. When the walk answers kDone, resumeIndex
    // becomes 1000 and the next chunk begins with the line not yet read.
    const int walked = section.Walk(
        m_sLoadedCount, status,
        [&](std::int32_t) {
            if (full) return CUnitSection::kStop;
            char id[CUnitSection::kValueSize];
            if (section.ReadItem("id", id, sizeof id, false, 0, status))
                full = AddDupMarkSeqId(&list, static_cast<std::int32_t>(std::atol(id))) == 0;
            // Counted even when the id couldn't be read, since `index` stands for lines passed and
            // not for ids listed.
            ++index;
            return CUnitSection::kDone;
        },
        true);
    if (full && walked == CUnitSection::kDone) {
        list.resumeIndex = index;
        list.completionFlag = 0;
    }
    return 1;
}

// --- Pass 1: the side's board-level F lines ------------------------------------------------------

int CUnitCoreMarkSeq::DupSeqCountMarkSeqData(std::uint32_t localData, DupMarkSeqIdList& list, ErrStatus* status) {
    if (localData == 0 || m_sLoadedCount == 0) {
        Trace("DupSeqCountMarkSeqData PrgOK0");
        return 1;
    }
    CUnitSection section(*this, localData, kSequenceType, "DupSeqCountMarkSeqData");
    if (!section.Open("MARK", status)) {
        // Only the low byte of the code is compared. A section that isn't there gets its own code
        // in the status, other failures are reported as job access errors, and both answer 1 so
        // that the passes go on.
        if ((status->ErrCode & 0xFFu) == jobstatus::kNoSection) {
            *status = {kNoSection, 0};
            ReportPrgNGLine("DupSeqCountMarkSeqData", __LINE__, status);
        } else {
            SetJobApiError("ZibJobLocalOpenSection", __LINE__, status);
            ReportPrgNG("DupSeqCountMarkSeqData", status);
        }
        return 1;
    }
    if (!section.First(status)) {
        Trace("DupSeqCountMarkSeqData PrgNG");
        return 0;
    }
    // Runs without a line limit. The three reads share one buffer and each needs the one before it
    // to have matched, so the type has to be judged before the board text overwrites it, and most
    // items of other lines are left unread.
    section.Walk(INT32_MAX, status, [&](std::int32_t) {
        char value[CUnitSection::kValueSize];
        const bool fiducial = section.ReadItem("type", value, sizeof value, false, 0, status) &&
                              std::toupper(static_cast<unsigned char>(value[0])) == 'F';
        // Only the first character counts: a board text of "0" leaves the line out, while "1" or
        // "10" lets it through.
        const bool onBoard = fiducial && section.ReadItem("gsqbn", value, sizeof value, false, 0, status) &&
                             value[0] != '0';
        // matchedCount is added to and not set, so the matches of one chunk of ids join those of
        // the chunks before it.
        if (onBoard && section.ReadItem("id", value, sizeof value, false, 0, status) &&
            HasDupMarkSeqId(&list, static_cast<std::int32_t>(std::atol(value))) != 0)
            ++list.matchedCount;
        return CUnitSection::kDone;
    });
    const int answer = section.Close(1, status);
    if (answer == 0) Trace("DupSeqCountMarkSeqData PrgNG");
    return answer;
}

// --- Pass 2: the reserve and the order lines -------------------------------------------------------

int CUnitCoreMarkSeq::DuplicateSeqCreateMarkData(std::uint32_t localData, DupMarkSeqIdList& list, ErrStatus* status) {
    Trace("DuplicateSeqCreateMarkData");
    if (localData == 0) return 1;
    CUnitSection section(*this, localData, kOrderType, "DuplicateSeqCreateMarkData");
    if (!section.Open("MARK", status)) {
        m_sLoadedCount = m_sMarkSeqCount = 0;
        m_sDupSeqReserved = 0;
        return section.EvaluateOpen(false, 0, status);
    }
    const long matched = list.matchedCount;
    // Without matches the reserve stays 0, as pass 0 left it, and only the order lines are stored.
    if (matched != 0) {
        std::int16_t boards = 0;
        // The board count is asked with a status of its own, so a failure there doesn't reach the
        // caller's status; `boards` then keeps what it holds, 0 when there is no board unit.
        ErrStatus own{0, 0};
        CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
        if (board != nullptr) board->GetProgBoardCnt(&boards, &own);
        // A panel without boards copies nothing.
        const long others = std::max<long>(boards - 1, 0);
        // With 12 matched lines and 5 boards this is 12 * 4 = 48 records. Skipped boards aren't
        // taken off yet; PriCreateDupSeqFMark does that when it makes the copies.
        const long wanted = matched * others;
        long reserve = wanted;
        // The limit itself counts as too many: 800 lines for 40 further boards want 32000 and are
        // reported as well. The status is cleared after the report, so the cut is noted in
        // m_bDupSeqCut while the method goes on with the smaller reserve.
        if (wanted >= kMaxReserve) {
            reserve = kMaxReserve;
            m_bDupSeqCut = true;
            CDupSeqBoardInfo* info = CDupSeqBoardInfo::GetInstance();
            if (info != nullptr) info->GetErrorCode(kDupMarkCheckType, status);
            status->SubErrCode = 0;
            char text[24];
            std::snprintf(text, sizeof text, "%ld", wanted);
            const char* args[] = {text};
            ReportCheckError(1, args, status);
            *status = {0, 0};
        }
        // Record indexes are 16-bit: the reserve ends where they do.
        reserve = std::min<long>(reserve, std::numeric_limits<std::int16_t>::max() - m_sLoadedCount);
        // With 2000 loaded lines and a reserve of 32000, the limit above leaves 30767. The whole
        // reserve counts as used until PriCreateDupSeqFMark knows how many copies were made.
        m_sDupSeqReserved = m_sDupSeqUsed = static_cast<std::int16_t>(reserve);
        m_sMarkSeqCount = static_cast<std::int16_t>(m_sMarkSeqCount + reserve);
        TracePrintf("DupSeqMark LF:%ld Brd:%d", matched, static_cast<int>(others));
        TracePrintf("DupMark:%d UseMark:%d", static_cast<int>(m_sDupSeqReserved), static_cast<int>(m_sMarkSeqCount));
    }
    m_szBoardNumText[0] = '\0';
    m_orderCopies.Use(nullptr);  // the order lines of duplicated sequences are read by every module
    // The order lines are set only once PriAllocMarkPolyDt has succeeded; a failure of either
    // closes the section with 0.
    if (!PriAllocMarkPolyDt(status) || !PriSetMarkOrderData(section, status)) {
        Trace("DupSeqCreateMarkData PrgNG");
        return section.Close(0, status);
    }
    const int answer = section.Close(1, status);
    if (answer == 1) Trace("DupSeqCreateMarkData PrgOK");
    return answer;
}

// --- The copies ---------------------------------------------------------------------------------

std::int16_t CUnitCoreMarkSeq::PriSortCount() const {
    // Until the copies are made the reserve holds empty records at the end, which must stay out of
    // a sort. With 300 records, 48 of them reserved, 252 are answered before the fill and 300
    // after it.
    return m_bDupSeqFilled ? m_sMarkSeqCount : static_cast<std::int16_t>(std::max(0, m_sMarkSeqCount - m_sDupSeqReserved));
}

// Sources come from the loaded records and targets from the reserve behind them, so a copy is not
// taken as a source again. It needs the use flags to be final, because unused records are left out
// and the flag is copied along.
void CUnitCoreMarkSeq::PriCreateDupSeqFMark() {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    // These ways out leave m_bDupSeqFilled alone, so PriSortCount goes on leaving out a reserve
    // that was not filled.
    if (module == nullptr || module->GetDupSeqFlag() == 0 || m_sDupSeqReserved <= 0 || m_pMarkSeqRecords == nullptr)
        return;
    CUnitCoreBoardData* boards = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::int16_t notSkipped = 0;
    if (boards != nullptr) boards->GetNotSkippedBoardCnt(&notSkipped);
    std::int16_t copies = 0;
    std::int32_t free = m_sLoadedCount;  // the first reserved record that may still be empty
    const std::int32_t end = m_sLoadedCount + m_sDupSeqReserved;
    // The test on notSkipped also guards `boards`: without a board unit it stays 0 and the loop is
    // not entered.
    for (std::int16_t i = 0; notSkipped > 1 && i < m_sLoadedCount; ++i) {
        const MarkSeqRecord& source = *Record(i);
        if (source.UseFlag == 0 || source.MarkType[0] != 'F' || source.BoardNum != 1) continue;
        std::int16_t board = 1;
        // Starts from board 1 and follows the next board each time. With boards 1 to 4 and board 3
        // skipped, the copies go to 2 and 4, and the third turn ends on a negative number.
        for (std::int16_t n = 0; n < notSkipped; ++n) {
            std::int16_t next = -1;
            boards->GetNextBoardNum(board, &next);
            if (next < 0) break;
            while (free < end && Record(free)->MarkType[0] != '\0') ++free;
            // Once the reserve is full the remaining sources find no room either, as `free` only
            // moves forward.
            if (free == end) break;
            // The copy sets MarkType[0] to 'F', which makes the search for an empty record step
            // past this one next time.
            PriCopyDupSeqMark(next, source, Record(free));
            ++copies;
            board = next;
        }
    }
    // The reserved records left empty are dropped with the unused ones.
    m_sDupSeqUsed = copies;
    // Set even when nothing was copied, since from here on m_sDupSeqUsed tells how much of the
    // reserve is filled.
    m_bDupSeqFilled = true;
    TracePrintf("PriCreateDupSeqFMark %d", static_cast<int>(copies));
}

// Everything is taken over from the source except the board, so position and order key are those
// of board 1. A new record field that copies need has to be added here by hand.
void CUnitCoreMarkSeq::PriCopyDupSeqMark(std::int16_t board, const MarkSeqRecord& source, MarkSeqRecord* target) {
    target->SeqID = source.SeqID;
    target->InsertOrder = source.InsertOrder;
    target->MarkClass = source.MarkClass;
    target->SeqSkip = source.SeqSkip;
    target->MarkPosX = source.MarkPosX;
    target->MarkPosY = source.MarkPosY;
    target->UseFlag = source.UseFlag;
    target->OrderKey = source.OrderKey;
    target->MarkShapeInfoIndex = source.MarkShapeInfoIndex;
    target->MarkMonoIndex = source.MarkMonoIndex;
    target->PlaceRefFlag = source.PlaceRefFlag;
    // Only the first letter is kept; the rest of the type text is zeroed.
    std::memset(target->MarkType, 0, sizeof target->MarkType);
    target->MarkType[0] = source.MarkType[0];
    CopyText(target->Ref, source.Ref);
    CopyText(target->MarkName, source.MarkName);
    CopyText(target->MainMark, source.MainMark);
    CopyText(target->SubMark, source.SubMark);
    CopyText(target->SubMark1, source.SubMark1);
    CopyText(target->SubMark2, source.SubMark2);
    target->BoardNum = board;
    // Tells the copy from a loaded record; CheckUsedMarkItems passes it over by this flag.
    target->DupSeqFlag = 1;
}

// Regroups the board-level F and Y marks by board inside a list that must already be in order-key
// order, because the span is found from its two ends. Keys 100, 28040, 29000 and 31600 give start
// 1 and last 2, so the first and the last record stay in place.
void CUnitCoreMarkSeq::PriDuplicateSeqSort() {
    if (m_sMarkSeqCount <= 0 || m_pMarkSeqRecords == nullptr) return;
    Trace("PriDuplicateSeqSort PrgSt");
    std::int32_t start = 0;
    for (std::int32_t i = 0; i < m_sMarkSeqCount - 1; ++i) {
        if (Record(i)->OrderKey >= kBoardFYFirstKey) {
            start = i;
            break;
        }
    }
    std::int32_t last = m_sMarkSeqCount - 1;
    for (std::int32_t i = m_sMarkSeqCount - 1; i >= start; --i) {
        if (Record(i)->OrderKey <= kBoardFYLastKey) {
            last = i;
            break;
        }
    }
    // Straight insertion: the records of one board keep their order.
    for (std::int32_t i = start + 1; i <= last; ++i) {
        // Copied by value because the shifting below overwrites this record. The strict comparison
        // doesn't move a record past one of the same board: boards 1, 2, 3, 1, 2, 3 become 1, 1,
        // 2, 2, 3, 3, with the earlier mark first in each pair.
        const MarkSeqRecord moving = *Record(i);
        std::int32_t j = i;
        for (; j > start && moving.BoardNum < Record(j - 1)->BoardNum; --j) *Record(j) = *Record(j - 1);
        *Record(j) = moving;
    }
    Trace("PriDuplicateSeqSort END");
}

// The name tables and counts of the marks in use, and the reference-mark search. Names are
// compared without regard to case; a name keeps the spelling it was first entered under.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives the marks of a sequence their name slots, counts them by kind and resolves the names by
// which one mark refers to others. PriCountMarkName runs the counting passes; those for F, Y, N, B
// and L marks look names up through PriNameExist, copy new ones into fixed tables and write the
// slot back into the records. SetRefMarkIndex and GetRefMarkIndex share one backward search over
// the same records, and RefMarkFinder answers from an index by board where it can. All of them run
// up to m_sMarkSeqCount, so after CountLMarkNum, which clears it, they find no marks.
constexpr std::uint32_t kEmptyName = kMsg5E05;
constexpr std::uint32_t kFNamesFull = kMsg5E06;
constexpr std::uint32_t kRefNotFound = kMsg5E07;
constexpr std::uint32_t kBSNamesFull = kMsg5E0B;
constexpr std::uint32_t kTooManyGs = kMsg5E16;
constexpr std::uint32_t kLNamesFull = kMsg5E17;
constexpr std::uint32_t kRefKind = kMsg5E1D;
constexpr std::uint32_t kRefOfGlobal = kMsg5E1E;
constexpr std::uint32_t kTooManyE = kMsg5E1F;
constexpr std::uint32_t kRefOrder = kMsg5E27;
constexpr std::uint32_t kTooManyPanelH = kMsg5E2A;
constexpr std::uint32_t kTooManyBoardH = kMsg5E3E;
constexpr std::uint32_t kTooManyHOnBoard = kMsg5E3F;
constexpr int kPanelHMax = 36;
constexpr int kBoardHMax = 1000;
constexpr int kListedBoards = 6;



}  // namespace

// --- Name lookup --------------------------------------------------------------------------------

int CUnitCoreMarkSeq::PriNameExist(char (*table)[kNameSize], int slots, const char* name, bool quiet,
                                   std::uint32_t fullCode, int fullAnswer, int* found, std::int16_t* index,
                                   ErrStatus* status) {
    *found = 0;
    *index = -1;
    // An empty name must be caught before the loop, because an empty text in the table means a
    // free slot. A quiet caller gets 1 with index -1, so it has to test the index and not the
    // answer.
    if (name[0] == '\0') {
        if (quiet) return 1;
        const char* args[] = {name};
        *status = {kEmptyName, 0};
        return ReportCheckError(1, args, status);
    }
    // The used slots lie in front without gaps, so the first empty slot ends the search. With "A"
    // and "B" stored, "b" gives slot 1 with found 1 and "C" gives slot 2 with found 0. The caller
    // has to copy a new name into that slot, or the next new name is given the same one.
    for (int slot = 0; slot < slots; ++slot) {
        if (table[slot][0] == '\0' || SameTextNoCase(table[slot], name)) {
            *found = table[slot][0] != '\0' ? 1 : 0;
            *index = static_cast<std::int16_t>(slot);
            return 1;
        }
    }
    // A full table that lacks the name leaves index at -1. The answer is then the caller's: 1 for
    // F names, 0 for BS and L names.
    if (quiet) return fullAnswer;
    *status = {fullCode, 0};
    ReportCheckError(0, nullptr, status);
    return fullAnswer;
}

int CUnitCoreMarkSeq::PriFMarkExist(const char* name, bool duplicated, int* found, std::int16_t* index,
                                    ErrStatus* status) {
    return PriNameExist(m_szFMarkName, kFNames, name, duplicated, kFNamesFull, 1, found, index, status);
}

int CUnitCoreMarkSeq::PriBSMarkExist(const char* name, int* found, std::int16_t* index, ErrStatus* status) {
    return PriNameExist(m_szBSMarkName, kBSNames, name, false, kBSNamesFull, 0, found, index, status);
}

int CUnitCoreMarkSeq::PriLMarkExist(const char* name, int* found, std::int16_t* index, ErrStatus* status) {
    return PriNameExist(m_szLMarkName, kLNames, name, false, kLNamesFull, 0, found, index, status);
}

// --- Counts -------------------------------------------------------------------------------------

int CUnitCoreMarkSeq::PriCountMarkName(std::int32_t jobKind, ErrStatus* status) {
    // Having no marks is a success, but the passes do not run and the counts keep their earlier
    // values.
    if (m_pMarkSeqRecords == nullptr || m_sMarkSeqCount == 0) {
        Trace("PriCountMarkName NoMarkSeq");
        return 1;
    }
    if (!PriCountFMarkName(status)) return Trace("PriCountMarkName PrgNG1"), 0;
    if (!PriCountBSMarkName(status)) return Trace("PriCountMarkName PrgNG2"), 0;
    if (!PriCountLMarkName(status)) return Trace("PriCountMarkName PrgNG3"), 0;
    if (!PriCountEMarkName(status)) return Trace("PriCountMarkName PrgNG4"), 0;
    // Job kinds 2 and 3 skip the H and N passes. The N pass shares the F-name table, so it has to
    // follow the F pass for its new names to lie behind the F and Y names.
    if (jobKind != 2 && jobKind != 3) {
        if (!PriCountHMarkName(status)) return Trace("PriCountMarkName PrgNG5"), 0;
        if (!PriCountOPMarkName(status)) return Trace("PriCountMarkName PrgNG6"), 0;
    }
    return 1;
}

// F, Y (`kinds` "FY") or N ("N") marks into the F-name table, behind the names already there.
void CUnitCoreMarkSeq::PriAddFNames(const char* kinds, std::int16_t* board, std::int16_t* panel, ErrStatus* status) {
    // Integer division gives two neighbouring cores one area: cores 0 and 1 get 0, cores 2 and 3
    // get 1.
    const std::int16_t area = static_cast<std::int16_t>(CoreIndex() / 2);
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
        MarkSeqRecord& mark = *Record(i);
        // strchr also matches the terminating zero of its text, so without the first test a record
        // with an empty type would pass as a match.
        if (mark.MarkType[0] == '\0' || std::strchr(kinds, mark.MarkType[0]) == nullptr) continue;
        // Counted before the name lookup, so marks with a repeated or empty name count too.
        ++*(mark.BoardNum != 0 ? board : panel);
        int found = 0;
        std::int16_t index = -1;
        PriFMarkExist(mark.MarkName, mark.DupSeqFlag == 1, &found, &index, status);
        // Index -1, from an empty name or a full table, must not reach the array. A name already
        // present keeps its slot and does not raise m_sFNameCount.
        if (index >= 0 && found == 0) {
            CopyText(m_szFMarkName[index], mark.MarkName);
            ++m_sFNameCount;
        }
        mark.MarkMonoIndex = index;
        // The slot is moved by kFNames for each area: slot 3 on core 2 becomes kFNames + 3, while
        // MarkMonoIndex stays 3.
        mark.MarkShapeInfoIndex = index >= 0 ? static_cast<std::int16_t>(index + kFNames * area) : -1;
    }
}

int CUnitCoreMarkSeq::PriCountFMarkName(ErrStatus* status) {
    m_sBoardFYCount = m_sPanelFYCount = 0;
    PriAddFNames("FY", &m_sBoardFYCount, &m_sPanelFYCount, status);
    Trace("PriCountFMarkName PrgOK");
    return 1;
}

int CUnitCoreMarkSeq::PriCountOPMarkName(ErrStatus* status) {
    std::int16_t count = 0;
    // Board and panel marks go into one count here, so the same address is passed for both.
    PriAddFNames("N", &count, &count, status);
    m_sNCount = count;
    return 1;
}

// Sorts the B marks: on a board they count as BS, on the panel class 3 counts as GS and class 4 as
// GBS. The members are stored only after the loop, so an early return leaves the earlier counts
// standing.
int CUnitCoreMarkSeq::PriCountBSMarkName(ErrStatus* status) {
    std::int16_t bs = 0, gs = 0, gbs = 0, names = 0, judges = 0;
    int allowance = 1;
    bool gsExists = false;
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
        MarkSeqRecord& mark = *Record(i);
        if (mark.MarkType[0] != 'B') continue;
        if (mark.BoardNum != 0) {
            ++bs;
        } else if (mark.MarkClass == 3) {
            gsExists = true;
            // The first class 3 mark with JobJudge 1 raises the allowance to two, and does so
            // before the test below. An ordinary mark followed by a judge mark therefore passes
            // with gs at 2, while two ordinary marks fail on the second.
            if (mark.JobJudge == 1 && judges == 0) {
                allowance = 2;
                ++judges;
            }
            if (++gs > allowance) {
                Trace("!!!!! GSMarkCountOver ");
                const char* args[] = {"0"};
                *status = {kTooManyGs, static_cast<std::uint32_t>(mark.SeqID)};
                return ReportCheckError(1, args, status);
            }
        } else if (mark.MarkClass == 4) {
            Trace("Group_BS_Mark Start.");
            gsExists = true;
            ++gbs;
            Trace("Group_BS_Mark End.");
        } else {
            status->SubErrCode = static_cast<std::uint32_t>(mark.SeqID);
            Trace("PriCountBSMarkName PrgNG");
            return 1;
        }
        int found = 0;
        std::int16_t index = -1;
        if (!PriBSMarkExist(mark.MarkName, &found, &index, status)) {
            status->SubErrCode = static_cast<std::uint32_t>(mark.SeqID);
            Trace("PriCountBSMarkName PrgNG");
            return 1;
        }
        if (index >= 0 && found == 0) {
            CopyText(m_szBSMarkName[index], mark.MarkName);
            ++names;
        }
        mark.MarkShapeInfoIndex = index;
    }
    // Takes the judge mark out of the GS count again. Alone it brings gs from 1 to 0 and clears
    // the flag; beside an ordinary mark gs goes from 2 to 1 and the flag stays. gs cannot fall
    // below 0, since the judge mark was counted in the loop.
    if (judges != 0 && --gs == 0) gsExists = false;
    m_bGSExist = gsExists;
    m_sBSNameCount = names;
    m_sBSCount = bs;
    m_sGSCount = gs;
    m_sGBSCount = gbs;
    Trace("==========================================");
    TracePrintf("BSMark Seq:[%d]", bs);
    TracePrintf("GSMark Seq:[%d]", gs);
    TracePrintf("GBSMark Seq:[%d]", gbs);
    TracePrintf("JobJudgeMark Seq:[%d]", judges);
    TracePrintf("Different BSMark:[%d]", names);
    Trace("==========================================");
    return 1;
}

int CUnitCoreMarkSeq::PriCountLMarkName(ErrStatus* status) {
    std::int16_t panel = 0, board = 0, label = 0, names = 0;
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
        MarkSeqRecord& mark = *Record(i);
        if (mark.MarkType[0] != 'L') continue;
        // Class 5 is looked at only for marks on a board; on the panel it counts like any other L
        // mark.
        ++*(mark.BoardNum == 0 ? &panel : mark.MarkClass == 5 ? &label : &board);
        int found = 0;
        std::int16_t index = -1;
        if (!PriLMarkExist(mark.MarkName, &found, &index, status)) {
            status->SubErrCode = static_cast<std::uint32_t>(mark.SeqID);
            Trace("PriCountLMarkName PrgNG");
            return 1;
        }
        if (index >= 0 && found == 0) {
            CopyText(m_szLMarkName[index], mark.MarkName);
            ++names;
        }
        mark.MarkShapeInfoIndex = index;
    }
    m_sBoardLCount = m_sBoardLCountCopy = board;
    m_sPanelLCount = m_sPanelLCountCopy = panel;
    m_sBoardL5Count = label;
    m_sLNameCount = names;
    return 1;
}

int CUnitCoreMarkSeq::CountLMarkNum(ErrStatus* status) {
    const int counted = PriCountLMarkName(status);
    // The copies of the counts and the label count keep what was counted.
    m_sLNameCount = 0;
    m_sBoardLCount = 0;
    m_sPanelLCount = 0;
    // Has to stay behind the call to PriCountLMarkName, whose loop runs up to this count. Cleared
    // earlier, it would make the kept copies 0.
    m_sMarkSeqCount = 0;
    m_sLoadedCount = 0;
    if (counted == 0) {
        Trace("CountLMarkNum");
        return 0;
    }
    return 1;
}

int CUnitCoreMarkSeq::PriCountEMarkName(ErrStatus* status) {
    std::int16_t count = 0;
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i)
        if (Record(i)->MarkType[0] == 'E') ++count;
    ErrStatus own{0, 0};
    // Asked with a status of its own, so the caller's is not touched. Any answer but 1 means not
    // extended and allows one E mark instead of two.
    const bool extended = IsExtendedConveyor(CoreIndex(), &own) == 1;
    if (count > (extended ? 2 : 1)) {
        const char* args[] = {extended ? "LONG" : "NONE"};
        *status = {kTooManyE, 0};
        return ReportCheckError(1, args, status);
    }
    m_sECount = m_sECountCopy = count;
    Trace("PriCountEMarkName PrgOK");
    return 1;
}

int CUnitCoreMarkSeq::PriCountHMarkName(ErrStatus* status) {
    std::int16_t boards = 0;
    ErrStatus own{0, 0};
    CUnitCoreBoardData* boardData = CUnitCoreBoardData::GetInstance(CoreIndex());
    // A board count that cannot be read becomes 0, which selects the loosest limit of 9 marks a
    // board.
    if (boardData == nullptr || !boardData->GetProgBoardCnt(&boards, &own)) boards = 0;
    // The limit falls in steps: 50 boards allow 9 marks each, 51 allow 4, 251 allow 2 and 501
    // allow 1. BoardHeightMarks in the pair check has the same steps, so change both together.
    const int limit = boards <= 50 ? 9 : boards <= 250 ? 4 : boards <= 500 ? 2 : 1;
    std::vector<int> perBoard(kMaxBoards + 1, 0);
    std::vector<int> listed;
    int panel = 0, board = 0, running = 0;
    bool panelOver = false, boardOver = false;
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
        MarkSeqRecord& mark = *Record(i);
        if (mark.MarkType[0] != 'H') continue;
        // H marks have no name table; their index is a running number from 0 over panel and board
        // marks together.
        mark.MarkShapeInfoIndex = static_cast<std::int16_t>(running++);
        if (mark.BoardNum == 0) {
            // The flag stops the count at the first mark too many, so the 37th panel mark sets it
            // and the stored count is at most 37. The board count stops at 1001 in the same way.
            if (!panelOver && ++panel > kPanelHMax) panelOver = true;
            continue;
        }
        if (!boardOver && ++board > kBoardHMax) boardOver = true;
        const int b = mark.BoardNum;
        // The range test must come before the array access. A board already over its limit is
        // passed over so that it is not listed twice.
        if (b < 1 || b > kMaxBoards || static_cast<int>(listed.size()) >= kListedBoards || perBoard[b] > limit)
            continue;
        if (++perBoard[b] > limit) listed.push_back(b);
    }
    m_usHMarkCount1 = static_cast<std::uint16_t>(panel);
    m_usHMarkCount2 = static_cast<std::uint16_t>(board);
    if (panelOver) {
        *status = {kTooManyPanelH, 0};
        ReportCheckError(0, nullptr, status);
    }
    if (boardOver) {
        *status = {kTooManyBoardH, 0};
        ReportCheckError(0, nullptr, status);
    }
    if (!listed.empty()) {
        std::string list;
        // The sixth entry only becomes dots: with boards 1 to 6 over the limit the text is
        // "1,2,3,4,5,...".
        for (std::size_t n = 0; n < listed.size(); ++n)
            list += n == 0 ? std::to_string(listed[n]) : n < 5 ? "," + std::to_string(listed[n]) : std::string(",...");
        const std::string count = std::to_string(boards), max = std::to_string(limit);
        const char* args[] = {list.c_str(), count.c_str(), max.c_str()};
        *status = {kTooManyHOnBoard, 0};
        ReportCheckError(3, args, status);
    }
    // The three findings are only reported; the answer stays 1, so PriCountMarkName goes on to the
    // N pass.
    return 1;
}

// --- Reference marks ----------------------------------------------------------------------------

int CUnitCoreMarkSeq::PriGetRefMarkIndex(const char* const (&names)[4], std::int32_t start, std::int16_t board,
                                         char kind, std::int16_t (&out)[4], ErrStatus* status) const {
    // Slots without a name, and those from a failing one onward, read -1. Slots resolved before a
    // failure keep their index.
    for (std::int16_t& index : out) index = -1;
    const auto fail = [&](std::uint32_t code, const char* trace) {
        *status = {code, 0};
        Trace(trace);
        return 0;
    };
    const bool fiducial = kind == 'F' || kind == 'f';
    bool gap = false;
    // Names must fill the slots from the front: "A", "B", "", "" is in order, while "A", "", "B"
    // fails at the third slot.
    for (int slot = 0; slot < 4; ++slot) {
        const char* name = names[slot];
        if (name[0] == '\0') {
            gap = true;
            continue;
        }
        if (gap) return fail(kRefOrder, "PriGetRefMarkIndex OrderNG");
        if (fiducial && board == 0) return fail(kRefOfGlobal, "PriGetRefMarkIndex GFRefNG");
        if (m_pMarkSeqRecords == nullptr) return fail(kRefNotFound, "PriGetRefMarkIndex PrgNG");
        std::int32_t at = start;
        for (; at >= 0; --at) {
            const MarkSeqRecord& ref = *Record(at);
            if (ref.BoardNum != board && ref.BoardNum != 0) continue;
            // For a B mark, records on a board are passed over, so a panel mark with the same Ref
            // further back can still be found.
            if ((kind == 'B' || kind == 'b') && ref.BoardNum != 0) continue;
            if (SameTextNoCase(ref.Ref, name)) break;
        }
        if (at < 0) return fail(kRefNotFound, "PriGetRefMarkIndex PrgNG");
        const MarkSeqRecord& ref = *Record(at);
        // Only the nearest match is tested for its kind. A wrong kind fails the call and does not
        // send the search on to an earlier record with the same Ref.
        const char refKind = ref.MarkType[0];
        if (kind == 'Y') {
            if (board == 0 && (refKind != 'F' || ref.BoardNum != 0))
                return fail(kRefOfGlobal, "PriGetRefMarkIndex GSOLRefNG");
            if (ref.BoardNum != 0 || refKind == 'Y') return fail(kRefKind, "PriGetRefMarkIndex RefGFNG");
        } else if (fiducial) {
            // On its own board an F mark may refer only to an N mark; on the panel, to any mark
            // but Y.
            if ((ref.BoardNum != 0 && refKind != 'N') || refKind == 'Y')
                return fail(kRefKind, "PriGetRefMarkIndex RefGFNG");
        } else if (kind != 0 && refKind == 'Y') {
            return fail(kRefKind, "PriGetRefMarkIndex RefGFNG");
        }
        out[slot] = static_cast<std::int16_t>(at);
    }
    return 1;
}

int CUnitCoreMarkSeq::SetRefMarkIndex(ErrStatus* status) {
    if (m_sMarkSeqCount == 0) {
        Trace("SetRefMarkIndex NoMrk");
        Trace("SetRefMarkIndex PrgOD");
        return 1;
    }
    if (m_pMarkSeqRecords == nullptr) {
        SetError("SetRefMarkIndex", __LINE__, kNullObject, 1, status);
        return 0;
    }
    // The first record has no earlier mark to name: references are searched backward.
    for (std::int16_t i = 1; i < m_sMarkSeqCount; ++i) {
        MarkSeqRecord& mark = *Record(i);
        const char* const names[4] = {mark.MainMark, mark.SubMark, mark.SubMark1, mark.SubMark2};
        // Starting at i - 1 lets a mark refer only to marks before it. For a duplicate record a
        // failed search is let pass and its code wiped; other failures are reported and the loop
        // goes on to the next mark.
        if (PriGetRefMarkIndex(names, i - 1, mark.BoardNum, mark.MarkType[0], mark.RefMarkIndex, status) ||
            mark.DupSeqFlag == 1) {
            *status = {0, 0};
            continue;
        }
        char board[12];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(mark.BoardNum));
        const char* args[] = {board, mark.Ref};
        ReportCheckError(2, args, status);
    }
    return 1;
}

int CUnitCoreMarkSeq::GetRefMarkIndex(const char* const (&names)[4], std::int16_t board, std::int16_t (&out)[4],
                                      ErrStatus* status) const {
    // Kind 0 matches none of the kind tests, so only the order of the names and their existence
    // count, searched from the last record back.
    if (!PriGetRefMarkIndex(names, m_sMarkSeqCount - 1, board, 0, out, status)) {
        Trace("GetRefMarkIndex Err");
        return 0;
    }
    return 1;
}

namespace {
// Marks up to this many are searched as GetRefMarkIndex searches them.
constexpr std::int16_t kScannedMarks = 16;
}  // namespace

int CUnitCoreMarkSeq::RefMarkFinder::Find(const char* const (&names)[4], std::int16_t board,
                                          std::int16_t (&out)[4], ErrStatus* status) {
    const std::int16_t count = m_marks.m_sMarkSeqCount;
    // The index is built once and not refreshed here, so records changed afterwards are not seen
    // through it.
    if (!m_indexed && m_marks.m_pMarkSeqRecords != nullptr && count > kScannedMarks) {
        m_indexed = true;
        m_listed = true;
        for (std::int16_t i = 0; i < count && m_listed; ++i) {
            const std::int16_t on = m_marks.Record(i)->BoardNum;
            // A negative board number cannot index m_byBoard, so one such record gives up the
            // index and leaves the answers to the plain search.
            m_listed = on >= 0;
            if (!m_listed) continue;
            const auto at = static_cast<std::size_t>(on);
            if (at >= m_byBoard.size()) m_byBoard.resize(at + 1);
            m_byBoard[at].push_back(i);
            // One entry is added per record, in step with i, so m_refOf can be read by record
            // number in PriLastOf.
            m_refOf.push_back(m_refs.Add(m_marks.Record(i)->Ref));
        }
    }
    if (!m_listed || board < 0) return m_marks.GetRefMarkIndex(names, board, out, status);
    std::int16_t found[4] = {-1, -1, -1, -1};
    bool gap = false;
    for (int slot = 0; slot < 4; ++slot) {
        if (names[slot][0] == '\0') {
            gap = true;
            continue;
        }
        // The last record of the name on the board or the panel, as the backward search meets it;
        // a name no record has is left to that search.
        const std::int32_t ref = m_refs.Find(names[slot]);
        const std::int16_t panel = board != 0 && ref >= 0 ? PriLastOf(ref, 0) : std::int16_t{-1};
        // The higher record number wins, as it would in a search from the end: record 12 on the
        // board and 20 on the panel give 20.
        found[slot] = ref >= 0 ? std::max(PriLastOf(ref, board), panel) : std::int16_t{-1};
        // A gap or a miss hands the whole question to the plain search, which also sets the error.
        // Results wait in found until then, so out is not half filled.
        if (gap || found[slot] < 0) return m_marks.GetRefMarkIndex(names, board, out, status);
    }
    std::copy(std::begin(found), std::end(found), std::begin(out));
    return 1;
}

std::int16_t CUnitCoreMarkSeq::RefMarkFinder::PriLastOf(std::int32_t ref, std::int16_t board) const {
    if (static_cast<std::size_t>(board) >= m_byBoard.size()) return -1;
    const std::vector<std::int16_t>& records = m_byBoard[static_cast<std::size_t>(board)];
    // Record numbers were appended in rising order, so the first hit from the back is the last
    // record. The caller has already ruled out a negative board.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (m_refOf[static_cast<std::size_t>(*it)] == ref) return *it;
    return -1;
}

int CUnitCoreMarkSeq::GetMarkIndexBySeqID(std::int32_t seqId, std::int16_t* index, ErrStatus* status) const {
    *index = -1;
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        if (Record(i)->SeqID == seqId) {
            *index = i;
            return 1;
        }
    }
    // status may be null here. Only ErrCode is set, and the index stays -1.
    if (status != nullptr) status->ErrCode = kIndexRange;
    return 0;
}

// The use flags of the temporary marks, by the mark sequence's rules: the kinds' own rules and
// the placements' reference marks, the glue sequences', the partner module's and the marks'
// own; then the marks without an insert order are dropped from use and the used ones counted.
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkUseRules.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

namespace {

// Works out which temporary marks are used by letting several sources add flags before any are
// taken away. The place, glue and partner steps each sort the records by board, build a RefMatcher
// over them and feed it reference names until the names run out or every record is used.
// SetUseFlagByMark belongs after them: it clears the marks without an insert order, follows the
// marks' own references in key order and stores the count in m_usUsed.
constexpr std::int32_t kPairDataType = 3;

}  // namespace

// No records at all also answers 1, since none is found unused.
int CUnitCoreTmpMark::IsAllUseFlagSet() const { return markuse::AllUsed(m_pRecords, m_usTotal) ? 1 : 0; }

int CUnitCoreTmpMark::PriUseFlagBySeqs(const char* func, std::uint16_t total, const SeqRefs& refs, ErrStatus* status) {
    // Built after the caller's sort, because the matcher keeps record positions; the records must
    // not be moved while it lives.
    markuse::RefMatcher matcher(m_pRecords, m_usTotal, false);
    for (std::uint16_t n = 0; n < total; ++n) {
        // Fresh for each sequence: a name that is not filled in stays empty, and Match skips it.
        char names[4][kNameSize] = {};
        std::int16_t board = 0;
        if (!refs(static_cast<std::int16_t>(n), names, &board, status)) {
            TracePrintf("%s PrgNG3", func);
            return 0;
        }
        // True only when every record of any kind is used, so a single skipped board's bad mark
        // makes the loop run through all sequences.
        if (matcher.Match({names[0], names[1], names[2], names[3]}, board, m_usTotal)) {
            TracePrintf("%s DONE", func);
            break;
        }
    }
    return 1;
}

int CUnitCoreTmpMark::SetUseFlagByPlace(std::int32_t, ErrStatus* status) {
    if (m_pRecords == nullptr || m_usTotal == 0) {
        Trace("SetUseFlagByPlace No Mark Seq");
        return 1;
    }
    // The order decides which of several marks with one Ref is flagged. With the panel's "R1" at
    // record 0 and board 3's at record 5, the first "R1" named by board 3 flags record 0, the next
    // one record 5.
    PriSort(Sorted::ByBoard);
    CUnitCoreBoardData* boards = CUnitCoreBoardData::GetInstance(CoreIndex());
    // Flags set before a failed skip query stay set, though the step answers 0.
    if (!markuse::BoardKindUseFlag(m_pRecords, m_usTotal, 'B', boards, status) ||
        !markuse::BoardKindUseFlag(m_pRecords, m_usTotal, 'L', boards, status)) {
        Trace("SetUseFlagByPlace PrgNG1");
        return 0;
    }
    markuse::EdgeMarkUseFlag(m_pRecords, m_usTotal);
    if (!markuse::HeightMarkUseFlag(m_pRecords, m_usTotal, boards, status)) {
        Trace("SetUseFlagByPlace PrgNG6");
        return 0;
    }
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(CoreIndex());
    std::uint16_t total = 0;
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&total, status)) {
        Trace("SetUseFlagByPlace PrgNG2");
        return 0;
    }
    return PriUseFlagBySeqs("SetUseFlagByPlace", total,
                            [&](std::int16_t n, char (&names)[4][kNameSize], std::int16_t* board, ErrStatus* s) {
                                return places->GetProgRefMarkBoardNum(n, names[0], names[1], names[2], names[3], board, s);
                            },
                            status);
}

int CUnitCoreTmpMark::SetUseFlagByGlue(std::int32_t, ErrStatus* status) {
    if (m_pRecords == nullptr || m_usTotal == 0) {
        Trace("SetUseFlagByGlue No Mark Seq");
        return 1;
    }
    PriSort(Sorted::ByBoard);
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(CoreIndex());
    std::int16_t total = 0;
    if (glue == nullptr || !glue->GetProgTotalGlueSeq(&total, status)) {
        Trace("SetUseFlagByGlue PrgNG2");
        return 0;
    }
    return PriUseFlagBySeqs("SetUseFlagByGlue", static_cast<std::uint16_t>(total),
                            [&](std::int16_t n, char (&names)[4][kNameSize], std::int16_t* board, ErrStatus* s) {
                                return glue->GetProgRefMarkBoardNum(n, names[0], names[1], names[2], names[3], board, s);
                            },
                            status);
}

int CUnitCoreTmpMark::SetUseFlagByPair(std::int32_t, std::uint32_t localData, ErrStatus* status) {
    if (m_pRecords == nullptr || m_usTotal == 0 || localData == 0) {
        Trace("SetUseFlagByPair NoSeq");
        return 1;
    }
    PriSort(Sorted::ByBoard);
    CUnitSection section(*this, localData, kPairDataType, "SetUseFlagByPair");
    if (!section.Open("PLACEMENT", status)) return section.EvaluateOpen(false, 0, status);
    markuse::RefMatcher matcher(m_pRecords, m_usTotal, false);
    const int set = markuse::ReadPairPlacements(
        section, [&](const markuse::RefNames& names, std::int16_t board) { return matcher.Match(names, board, m_usTotal); },
        status);
    const int answer = section.Close(set, status);
    // A failed read stays 0 whatever Close answers.
    return set != 0 ? answer : 0;
}

int CUnitCoreTmpMark::SetUseFlagByMark(std::int32_t, ErrStatus* status) {
    if (m_pRecords == nullptr || m_usTotal == 0) {
        Trace("SetUseFlagByMark No Mark Seq");
        m_usUsed = 0;
        return 1;
    }
    // Done before the references are followed. The matcher there takes no mark with insert order
    // 0, so an F or N mark dropped here is not flagged again.
    for (std::int32_t i = 0; i < m_usTotal; ++i)
        if (Record(i)->InsertOrder == 0) Record(i)->UseFlag = 0;
    // RefsOfMarks flags only records before the naming one: a mark at record 4 can reach records 0
    // to 3. The references must therefore stand in key order first.
    PriSort(Sorted::ByOrder);
    if (markuse::RefsOfMarks(m_pRecords, m_usTotal)) Trace("PriSetUseFlgByMrk DONE");
    PriCountupUsedMarkSeq(status);
    m_eSorted = Sorted::None;
    // UseFlag is no part of the key, so unused marks stay among the used ones and readers must
    // test the flag.
    PriSort(Sorted::ByOrder);
    return 1;
}

void CUnitCoreTmpMark::PriCountupUsedMarkSeq(ErrStatus* status) {
    // Going over the limit is reported in the count, yet SetUseFlagByMark still answers 1.
    m_usUsed = markuse::CountupUsedMarks(*this, m_pRecords, m_usTotal, wox::Profile().usedMarkCountLimit,
                                         "SetUseFlagByMark", status);
}

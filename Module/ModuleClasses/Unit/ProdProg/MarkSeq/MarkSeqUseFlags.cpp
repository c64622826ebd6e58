// The use flags of the marks: a program reads only the marks that its placement, glue,
// inspection and solder-inspection sequences, the partner module's placements and its other
// marks name, and those that the rules of their kind make used. The step then drops the records
// that no one uses, checks and counts the used ones and puts them in reading order.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkUseRules.h"

#include "Common/TextHelpers.h"
#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint32_t kTooManyMarks = kMsg5D1E;
constexpr std::uint32_t kTooManyDupMarks = kMsg5D23;
constexpr std::uint32_t kManyBSMarks = kMsg5D1F;
constexpr std::uint32_t kManyLMarks = kMsg5D21;
constexpr std::uint32_t kReferOtherGF = kMsg5D22;
constexpr std::int32_t kPairDataType = 3;

using markuse::KindIn;
using markuse::kMaxUsedMarks;

}  // namespace

// The traces of one walk over a sequence unit's reference marks.
struct MarkUseFlagWalk {
    const char* start;
    const char* noMark;
    const char* countFailed;
    const char* namesFailed;
    const char* allUsed;
    const char* end;
};

namespace {

constexpr MarkUseFlagWalk kPlaceWalk = {"SetUseFlagByPlace PrgSt",  "SetUseFlagByPlace No Mark Seq",
                                      "SetUseFlagByPlace PrgNG2", "SetUseFlagByPlace PrgNG3",
                                      "SetUseFlagByPlace DONE",   "SetUseFlagByPlace PrgOK1"};
constexpr MarkUseFlagWalk kGlueWalk = {"SetUseFlagByGlue PrgSt",  "SetUseFlagByGlue No Mark Seq",
                                     "SetUseFlagByGlue PrgNG2", "SetUseFlagByGlue PrgNG3",
                                     "SetUseFlagByGlue DONE",   "SetUseFlagByGlue PrgOK"};
constexpr MarkUseFlagWalk kIspWalk = {"SetUseFlagByInspection PrgSt", "SetUseFlagByIsp No Mark Seq",
                                    "SetUseFlagByIsp PrgNG2",       "SetUseFlagByIsp PrgNG3",
                                    "SetUseFlagByIsp DONE",         "SetUseFlagByIsp PrgOK"};
constexpr MarkUseFlagWalk kSldIspWalk = {"SetUseFlagBySldIsp PrgSt",  "SetUseFlagBySldIsp No Mark Seq",
                                       "SetUseFlagBySldIsp PrgNG2", "SetUseFlagBySldIsp PrgNG3",
                                       "SetUseFlagBySldIsp DONE",   "SetUseFlagBySldIsp PrgOK"};

}  // namespace

// --- Matching ------------------------------------------------------------------------------------

bool CUnitCoreMarkSeq::PriMatchRefNames(RefMatcher& matcher, const RefNames& names, std::int16_t board,
                                        std::int32_t candidates, bool byMark) {
    if (!matcher.Match(names, board, candidates)) return false;
    Trace(byMark ? "PriSetUseFlgByMrk DONE" : "PriSetUseFlgByPlc DONE");
    return true;
}

bool CUnitCoreMarkSeq::PriSetUseFlgByPlc(RefMatcher& matcher, const RefNames& names, std::int16_t board) {
    return PriMatchRefNames(matcher, names, board, m_sLoadedCount, false);
}

bool CUnitCoreMarkSeq::PriSetUseFlgByMrk(RefMatcher& matcher, const RefNames& names, std::int16_t board,
                                         std::int32_t count) {
    return PriMatchRefNames(matcher, names, board, count, true);
}

int CUnitCoreMarkSeq::IsAllUseFlagSet() const { return markuse::AllUsed(m_pMarkSeqRecords, m_sLoadedCount) ? 1 : 0; }

int CUnitCoreMarkSeq::GetProgUseFlag(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    if (!ChkParam("GetProgUseFlag", __LINE__, index, value, status)) return 0;
    *value = Record(index)->UseFlag;
    return 1;
}

// --- The sequences' reference marks -----------------------------------------------------------

int CUnitCoreMarkSeq::PriSetUseFlagBySeqs(const MarkUseFlagWalk& t, const SeqCount& count, const SeqRefs& refs,
                                          ErrStatus* status, const PlaceSeqRecord* places, std::size_t placeCount) {
    std::uint16_t total = 0;
    if (!count(&total, status)) {
        Trace(t.countFailed);
        return 0;
    }
    RefMatcher matcher(m_pMarkSeqRecords, m_sLoadedCount, false);
    for (std::size_t n = 0; n < total; ++n) {
        // The sequences of idle boards unread.
        if (n < placeCount) n = matcher.NextBusy(n, placeCount, [places](std::size_t k) { return places[k].BoardNum; });
        if (n >= total) break;
        std::int16_t board = 0;
        char names[4][kNameSize] = {};
        if (!refs(static_cast<std::int16_t>(n), names, &board, status)) {
            Trace(t.namesFailed);
            return 0;
        }
        const RefNames ref = {names[0], names[1], names[2], names[3]};
        if (PriSetUseFlgByPlc(matcher, ref, board)) {
            Trace(t.allUsed);
            break;
        }
    }
    Trace(t.end);
    return 1;
}

// A walk of a sequence unit that starts when marks are loaded, sorted by board.
int CUnitCoreMarkSeq::PriSetUseFlagByUnit(const MarkUseFlagWalk& t, const SeqCount& count, const SeqRefs& refs,
                                          ErrStatus* status) {
    Trace(t.start);
    if (m_pMarkSeqRecords == nullptr || m_sLoadedCount == 0) {
        Trace(t.noMark);
        return 1;
    }
    PriSortByBrdNum();
    return PriSetUseFlagBySeqs(t, count, refs, status);
}

int CUnitCoreMarkSeq::SetUseFlagByPlace(std::int32_t jobKind, ErrStatus* status) {
    Trace(kPlaceWalk.start);
    if (m_pMarkSeqRecords == nullptr || m_sLoadedCount == 0) {
        Trace(kPlaceWalk.noMark);
        Trace("SetUseFlagByPlace PrgOK0");
        return 1;
    }
    PriSortByBrdNum();
    const std::int32_t judge = GetJogJudgeMarkIndex();
    if (!(jobKind == 3 && judge <= 0) && !PriSetBSMarkUseFlag(status)) {
        Trace("SetUseFlagByPlace PrgNG1");
        return 0;
    }
    if (!PriSetLMarkUseFlag(status)) {
        Trace("SetUseFlagByPlace PrgNG4");
        return 0;
    }
    PriSetEMarkUseFlag();
    if ((jobKind == 0 || jobKind == 1) && !PriSetHMarkUseFlag(status)) {
        Trace("SetUseFlagByPlace PrgNG6");
        return 0;
    }
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(CoreIndex());
    return PriSetUseFlagBySeqs(
        kPlaceWalk, [&](std::uint16_t* total, ErrStatus* s) { return places->GetProgTotalPlaceSeq(total, s); },
        [&](std::int16_t n, char (&names)[4][kNameSize], std::int16_t* board, ErrStatus* s) {
            return places->GetProgRefMarkBoardNum(n, names[0], names[1], names[2], names[3], board, s);
        },
        status, places->Records(), places->Records() != nullptr ? places->Count() : 0);
}

int CUnitCoreMarkSeq::SetUseFlagByGlue(ErrStatus* status) {
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(CoreIndex());
    return PriSetUseFlagByUnit(
        kGlueWalk,
        [&](std::uint16_t* total, ErrStatus* s) {
            std::int16_t n = 0;
            const int ok = glue->GetProgTotalGlueSeq(&n, s);
            *total = static_cast<std::uint16_t>(n);
            return ok;
        },
        [&](std::int16_t n, char (&names)[4][kNameSize], std::int16_t* board, ErrStatus* s) {
            return glue->GetProgRefMarkBoardNum(n, names[0], names[1], names[2], names[3], board, s);
        },
        status);
}

int CUnitCoreMarkSeq::SetUseFlagByInspection(ErrStatus* status) {
    CUnitCoreInspectionSeq* isp = CUnitCoreInspectionSeq::GetInstance(CoreIndex());
    return PriSetUseFlagByUnit(
        kIspWalk, [&](std::uint16_t* total, ErrStatus* s) { return isp->GetProgTotalInspectionSeq(total, s); },
        [&](std::int16_t n, char (&names)[4][kNameSize], std::int16_t* board, ErrStatus* s) {
            *board = 0;
            return isp->GetProgRefMarkName(n, names[0], names[1], names[2], names[3], s);
        },
        status);
}

int CUnitCoreMarkSeq::SetUseFlagBySldIsp(ErrStatus* status) {
    CUnitCoreSolderInspectionSeq* sld = CUnitCoreSolderInspectionSeq::GetInstance(CoreIndex());
    return PriSetUseFlagByUnit(
        kSldIspWalk,
        [&](std::uint16_t* total, ErrStatus* s) { return sld->GetProgTotalSolderInspectionSeq(total, s); },
        [&](std::int16_t n, char (&names)[4][kNameSize], std::int16_t* board, ErrStatus* s) {
            *board = 0;
            return sld->GetProgRefMarkName(n, names[0], names[1], names[2], names[3], s);
        },
        status);
}

// --- The partner module's placements ------------------------------------------------------------

int CUnitCoreMarkSeq::SetUseFlagByPair(std::uint32_t localData, ErrStatus* status) {
    if (m_pMarkSeqRecords == nullptr || m_sLoadedCount == 0) {
        Trace("SetUseFlagByPair NoSeq");
        return 1;
    }
    if (localData == 0) {
        Trace("SetUseFlagByPair PrgOK0");
        return 1;
    }
    PriSortByBrdNum();
    CUnitSection section(*this, localData, kPairDataType, "SetUseFlagByPair");
    if (!section.Open("PLACEMENT", status)) return section.EvaluateOpen(false, 0, status);
    const int set = PriSetFlagByPair(section, status);
    if (!set) Trace("SetUseFlagByPair Err1");
    const int answer = section.Close(set, status);
    if (!set) {
        Trace("SetUseFlagByPair PrgNG");
        return 0;
    }
    if (answer != 0) Trace("SetUseFlagByPair PrgOK");
    return answer;
}

int CUnitCoreMarkSeq::PriSetFlagByPair(CUnitSection& section, ErrStatus* status) {
    RefMatcher matcher(m_pMarkSeqRecords, m_sLoadedCount, false);
    return markuse::ReadPairPlacements(
        section, [&](const RefNames& names, std::int16_t board) { return PriSetUseFlgByPlc(matcher, names, board); },
        status);
}

int markuse::ReadPairPlacements(CUnitSection& section, const std::function<bool(const RefNames&, std::int16_t)>& match,
                                ErrStatus* status) {
    section.Name("PriSetFlagByPair");
    if (!section.First(status)) {
        Trace("PairModule has no Place Seqs.");
        return section.EvaluateFirst(false, 0, status);
    }
    static const char* const kItems[] = {"GSQBN", "GSQMMSTR", "GSQSMSTR", "GSQSM1STR", "GSQSM2STR"};
    std::int32_t lines = 0;
    const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
        char values[5][CUnitCoreMarkSeq::kNameSize] = {};
        for (int k = 0; k < 5; ++k) {
            if (!section.ReadItem(kItems[k], values[k], sizeof values[k], false, 0, status)) {
                Trace("PriSetFlagByPair PrgNG1");
                return CUnitSection::kFailed;
            }
        }
        const RefNames names = {values[1], values[2], values[3], values[4]};
        if (match(names, static_cast<std::int16_t>(std::atoi(values[0])))) {
            Trace("PriSetFlagByPair AllSet");
            return CUnitSection::kStop;
        }
        return CDataCheckEngine::CancelAsked() ? CUnitSection::kFailed : CUnitSection::kDone;
    }, false, &lines);
    if (walked == CUnitSection::kFailed) return 0;
    if (walked != CUnitSection::kEnd) return 1;  // every flag set, or a failed move
    TracePrintf("Pair PlaceSeqNum=%d", static_cast<int>(lines));
    Trace("PriSetFlagByPair PrgOK");
    return 1;
}

// --- The rules by kind ------------------------------------------------------------------------

int CUnitCoreMarkSeq::PriSetBoardMarkUseFlag(char kind, const char* failLabel, ErrStatus* status) {
    if (markuse::BoardKindUseFlag(m_pMarkSeqRecords, m_sLoadedCount, kind, CUnitCoreBoardData::GetInstance(CoreIndex()),
                                  status))
        return 1;
    Trace(failLabel);
    return 0;
}

int CUnitCoreMarkSeq::PriSetBSMarkUseFlag(ErrStatus* status) {
    return PriSetBoardMarkUseFlag('B', "PriSetBSMarkUseFlag PrgNG1", status);
}

int CUnitCoreMarkSeq::PriSetLMarkUseFlag(ErrStatus* status) {
    return PriSetBoardMarkUseFlag('L', "PriSetLMarkUseFlag PrgNG1", status);
}

void CUnitCoreMarkSeq::PriSetEMarkUseFlag() { markuse::EdgeMarkUseFlag(m_pMarkSeqRecords, m_sLoadedCount); }

int CUnitCoreMarkSeq::PriSetHMarkUseFlag(ErrStatus* status) {
    if (markuse::HeightMarkUseFlag(m_pMarkSeqRecords, m_sLoadedCount, CUnitCoreBoardData::GetInstance(CoreIndex()),
                                   status))
        return 1;
    Trace("PriSetHMarkUseFlag PrgNG1");
    return 0;
}

// --- The marks' own reference marks -----------------------------------------------------------

void CUnitCoreMarkSeq::SetLFUseFlagByMark() {
    Trace("SetLFUseFlagByMark PrgSt");
    if (m_pMarkSeqRecords == nullptr) return;
    PriSortByOrder();
    const auto names = [](const MarkSeqRecord& r) { return RefNames{r.MainMark, r.SubMark, r.SubMark1, r.SubMark2}; };
    RefMatcher matcher(m_pMarkSeqRecords, m_sLoadedCount, true);
    for (std::int16_t i = 1; i < m_sLoadedCount; ++i) {
        const MarkSeqRecord& r = *Record(i);
        if (r.UseFlag != 0 && r.BoardNum != 0 && KindIn(r, "HLN") &&
            PriSetUseFlgByMrk(matcher, names(r), r.BoardNum, i))
            return;
    }
    for (std::int16_t i = static_cast<std::int16_t>(m_sLoadedCount - 1); i >= 2; --i) {
        const MarkSeqRecord& r = *Record(i);
        if (r.UseFlag != 0 && r.BoardNum != 0 && r.MarkType[0] == 'N' &&
            PriSetUseFlgByMrk(matcher, names(r), r.BoardNum, i))
            return;
    }
}

void CUnitCoreMarkSeq::SetFirstPassForcedUseFMark(std::int32_t jobKind) {
    if (m_pMarkSeqRecords == nullptr || (jobKind != 2 && jobKind != 3)) return;
    for (std::int16_t i = 0; i < m_sLoadedCount; ++i) {
        MarkSeqRecord& r = *Record(i);
        if (r.MarkType[0] != 'F') continue;
        TraceStrL2("FirstPassLMark:ForcedUseFMark", i, r.BoardNum);
        Trace(r.Ref);
        r.UseFlag = 1;
    }
}

int CUnitCoreMarkSeq::SetUseFlagByMark(std::int32_t jobKind, ErrStatus* status) {
    Trace("SetUseFlagByMark PrgSt");
    PriSortByOrder();
    if (markuse::RefsOfMarks(m_pMarkSeqRecords, m_sLoadedCount)) Trace("PriSetUseFlgByMrk DONE");
    if (!AllFMarksReferToSameGF(status)) return 0;
    PriCreateDupSeqFMark();
    PriSetJudgeOnlyGFMark();
    // The builds of releases 0028 to 0150 count the used marks against the limit in a step of
    // their own, before any record is dropped.
    const bool countStep = wox::Profile().usedMarkCountLimit;
    if (countStep) PriCountupUsedMarkSeq(status);
    PriDeleteMarks([](const MarkSeqRecord& r) { return r.UseFlag == 0; }, true);
    PriDeleteMarks([](const MarkSeqRecord& r) { return r.MarkType[0] == 'B' && r.SeqSkip != 0; }, false);
    TraceStrL1("SetUseFlagByMark UseMarkNum:", m_sMarkSeqCount);
    if (!countStep && m_sMarkSeqCount > kMaxUsedMarks) {
        Trace("!!!!! MarkSeqCountOver");
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
        if (module == nullptr || module->GetDupSeqFlag() == 0 || m_sMarkSeqCount - m_sDupSeqUsed > kMaxUsedMarks) {
            *status = {kTooManyMarks, 0};
            Trace("SetUseFlagByMark PrgNG");
            ReportPrgNG("SetUseFlagByMark", status);
            return 1;
        }
        // A reserve cut to its limit has reported this code already.
        if (!m_bDupSeqCut) {
            char count[12];
            std::snprintf(count, sizeof count, "%d", static_cast<int>(m_sMarkSeqCount));
            const char* args[] = {count};
            *status = {kTooManyDupMarks, 0};
            ReportCheckError(1, args, status);
        }
        *status = {0, 0};
    }
    if (!CheckUsedMarkItems(status) || !PriChkDuplicationMark(status)) return 0;
    PriSortByUsedOrder();
    if (m_sDupSeqReserved > 0) PriDuplicateSeqSort();
    if (!PriCountMarkName(jobKind, status)) {
        Trace("SetUseFlagByMark Err");
        return 0;
    }
    Trace("SetUseFlagByMark PrgOK");
    return 1;
}

void CUnitCoreMarkSeq::PriCountupUsedMarkSeq(ErrStatus* status) {
    m_usUsedMarkCount = markuse::CountupUsedMarks(*this, m_pMarkSeqRecords, m_sLoadedCount + m_sDupSeqReserved, true,
                                                  "PriCountupUsedMarkSeq", status);
}

// Every used board-level fiducial that names reference marks names the same ones as the first.
int CUnitCoreMarkSeq::AllFMarksReferToSameGF(ErrStatus* status) {
    if (m_sLoadedCount <= 1) {
        Trace("AllFMarksReferToSameGF OK0");
        return 1;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    if (module != nullptr && module->IsLongConveyor()) return 1;
    PriSortByOrder();
    CUnitCoreBoardData* boards = CUnitCoreBoardData::GetInstance(CoreIndex());
    const MarkSeqRecord* first = nullptr;
    for (std::int32_t i = 0; i < m_sLoadedCount + m_sDupSeqReserved; ++i) {
        const MarkSeqRecord& r = *Record(i);
        if (r.UseFlag == 0 || !KindIn(r, "FY") || r.MainMark[0] == '\0' || r.InsertOrder == 0) continue;
        std::int32_t skip = 0;
        if (r.BoardNum != 0 && (boards == nullptr || !boards->GetProgBoardSkip(r.BoardNum, &skip, status))) {
            Trace("AllFMarksReferToSameGF PrgNG1");
            return 0;
        }
        if (skip == 1) continue;
        if (first == nullptr) {
            first = &r;
            continue;
        }
        const bool same = StrCmpNoCase(r.MainMark, first->MainMark) == 0 && StrCmpNoCase(r.SubMark, first->SubMark) == 0 &&
                          StrCmpNoCase(r.SubMark1, first->SubMark1) == 0 && StrCmpNoCase(r.SubMark2, first->SubMark2) == 0;
        if (same) continue;
        Trace("!!!!! Refer GF Error");
        const char* args[] = {"NONE"};
        *status = {kReferOtherGF, 0};
        ReportCheckError(1, args, status);
    }
    Trace("AllFMarksReferToSameGF OK1");
    return 1;
}

void CUnitCoreMarkSeq::PriSetJudgeOnlyGFMark() {
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
        MarkSeqRecord& r = *Record(i);
        if (r.MarkType[0] != 'F' || r.UseFlag != 0 || r.JobJudge == 0) continue;
        r.UseFlag = 1;
        r.JudgeOnlyFlag = 1;
        TraceStrL1("Only Judge GFMark.", i);
    }
}

// Each record to drop changes place with the last record in use that is kept, and the records in
// use end before it; a dropped copy of a duplicated sequence leaves the reserve in use when asked.
void CUnitCoreMarkSeq::PriDeleteMarks(bool (*drop)(const MarkSeqRecord&), bool countCopies) {
    const auto gone = [&](const MarkSeqRecord& r) {
        if (countCopies && r.DupSeqFlag == 1) --m_sDupSeqUsed;
        --m_sMarkSeqCount;
    };
    for (std::int16_t i = 0; i < m_sMarkSeqCount; ++i) {
        if (!drop(*Record(i))) continue;
        while (m_sMarkSeqCount - 1 > i && drop(*Record(m_sMarkSeqCount - 1))) gone(*Record(m_sMarkSeqCount - 1));
        std::swap(*Record(i), *Record(m_sMarkSeqCount - 1));
        gone(*Record(m_sMarkSeqCount - 1));
    }
}

// One BS mark a board and one panel-ID mark a board (and on the panel).
int CUnitCoreMarkSeq::PriChkDuplicationMark(ErrStatus* status) {
    PriSortByBrdNum();
    std::int32_t lastB = -1, lastL = -1;
    for (std::int32_t i = m_sLoadedCount + m_sDupSeqReserved - 1; i >= 0; --i) {
        const MarkSeqRecord& r = *Record(i);
        if (r.UseFlag == 0) continue;
        const char kind = r.MarkType[0];
        if (kind != 'B' && kind != 'L') continue;
        std::int32_t& last = kind == 'B' ? lastB : lastL;
        if (r.BoardNum != last || (kind == 'B' && r.BoardNum == 0)) {
            last = r.BoardNum;
            continue;
        }
        SetErrorWithText("PriChkDuplicationMark", __LINE__, kind == 'B' ? kManyBSMarks : kManyLMarks,
                         kind == 'B' ? "Many skip for a boad" : "Many Lmark for a boad", status);
        Trace("PriChkDuplicationMark PrgNG0");
        char board[12];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
        const char* args[] = {board};
        ReportCheckError(1, args, status);
    }
    return 1;
}

// --- Skips of a program without sequences -------------------------------------------------------

void CUnitCoreMarkSeq::AllSkipExceptMarkIndex(std::int32_t keep) {
    TraceStrL1("AllSkipExceptMarkIndex", m_sMarkSeqCount);
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        if (i == keep) continue;
        Record(i)->SeqSkip = 1;
        TraceStrL1("AllSkipExceptMarkIndex", i);
    }
}

// The mark groups linked to the mark records: the used marks of each group, its reference marks
// (global fiducials) and whether those can correct the group's position.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <strings.h>
#include <utility>

namespace {
constexpr std::uint32_t kNullObject = kFault5E01;
}  // namespace

// --- Use flags ------------------------------------------------------------------------------------

int CUnitCoreMarkGroupSeq::SetMarkGrUseFlag(ErrStatus* status) {
    Trace("SetMarkGrUseFlag START");
    // The used count must come in as the full number of groups, because the loop takes one off for
    // each group without a used mark: 5 groups with 2 unused end at 3. The pass therefore belongs
    // once after each load.
    if (m_usUsedGroupCount == 0) {
        Trace("SetMarkGrUseFlag NoMrkGr");
        return 1;
    }
    for (std::uint16_t g = 0; g < m_usGroupCount; ++g) {
        std::int32_t refList[kMarks] = {};
        std::int32_t seqId = 0;
        if (!GetMarkGroupProgRefList(g, refList, status)) {
            Trace("SetMarkGrUseFlag_RefLiErr");
            return 0;
        }
        if (!GetProgMarkGroupSeqID(g, &seqId, status)) {
            Trace("SetMarkGrUseFalg_MrkGrIDErr");
            return 0;
        }
        MarkGroupSeqRecord& group = *Rec(g);
        int used = 0;
        // The reference list holds sequence IDs and ends at the first -1 or after eight entries.
        for (int k = 0; k < kMarks && refList[k] != -1; ++k) {
            std::int16_t mark = -1;
            if (!m_pMarks->GetMarkIndexBySeqID(refList[k], &mark, status)) {
                // A failed lookup that leaves the index at -1 is taken as an ID without a mark
                // record: the status is cleared and the entry skipped. With another index the
                // failure ends the pass.
                if (mark != -1) {
                    Trace("SetMarkGrUseFlag ErrIndx");
                    return 0;
                }
                *status = {0, 0};
                continue;
            }
            std::int32_t markUsed = 0;
            if (!m_pMarks->GetProgUseFlag(mark, &markUsed, status)) {
                Trace("SetMarkGrUseFlag ErrUseFlag");
                return 0;
            }
            if (markUsed == 0) continue;
            group.UseFlag = 1;
            // Used marks are packed without gaps: for the IDs 7, 9 and 12 with 9 unused, the
            // indexes of 7 and 12 go to slots 0 and 1. At most eight are stored, as many as the
            // list has entries.
            group.MarkIndex[used++] = mark;
            if (!m_pMarks->SetMarkGroupIndex(mark, static_cast<std::int16_t>(g))) {
                Trace("SetMarkGrUseFlag Set Err");
                return 0;
            }
        }
        if (group.UseFlag == 0) --m_usUsedGroupCount;
    }
    // Tested after the unused groups are taken off, so only used ones count: 1000 pass, 1001 fail.
    if (m_usUsedGroupCount > kMaxUsedGroups)
        return ReportEssentialDataError("SetMarkGroupUseFlag_MarkCountOver", __LINE__, kGroupData, 0, nullptr, status);
    // Later passes loop from 0 to the used count without looking at UseFlag, so the used groups
    // have to fill exactly that range.
    PriMoveUsedGroups();
    Trace("SetMarkGroupUseFlag END");
    return 1;
}

// Each unused record is swapped with the last used record behind it.
void CUnitCoreMarkGroupSeq::PriMoveUsedGroups() {
    // With use flags 0 1 0 1, the first and last records are swapped, giving 1 1 0 0. The order
    // among the groups is not kept.
    for (std::int32_t j = 0; j < m_usGroupCount; ++j) {
        if (Rec(j)->UseFlag != 0) continue;
        std::int32_t last = m_usGroupCount - 1;
        while (last > j && Rec(last)->UseFlag == 0) --last;
        // No used record is left behind this one, so the partition is complete.
        if (last == j) return;
        std::swap(*Rec(j), *Rec(last));
    }
}

// --- Reference marks ------------------------------------------------------------------------------

int CUnitCoreMarkGroupSeq::SetMarkGrRefMarkIndex(ErrStatus* status) {
    if (m_usUsedGroupCount == 0) {
        Trace("SetMarkGrRefMarkIndex NoMrk");
        Trace("SetMarkGrRefMarkIndex PrgOD");
        return 1;
    }
    if (m_pRecords == nullptr) {
        *status = {kNullObject, 0};
        TracePrintf("CUnitCoreMarkGroupSeq %d", CoreIndex());
        return 0;
    }
    for (std::uint16_t g = 0; g < m_usUsedGroupCount; ++g) {
        MarkGroupSeqRecord& group = *Rec(g);
        const char* const names[4] = {group.MainMark, group.SubMark, group.SubMark1, group.SubMark2};
        // A group whose names cannot be resolved is reported and the loop goes on, so one run
        // shows the findings of all used groups. The answer is still 1.
        if (GetMarkGrRefMarkIndex(names, group.RefMarkIndex, status)) continue;
        Trace("SetMarkGrRefMarkIndex PrgNG");
        ReportCheckError(0, nullptr, status);
    }
    Trace("SetMarkGrRefMarkIndex PrgOK");
    return 1;
}

int CUnitCoreMarkGroupSeq::GetMarkGrRefMarkIndex(const char* const (&names)[4], std::int16_t (&out)[4],
                                                 ErrStatus* status) {
    // -1 means both not given and not yet found, and the search below depends on it. After a
    // failure, names resolved earlier keep their index, for example 5, -1, -1, -1 when the second
    // name is unknown.
    std::fill(std::begin(out), std::end(out), -1);
    // The names are given from the main mark on: none may follow an empty one.
    for (int k = 1; k < 4; ++k)
        if (names[k][0] != '\0' && names[k - 1][0] == '\0') {
            *status = {kGroupData, 0};
            Trace("GetMarkGrRefMarkIndex OrderNG");
            return 0;
        }
    std::uint16_t total = 0;
    if (!m_pMarks->GetProgTotalMarkSeq(&total, status)) {
        Trace("GetMarkGrRefMarkIndex ErrGet1");
        return 0;
    }
    for (int k = 0; k < 4 && names[k][0] != '\0'; ++k) {
        // The search for a name stops at its first match, so of two marks with the same reference
        // the lower index wins.
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(total) && out[k] == -1; ++i) {
            char kind[4] = {};
            char ref[32] = {};
            std::int16_t board = 0;
            if (!m_pMarks->GetProgMarkType(i, kind, status)) {
                Trace("GetMarkGrRefMarkIndex ErrGet2");
                return 0;
            }
            if (!m_pMarks->GetProgBoardNum(i, &board, status)) {
                Trace("GetmarkGrRefMarkIndex ErrGet3");
                return 0;
            }
            if (!m_pMarks->GetProgRef(i, ref, status)) {
                Trace("GetmarkGrRefMarkIndex ErrGet4");
                return 0;
            }
            // A match needs a type starting with F in either case, board number 0 and the same
            // reference name, compared without regard to case.
            if (std::toupper(static_cast<unsigned char>(kind[0])) == 'F' && board == 0 && strcasecmp(ref, names[k]) == 0)
                out[k] = i;
        }
        if (out[k] == -1) {
            *status = {kGroupData, 0};
            Trace("GetMarkGrRefMarkIndex PrgNG");
            return 0;
        }
    }
    return 1;
}

// --- Arrangement of the reference marks -----------------------------------------------------------

int CUnitCoreMarkGroupSeq::CheckMarkGrGFMarkArrange(ErrStatus* status) {
    Trace("CheckMarkGrGFMarkArrange");
    if (m_usUsedGroupCount == 0) {
        Trace("CheckMarkGrGFMarkArrange NoMrk");
        return 1;
    }
    for (std::uint16_t g = 0; g < m_usUsedGroupCount; ++g) {
        std::int16_t refs[4] = {};
        if (!GetProgMarkGrRefMarkIndex(g, refs, status)) {
            Trace("!!!!! CheckMarkGrGFMrkArr ERR2");
            return 0;
        }
        double x[4] = {}, y[4] = {};
        int n = 0;
        for (const std::int16_t ref : refs) {
            // Empty slots are skipped and the positions packed, because the arrangement checks
            // take the first n entries as the marks.
            if (ref == -1) continue;
            if (!m_pMarks->GetProgMarkPosX(ref, &x[n], status)) {
                Trace("!!!!! CheckMarkGrGFMrkArr ERR3");
                return 0;
            }
            if (!m_pMarks->GetProgMarkPosY(ref, &y[n], status)) {
                Trace("!!!!! CheckMarkGrGFMrkArr ERR4");
                return 0;
            }
            ++n;
        }
        // A group without reference marks asks for no correction, so there is nothing to judge.
        if (n == 0) continue;
        // One or two marks count as result 2 without a look at their positions; three or four are
        // judged by where they lie.
        const int result = n <= 2 ? 2 : n == 3 ? CheckMarkArrange3(x, y) : CheckMarkArrange4(x, y);
        // Results 2 and 3 are the failures. The sub-code joins the number of marks and the result:
        // two marks give 2 + 20 - 1 = 21, and three marks with result 3 give 32.
        if (result != 2 && result != 3) continue;
        // Marks that cannot correct the group's position: the finding ends the check.
        Trace("!!!!! Disable Revise Mark");
        *status = {kGroupData, static_cast<std::uint32_t>(result + 10 * n - 1)};
        return ReportPrgNG("CheckMarkGrGFMarkArrange", status);
    }
    return 1;
}

// The reference marks of the marks on a long conveyor: a mark is corrected by the global
// fiducials that the camera reads at the same product position, so its references lie in the
// mark's product area, and the marks of one area share one set of references.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Checks whether the references of a mark on a long conveyor lie in the X range of the product
// position that reads the mark. IsCheckGFMarkArrangeLConveyor walks the records three times: for
// marks in reach of position 1 only, of position 2 only, and then of both or neither. A walk
// counts the references inside and outside the bounds, then saves or compares the mark's reference
// set or reports a finding. The saved sets in m_refSets are shared by the walks. Findings go out
// through ReportCheckError and do not change the answer.
constexpr std::uint32_t kOutOfReach = kMsg5E20;
constexpr std::uint32_t kReferOtherGF = kMsg5D22;
constexpr std::uint32_t kRefOutOfArea = kMsg5E2E;
constexpr int kRefs = 4;

// Bounds are compared in whole micrometres so that floating-point noise cannot push a mark over an
// edge. The 0.1 lifts a product that lands just under a whole number: 12344.9999 becomes
// 12345.0999 and is cut to 12345, not 12344.
long long BoundUm(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }

std::string Mm(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.3f", v);
    return text;
}

// The references of a mark counted against the bounds of a product position.
struct RefCount {
    // Unset references are in neither number, so in + out is the number of set references, at most
    // four.
    int in = 0, out = 0;
    // All in: at least three, none out.
    bool Settles() const { return in >= 3 && out == 0; }
};

RefCount Count(const double (&x)[kRefs], const std::int16_t (&refs)[kRefs], double lower, double upper) {
    RefCount c;
    for (int k = 0; k < kRefs; ++k) {
        // An unset reference still has 0.0 in x, which could fall inside the bounds, so it has to
        // be skipped by its index.
        if (refs[k] == -1) continue;
        // Both bounds are inclusive. A negative X counts as out even if the lower bound lies below
        // it; without the added 0.1 here, -0.0005 mm is cut to 0 and passes this first test.
        const bool in = TruncToInt64(x[k] * 1000.0) >= 0 && BoundUm(lower) <= BoundUm(x[k]) &&
                        BoundUm(x[k]) <= BoundUm(upper);
        ++(in ? c.in : c.out);
    }
    return c;
}

}  // namespace

// The texts of a kMsg5E2E finding: board, Ref, the four references' X, the bounds, the ninth text
// and whether the fourth reference is set; twelve texts add the second position's bounds.
void CUnitCoreMarkSeq::PriReportRefsOutOfArea(std::int16_t index, const double (&x)[4], const double (&bounds)[4],
                                             bool both, ErrStatus* status) {
    const MarkSeqRecord& r = *Record(index);
    // The strings must live until ReportCheckError returns, because args holds bare pointers into
    // them.
    const std::string texts[] = {std::to_string(r.BoardNum), Mm(x[0]),      Mm(x[1]),      Mm(x[2]),
                                 Mm(x[3]),                   Mm(bounds[0]), Mm(bounds[1]), Mm(bounds[2]),
                                 Mm(bounds[3])};
    // An unset fourth reference prints its X as 0.000; this text tells it from a real one at zero.
    const char* fourth = r.RefMarkIndex[3] != -1 ? "MARK" : "NONE";
    const char* args[] = {texts[0].c_str(), r.Ref,           texts[1].c_str(), texts[2].c_str(),
                          texts[3].c_str(), texts[4].c_str(), texts[5].c_str(), texts[6].c_str(),
                          both ? "2nd" : "NONE", fourth,     texts[7].c_str(), texts[8].c_str()};
    *status = {kRefOutOfArea, 0};
    // The status carries the code into the report and is cleared afterwards, so the caller does
    // not take a finding for a failure. For one position the last two bounds are not passed on.
    ReportCheckError(both ? 12 : 10, args, status);
    *status = {0, 0};
}

int CUnitCoreMarkSeq::CheckRefMarkProductArea(std::int16_t index, int position, ErrStatus* status) {
    Trace("CheckRefMarkProductArea");
    ErrStatus own{0, 0};
    char kind[4] = {};
    std::int16_t refs[kRefs] = {-1, -1, -1, -1};
    if (!GetProgMarkType(index, kind, &own) || (kind[0] != 'F' && kind[0] != 'B')) return 1;
    if (!GetProgRefMarkIndex(index, refs, &own)) return 1;
    double x[kRefs] = {};
    bool readable[kRefs] = {};
    // The X values are read before the first report, because a report lists all four whichever
    // reference it is about.
    for (int k = 0; k < kRefs; ++k) readable[k] = refs[k] != -1 && GetProgMarkPosX(refs[k], &x[k], &own);
    for (int k = 0; k < kRefs; ++k) {
        if (!readable[k]) continue;
        double bounds[4] = {};
        if (IsRangeXProductArea(refs[k], position, &bounds[0], &bounds[1], &own)) continue;
        // Runs once for each readable reference outside, with that reference's bounds: two outside
        // give two reports with the same X values.
        PriReportRefsOutOfArea(index, x, bounds, false, status);
    }
    return 1;
}

int CUnitCoreMarkSeq::IsCheckGFMarkArrangeLConveyor(ErrStatus* status) {
    Trace("IsCheckGFMarkArrangeLConveyor");
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    if (module == nullptr || !module->IsLongConveyor() || module->GetDupSeqFlag() != 0) return 1;
    // The order matters: the first two walks save the reference sets that the both-area walk
    // compares with. PriCheckGFMarkArea answers 1 even after a failed read, so the && does not cut
    // the later walks short.
    return PriCheckGFMarkArea(kFirstArea, status) && PriCheckGFMarkArea(kSecondArea, status) &&
                   PriCheckGFMarkArea(kBothAreas, status)
               ? 1
               : 0;
}

// The first-area and both-area walks leave the bad marks out on a module that shares the panel
// with its partner (JEK pairs; JAV-2C, JAV-3C and JAV-3S pairs).
bool CUnitCoreMarkSeq::PriBadMarksLeftOut() const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    ErrStatus own{0, 0};
    if (module == nullptr || !module->GetProgModuleKind(&kind, &own)) return false;
    // The answers of these two getters are not tested. If a failed read leaves paired at 0,
    // neither pairing matches and the bad marks stay in the walks.
    module->GetProgPairedModuleProduction(&paired, &own);
    module->GetProgModuleRevision(&revision, &own);
    return (kind == 2 && paired == 1) ||
           (kind == 1 && paired == 1 && (IsModuleRevision46(revision) || IsModuleRevision8(revision)));
}

int CUnitCoreMarkSeq::PriCheckGFMarkArea(int area, ErrStatus* status) {
    const bool badMarks = area != kSecondArea && !PriBadMarksLeftOut();
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        ErrStatus own{0, 0};
        char kind[4] = {};
        // A failed read of a type, a reference index or an X ends this walk, and the records after
        // it are not looked at until the next one.
        if (!GetProgMarkType(i, kind, &own)) return 1;
        const MarkSeqRecord& r = *Record(i);
        if (r.DupSeqFlag == 1 || !(kind[0] == 'F' || (kind[0] == 'B' && badMarks))) continue;
        std::int16_t refs[kRefs] = {-1, -1, -1, -1};
        if (!GetProgRefMarkIndex(i, refs, &own)) return 1;
        double bounds[4] = {};  // lower and upper of position 1, then of position 2
        const bool in1 = IsRangeXProductArea(i, 1, &bounds[0], &bounds[1], &own) == 1;
        const bool in2 = IsRangeXProductArea(i, 2, &bounds[2], &bounds[3], &own) == 1;
        double x[kRefs] = {};
        bool any = false;
        for (int k = 0; k < kRefs; ++k) {
            if (refs[k] == -1) continue;
            any = true;
            if (!GetProgMarkPosX(refs[k], &x[k], &own)) return 1;
        }
        const RefCount c1 = Count(x, refs, bounds[0], bounds[1]);
        const RefCount c2 = Count(x, refs, bounds[2], bounds[3]);
        if (area == kBothAreas) {
            const AreaCounts counts = {{c1.in, c2.in}, {c1.out, c2.out}};
            PriCheckGFMarkBothAreas(i, kind[0] == 'F', in1, in2, any, x, bounds, counts, status);
            continue;
        }
        const int p = area == kFirstArea ? 0 : 1;
        const bool inOwn = p == 0 ? in1 && !in2 : in2 && !in1;
        if (!inOwn || !any) continue;
        const RefCount& c = p == 0 ? c1 : c2;
        // Three in and none out settles an F mark; three in and one out is reported. Two in and
        // none out does neither, being too few to settle with nothing outside. A B mark whose
        // references are all in passes without touching the saved set.
        if (c.Settles() && kind[0] == 'F') {
            PriSettleRefSet(i, p, status);
        } else if (c.in <= 3 && c.out >= 1) {
            const double areaBounds[4] = {bounds[2 * p], bounds[2 * p + 1], 0.0, 0.0};
            PriReportRefsOutOfArea(i, x, areaBounds, false, status);
        }
    }
    return 1;
}

// The first mark whose references all lie in area p gives the area's set; another set is
// reported.
void CUnitCoreMarkSeq::PriSettleRefSet(std::int16_t index, int p, ErrStatus* status) {
    RefSet& set = m_refSets[p];
    if (!set.saved) {
        set.saved = true;
        std::copy(std::begin(Record(index)->RefMarkIndex), std::end(Record(index)->RefMarkIndex), set.marks);
        return;
    }
    if (!PriSameRefSet(index, set)) PriReportOtherRefSet(index, status);
}

bool CUnitCoreMarkSeq::PriSameRefSet(std::int16_t index, const RefSet& set) const {
    const std::int16_t(&refs)[4] = Record(index)->RefMarkIndex;
    // Order counts: {3, 4, 5, -1} and {4, 3, 5, -1} are different sets. A set not yet saved equals
    // nothing.
    return set.saved && std::equal(std::begin(refs), std::end(refs), set.marks);
}

void CUnitCoreMarkSeq::PriReportOtherRefSet(std::int16_t index, ErrStatus* status) {
    TraceStrL1("!!!!! Refer GF Error LONG", index);
    const char* args[] = {"LONG"};
    *status = {kReferOtherGF, 0};
    ReportCheckError(1, args, status);
    *status = {0, 0};
}

void CUnitCoreMarkSeq::PriCheckGFMarkBothAreas(std::int16_t index, bool fiducial, bool in1, bool in2, bool any,
                                               const double (&x)[4], const double (&bounds)[4], const AreaCounts& c,
                                               ErrStatus* status) {
    const MarkSeqRecord& r = *Record(index);
    if (!in1 && !in2) {
        if (!any) return;
        ErrStatus own{0, 0};
        double markX = 0.0, markY = 0.0, panelY = 0.0;
        GetProgMarkPosX(index, &markX, &own);
        GetProgMarkPosY(index, &markY, &own);
        CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
        if (board != nullptr) board->GetProgPanelSizeY(&panelY, &own);
        // The bounds given are the joined reach of the two positions: ranges of 0 to 250 and 200
        // to 450 are reported as 0 and 450.
        const std::string texts[] = {std::to_string(r.BoardNum), Mm(markX), Mm(markY),
                                     Mm(std::min(bounds[0], bounds[2])), Mm(std::max(bounds[1], bounds[3])),
                                     Mm(panelY)};
        const char* args[] = {texts[0].c_str(), r.Ref, texts[1].c_str(), texts[2].c_str(),
                              texts[3].c_str(), "0.000", texts[4].c_str(), texts[5].c_str()};
        *status = {kOutOfReach, 0};
        ReportCheckError(8, args, status);
        *status = {0, 0};
        return;
    }
    if (!in1 || !in2 || !any) return;
    // A position whose references all lie in it settles the mark when its set is a saved one.
    bool settled[2] = {false, false};
    for (int p = 0; fiducial && p < 2; ++p) {
        const bool all = c.in[p] >= 3 && c.out[p] == 0;
        // Saving comes before the comparison below, since an unsaved set matches nothing and the
        // first mark to settle could otherwise be reported against itself. With an empty slot
        // PriSettleRefSet only saves and does not report.
        if (all && !m_refSets[p].saved) PriSettleRefSet(index, p, status);
        settled[p] = all;
    }
    for (int p = 0; p < 2; ++p)
        if (settled[p] && !PriSameRefSet(index, m_refSets[0]) && !PriSameRefSet(index, m_refSets[1]))
            PriReportOtherRefSet(index, status);
    // Two in and two out at both positions is mixed and is reported. Two references that both lie
    // in position 1 only give 2 in, 0 out and 0 in, 2 out, which is not mixed.
    const bool mixed = (c.in[0] > 0 && c.in[1] > 0) || (c.out[0] > 0 && c.out[1] > 0);
    if (!settled[0] && !settled[1] && c.in[0] <= 3 && c.in[1] <= 3 && mixed)
        PriReportRefsOutOfArea(index, x, bounds, true, status);
}

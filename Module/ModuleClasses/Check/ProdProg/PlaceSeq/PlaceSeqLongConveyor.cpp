// Placements on a long conveyor: the panel is held at two product positions, one per product
// index, and a placement in its product area is corrected by fiducials read at the same stop, so
// its reference marks lie in that area too.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/RefMarkAreas.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <array>
#include <cstdio>
#include <string>

// The window of a product area: {near, far} distances from the centre toward the module's half;
// the default window is centred.
struct PlaceAreaRule {
    const char* ngTrace;
    bool jek;  // the JEK side values 1, 5 (lower half) and 3, 7 (upper half); else odd and even
    // Distances in mm from the centre. The default window reads only farEdge, on both sides; the
    // pair rules use both edges and end up on one side of the centre.
    double nearEdge, farEdge;
};

namespace {

// Shared by the per-product check and the two-area check; the argument count, 11 or 13, tells the
// reports apart.
constexpr std::uint32_t kRefOutOfArea = kMsg5C8B;

// PriRangeXProductArea recognises this rule by its address, not its values, so a copy of it would
// be treated as a pair rule.
constexpr PlaceAreaRule kDefaultArea = {"IsRangeXProductArea NG", false, 267.0, 267.0};
constexpr PlaceAreaRule kJekPairShift = {"IsRangeX Place JEKPairShift NG", true, 58.0, 592.0};
constexpr PlaceAreaRule kJavcPairShift = {"IsRangeX Place JAVcPairShift NG", false, 45.5, 295.5};
constexpr PlaceAreaRule kJavsPairShift = {"IsRangeX Place JAVSPairShift NG", false, 52.5, 288.5};

// Compares in whole micrometres so binary rounding cannot shift an edge: 1.001 mm may come out as
// 1000.9999, and the added 0.1 makes it truncate to 1001 rather than 1000.
long long BoundUm(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }
// Mirrors the 0.1 for negative positions. A place at -0.001 mm gives -1.1 and so -1, outside a
// window starting at 0; BoundUm would turn it into 0 and let it in.
long long PlaceUm(double mm) { return TruncToInt64(mm >= 0.0 ? mm * 1000.0 + 0.1 : mm * 1000.0 - 0.1); }

std::string Mm(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.3f", v);
    return text;
}

}  // namespace

// Returns 1 on every path, so findings reach the caller only through ReportCheckError and the mark
// check. The null test comes first because the per-product pass dereferences m_pModule.
int CUnitCorePlaceSeq::CheckPartReferenceFMarkLCon(ErrStatus* status) {
    if (m_pModule == nullptr || !m_pModule->IsLongConveyor() || m_pModule->GetDupSeqFlag() == 1) return 1;
    Trace("CheckPartReferenceFMarkLCon");
    PriCheckPartReferenceFMark(1, status);
    PriCheckPartReferenceFMark(2, status);
    return 1;
}

void CUnitCorePlaceSeq::PriCheckPartReferenceFMark(std::int16_t product, ErrStatus* status) {
    Trace(product == 1 ? "PriCheckPartReferenceFMark1st" : "PriCheckPartReferenceFMark2nd");
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(CoreIndex());
    std::uint16_t total = 0;
    // Collects the getters' statuses, so a failed read here never shows in the caller's status.
    ErrStatus own{0, 0};
    std::uint32_t kind = 0;
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    if (marks == nullptr || !GetProgTotalPlaceSeq(&total, &own)) return;
    m_pModule->GetProgModuleKind(&kind, &own);
    m_pModule->GetProgPairedModuleProduction(&paired, &own);
    m_pModule->GetProgModuleRevision(&revision, &own);
    // The window is chosen once per pass, as it depends on the module and not on the placement.
    // Kind 2 needs a pairing value of exactly 1, kind 1 accepts any nonzero value but also needs a
    // matching revision; all else keeps the centred window.
    auto member = &CUnitCorePlaceSeq::IsRangeXProductArea;
    if (kind == 2 && paired == 1)
        member = &CUnitCorePlaceSeq::IsRangeXProductArea_JEKPairShift;
    else if (kind == 1 && paired != 0 && IsModuleRevision46(revision))
        member = &CUnitCorePlaceSeq::IsRangeXProductArea_JAVcPairShift;
    else if (kind == 1 && paired != 0 && IsModuleRevision8(revision))
        member = &CUnitCorePlaceSeq::IsRangeXProductArea_JAVSPairShift;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
        // Preset to the other product, so a placement whose index the getter leaves unset is
        // skipped instead of being checked here.
        std::int16_t index = product == 1 ? 2 : 1;
        GetProgProductIndex(i, &index, &own);
        if (index != product) continue;
        std::int16_t refs[4] = {-1, -1, -1, -1};
        // A failed mark read ends the whole pass, leaving later placements unchecked, whereas a
        // placement outside its window below is merely skipped.
        if (!GetProgRefMarkIndex(i, refs, &own)) return;
        double x[4] = {};
        for (int k = 0; k < 4; ++k)
            if (refs[k] != -1 && !marks->GetProgMarkPosX(refs[k], &x[k], &own)) return;
        // The zeros matter: the window routine reads them back when the JEK side value matches
        // neither half.
        double lower = 0.0, upper = 0.0;
        if (!(this->*member)(i, product, &lower, &upper, &own)) continue;
        bool set = false, outside = false;
        for (int k = 0; k < 4; ++k) {
            if (refs[k] == -1) continue;
            set = true;
            // The sign is tested separately because BoundUm(-0.001) truncates to 0 and would pass
            // a lower edge of 0.
            outside = outside || x[k] < 0.0 || BoundUm(x[k]) < BoundUm(lower) || BoundUm(x[k]) > BoundUm(upper);
        }
        if (set && outside) {
            const PlaceSeqRecord& r = Record(i);
            // Holds the strings that args points into, so it must outlive the report call. Unset
            // marks print as 0.000.
            const std::string texts[] = {std::to_string(r.BoardNum), Mm(x[0]), Mm(x[1]), Mm(x[2]),
                                         Mm(x[3]),                   Mm(lower), Mm(upper)};
            const char* args[] = {texts[0].c_str(), r.Ref,           texts[1].c_str(), texts[2].c_str(),
                                  texts[3].c_str(), texts[4].c_str(), texts[5].c_str(), texts[6].c_str(),
                                  "NONE",           refs[2] != -1 ? "MARK" : "NONE", refs[3] != -1 ? "MARK" : "NONE"};
            *status = {kRefOutOfArea, 0};
            // The status carries the message code only for this call and is cleared afterwards, so
            // a finding does not stop the loop.
            ReportCheckError(11, args, status);
            *status = {0, 0};
        }
        // Runs for every placement within its window, whether or not its marks were just reported;
        // a mark shared by several placements is checked once for each.
        for (const std::int16_t mark : refs)
            if (mark != -1) marks->CheckRefMarkProductArea(mark, product, status);
    }
}

// Returns 1 when the placement lies in the window, edges included. The window is also written when
// the placement is outside, but on a failed read lower and upper stay untouched and 0 is returned.
int CUnitCorePlaceSeq::PriRangeXProductArea(const PlaceAreaRule& rule, std::int16_t index, std::int16_t product,
                                            double* lower, double* upper, ErrStatus* status) {
    double panelX = 0.0, offset = 0.0, x = 0.0;
    if (m_pBoard == nullptr || m_pModule == nullptr || !m_pBoard->GetProgPanelSizeX(&panelX, status) ||
        !GetProgPlacePosX(index, &x, status))
        return 0;
    if (product == 1)
        m_pModule->GetProgPanelStopPosOffsetForPair(&offset, status);
    else
        m_pModule->GetProgPanelStopPosOffsetForPair2(&offset, status);
    // With a 500 mm panel and offset 0 the centre is 250. The JAVc rule then gives -45.5 to 204.5
    // for an odd side, clamped to 0 to 204.5, and 295.5 to 545.5 for an even side, clamped to
    // 295.5 to 500.
    const double centre = panelX / 2.0 + offset;
    double low = centre - rule.farEdge, high = centre + rule.farEdge;
    if (&rule != &kDefaultArea) {
        std::int32_t side = 0;
        GetPairProductionWrapper(CoreIndex(), &side);
        const bool lowerHalf = rule.jek ? side == 1 || side == 5 : side % 2 != 0;
        const bool upperHalf = rule.jek ? side == 3 || side == 7 : side % 2 == 0;
        if (lowerHalf) {
            high = centre - rule.nearEdge;
        } else if (upperHalf) {
            low = centre + rule.nearEdge;
        } else {
            // Only the JEK rule gets here, since odd and even cover every side value. The caller's
            // own limits are kept as the window.
            Trace("!!!!! IsRangeX_JEKPairShift");
            low = *lower;
            high = *upper;
        }
    }
    if (BoundUm(low) < 0) low = 0.0;
    if (BoundUm(panelX) < BoundUm(high)) high = panelX;
    *lower = low;
    *upper = high;
    const long long xu = PlaceUm(x);
    if (BoundUm(low) <= xu && xu <= BoundUm(high)) return 1;
    Trace(rule.ngTrace);
    return 0;
}

int CUnitCorePlaceSeq::IsRangeXProductArea(std::int16_t index, std::int16_t product, double* lower, double* upper,
                                           ErrStatus* status) {
    return PriRangeXProductArea(kDefaultArea, index, product, lower, upper, status);
}

int CUnitCorePlaceSeq::IsRangeXProductArea_JEKPairShift(std::int16_t index, std::int16_t product, double* lower,
                                                        double* upper, ErrStatus* status) {
    return PriRangeXProductArea(kJekPairShift, index, product, lower, upper, status);
}

int CUnitCorePlaceSeq::IsRangeXProductArea_JAVcPairShift(std::int16_t index, std::int16_t product, double* lower,
                                                         double* upper, ErrStatus* status) {
    return PriRangeXProductArea(kJavcPairShift, index, product, lower, upper, status);
}

int CUnitCorePlaceSeq::IsRangeXProductArea_JAVSPairShift(std::int16_t index, std::int16_t product, double* lower,
                                                         double* upper, ErrStatus* status) {
    return PriRangeXProductArea(kJavsPairShift, index, product, lower, upper, status);
}

// True when the marks cannot all be read in one area. Unset marks are ignored, and with none set
// the result is false.
bool RefMarksSplitOverAreas(const std::array<double, 4>& x, const std::array<bool, 4>& present, RefMarkArea first,
                            RefMarkArea second) {
    int in1 = 0, out1 = 0, in2 = 0, out2 = 0;
    const auto inside = [](double v, RefMarkArea a) {
        return v >= 0.0 && BoundUm(a.lower) <= BoundUm(v) && BoundUm(v) <= BoundUm(a.upper);
    };
    for (int k = 0; k < 4; ++k) {
        if (!present[k]) continue;
        // Each set mark raises one counter per area, so in plus out equals the number of set marks
        // for both areas.
        ++*(inside(x[k], first) ? &in1 : &out1);
        ++*(inside(x[k], second) ? &in2 : &out2);
    }
    // Two or more marks all within one area are enough, wherever they lie in the other.
    if ((in1 >= 2 && out1 == 0) || (in2 >= 2 && out2 == 0)) return false;
    // With two or more marks, both areas miss at least one by now, so this is true: windows 0 to
    // 300 and 200 to 500 with marks at 100 and 400 count as split. A single mark gives false only
    // if it lies in exactly one area.
    return (in1 >= 1 && in2 >= 1) || (out1 >= 1 && out2 >= 1);
}

// Runs both per-product passes before the two-area check; the result is 1 in every case.
int CUnitCorePlaceSeq::IsCheckPartReferenceFMarkLCon(ErrStatus* status) {
    Trace("IsCheckPartReferenceFMarkLCon");
    ErrStatus own{0, 0};
    if (IsExtendedConveyor(CoreIndex(), &own) != 1) return 1;
    PriCheckPartReferenceFMark(1, status);
    PriCheckPartReferenceFMark(2, status);
    return PriCheckPartReferenceFMarkBoth(status);
}

int CUnitCorePlaceSeq::PriCheckPartReferenceFMarkBoth(ErrStatus* status) {
    Trace("PriCheckPartReferenceFMarkBoth");
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(CoreIndex());
    std::uint16_t total = 0;
    ErrStatus own{0, 0};
    if (marks == nullptr || m_pFeeder == nullptr || !m_pFeeder->GetProgTotalPlaceSeq(&total, &own)) return 1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
        std::int16_t refs[4] = {-1, -1, -1, -1};
        // A failed read ends the check quietly, the getter's status as it left it.
        if (!GetProgRefMarkIndex(i, refs, status)) return 1;
        std::array<double, 4> x = {};
        std::array<bool, 4> present = {};
        for (int k = 0; k < 4; ++k) {
            present[k] = refs[k] != -1;
            if (present[k] && !marks->GetProgMarkPosX(refs[k], &x[k], status)) return 1;
        }
        RefMarkArea first{0.0, 0.0}, second{0.0, 0.0};
        // Only placements inside both centred windows go on, that is, those in the overlap of the
        // two areas. The pair shift windows play no part here.
        if (!IsRangeXProductArea(i, 1, &first.lower, &first.upper, &own) ||
            !IsRangeXProductArea(i, 2, &second.lower, &second.upper, &own))
            continue;
        if (!RefMarksSplitOverAreas(x, present, first, second)) continue;
        const PlaceSeqRecord& r = Record(i);
        const std::string texts[] = {std::to_string(r.BoardNum), Mm(x[0]),     Mm(x[1]),     Mm(x[2]),     Mm(x[3]),
                                     Mm(first.lower),            Mm(first.upper), Mm(second.lower), Mm(second.upper)};
        // The order and the count of 13 must match the report call; the second area's limits come
        // last, after the mark flags.
        const char* args[] = {texts[0].c_str(), r.Ref,           texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                              texts[4].c_str(), texts[5].c_str(), texts[6].c_str(), "2nd",
                              present[2] ? "MARK" : "NONE", present[3] ? "MARK" : "NONE", texts[7].c_str(),
                              texts[8].c_str()};
        *status = {kRefOutOfArea, 0};
        ReportCheckError(13, args, status);
        *status = {0, 0};
    }
    return 1;
}

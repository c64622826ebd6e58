// The readable areas of the product positions: on an extended conveyor a panel stops at two
// product positions, and under paired production two modules share a panel; the mark camera then
// reads only the marks within the X range of the position (or of the module's half). The checks
// of the bad, panel-ID and edge marks on an extended conveyor.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kTooManyE = kMsg5E1F;
constexpr std::uint32_t kOutOfArea = kMsg5E2F;
constexpr std::uint32_t kEdgeSamePosition = kMsg5E30;
constexpr std::uint32_t kEdgeNowhere = kMsg5E31;

// Whole micrometres: bounds + 0.1 cut; a mark's X away from zero by 0.1.
long long BoundUm(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }
long long MarkUm(double mm) { return TruncToInt64(mm >= 0.0 ? mm * 1000.0 + 0.1 : mm * 1000.0 - 0.1); }

// The window of a product position around its centre: {near, far} distances below (lower half)
// or above (upper half) the centre; the default window is centred.
struct AreaRule {
    const char* ngTrace;  // null: the default window
    double nearEdge, farEdge;
};
constexpr AreaRule kDefaultArea = {nullptr, 267.0, 267.0};
constexpr AreaRule kJekPairShift = {"IsRangeX Mark JEKPairShift NG", 58.0, 592.0};
constexpr AreaRule kJavcPairShift = {"IsRangeX Mark JAVCPairShift NG", 45.5, 295.5};
constexpr AreaRule kJavsPairShift = {"IsRangeX Mark JAVSPairShift NG", 52.5, 288.5};

}  // namespace

int CUnitCoreMarkSeq::IsRangeXProductArea(std::int16_t index, int position, double* lower, double* upper,
                                          ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    std::uint32_t kind = 0;
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    double panelX = 0.0, offset = 0.0, x = 0.0;
    if (module == nullptr || board == nullptr || !module->GetProgModuleKind(&kind, status) ||
        !module->GetProgPairedModuleProduction(&paired, status) || !module->GetProgModuleRevision(&revision, status) ||
        !board->GetProgPanelSizeX(&panelX, status) || !GetProgMarkPosX(index, &x, status))
        return 0;
    if (position == 1)
        module->GetProgPanelStopPosOffsetForPair(&offset, status);
    else
        module->GetProgPanelStopPosOffsetForPair2(&offset, status);
    const double centre = panelX / 2.0 + offset;
    const AreaRule* rule = &kDefaultArea;
    if (kind == 2 && paired == 1)
        rule = &kJekPairShift;
    else if (kind == 1 && paired != 0 && IsModuleRevision46(revision))
        rule = &kJavcPairShift;
    else if (kind == 1 && paired != 0 && IsModuleRevision8(revision))
        rule = &kJavsPairShift;
    double low = centre - rule->farEdge, high = centre + rule->farEdge;
    if (rule != &kDefaultArea) {
        std::int32_t side = 0;
        GetPairProductionWrapper(CoreIndex(), &side);
        const bool jek = rule == &kJekPairShift;
        const bool lowerHalf = jek ? side == 1 || side == 5 : side % 2 != 0;
        const bool upperHalf = jek ? side == 3 || side == 7 : side % 2 == 0;
        if (lowerHalf) {
            low = centre - rule->farEdge;
            high = centre - rule->nearEdge;
        } else if (upperHalf) {
            low = centre + rule->nearEdge;
            high = centre + rule->farEdge;
        } else {
            Trace("!!!!! IsRangeX_JEKPairShift");
            low = *lower;
            high = *upper;
        }
    }
    if (BoundUm(low) < 0) low = 0.0;
    if (BoundUm(high) > BoundUm(panelX)) high = panelX;
    *lower = low;
    *upper = high;
    const long long xu = MarkUm(x);
    if (BoundUm(low) <= xu && xu <= BoundUm(high)) return 1;
    if (rule->ngTrace != nullptr) TracePrintf("%s %.3f %.3f %.3f", rule->ngTrace, low, high, x);
    return 0;
}

int CUnitCoreMarkSeq::IsCheckReadMarkLongConveyor(ErrStatus* status) {
    Trace("IsCheckReadMarkLongConveyor");
    ErrStatus own{0, 0};
    if (IsExtendedConveyor(CoreIndex(), &own) != 1) return 1;
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        const MarkSeqRecord& r = *Record(i);
        const bool examined =
            r.MarkType[0] == 'B' || (r.MarkType[0] == 'L' && (r.BoardNum == 0 || r.MarkClass != 5));
        if (!examined) continue;
        double lower = 0.0, upper = 0.0, x = 0.0;
        if (IsRangeXProductArea(i, 1, &lower, &upper, &own) || !GetProgMarkPosX(i, &x, &own)) continue;
        char texts[4][32];
        std::snprintf(texts[0], sizeof texts[0], "%6.3f", x);
        std::snprintf(texts[1], sizeof texts[1], "%d", static_cast<int>(r.BoardNum));
        std::snprintf(texts[2], sizeof texts[2], "%6.3f", lower);
        std::snprintf(texts[3], sizeof texts[3], "%6.3f", upper);
        const char* args[] = {texts[0], texts[1], r.Ref, texts[2], texts[3]};
        *status = {kOutOfArea, 0};
        ReportCheckError(5, args, status);
    }
    return 1;
}

// On an extended conveyor each edge mark is readable at one product position at least, and the
// two edge marks of a long conveyor are not readable only at the same one position.
int CUnitCoreMarkSeq::IsCheckEdgeMarkLongConveyor(ErrStatus* status) {
    Trace("IsCheckEdgeMarkLongConveyor");
    ErrStatus own{0, 0};
    if (IsExtendedConveyor(CoreIndex(), &own) != 1 || m_sECount == 0 || m_pMarkSeqRecords == nullptr) return 1;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    const bool longConveyor = module != nullptr && module->IsLongConveyor();
    std::int16_t edges[2] = {-1, -1};
    int count = 0;
    for (std::int16_t i = 0; i < m_sMarkSeqCount && count < 2; ++i)
        if (Record(i)->MarkType[0] == 'E') edges[count++] = i;
    if (count == 1) {
        if (!longConveyor) return 1;
        const char* args[] = {"LONG"};
        *status = {kTooManyE, 0};
        return ReportCheckError(1, args, status);
    }
    if (count < 2) return 1;
    double bounds[2][2][2] = {};  // [mark][position][lower, upper]
    bool in[2][2] = {};
    for (int m = 0; m < 2; ++m)
        for (int p = 0; p < 2; ++p)
            in[m][p] = IsRangeXProductArea(edges[m], p + 1, &bounds[m][p][0], &bounds[m][p][1], &own) == 1;
    char texts[7][32];
    const auto length = [&](int k, double v) { std::snprintf(texts[k], sizeof texts[k], "%6.3f", v); };
    const auto nowhere = [&](int m) {
        const MarkSeqRecord& r = *Record(edges[m]);
        double x = 0.0;
        GetProgMarkPosX(edges[m], &x, &own);
        length(0, bounds[m][0][0]), length(1, bounds[m][0][1]), length(2, bounds[m][1][0]), length(3, bounds[m][1][1]);
        std::snprintf(texts[4], sizeof texts[4], "%d", static_cast<int>(r.BoardNum));
        length(5, x);
        const char* args[] = {texts[0], texts[1], texts[2], texts[3], texts[4], r.Ref, texts[5]};
        *status = {kEdgeNowhere, 0};
        return ReportCheckError(7, args, status);
    };
    if (!in[0][0] && !in[0][1]) return nowhere(0);
    if (longConveyor && !in[1][0] && !in[1][1]) return nowhere(1);
    const bool onlyFirst = in[0][0] && !in[0][1] && in[1][0] && !in[1][1];
    const bool onlySecond = !in[0][0] && in[0][1] && !in[1][0] && in[1][1];
    if (!onlyFirst && !onlySecond) return 1;
    length(0, bounds[0][0][0]), length(1, bounds[0][0][1]), length(2, bounds[0][1][0]), length(3, bounds[0][1][1]);
    const char* args[] = {texts[0], texts[1], texts[2], texts[3]};
    *status = {kEdgeSamePosition, 0};
    return ReportCheckError(4, args, status);
}

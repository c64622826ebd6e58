// The part sizes each head family can pick and place, compared in whole micrometres, and the
// table that picks the rule by the module's head type.
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// A length in mm as whole micrometres: times 1000, plus 0.1, cut toward zero.
std::int64_t Um(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }

enum class Rule { Size, Size2, ByHead, Size3 };

// The rule of each head type that has one; heads 20 and 25 only with the VYJ autotool.
struct HeadRule {
    std::int16_t head;
    Rule rule;
};
constexpr HeadRule kHeadRules[] = {
    {1, Rule::Size},    {7, Rule::Size},   {9, Rule::Size},   {12, Rule::Size},  {26, Rule::Size},  // ZIV family
    {10, Rule::Size2},  {19, Rule::Size2},                                                          // ZUV, ZUVF
    {15, Rule::ByHead},                                                                             // ZAN
    {20, Rule::Size3},  {25, Rule::Size3},                                                          // ZK, ZW
};
constexpr std::int16_t kVYJ = 3;

}  // namespace

int CUnitCorePlaceSeq::IsCheckPartSize(double a, double b) {
    const double l = std::max(a, b), s = std::min(a, b);
    const double d = std::sqrt(l * l + s * s);
    if (Um(d) <= 7600 && Um(l) <= 6000) return 1;
    TracePrintf("IsCheckPartSize NG %.3f %.3f %.3f", d, l, s);
    return 0;
}

int CUnitCorePlaceSeq::IsCheckPartSizeVR(double a, double b, double diagonal) {
    const double l = std::max(a, b), s = std::min(a, b);
    const std::int64_t lu = Um(l);
    if (lu <= 3200 && !(lu > 2610 && diagonal > 3690.1)) return 1;
    TracePrintf("ZAN IsCheckPartSize NG_VR %.1f %.3f %.3f", diagonal, l, s);
    return 0;
}

int CUnitCorePlaceSeq::IsCheckPartSizeByHead(std::int16_t, double a, double b, double diagonal) {
    return IsCheckPartSizeVR(a, b, diagonal);
}

int CUnitCorePlaceSeq::IsCheckPartSize2(double a, double b) {
    const std::int64_t l = RoundToInt64(std::max(a, b) * 1000.0 + 0.1);
    const std::int64_t s = RoundToInt64(std::min(a, b) * 1000.0 + 0.1);
    const std::int64_t squares = l * l + s * s;
    if (squares <= 462250000 && l <= 16000) return 1;  // a diagonal of 21500 micrometres
    TracePrintf("ZUV IsCheckPartSize NG %lld %lld %lld", static_cast<long long>(squares), static_cast<long long>(l),
                static_cast<long long>(s));
    return 0;
}

int CUnitCorePlaceSeq::IsCheckPartSize3(std::int16_t, double a, double b, double diagonal) {
    const double l = std::max(a, b), s = std::min(a, b);
    if (Um(l) <= 5000 && Um(s) <= 5000) return 1;
    if (diagonal <= 7600.1 && Um(l) <= 6000) return 1;
    TracePrintf("ZKVYJ_12 IsCheckPartSize NG %.1f %.3f %.3f", diagonal, l, s);
    return 0;
}

// The part's footprint around the nozzle centre: twice the pick offset plus the vision size.
int CUnitCorePlaceSeq::IsCheckPartSize4(std::int16_t index, double diagonal, ErrStatus* status) {
    std::int32_t sx = 0, sy = 0;
    double ox = 0.0, oy = 0.0;
    if (!GetProgVAPartSizeXY(index, &sx, &sy, status) || !GetProgPickOffsetX(index, &ox, status) ||
        !GetProgPickOffsetY(index, &oy, status))
        return 0;
    return IsCheckFootprint(static_cast<std::uint32_t>(sx), static_cast<std::uint32_t>(sy), ox, oy, diagonal);
}

int CUnitCorePlaceSeq::IsCheckFootprint(std::uint32_t sizeX, std::uint32_t sizeY, double pickOffsetX,
                                        double pickOffsetY, double diagonal) {
    const double f = 2.0 * std::fabs(pickOffsetX) + sizeX / 1000.0;
    const double g = 2.0 * std::fabs(pickOffsetY) + sizeY / 1000.0;
    if (Um(f) <= 7500 && Um(g) <= 7500) return 1;
    if (diagonal <= 10600.1 && Um(g) <= 7500) return 1;
    TracePrintf("ZKVYJ_6 IsCheckPartSize NG %.1f %.3f %.3f", diagonal, f, g);
    return 0;
}

int CUnitCorePlaceSeq::IsPartSizeOkForHead(std::int16_t headType, std::int16_t autotoolType, std::int16_t index,
                                           double a, double b, double diagonal, ErrStatus* status) {
    const HeadRule* rule = std::find_if(std::begin(kHeadRules), std::end(kHeadRules),
                                        [headType](const HeadRule& r) { return r.head == headType; });
    if (rule == std::end(kHeadRules)) return 1;
    switch (rule->rule) {
        case Rule::Size: return IsCheckPartSize(a, b);
        case Rule::Size2: return IsCheckPartSize2(a, b);
        case Rule::ByHead: return IsCheckPartSizeByHead(index, a, b, diagonal);
        case Rule::Size3: {
            if (autotoolType != kVYJ || IsCheckPartSize3(index, a, b, diagonal)) return 1;
            std::int16_t holder = 0;
            // An odd holder of the twelve may take a part that the six even ones cannot.
            if (!GetProgHolderNum(index, &holder, status) || holder % 100 % 2 == 0) return 0;
            return IsCheckPartSize4(index, diagonal, status);
        }
    }
    return 1;
}

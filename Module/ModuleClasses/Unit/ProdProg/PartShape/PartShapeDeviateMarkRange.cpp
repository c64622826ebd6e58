// The place-deviation marks of one shape at one placement against the panel area the module
// reaches (the builds whose profile has placeDeviateMarkRange).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint32_t kMarkOutOfRange = kMsg59F6;

// The reach in X of a machine type (0: a type without a limit).
double ReachX(std::int16_t machineType, bool paired, std::int16_t revision) {
    // Pairing is looked at before the revision: type 1 with revision 8 reaches 236 alone but 534
    // when paired.
    switch (machineType) {
    case 1: return paired ? 534.0 : revision == 8 ? 236.0 : 250.0;
    case 2: return paired ? 1184.0 : 534.0;
    case 6:
    case 7: return 508.0;
    default: return 0.0;
    }
}

// The mark position rounded to 0.001 mm.
double Rounded(double v) { return std::trunc((v + 0.0005) * 1000) / 1000; }

// Keeps the text inside the object, so each argument pointer stays valid as long as its named
// object does.
struct Mm {
    char text[32];
    explicit Mm(double v) { std::snprintf(text, sizeof text, "%3.3fmm", v); }
};

}  // namespace

// Answers 0 when a getter fails or the type has no reach, and 1 otherwise, even after findings.
// The status must not be null, because a finding is written through it.
int CUnitCorePartShape::CheckPlaceDeviateMarkRange(std::int16_t shape, double panelX, double panelY, double x,
                                                   double y, std::int16_t machineType, std::int32_t paired,
                                                   std::int16_t revision, ErrStatus* status) {
    std::int32_t flag = 0;
    if (!GetCheckPlacingDeviations(shape, &flag, status)) return 0;
    // Tested before the reach, so a machine type without a limit is an error only for shapes that
    // ask for this check.
    if (flag == 0) return 1;
    const double reach = ReachX(machineType, paired != 0, revision);
    if (reach == 0.0) {
        Trace("CheckPlaceDeviateMarkRange PrgNG1");
        return 0;
    }
    // The tighter of machine and panel limits X, while Y follows the panel alone: type 6 allows
    // 508 on a 600 wide panel and 300 on a 300 wide one.
    const double maxX = std::min(reach, panelX), maxY = panelY;
    std::int16_t marks = 0;
    char name[64] = {};
    if (!GetProgPlaceDeviateMarkCnt(shape, &marks, status) || !GetProgShapeName(shape, name, status)) return 0;
    for (std::int16_t i = 0; i < marks; ++i) {
        double offX = 0, offY = 0;
        if (!GetProgPlaceDeviateMarkPos(shape, i, &offX, &offY, status)) return 0;
        const double mx = Rounded(offX + x), my = Rounded(offY + y);
        std::int32_t outX = 0, outY = 0;
        RangeCheckDouble(mx, 0.0, maxX, 0, &outX);
        RangeCheckDouble(my, 0.0, maxY, 0, &outY);
        // Each mark outside gets its own finding and the loop goes on; the status ends up with the
        // last.
        if (outX == 0 && outY == 0) continue;
        const Mm ox(offX), oy(offY), px(mx), lo(0.0), hx(maxX), py(my), hy(maxY);
        const char* args[] = {name, ox.text, oy.text, px.text, lo.text, hx.text, py.text, lo.text, hy.text};
        *status = {kMarkOutOfRange, 0};
        ReportCheckError(9, args, status);
    }
    return 1;
}

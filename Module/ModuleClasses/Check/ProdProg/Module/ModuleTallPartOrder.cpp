// Head type 6 placing tall parts: once a part taller than the head's first (or second) height
// limit is placed, a part that fits under the limit placed after it would meet the tall one, and
// from the tall part on no placement may lie above the board (placing Z above 0). A tall part
// turns within a limited diameter.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "Settings/CUnitSpecialInfo.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr std::int16_t kZQHead = 6;
constexpr double kFirstLimit = 25.4;   // mm, height and height with pins
constexpr double kSecondLimit = 31.8;  // mm
constexpr double kTurnLimit = 90.0, kWideTurnLimit = 140.0;  // mm, diameter of a turning tall part
constexpr std::uint32_t kTurnDiameter = kMsg54A7;
constexpr int kWideTurnSpec = 17;  // SpecialSpec18: the wide limit

std::int64_t Um(double mm) { return TruncToInt64(mm * 1000.0 + 0.1); }

struct ZQLimits {
    double h1 = kFirstLimit, h2 = kSecondLimit, panel = 0, pallet = 0;
};
// The limits of the part's own height come down by what the panel stands above its pallet less
// the panel retainer.
ZQLimits HeightLimits(CUnitCoreModuleData& module) {
    ZQLimits l;
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(module.CoreIndex());
    ErrStatus own{0, 0};
    if (board != nullptr && board->GetProgPanelThickness(&l.panel, &own) &&
        board->GetProgPaletteThickness(&l.pallet, &own) && l.pallet != 0) {
        const double above = l.panel - l.pallet - module.GetPanelRetainerThickness() / 1000.0;
        if (above > 0) l.h1 -= above, l.h2 -= above;
    }
    return l;
}

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The failing getter's trace; answers 0.
int Fail(const char* getter) {
    TracePrintf("!%s", getter);
    return 0;
}

}  // namespace

int CheckPlacePosZPinLength(CUnitCoreModuleData& module, ErrStatus* status) {
    std::int16_t head = 0;
    if (!module.GetProgHeadType1(&head, status)) return Fail("GetProgHeadType1");
    if (head != kZQHead) return 1;
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&count, status)) return Fail("GetProgTotalPlaceSeq");
    // Heights are compared in whole micrometres: a part at a limit lowered by the panel is not above it.
    const ZQLimits limits = HeightLimits(module);
    const std::int64_t h1 = Um(limits.h1), h2 = Um(limits.h2);
    int firstTall = -1, firstTaller = -1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        double height = 0, placeZ = 0, pins = 0;
        if (!places->GetProgHeight(i, &height, status)) return Fail("GetProgHeight");
        if (!places->GetProgPlacePosZ(i, &placeZ, status)) return Fail("GetPlacePosZ");
        if (!places->GetProgPinLength(i, &pins, status)) return Fail("GetProgPinLength");
        const std::int64_t own = Um(height), withPins = Um(height + pins);
        const bool tallest = firstTall < 0 && own > h1, taller = firstTaller < 0 && own > h2;
        if (tallest) firstTall = i;
        if (taller) firstTaller = i;
        if (firstTall < 0) continue;
        if (placeZ > 0) ReportPlacePosZRange(module, i, status);
        if (tallest || taller) continue;
        const bool underFirst = withPins <= Um(kFirstLimit) && own <= h1;
        const bool underSecond = firstTaller >= 0 && withPins <= Um(kSecondLimit) && own <= h2;
        if (underFirst || underSecond) ReportTallPartOrder(module, i, 0, status);
    }
    return 1;
}

int CheckZQLargeParts(CUnitCoreModuleData& module, ErrStatus* status) {
    if (ModuleValue(&module, &CUnitCoreModuleData::GetProgHeadType1) != kZQHead) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(module.CoreIndex());
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    std::uint16_t count = 0;
    ErrStatus own{0, 0};
    if (parts == nullptr || shapes == nullptr || !parts->GetProgTotalPartNum(&count, &own)) return 1;
    const ZQLimits l = HeightLimits(module);
    const CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    const bool wide = spec != nullptr && spec->Get(kWideTurnSpec) != 0 &&
                      IsModuleRevision56789(static_cast<std::int16_t>(
                          ModuleValue(&module, &CUnitCoreModuleData::GetProgModuleRevision))) != 0;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        std::int16_t shape = -1;
        double height = 0, pins = 0, dx = 0, dy = 0;
        std::int32_t x = 0, y = 0;
        if (!parts->GetProgPartShapeIdx(n, &shape, &own) || !shapes->GetProgHeight(shape, &height, &own) ||
            !shapes->GetProgPinLength(shape, &pins, &own))
            continue;
        if (Um(height + pins) <= Um(kFirstLimit) && Um(height) <= Um(l.h1)) continue;
        const bool wideLimit = wide && Um(height + pins) <= Um(kSecondLimit) && Um(height) <= Um(l.h2);
        parts->GetProgVAPartSizeXY(n, &x, &y, &own);
        shapes->GetProgPickOffsetX(shape, &dx, &own);
        shapes->GetProgPickOffsetY(shape, &dy, &own);
        const double sizeX = static_cast<std::uint32_t>(x) / 1000.0 + 2 * std::fabs(dx);
        const double sizeY = static_cast<std::uint32_t>(y) / 1000.0 + 2 * std::fabs(dy);
        const double diameter = std::sqrt(sizeX * sizeX + sizeY * sizeY);
        if (Um(diameter) <= Um(wideLimit ? kWideTurnLimit : kTurnLimit)) continue;
        char name[kShapeNameSize] = {};
        shapes->GetProgShapeName(shape, name, &own);
        const std::string texts[] = {Format("%.3f", sizeX), Format("%.3f", sizeY), Format("%.2f", dx),
                                     Format("%.2f", dy),    Format("%.2f", height), Format("%.3f", diameter),
                                     Format("%.1f", pins),  Format("%.1f", l.panel), Format("%.1f", l.pallet)};
        modulecheck::Report(module, kTurnDiameter, 0,
                            {name, texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                             texts[4].c_str(), texts[5].c_str(), texts[6].c_str(), texts[7].c_str(), texts[8].c_str()},
                            status);
    }
    return 1;
}

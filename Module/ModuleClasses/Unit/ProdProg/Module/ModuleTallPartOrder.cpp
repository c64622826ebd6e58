// Head type 6 placing tall parts: once a part taller than the head's first (or second) height
// limit is placed, a part that fits under the limit placed after it would meet the tall one, and
// from the tall part on no placement may lie above the board (placing Z above 0).
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/Trace.h"

namespace {

constexpr std::int16_t kZQHead = 6;
constexpr double kFirstLimit = 25.4;   // mm, height and height with pins
constexpr double kSecondLimit = 31.8;  // mm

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
    // The limits of the part's own height come down by what the panel stands above its pallet.
    double h1 = kFirstLimit, h2 = kSecondLimit, panel = 0, pallet = 0;
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(module.CoreIndex());
    ErrStatus own{0, 0};
    if (board != nullptr && board->GetProgPanelThickness(&panel, &own) && board->GetProgPaletteThickness(&pallet, &own) &&
        pallet != 0) {
        const double above = panel - pallet - module.GetPanelRetainerThickness() / 1000.0;
        if (above > 0) h1 -= above, h2 -= above;
    }
    int firstTall = -1, firstTaller = -1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        double height = 0, placeZ = 0, pins = 0;
        if (!places->GetProgHeight(i, &height, status)) return Fail("GetProgHeight");
        if (!places->GetProgPlacePosZ(i, &placeZ, status)) return Fail("GetPlacePosZ");
        if (!places->GetProgPinLength(i, &pins, status)) return Fail("GetProgPinLength");
        const bool tallest = firstTall < 0 && height > h1, taller = firstTaller < 0 && height > h2;
        if (tallest) firstTall = i;
        if (taller) firstTaller = i;
        if (firstTall < 0) continue;
        if (placeZ > 0) ReportPlacePosZRange(module, i, status);
        if (tallest || taller) continue;
        const bool underFirst = height + pins <= kFirstLimit && height <= h1;
        const bool underSecond = firstTaller >= 0 && height + pins <= kSecondLimit && height <= h2;
        if (underFirst || underSecond) ReportTallPartOrder(module, i, 0, status);
    }
    return 1;
}

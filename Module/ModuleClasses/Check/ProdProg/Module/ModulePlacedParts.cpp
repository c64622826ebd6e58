// The parts premounted on the panel against the module's heads: the head must clear the tallest
// of them, and a tool head's small tools must clear the tallest part placed so far. Heights are
// compared in whole micrometres.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kPlacedPartsHeight = kMsg5443;
constexpr std::int16_t kZANHead = 15;

// The height limit (micrometres) of a tool by its kind; 0 for a kind without one.
std::int32_t ToolHeightLimit(std::int16_t kind) {
    switch (kind) {
        case 1: return 25400;
        case 2: return 6500;
        case 3: return 3000;
        // CheckPlacedPartsHeightByTool takes this 0 as an unknown kind and stops, instead of
        // comparing against a limit of zero.
        default: return 0;
    }
}

// What the panel stands above its pallet (0 without a pallet or below it), micrometres.
std::int32_t PanelAbovePallet(CUnitCoreBoardData* board) {
    double panel = 0, pallet = 0;
    ErrStatus own{0, 0};
    // A missing board or a failed getter counts as a panel flush with its pallet.
    if (board == nullptr || !board->GetProgPanelThickness(&panel, &own) ||
        !board->GetProgPaletteThickness(&pallet, &own) || MmToUm(pallet) == 0)
        return 0;
    // A 1.6 mm panel on a 1.0 mm pallet gives 600; a panel thinner than its pallet gives 0, never
    // a negative height.
    return std::max(0, MmToUm(panel) - MmToUm(pallet));
}

}  // namespace

// Takes the lower limit of the heads, adjusts it for the retainer and compares the premounted
// height with it. The check by tool runs only when that passes, and its answer becomes this one's.
// Without a limit for the first head the answer is 0 and nothing is reported.
int CUnitCoreModuleData::PlacedPartsChk(std::int32_t noSequences, ERROR_INFO* status) {
    Trace("PlacedPartsChk Start");
    double limit = 0;
    char text[kHeadLimitTextSize] = {};
    if (!GetHeadPlacedPartHeightLimit(0, &limit, text, noSequences)) return 0;
    std::int16_t head = m_pModuleRecord->HeadType1;
    double second = 0;
    char secondText[kHeadLimitTextSize] = {};
    // The second head counts only for module kinds other than 1 and 2, and only when its limit is
    // strictly lower. If its limit cannot be read, the first head's stands.
    if (m_lModuleKind != 1 && m_lModuleKind != 2 &&
        GetHeadPlacedPartHeightLimit(1, &second, secondText, noSequences) && MmToUm(second) < MmToUm(limit)) {
        // Limit, text and head must change together: the text goes into the finding and the head
        // picks the retainer adjustment.
        limit = second;
        std::memcpy(text, secondText, sizeof text);
        head = m_pModuleRecord->HeadType2;
    }
    const std::int32_t allowed = head == kZANHead ? AdjustHeightForRetainerZAN(*this, MmToUm(limit), 0)
                                                  : AdjustHeightForRetainer(*this, MmToUm(limit), 0);
    const double placed = m_pModuleRecord->PlacedPartsHeight;
    // A height equal to the limit passes, while a negative one is reported like one that is too
    // tall.
    if (MmToUm(placed) >= 0 && MmToUm(placed) <= allowed) {
        const int answer = CheckPlacedPartsHeightByTool(status);
        Trace("PlacedPartsChk OK");
        return answer;
    }
    Trace("PlacedPartsChk NG");
    char height[32], allowedText[32];
    std::snprintf(height, sizeof height, "%.3f", placed);
    std::snprintf(allowedText, sizeof allowedText, "%.1f", UmToMm(allowed));
    return modulecheck::Report(*this, kPlacedPartsHeight, 0, {height, text, allowedText}, status);
}

int CUnitCoreModuleData::CheckPlacedPartsHeightByTool(ERROR_INFO* status) {
    if (m_pModuleRecord == nullptr || (m_pModuleRecord->HeadType1 != 20 && m_pModuleRecord->HeadType1 != 25))
        return 1;
    CUnitCorePlaceSeq* places = PriPlaces();
    std::uint16_t count = 0;
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&count, status)) return 0;
    // May be negative when the retainer is thicker than what the panel stands above its pallet,
    // which then leaves the tools more room.
    const std::int32_t panel =
        PanelAbovePallet(CUnitCoreBoardData::GetInstance(CoreIndex())) - GetPanelRetainerThickness();
    // Starting from the premounted height makes even the first placement clear those parts.
    std::int32_t tallest = MmToUm(m_pModuleRecord->PlacedPartsHeight);
    bool found = false;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int16_t kind = 0;
        double height = 0;
        // A failed getter, or a tool kind without a limit, ends the walk with 0; findings already
        // reported for earlier steps remain.
        if (!places->GetProgToolKind(i, &kind, status) || !places->GetProgHeight(i, &height, status)) return 0;
        const std::int32_t limit = ToolHeightLimit(kind);
        if (limit == 0) return 0;
        // The step's own part is included before the comparison, and the maximum never falls, so
        // each step is judged against everything placed up to and including it. With kind 2 and
        // `panel` at 400, a tallest part of 6100 just passes (6500), while 6200 gives 6600 and is
        // reported.
        tallest = std::max(tallest, MmToUm(height));
        if (limit < tallest + panel) {
            ReportTallPartOrder(*this, i, 0, status);
            found = true;
        }
    }
    Trace(found ? "GJV Part Exist Check:Exist" : "GJV Part Exist Check:None");
    // Findings do not change the answer; `found` only selects the trace text.
    return 1;
}

/*
 * Hands the board data requests on to the core through Forward. The forwarding methods come from
 * the same getter list that the core expands, so a new list entry reaches both sides.
 */
#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"

#include "platform/NumericHelpers.h"

#define WOX_PANEL(name, type, field, facade)                                          \
    WOX_WHEN(facade, int CUnitBoardData::name(type* value, ErrStatus* status) {       \
        return Forward(&CUnitCoreBoardData::name, value, status);                     \
    })
#define WOX_BOARD(name, type, field, facade)                                                             \
    WOX_WHEN(facade, int CUnitBoardData::name(std::int16_t boardNum, type* value, ErrStatus* status) {   \
        return Forward(&CUnitCoreBoardData::name, boardNum, value, status);                              \
    })
#define WOX_OWN(name, params, args, facade) \
    WOX_WHEN(facade, int CUnitBoardData::name params { return Forward(&CUnitCoreBoardData::name, WOX_ARGS args); })
#include "ModuleClasses/Unit/ProdProg/Board/BoardDataGetters.def"

// The second parameter is ignored; a failure shows only in the return value.
int CUnitBoardData::GetProgTraceability(std::int32_t* value, std::int32_t*) {
    ErrStatus scratch{0, 0};
    return Forward(&CUnitCoreBoardData::GetProgTraceability, value, &scratch);
}

double CUnitBoardData::GetPanelThicknessMinusPalette() {
    ErrStatus scratch{0, 0};
    double panel = 0.0;
    double palette = 0.0;
    if (!GetProgPaletteThickness(&palette, &scratch)) palette = 0.0;
    // No palette thickness, or one that cannot be read, answers 0.0 and not the full panel
    // thickness. A panel of 1.6 with a palette of 0.4 gives 1.2.
    if (MmToUm(palette) == MmToUm(0.0)) return 0.0;
    if (!GetProgPanelThickness(&panel, &scratch)) panel = 0.0;
    return panel - palette;
}

#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"

#include "platform/NumericHelpers.h"

int CUnitBoardData::GetProgPanelSizeX(double* value, ErrStatus* status) {
    return Forward(&CUnitCoreBoardData::GetProgPanelSizeX, value, status);
}

int CUnitBoardData::GetProgPanelSizeY(double* value, ErrStatus* status) {
    return Forward(&CUnitCoreBoardData::GetProgPanelSizeY, value, status);
}

int CUnitBoardData::GetProgPanelThickness(double* value, ErrStatus* status) {
    return Forward(&CUnitCoreBoardData::GetProgPanelThickness, value, status);
}

int CUnitBoardData::GetProgPaletteThickness(double* value, ErrStatus* status) {
    return Forward(&CUnitCoreBoardData::GetProgPaletteThickness, value, status);
}

int CUnitBoardData::GetProgTraceability(std::int32_t* value, std::int32_t*) {
    ErrStatus scratch{0, 0};
    return Forward(&CUnitCoreBoardData::GetProgTraceability, value, &scratch);
}

double CUnitBoardData::GetPanelThicknessMinusPalette() {
    ErrStatus scratch{0, 0};
    double panel = 0.0;
    double palette = 0.0;
    if (!GetProgPaletteThickness(&palette, &scratch)) palette = 0.0;
    if (MmToUm(palette) == MmToUm(0.0)) return 0.0;
    if (!GetProgPanelThickness(&panel, &scratch)) panel = 0.0;
    return panel - palette;
}

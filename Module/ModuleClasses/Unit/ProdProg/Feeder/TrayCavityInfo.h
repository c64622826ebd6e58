#pragma once
// The cavity record of a tray that the TVR stroke test fills for one part, and the part's TVR
// settings from its data source.
#include "ModuleClasses/Unit/ProdProg/Package/PackageRecord.h"

#include <cstdint>

struct TrayCavityInfo {
    std::int16_t TrayDirection = 0;  // 0 to 3 of the feeder record
    std::int16_t ColumnQty = 0, RowQty = 0;
    double Stroke = 0;  // the module's stroke Y, mm
    char Cavity[kTrayInfoSize][kTrayInfoSize] = {};  // '1' a used cavity, [row][column]
    double SlotCentreX = 0, SlotCentreY = 0;         // mm
    double UnitOffset = 0;
    double TrayLength = 0, TrayWidth = 0;
    double FirstPickupX = 0, FirstPickupY = 0;
    double ColumnPitch = 0, RowPitch = 0;
    double PartSizeX = 0, PartSizeY = 0;  // swapped for part directions 1 and 3; 0 for 4 to 7
    double TvrPointX = 0, TvrPointY = 0;
};

// Pick up using TVR (0 no, 1 all parts, 2 the first only), place using it, check the direction,
// with the recognition and check-direction positions (mm); source 0 shape, 1 part number.
struct TvrUse {
    std::int16_t source = -1;
    std::int32_t pick = 0, place = 0, chkDir = 0;
    double recogX = 0, recogY = 0, chkDirX = 0, chkDirY = 0;
};

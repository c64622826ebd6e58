#pragma once
// The item tables of the placement sequence: a PLACEMENT line and a PLACEMENTOPTION line.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

struct PlaceSeqRows {
    static const UnitRow kPlacement[];
    static const UnitRow kOption[];
};

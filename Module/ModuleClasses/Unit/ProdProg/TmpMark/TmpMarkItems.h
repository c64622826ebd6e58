#pragma once
// The item table of a temporary mark's line in the side's MARK section.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

struct TmpMarkRows {
    static const UnitRow kLine[];
};

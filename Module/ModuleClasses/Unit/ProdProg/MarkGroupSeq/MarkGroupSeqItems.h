#pragma once
// The item tables of a mark group: its order line and its sequence line of "MARKGROUP".
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

struct MarkGroupSeqRows {
    static const UnitRow kOrder[];
    static const UnitRow kSequence[];
};

#pragma once
// The item tables of the mark sequence's MARK section: the order lines, the sequence lines and
// the reference-list lines.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

struct MarkSeqRows {
    static const UnitRow kOrder[];
    static const UnitRow kSequence[];
};

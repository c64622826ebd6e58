#pragma once
// The item table of a temporary mark's line in the side's MARK section.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

struct TmpMarkRows {
    static const UnitRow kLine[];
};

// The whole value of a mark line's (temporary or sequence mark) number text held to the limits of the field's kind: a value
// outside them stays outside every later range check instead of wrapping into it.
double MarkItemNumber(FieldKind kind, const char* text);

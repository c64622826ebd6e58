#pragma once
// The scheme and item tables of the inspection unit.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"

namespace InspectionSeqRows {
extern const UnitRow kOrder[];
extern const UnitRow kSkip[];
extern const UnitRow kRest[];
extern const SeqScheme kScheme;
}  // namespace InspectionSeqRows

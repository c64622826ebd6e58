#pragma once
// The scheme and item tables of the solder-inspection unit.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"

namespace SolderInspectionSeqRows {
extern const UnitRow kOrder[];
extern const UnitRow kSkip[];
extern const UnitRow kRest[];
extern const SeqScheme kScheme;
}  // namespace SolderInspectionSeqRows

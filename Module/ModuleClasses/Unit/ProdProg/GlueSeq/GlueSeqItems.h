#pragma once
// The scheme and item tables of the glue unit.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"

namespace GlueSeqRows {
extern const UnitRow kOrder[];
extern const UnitRow kSkip[];
extern const UnitRow kRest[];
extern const UnitRow kGMark[];  // a G mark's process section
extern const SeqScheme kScheme;
}  // namespace GlueSeqRows

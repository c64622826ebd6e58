#pragma once
// The scheme and item tables of the solder-inspection unit.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/IspSeqRows.h"

namespace SolderInspectionSeqRows {
extern const IspSeqTables kTables;
extern const SeqScheme kScheme;
}  // namespace SolderInspectionSeqRows

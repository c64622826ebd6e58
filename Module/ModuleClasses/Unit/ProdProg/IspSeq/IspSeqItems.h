#pragma once
// The scheme and item tables of the inspection unit.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/IspSeqRows.h"

namespace InspectionSeqRows {
extern const IspSeqTables kTables;
extern const SeqScheme kScheme;
}  // namespace InspectionSeqRows

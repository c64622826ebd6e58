#pragma once
// The item table of a backup pin of the "BACKUPPIN" section.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

struct BackupPinSeqRows {
    static const UnitRow kSequence[];
};

#pragma once
// The item tables of the mark sequence's MARK section: the order lines, the sequence lines and
// the reference-list lines and the priority lines; and of the ".PROCESS" sections of the marks' blocks, one table per
// mono record (bad, panel-ID and fiducial marks).
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

struct MarkSeqRows {
    static const UnitRow kOrder[];
    static const UnitRow kSequence[];
    static const UnitRow kPriority[];
    static const UnitRow kBSMono[];
    static const UnitRow kLMono[];
    static const UnitRow kFMono[];
};

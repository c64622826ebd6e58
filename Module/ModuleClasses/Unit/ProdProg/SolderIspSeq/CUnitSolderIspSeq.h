/*
 * Ties TSeqFacade to the solder-inspection core: the class itself supplies just its name, its
 * constructors and calls coming from the template.
 */
#pragma once
// The per-area facade of the solder-inspection sequence.
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/SeqFacade.h"

class CUnitSolderInspectionSeq : public TSeqFacade<CUnitSolderInspectionSeq, CUnitCoreSolderInspectionSeq> {
public:
    static constexpr const char* kClassName = "CUnitSolderInspectionSeq";

    using TSeqFacade::TSeqFacade;
};

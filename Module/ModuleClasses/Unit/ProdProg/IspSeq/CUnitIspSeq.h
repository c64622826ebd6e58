#pragma once
// The per-area facade of the inspection sequence.
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/SeqFacade.h"

class CUnitInspectionSeq : public TSeqFacade<CUnitInspectionSeq, CUnitCoreInspectionSeq> {
public:
    static constexpr const char* kClassName = "CUnitInspectionSeq";

    using TSeqFacade::TSeqFacade;
};

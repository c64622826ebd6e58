#pragma once
// The per-area facade of the glue sequence.
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/SeqFacade.h"

class CUnitGlueSeq : public TSeqFacade<CUnitGlueSeq, CUnitCoreGlueSeq> {
public:
    static constexpr const char* kClassName = "CUnitGlueSeq";

    using TSeqFacade::TSeqFacade;
};

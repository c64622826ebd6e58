#pragma once
// The per-area facade of the glue sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitGlueSeq : public TUnitFacade<CUnitGlueSeq, CUnitCoreGlueSeq> {
public:
    static constexpr const char* kClassName = "CUnitGlueSeq";

    using TUnitFacade::TUnitFacade;

    // The insert order of the glue record with the sequence ID; as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status);
};

#pragma once
// The per-area facade of the glue sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

class CUnitGlueSeq : public TUnitFacade<CUnitGlueSeq, CUnitCoreGlueSeq> {
public:
    static constexpr const char* kClassName = "CUnitGlueSeq";

    using TUnitFacade::TUnitFacade;

    // PlaceOdrIdx of the glue record with the sequence ID; as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* placeOdrIdx, ErrStatus* status) {
        return ForwardAs(0, &CUnitCoreGlueSeq::SrchSeqIDIdx, seqId, placeOdrIdx, status);
    }
};

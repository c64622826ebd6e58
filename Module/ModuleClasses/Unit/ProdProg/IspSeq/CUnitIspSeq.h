#pragma once
// The per-area facade of the inspection sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"

class CUnitInspectionSeq : public TUnitFacade<CUnitInspectionSeq, CUnitCoreInspectionSeq> {
public:
    static constexpr const char* kClassName = "CUnitInspectionSeq";

    using TUnitFacade::TUnitFacade;

    // PlaceOdrIdx of the record with the sequence ID; as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* placeOdrIdx, ErrStatus* status) {
        return ForwardAs(0, &CUnitCoreInspectionSeq::SrchSeqIDIdx, seqId, nullptr, placeOdrIdx, status);
    }
};

#pragma once
// The per-area facade of the solder-inspection sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"

class CUnitSolderInspectionSeq : public TUnitFacade<CUnitSolderInspectionSeq, CUnitCoreSolderInspectionSeq> {
public:
    static constexpr const char* kClassName = "CUnitSolderInspectionSeq";

    using TUnitFacade::TUnitFacade;

    // PlaceOdrIdx of the record with the sequence ID; as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* placeOdrIdx, ErrStatus* status) {
        return ForwardAs(0, &CUnitCoreSolderInspectionSeq::SrchSeqIDIdx, seqId, nullptr, placeOdrIdx, status);
    }
};

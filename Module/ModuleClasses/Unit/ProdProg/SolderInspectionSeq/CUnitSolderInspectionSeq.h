#pragma once
// The per-area facade of the solder-inspection sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/SolderInspectionSeq/CUnitCoreSolderInspectionSeq.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitSolderInspectionSeq : public TUnitFacade<CUnitSolderInspectionSeq, CUnitCoreSolderInspectionSeq> {
public:
    static constexpr const char* kClassName = "CUnitSolderInspectionSeq";

    using TUnitFacade::TUnitFacade;

    // The insert order of the record with the sequence ID (the record index is not asked); as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status);
};

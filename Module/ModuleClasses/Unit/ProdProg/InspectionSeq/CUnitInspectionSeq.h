#pragma once
// The per-area facade of the inspection sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/InspectionSeq/CUnitCoreInspectionSeq.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitInspectionSeq : public TUnitFacade<CUnitInspectionSeq, CUnitCoreInspectionSeq> {
public:
    static constexpr const char* kClassName = "CUnitInspectionSeq";

    using TUnitFacade::TUnitFacade;

    // The insert order of the record with the sequence ID (the record index is not asked); as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder, ErrStatus* status);
};

#pragma once
// The per-area facade of a sequence unit (glue, inspection, solder inspection): forwards to the
// core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

template <class Self, class Core>
class TSeqFacade : public TUnitFacade<Self, Core> {
public:
    using TUnitFacade<Self, Core>::TUnitFacade;

    // PlaceOdrIdx of the record with the sequence ID; as the core.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* placeOdrIdx, ErrStatus* status) {
        Core* core = this->SelectedCore();
        return core != nullptr ? core->SrchSeqIDIdx(seqId, nullptr, placeOdrIdx, status) : 0;
    }
};

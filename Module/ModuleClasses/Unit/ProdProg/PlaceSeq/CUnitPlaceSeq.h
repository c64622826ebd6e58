#pragma once
// The per-area facade of the placement sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include <cstdint>

class CUnitPlaceSeq : public TUnitFacade<CUnitPlaceSeq, CUnitCorePlaceSeq> {
public:
    static constexpr const char* kClassName = "CUnitPlaceSeq";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core (the rows of PlaceSeqGetters.def marked for the facade); 1 or 0.
#define WOX_FIELD(name, type, expr, facade) WOX_WHEN(facade, int name(std::int16_t index, type* value, ErrStatus* status);)
#define WOX_TEXT(name, field, facade) WOX_WHEN(facade, int name(std::int16_t index, char* value, ErrStatus* status);)
#define WOX_PARTNUM(name, type, facade) WOX_FIELD(name, type, , facade)
#define WOX_PARTNUM_TEXT(name, facade) WOX_TEXT(name, , facade)
#define WOX_FEEDER(name, type, facade) WOX_FIELD(name, type, , facade)
#define WOX_FEEDER_TEXT(name, facade) WOX_TEXT(name, , facade)
#define WOX_SHAPE(name, type, facade) WOX_FIELD(name, type, , facade)
#define WOX_SHAPE_TEXT(name, facade) WOX_TEXT(name, , facade)
#define WOX_PACKAGE(name, type, get, facade) WOX_FIELD(name, type, , facade)
#define WOX_PACKAGE_TEXT(name, get, facade) WOX_TEXT(name, , facade)
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, int name params;)
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqGetters.def"
};

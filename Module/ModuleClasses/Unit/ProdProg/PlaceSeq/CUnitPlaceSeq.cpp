/*
 * Defines the facade's forwarding methods by expanding the getter list, each row kind reduced to a
 * call of the core method with the same name.
 */
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitPlaceSeq.h"

// Both lists come in parentheses, so their commas do not split the macro's arguments.
#define WOX_FORWARD(name, params, args) \
    int CUnitPlaceSeq::name params { return Forward(&CUnitCorePlaceSeq::name, WOX_ARGS args); }
// The field expression is dropped, as only the signature matters here; it must match the header's
// declaration.
#define WOX_FIELD(name, type, expr, facade) \
    WOX_WHEN(facade, WOX_FORWARD(name, (std::int16_t index, type* value, ErrStatus* status), (index, value, status)))
#define WOX_TEXT(name, field, facade) WOX_FIELD(name, char, , facade)
#define WOX_PARTNUM(name, type, facade) WOX_FIELD(name, type, , facade)
#define WOX_PARTNUM_TEXT(name, facade) WOX_TEXT(name, , facade)
#define WOX_FEEDER(name, type, facade) WOX_FIELD(name, type, , facade)
#define WOX_FEEDER_TEXT(name, facade) WOX_TEXT(name, , facade)
#define WOX_SHAPE(name, type, facade) WOX_FIELD(name, type, , facade)
#define WOX_SHAPE_TEXT(name, facade) WOX_TEXT(name, , facade)
#define WOX_PACKAGE(name, type, get, facade) WOX_FIELD(name, type, , facade)
#define WOX_PACKAGE_TEXT(name, get, facade) WOX_TEXT(name, , facade)
// These rows bring their own signature, so args must name the parameters of params in the core
// method's order.
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, WOX_FORWARD(name, params, args))
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqGetters.def"
#undef WOX_FORWARD

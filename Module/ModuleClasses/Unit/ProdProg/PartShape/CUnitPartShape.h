#pragma once
// The per-area facade of the part shapes: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitPartShape : public TUnitFacade<CUnitPartShape, CUnitCorePartShape> {
public:
    static constexpr const char* kClassName = "CUnitPartShape";

    using TUnitFacade::TUnitFacade;

    // The getters of PartShapeGetters.def, forwarded to the core; 1 or 0.
#define WOX_SHAPE_FIELD(name, type, expr) int name(std::int16_t n, type* value, ErrStatus* status);
#define WOX_SHAPE_TEXT(name, field) int name(std::int16_t n, char* value, ErrStatus* status);
#define WOX_SHAPE_OWN(name, params, args) int name params;
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeGetters.def"
    // As the core (0 without a core).
    int IsNeedPressCtrlNozzle(std::int16_t n);
    int IsCameraTypeEnabled(std::int16_t n, std::int32_t k);
};

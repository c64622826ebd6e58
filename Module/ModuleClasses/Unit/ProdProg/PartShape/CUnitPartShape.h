#pragma once
// The per-area facade of the part shapes: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitPartShape : public TUnitFacade<CUnitPartShape, CUnitCorePartShape> {
public:
    static constexpr const char* kClassName = "CUnitPartShape";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgShapeName(std::int16_t index, char* value, ErrStatus* status);
    int GetProgHeight(std::int16_t index, double* value, ErrStatus* status);
    int GetProgPinLength(std::int16_t index, double* value, ErrStatus* status);
    int GetProgVisionType(std::int16_t index, std::int16_t* value, ErrStatus* status);
};

#pragma once
// The per-area facade of the part numbers: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitPartNum : public TUnitFacade<CUnitPartNum, CUnitCorePartNum> {
public:
    static constexpr const char* kClassName = "CUnitPartNum";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgTotalPartNum(std::uint16_t* value, ErrStatus* status);
    int GetProgTotalPartShape(std::uint16_t* value, ErrStatus* status);
    int GetProgPartNum(std::int16_t index, char* value, ErrStatus* status);
    int GetProgSeparateAndReject(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgLCRCheck(std::int16_t index, std::int16_t* value, ErrStatus* status);
};

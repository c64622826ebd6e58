#pragma once
// The per-area facade of the adhesive apply parameters: forwards to the core of its job area and
// selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"

#include <cstdint>

class CUnitPaintDiameterData : public TUnitFacade<CUnitPaintDiameterData, CUnitCorePaintDiameterData> {
public:
    static constexpr const char* kClassName = "CUnitPaintDiameterData";

    using TUnitFacade::TUnitFacade;

    // As the core; 1 or 0.
    int GetProgPaintDiameterIndex(const char* name, std::int16_t* index, std::int32_t* number, ErrStatus* status) {
        return Forward(&CUnitCorePaintDiameterData::GetProgPaintDiameterIndex, name, index, number, status);
    }
    int GetProgPaintDiameterName(std::int16_t index, char* value, ErrStatus* status) {
        return Forward(&CUnitCorePaintDiameterData::GetProgPaintDiameterName, index, value, status);
    }
    int SetPaintDiameterGlueMark(std::int16_t index, std::int16_t kind) {
        return Forward(&CUnitCorePaintDiameterData::SetPaintDiameterGlueMark, index, kind);
    }
};

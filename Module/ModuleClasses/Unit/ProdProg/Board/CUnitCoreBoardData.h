#pragma once
// Board and panel data of the module's job. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreBoardData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5308;
    static constexpr std::uint32_t kUnitCode = 0x5308;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreBoardData* GetInstance(int coreIndex);

    explicit CUnitCoreBoardData(int coreIndex) : BUnitCore("CUnitCoreBoardData", kErrBase, kUnitCode, coreIndex) {}

    // Panel length X, mm.
    int GetProgPanelSizeX(double* value, ErrStatus* status);
    // Panel width Y, mm.
    int GetProgPanelSizeY(double* value, ErrStatus* status);
    // Panel thickness, mm.
    int GetProgPanelThickness(double* value, ErrStatus* status);
    // Palette thickness, mm.
    int GetProgPaletteThickness(double* value, ErrStatus* status);
    // The traceability setting.
    int GetProgTraceability(std::int32_t* value1, std::int32_t* value2, ErrStatus* status);

private:
    const void* m_pPanelRecord = nullptr;  // record area: null until a program is loaded
};

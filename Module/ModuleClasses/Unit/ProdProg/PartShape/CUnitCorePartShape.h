#pragma once
// Part shapes of the job. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCorePartShape : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5905;
    static constexpr std::uint32_t kUnitCode = 0x5905;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePartShape* GetInstance(int coreIndex);

    explicit CUnitCorePartShape(int coreIndex) : BUnitCore("CUnitCorePartShape", kErrBase, kUnitCode, coreIndex) {}

    // Shape name (64 characters).
    int GetProgShapeName(std::int16_t index, char* value, ErrStatus* status);
    // Height, mm.
    int GetProgHeight(std::int16_t index, double* value, ErrStatus* status);
    // Pin length, mm.
    int GetProgPinLength(std::int16_t index, double* value, ErrStatus* status);
    // Vision type.
    int GetProgVisionType(std::int16_t index, std::int16_t* value, ErrStatus* status);

private:
    const void* m_pPartShapeRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sPartShapeCount = 0;
};

#pragma once
// Line configuration (MODEL_LIST). One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreLineConfigData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5308;
    static constexpr std::uint32_t kUnitCode = 0x5308;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreLineConfigData* GetInstance(int coreIndex);

    explicit CUnitCoreLineConfigData(int coreIndex)
        : BUnitCore("CUnitCoreLineConfigData", kErrBase, kUnitCode, coreIndex) {}
};

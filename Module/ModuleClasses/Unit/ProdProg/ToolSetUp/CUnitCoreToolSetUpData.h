#pragma once
// Tool set-up of the auto-tool heads. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreToolSetUpData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5607;
    static constexpr std::uint32_t kUnitCode = 0x5607;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreToolSetUpData* GetInstance(int coreIndex);

    explicit CUnitCoreToolSetUpData(int coreIndex)
        : BUnitCore("CUnitCoreToolSetUpData", kErrBase, kUnitCode, coreIndex) {}
};

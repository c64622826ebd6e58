#pragma once
// Adhesive-application (paint diameter) data. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCorePaintDiameterData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x2162;
    static constexpr std::uint32_t kUnitCode = 0x2162;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePaintDiameterData* GetInstance(int coreIndex);

    explicit CUnitCorePaintDiameterData(int coreIndex)
        : BUnitCore("CUnitCorePaintDiameterData", kErrBase, kUnitCode, coreIndex) {}
};

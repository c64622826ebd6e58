#pragma once
// Group device of the board side. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/GroupDeviceModeName.h"

#include <cstdint>

class CUnitCoreGroupDeviceData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x9902;
    static constexpr std::uint32_t kUnitCode = 0x9902;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreGroupDeviceData* GetInstance(int coreIndex);

    explicit CUnitCoreGroupDeviceData(int coreIndex)
        : BUnitCore("CUnitCoreGroupDeviceData", kErrBase, kUnitCode, coreIndex) {}

    // Group-device mode.
    int GetGroupDeviceMode(std::int32_t* value, ErrStatus* status);
    // Display name of the mode.
    int GetGroupDeviceModeName(GroupDeviceModeName* name, ErrStatus* status);
    // System mode (fails when the program holds none).
    int GetSysMode(std::int32_t* value, ErrStatus* status);

private:
    const void* m_pGroupDevice = nullptr;  // record area: null until a program is loaded
};

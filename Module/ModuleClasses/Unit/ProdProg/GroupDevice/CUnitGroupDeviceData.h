#pragma once
// The per-area facade of the group device: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitGroupDeviceData : public TUnitFacade<CUnitGroupDeviceData, CUnitCoreGroupDeviceData, CUnitFacadeUnit> {
public:
    static constexpr const char* kClassName = "CUnitGroupDeviceData";
    static constexpr std::uint32_t kErrBase = 0x9902;

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetGroupDeviceMode(std::int32_t* value, ErrStatus* status);
    int GetGroupDeviceModeName(GroupDeviceModeName* name, ErrStatus* status);
    int GetSysMode(std::int32_t* value, ErrStatus* status);
};

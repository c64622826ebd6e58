#pragma once
// Nests (nozzle changers) of the module. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreNestData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5507;
    static constexpr std::uint32_t kUnitCode = 0x5507;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreNestData* GetInstance(int coreIndex);

    explicit CUnitCoreNestData(int coreIndex) : BUnitCore("CUnitCoreNestData", kErrBase, kUnitCode, coreIndex) {}

    // Sockets of the nozzle changer at a nest position (0 to 5).
    int GetProgSocketTotal(std::int16_t index, std::uint16_t* value, ErrStatus* status);
    // Unit ID (8 characters) of the nozzle changer.
    int GetProgNestUnitID(std::int16_t index, char* value, ErrStatus* status);
    // Nickname (16 characters) of the nozzle in a socket.
    int GetProgNzlNickname(std::int16_t index, std::int16_t socket, char* value, ErrStatus* status);

private:
    const void* m_pNestRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sNestCount = 0;
};

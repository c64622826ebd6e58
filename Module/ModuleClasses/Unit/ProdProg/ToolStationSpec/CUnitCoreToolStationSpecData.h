#pragma once
// Tool-station specification. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreToolStationSpecData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5507;
    static constexpr std::uint32_t kUnitCode = 0x5507;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreToolStationSpecData* GetInstance(int coreIndex);

    explicit CUnitCoreToolStationSpecData(int coreIndex)
        : BUnitCore("CUnitCoreToolStationSpecData", kErrBase, kUnitCode, coreIndex) {}

    // Nickname (36 characters) of a station.
    int GetProgToolStationNickname(std::int16_t index, char* value, ErrStatus* status);
    // Socket total of a station.
    int GetProgSocketTotal(std::int16_t index, std::uint16_t* value, ErrStatus* status);
    // Socket type text (24 characters) of a socket, such as "Tool".
    int GetProgSocketType(std::int16_t index, std::int16_t socket, char* value, ErrStatus* status);

private:
    const void* m_pStationRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sStationCount = 0;
};

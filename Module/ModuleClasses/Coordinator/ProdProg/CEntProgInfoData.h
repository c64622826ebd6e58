#pragma once
// Program-information records in the program-information pool: per job area the selected side,
// per core index the record of the program loaded there.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

#include <cstdint>

class CEntProgInfoData {
public:
    // The record of the job area, made on first use in the program-information pool.
    static CEntProgInfoData* GetInstance(int area) {
        return UnitInstances<CEntProgInfoData, kJobAreas, CSRamAlloc>::Get(area, "CEntProgInfoData", kFault2101);
    }
    explicit CEntProgInfoData(int) {}

    std::int16_t m_sSelectedSide = 0;
};

class CEntCoreProgInfoData {
public:
    static constexpr int kJobNameSize = 52;
    static constexpr int kJobRevisionSize = 12;

    // The record of the core index, made on first use in the program-information pool.
    static CEntCoreProgInfoData* GetInstance(int coreIndex) {
        return UnitInstances<CEntCoreProgInfoData, kCoreIndexes, CSRamAlloc>::Get(coreIndex, "CEntCoreProgInfoData",
                                                                                  kFault2101);
    }
    explicit CEntCoreProgInfoData(int) {}

    static constexpr int kNameSize = 64;  // group name and machine model name

    // The fields of one program.
    struct Names {
        char jobName[kJobNameSize] = {};  // empty: no program loaded
        char revision[kJobRevisionSize] = {};
        std::uint16_t side = 0;       // 0 top, 1 bottom
        std::uint16_t groupFlag = 0;  // 0 root of the job server, 1 the group named next
        char groupName[kNameSize] = {};
        char modelName[kNameSize] = {};
    };

    Names m_current;
    std::uint16_t m_usCopyJobFlag = 0;  // 0 after the open of the master job, 0xFFFF after a full clear
    Names m_second;                     // emptied with the record
};

#pragma once
// What the package checks read of a feeder ID and of the module: the position within the stage,
// the stage, the slot number shown in messages, and the sibling units of the package core.
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <cstdint>

namespace package {

inline std::int32_t Position(std::int32_t feederId) { return feederId % 1000; }
inline bool OnStage1(std::int32_t feederId) { return (feederId / 1000) % 10 == 1; }
inline std::int32_t SlotNumber(std::int32_t feederId) { return feederId % 100; }
inline std::int32_t Lane(std::int32_t feederId) { return (feederId / 10000) % 10; }

// The units of the core index the checks read.
struct Siblings {
    explicit Siblings(int core)
        : feeders(CUnitCoreFeederData::GetInstance(core)),
          module(CUnitCoreModuleData::GetInstance(core)),
          parts(CUnitCorePartNum::GetInstance(core)),
          shapes(CUnitCorePartShape::GetInstance(core)) {}
    bool Ready() const { return feeders != nullptr && module != nullptr && parts != nullptr && shapes != nullptr; }

    CUnitCoreFeederData* feeders;
    CUnitCoreModuleData* module;
    CUnitCorePartNum* parts;
    CUnitCorePartShape* shapes;
};

// The stage type of the feeder's stage.
inline int StageTypeOf(CUnitCoreModuleData& module, std::int32_t feederId, std::int16_t* stage, ErrStatus* status) {
    return OnStage1(feederId) ? module.GetProgStageType1(stage, status) : module.GetProgStageType2(stage, status);
}

// A number as the messages show it.
struct Text {
    char s[32];
};
Text Format(const char* format, double value);
Text Format(const char* format, int value);

}  // namespace package

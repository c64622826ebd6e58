#pragma once
// The loaders of one core index: machine configuration, part data and sequences, each existing
// per core index and initialised with the download coordinator.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreMachineConfig.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

#include <cstdint>

template <class Self>
class TCooCoreLoader : public BCooProdProg {
public:
    static Self* GetInstance(int coreIndex) {
        return UnitInstances<Self, kCoreIndexes>::Get(coreIndex, Self::kClassName, 0x2101);
    }
    explicit TCooCoreLoader(int coreIndex) : BCooProdProg(Self::kClassName, coreIndex) {}
    void InitPerJob() override {}
};

// Part numbers, shapes and packages of the feeders and their lists. The part-data units do not
// load records yet, so a program holds no part data: the load passes and the clear empties the
// units.
class CCooCoreCrePartData : public TCooCoreLoader<CCooCoreCrePartData> {
public:
    static constexpr const char* kClassName = "CCooCoreCrePartData";
    using TCooCoreLoader::TCooCoreLoader;
    // 1 loaded, 0 failed; the first word is not used.
    int CreatePartData(std::int16_t ignored, std::uint32_t job, ErrStatus* status);
    void ClearPartData();
};

// The sequences (placement, marks, glue, inspection, backup pins) come with their units; until
// then a program holds no sequence and the load passes.
class CCooCoreCreSeqData : public TCooCoreLoader<CCooCoreCreSeqData> {
public:
    static constexpr const char* kClassName = "CCooCoreCreSeqData";
    using TCooCoreLoader::TCooCoreLoader;
    // 1 loaded, 0 failed; the first word is not used.
    int CreateSeqData(std::int16_t ignored, std::uint32_t job, std::uint16_t side, const char* modelName,
                      ErrStatus* status);
    void ClearSeqData() {}
};

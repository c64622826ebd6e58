#pragma once
// The loaders of one core index: machine configuration, part data and sequences. Their loading
// steps come with the units they load; here they exist per core index and are initialised with
// the download coordinator.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

template <class Self>
class TCooCoreLoader : public BCooProdProg {
public:
    static Self* GetInstance(int coreIndex) {
        return UnitInstances<Self, kCoreIndexes>::Get(coreIndex, Self::kClassName, 0x2101);
    }
    explicit TCooCoreLoader(int coreIndex) : BCooProdProg(Self::kClassName, coreIndex) {}
    void InitPerJob() override {}
};

class CCooCoreCreMachineConfig : public TCooCoreLoader<CCooCoreCreMachineConfig> {
public:
    static constexpr const char* kClassName = "CCooCoreCreMachineConfig";
    using TCooCoreLoader::TCooCoreLoader;
};

class CCooCoreCrePartData : public TCooCoreLoader<CCooCoreCrePartData> {
public:
    static constexpr const char* kClassName = "CCooCoreCrePartData";
    using TCooCoreLoader::TCooCoreLoader;
};

class CCooCoreCreSeqData : public TCooCoreLoader<CCooCoreCreSeqData> {
public:
    static constexpr const char* kClassName = "CCooCoreCreSeqData";
    using TCooCoreLoader::TCooCoreLoader;
};

#pragma once
// The loaders of one core index: machine configuration, part data and sequences, each existing
// per core index and initialised with the download coordinator.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreMachineConfig.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

#include <cstdint>
#include <string>
#include <vector>

template <class Self>
class TCooCoreLoader : public BCooProdProg {
public:
    static Self* GetInstance(int coreIndex) {
        return UnitInstances<Self, kCoreIndexes>::Get(coreIndex, Self::kClassName, 0x2101);
    }
    explicit TCooCoreLoader(int coreIndex) : BCooProdProg(Self::kClassName, coreIndex) {}
    void InitPerJob() override {}
};

class CUnitCoreAVLData;
class CUnitCoreFeederData;
class CUnitCoreModuleData;
class CUnitCorePartNum;
class CUnitCorePartPackage;
class CUnitCorePartShape;

// Part data of the feeders and their AVLs: the AVLs, the part numbers (records for the distinct
// names of the feeders and AVLs, each loaded from its PARTNO block), the part shapes with the
// override section of the module kind, the placing-deviation marks and the packages.
class CCooCoreCrePartData : public TCooCoreLoader<CCooCoreCrePartData> {
public:
    static constexpr const char* kClassName = "CCooCoreCrePartData";
    using TCooCoreLoader::TCooCoreLoader;
    void InitPerJob() override;
    // 1 loaded, 0 failed; the first word is not used.
    int CreatePartData(std::int16_t ignored, std::uint32_t job, ErrStatus* status);
    void ClearPartData();
    // The number of distinct part-number names (any case) of the feeders and their AVLs.
    int CountAllPartNum(std::int16_t* count, ErrStatus* status);

    // The override section of the shapes of a module kind ("PARTSHAPE.OVERRIDE_WOX" for kinds 1
    // and 2, "PARTSHAPE.OVERRIDE_KES" for 6 and 7); null for any other kind.
    static const char* OverrideSection(std::uint32_t moduleKind);

private:
    // A part number of an AVL and its position (row, member).
    struct AVLMember {
        std::string name;
        std::int16_t row, column;
    };
    int PriAVLDt(std::uint32_t job, ErrStatus* status);
    int PriSetAVLName(ErrStatus* status);
    int PriSetAVLDt(std::uint32_t job, std::int16_t count, ErrStatus* status);
    int PriAVLPartNumbers(std::vector<AVLMember>* members) const;
    int PriFeederPartNumbers(std::vector<std::string>* names, ErrStatus* status);
    int PriPrtNumDt(std::uint32_t job, ErrStatus* status);
    int PriSetPrtNumName(ErrStatus* status);
    int PriSetPrtNumDt(std::uint32_t job, std::int16_t count, ErrStatus* status);
    int PriPrtShpDt(std::uint32_t job, ErrStatus* status);
    int PriSetPrtShpName(ErrStatus* status);
    int PriSetPrtShpDt2(std::uint32_t job, std::int16_t n, const char* overrideSection, ErrStatus* status);
    int PriSetPlaceDeviateMarkData(std::uint32_t job, ErrStatus* status);
    int PriPrtPckDt(std::uint32_t job, ErrStatus* status);
    int PriAlcPrtPck(std::uint16_t* packages, ErrStatus* status);
    int PriSetPrtPckName(ErrStatus* status);
    int PriSetPrtPckDt(std::uint32_t job, std::uint16_t packages, ErrStatus* status);

    CUnitCoreModuleData* m_pModule = nullptr;
    CUnitCorePartNum* m_pPartNum = nullptr;
    CUnitCorePartShape* m_pPartShape = nullptr;
    CUnitCorePartPackage* m_pPartPackage = nullptr;
    CUnitCoreFeederData* m_pFeeder = nullptr;
    CUnitCoreAVLData* m_pAVL = nullptr;
};

// The sequence loader of the core index comes with its own header.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreSeqData.h"

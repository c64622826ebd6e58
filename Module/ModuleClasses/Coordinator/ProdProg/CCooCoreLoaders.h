#pragma once
// The loaders of one core index: machine configuration, part data and sequences, each existing
// per core index and initialised with the download coordinator.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/BlockAccess.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreMachineConfig.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

#include <cstdint>
#include <string>
#include <vector>

template <class Self>
class TCooCoreLoader : public BCooProdProg {
public:
    static Self* GetInstance(int coreIndex) {
        return UnitInstances<Self, kCoreIndexes>::Get(coreIndex, Self::kClassName, kFault2101);
    }
    explicit TCooCoreLoader(int coreIndex) : BCooProdProg(Self::kClassName, coreIndex) {}
    void InitPerJob() override {}
};

class CUnitCoreAVLData;
struct JobChangedBlock;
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

    // The part-data updates of a temporary job's changed blocks; 0 for a block whose further
    // value is not 0. The shape's section follows the module kind ("PARTSHAPE.OVERRIDE_KES" for
    // kinds 6 and 7, "PARTSHAPE.OVERRIDE_WOX" for any other).
    int UpdatePartShapeBlock(std::uint32_t job, std::int16_t shape, const JobChangedBlock& block, ErrStatus* status);
    int UpdatePackageBlock(std::uint32_t job, std::int16_t package, const JobChangedBlock& block, ErrStatus* status);
    // The part number again from its block, then its shape and package records (a changed name
    // of either is followed).
    int UpdatePartNumberBlock(std::uint32_t job, std::int16_t part, const JobChangedBlock& block, ErrStatus* status);
    // The differences of the shape and the package records in the update.
    struct RecordKind;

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
    // The PARTNO block of part number i.
    BlockResult PriSetPrtNumDt2(std::uint32_t job, std::int16_t i, ErrStatus* status);
    int PriPrtShpDt(std::uint32_t job, ErrStatus* status);
    int PriSetPrtShpName(ErrStatus* status);
    // One shape of the name into record n; the vision handoff only with visionStep on a full load.
    int PriSetPrtShpDt2(std::uint32_t job, std::int16_t n, const char* overrideSection, const char* name,
                        ErrStatus* status, bool visionStep);
    int PriSetPlaceDeviateMarkData(std::uint32_t job, ErrStatus* status);
    int PriPrtPckDt(std::uint32_t job, ErrStatus* status);
    int PriAlcPrtPck(std::uint16_t* packages, ErrStatus* status);
    int PriSetPrtPckName(ErrStatus* status);
    int PriSetPrtPckDt(std::uint32_t job, std::uint16_t packages, ErrStatus* status);
    // The PACKAGE block of the name into package record i; 0 only when the loader fails.
    int PriSetPrtPckDt2(std::uint32_t job, std::int16_t i, const char* name, ErrStatus* status);

    // --- Part-data update of a temporary job (CCooCoreCrePartDataUpdate.cpp) -----------------
    int PriUpdatePartNumRelat(std::uint32_t job, std::int16_t b, ErrStatus* status);
    int PriSetPrtNumOneDt(std::uint32_t job, std::int16_t b, ErrStatus* status);
    int PriUpdatePartShape(std::uint32_t job, std::int16_t b, ErrStatus* status);
    int PriUpdatePartPackage(std::uint32_t job, std::int16_t b, ErrStatus* status);
    // The decisions of both kinds: the record of b's new name reloaded in place, renamed, moved
    // into a freed slot or entered new.
    int PriUpdateRecord(const RecordKind& kind, std::uint32_t job, std::int16_t b, ErrStatus* status);
    // found := 1 when b's name is one of the records in use.
    int PriSearchRecord(const RecordKind& kind, std::int16_t b, std::int32_t* found, ErrStatus* status);
    // used := 1 when the record b references now carries the name of another part number's.
    int PriSearchBeforeRecord(const RecordKind& kind, std::int16_t b, std::int32_t* used, ErrStatus* status);
    // same := 1 when b's name is that of the record b references.
    int PriCompareRecord(const RecordKind& kind, std::int16_t b, std::int32_t* same, ErrStatus* status);
    // shared := 1 when another part number references b's record.
    int PriCompareRecordIndex(const RecordKind& kind, std::int16_t b, std::int32_t* shared, ErrStatus* status);
    // Frees b's record: the last record moves into its slot and its part numbers follow it.
    int PriExchangeRecordIndex(const RecordKind& kind, std::int16_t b, ErrStatus* status);
    // b's record of its name (a new one when the name is new), reloaded.
    int PriSetRecordOneDt(const RecordKind& kind, std::uint32_t job, std::int16_t b, ErrStatus* status);
    // b's record reloaded; with rename the record takes b's name first.
    int PriUpdateRefRecordDt(const RecordKind& kind, std::uint32_t job, std::int16_t b, bool rename,
                             ErrStatus* status);
    // The vision part data of b from its shape.
    int PriVaSetPartData(std::uint32_t job, std::int16_t b, ErrStatus* status);
    // The part data ids of b's shape from a part number that shares it: the checker's platform
    // registers no pass, so none is copied.
    int PriVaUpdatePartData(std::int16_t b, ErrStatus* status);

    CUnitCoreModuleData* m_pModule = nullptr;
    CUnitCorePartNum* m_pPartNum = nullptr;
    CUnitCorePartShape* m_pPartShape = nullptr;
    CUnitCorePartPackage* m_pPartPackage = nullptr;
    CUnitCoreFeederData* m_pFeeder = nullptr;
    CUnitCoreAVLData* m_pAVL = nullptr;
};

// The sequence loader of the core index comes with its own header.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreSeqData.h"

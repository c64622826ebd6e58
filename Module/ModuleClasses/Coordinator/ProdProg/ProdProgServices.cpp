// The check engine's program services answered by the production-program coordinators and the
// unit facades of each job area, and the checker library's wiring that installs them. Also the
// loaded program as the job access asks for it.
#include "Interface/LibraryContext.h"
#include "Engine/ProgramServices.h"
#include "Library/LibraryWiring.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "MemoryAllocator/CDRamAlloc.h"
#include "Settings/CUnitControlDataCheck.h"
#include "MemoryAllocator/CSRamAlloc.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCreFacades.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/SeqIdLookup.h"
#include "ModuleClasses/Coordinator/ProdProg/UnitRegistry.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitHolderSetupData.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitPlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitPlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitPartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitPartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"
#include "ModuleClasses/Unit/ProdProg/Trough/CTroughDesignDataManager.h"
#include "Readers/VaSectionAccess.h"

#include <cstdint>

namespace {

// The coordinators of an area that the engine's start-up makes before the units' facades.
constexpr const AreaObject* kCoordinatorObjects[] = {
    &kAreaObject<CCooProdProg>,
    &kAreaObject<CCooCreMachineConfig>,
    &kAreaObject<CCooCrePartData>,
    &kAreaObject<CCooCreSeqData>,
};

// Makes the coordinators and the start-up facades of the units of an area; false when one is missing.
bool MakeAreaObjects(int area) {
    // Ends at the first object that cannot be made and undoes nothing here: objects already made,
    // in this area and in earlier ones, stay until DeleteAreaObjects runs.
    for (const AreaObject* object : kCoordinatorObjects)
        if (!object->make(area)) return false;
    // A unit whose startUp is null takes no part in start-up; it is passed over and does not count
    // as a failure.
    for (const UnitEntry& unit : Units())
        if (unit.startUp != nullptr && !unit.startUp->make(area)) return false;
    return true;
}

// Deletes what MakeAreaObjects made for an area (each object once; none made is no fault).
void DeleteAreaObjectsOf(int area) {
    // The coordinators go first here too, in the order of making and not its reverse, so a
    // facade's destroy runs after its area's coordinators were destroyed and must not count on
    // them.
    for (const AreaObject* object : kCoordinatorObjects) object->destroy(area);
    for (const UnitEntry& unit : Units())
        if (unit.startUp != nullptr) unit.startUp->destroy(area);
}

// Holds no data of its own: each call looks up the coordinator or facade for its area or core and
// passes the question on. A null instance becomes the answer 0 or false, so callers can ask before
// the objects are made. Methods that take a core use the index as it is; those that take an area
// and need a core facade ask for core area * 2.
class CProdProgServices final : public IProgramServices, public IJobUnitLookup {
public:
    bool CreateAreaObjects() override {
        ERROR_INFO status{0, 0};
        // The pools come before any area object. If the first fails, the second is not tried.
        if (!CDRamAlloc::GetInstance()->CreatePool(&status) || !CSRamAlloc::GetInstance()->CreatePool(&status))
            return false;
        for (int area = 0; area < kJobAreas; ++area)
            if (!MakeAreaObjects(area)) return false;
        if (CCooMachineConfigCheck::GetInstance() == nullptr) return false;
        if (CTroughDesignDataManager::GetInstance() == nullptr) return false;
        // Registered last, so that a start-up that fails on the way does not offer this lookup to
        // the job access.
        SetJobUnitLookup(this);
        return true;
    }
    // The per-area coordinators and facades and the machine-configuration check; the cores and
    // their records stay with the library.
    void DeleteAreaObjects() override {
        // The lookup is withdrawn before anything is destroyed, so that the job access cannot come
        // through it to coordinators that are already gone.
        SetJobUnitLookup(nullptr);
        for (int area = 0; area < kJobAreas; ++area) DeleteAreaObjectsOf(area);
        CCooMachineConfigCheck::DeleteInstance();
    }
    // The coordinator of each job area reads the control file when it is initialised.
    void InitCoordinator(int area) override {
        if (CCooProdProg* prog = CCooProdProg::GetInstance(area)) prog->InitPerJob();
        // The control data has one instance for all areas, so the mode is read again into the same
        // object at each area's initialisation, even when that area has no coordinator.
        if (CUnitControlDataCheck* control = CUnitControlDataCheck::GetInstance()) control->GetModeFromIniFile();
    }

    void SetVisionAccessMode(int laneKind) override { VaSetAccessMode(laneKind); }
    void ClearCurrentProg(int area) override {
        // The status stays local: a caller does not learn whether the clearing failed.
        ERROR_INFO status{0, 0};
        if (CCooProdProg* prog = CCooProdProg::GetInstance(area)) prog->ClearCurrentProg(0, &status, 1);
    }
    // A lane's download starts with a clear status, so that no code left by an earlier lane or
    // module reaches it.
    int DownloadCurrentProg(int area, const DownloadArgs& a, ERROR_INFO* status) override {
        // Cleared before the coordinator is looked up, so a missing coordinator answers 0 with a
        // clear status and not with an old code.
        if (status != nullptr) *status = {0, 0};
        CCooProdProg* prog = CCooProdProg::GetInstance(area);
        // Side and second name flag are narrowed to 16 unsigned bits on the way; a side of -1
        // would arrive as 65535.
        return prog != nullptr ? prog->DownloadCurrentProg(a.mode, a.jobName, a.revision,
                                                           static_cast<std::uint16_t>(a.side),
                                                           static_cast<std::uint16_t>(a.secondNameFlag), a.name3,
                                                           a.name4, a.flag, status)
                               : 0;
    }
    int IsProgLoaded(int area) override {
        std::int32_t loaded = 0;
        ERROR_INFO status{0, 0};
        CCooProdProg* prog = CCooProdProg::GetInstance(area);
        // The call's own result says whether the query worked, `loaded` says what it found. A
        // failed query therefore reads as "not loaded", and its status is dropped.
        return prog != nullptr && prog->IsProgLoaded(&loaded, &status) ? loaded : 0;
    }

    // 0 while the feeder data holds no records (the feeder unit loads none yet): the program's
    // placements are then not known.
    int GetProgTotalPlaceSeq(int area, std::uint16_t* count, ERROR_INFO*) override {
        // The caller's status parameter is left unnamed and untouched; a failure shows only in the
        // answer 0.
        ERROR_INFO own{0, 0};
        *count = 0;
        CUnitFeederData* feeder = CUnitFeederData::GetInstance(area);
        return feeder != nullptr && feeder->GetProgTotalPlaceSeq(count, &own) ? 1 : 0;
    }
    int GetProgModuleType(int area, std::int16_t* type, ERROR_INFO* status) override {
        CUnitModuleData* module = CUnitModuleData::GetInstance(area);
        return module != nullptr ? module->GetProgModuleType(type, status) : 0;
    }
    int GetProgModuleCount(int area, std::int16_t* count, ERROR_INFO* status) override {
        CUnitModuleData* module = CUnitModuleData::GetInstance(area);
        return module != nullptr ? module->GetProgModuleCount(count, status) : 0;
    }
    int GetProgBoardFlow(int area, std::int16_t* flow, ERROR_INFO* status) override {
        // Core facades are indexed by core, not by area: area 0 asks core 0, area 1 asks core 2.
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(area * 2);
        std::int32_t value = 0;
        // The unit writes 32 bits and the interface takes 16, hence the step through `value`. On
        // failure *flow keeps what the caller had in it.
        if (module == nullptr || !module->GetProgBoardFlow(&value, status)) return 0;
        *flow = static_cast<std::int16_t>(value);
        return 1;
    }
    int GetProgPairedModuleProduction(int area, std::int32_t* paired, ERROR_INFO* status) override {
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(area * 2);
        return module != nullptr ? module->GetProgPairedModuleProduction(paired, status) : 0;
    }
    int GetInterModuleData(int area, InterModuleData* data, ERROR_INFO* status) override {
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(area * 2);
        CUnitBoardData* board = CUnitBoardData::GetInstance(area);
        // These values are required, and the chain stops at the first that fails. Fields read
        // before it are already overwritten while the marks are still the old ones, so after an
        // answer of 0 the caller must not use `data`.
        if (module == nullptr || board == nullptr || !module->GetProgBoardFlow(&data->boardFlow, status) ||
            !module->GetProgPairedModuleProduction(&data->paired, status) ||
            !module->GetProgPanelStopPosOffsetForPair(&data->stopPosOffset, status) ||
            !module->GetProgPanelStopPosOffsetForPair2(&data->stopPosOffset2, status) ||
            !module->GetProgModuleType(&data->moduleType, status) ||
            !module->GetProgModuleRevision(&data->revision, status))
            return 0;
        // From here on the values are optional. Their errors go into a separate status, so that an
        // answer of 1 does not come with an error code from a missing panel size or mark.
        ERROR_INFO own{0, 0};
        if (!board->GetProgPanelSizeX(&data->panelSizeX, &own)) data->panelSizeX = 0.0;
        // The caller may pass the same structure again; without this the marks of the earlier call
        // would stay in front of the new ones.
        data->marks.clear();
        // A program without mark records has no fiducial mark.
        CUnitMarkSeq* marks = CUnitMarkSeq::GetInstance(area);
        std::uint16_t count = 0;
        if (marks == nullptr || !marks->GetProgMarkSeqCount(&count, &own)) return 1;
        // The getters take a signed 16-bit index, so the count is compared as one; the walk covers
        // counts up to 32767.
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
            InterModuleMark m{};
            // The type is read first because the test for 'F' needs it. A record of another type,
            // or with a value that cannot be read, is skipped without failing the whole call: of
            // four records, one not 'F' and one without a position leave two marks. A mark's place
            // in the list is therefore not its record index.
            if (!marks->GetProgMarkType(i, m.type, &own) || m.type[0] != 'F' || !marks->GetProgBoardNum(i, &m.boardNum, &own) ||
                !marks->GetProgRef(i, m.ref, &own) || !marks->GetProgSeqID(i, &m.seqId, &own) ||
                !marks->GetProgMarkClass(i, &m.markClass, &own) || !marks->GetProgMarkPosX(i, &m.posX, &own))
                continue;
            data->marks.push_back(m);
        }
        return 1;
    }
    int GetModuleModelCode(int core, std::int32_t* code) override {
        *code = 0;
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
        // The leading :: picks the free function; without it the name would find this member,
        // which hides it.
        return module != nullptr ? ::GetModuleModelCode(*module, code) : 0;
    }
    int GetProgModuleRevision(int core, std::int16_t* revision, ERROR_INFO* status) override {
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
        return module != nullptr ? module->GetProgModuleRevision(revision, status) : 0;
    }
    int GetProgConveyorType(int core, std::int16_t* type, ERROR_INFO* status) override {
        CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
        return module != nullptr ? module->GetProgConveyorType(type, status) : 0;
    }

    // IJobUnitLookup: the record ids that the loaded sequences hold.
    bool HasSeqId(JobSeqKind kind, int coreIndex, long id) override { return HasSequenceId(kind, coreIndex, id); }
    bool SeqIds(JobSeqKind kind, int coreIndex, std::vector<std::int32_t>& ids) override {
        return SequenceIds(kind, coreIndex, ids);
    }
    bool GetCurrentProgInfo(int coreIndex, int& side, std::string& modelName, ERROR_INFO& status) override {
        CCooCoreProdProg* prog = CCooCoreProdProg::GetInstance(coreIndex);
        std::int16_t s = 0;
        // Filled with zeros, so that a name shorter than the buffer ends properly when it is
        // assigned to the string below. `side` and `modelName` are written only once both reads
        // have succeeded.
        char model[CEntCoreProgInfoData::kNameSize] = {};
        if (prog == nullptr || !prog->GetCurrentProgSide(&s, &status) || !prog->GetProgModelName(model, &status))
            return false;
        side = s;
        modelName = model;
        return true;
    }
    // The placement sequences of the paired module's feeders, loaded by the single instance
    // through the host's reader.
    bool PairModuleSeqIds(int coreIndex, std::vector<std::int32_t>& ids) override {
        ids.clear();
        ERROR_INFO status{0, 0};
        CUnitCoreFeederData* pair = CUnitCoreFeederData::GetSingleInstance(coreIndex);
        std::uint16_t total = 0;
        // The order matters: the table is created first, then its entries are counted, and only
        // then are they copied out.
        if (pair == nullptr || !pair->CreatePairModuleSeqTbl(kHostHandle, &status) ||
            !pair->GetProgTotalPlaceSeq(&total, &status))
            return false;
        // GetPairModuleSeqTbl gets a bare pointer and no length, so the list must have its full
        // size beforehand.
        ids.resize(total);
        // An empty table is a success and skips the copy, since data() of an empty vector may be
        // null. If the copy fails, `ids` keeps its `total` entries, so use them only when the
        // answer is true.
        return total == 0 || pair->GetPairModuleSeqTbl(ids.data(), &status) != 0;
    }
    // The area is ignored because there is one single instance, the one PairModuleSeqIds loads;
    // destroying it ends it for every core.
    void DestroyFeederData(int) override { CUnitCoreFeederData::DestroySingleInstance(); }
};

// Static lifetime is needed: the engine and the job access both keep the address of this object.
CProdProgServices g_services;

}  // namespace

// Only registers the services. The objects behind them are made later, when CreateAreaObjects is
// called.
void WireCheckerLibrary() { SetProgramServices(&g_services); }

#pragma once
// The machine-configuration loader of one core index: line configuration, board, group device and
// the machine configuration of the model (feeders, module, nozzle data, nests, tool
// stations, holders, paint diameter, tool set-up), then the place-order table from the feeders.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

#include <cstdint>

class CUnitCoreBoardData;
class CUnitCoreFeederData;
class CUnitCoreGroupDeviceData;
class CUnitCoreHolderSetUpData;
class CUnitCoreLineConfigData;
class CUnitCoreModuleData;
class CUnitCoreNestData;
class CUnitCoreNozzleSpecData;
class CUnitCorePaintDiameterData;
class CUnitCorePlaceOrderTable;
class CUnitCoreToolSetUpData;
class CUnitCoreToolStationSpecData;

class CCooCoreCreMachineConfig : public BCooProdProg {
public:
    static constexpr const char* kClassName = "CCooCoreCreMachineConfig";
    // CreateMachineConfig answers.
    static constexpr int kLoaded = 0;
    static constexpr int kFailed = -1;
    static constexpr int kPassThrough = 5;  // the module data marks the module to be passed through

    static CCooCoreCreMachineConfig* GetInstance(int coreIndex) {
        return UnitInstances<CCooCoreCreMachineConfig, kCoreIndexes>::Get(coreIndex, kClassName, kFault2101);
    }
    explicit CCooCoreCreMachineConfig(int coreIndex) : BCooProdProg(kClassName, coreIndex) {}

    // Binds the core units of the index.
    void InitPerJob() override;

    // Loads the machine configuration of the job for the lane's side (0 top, else bottom) and the
    // machine model name: kLoaded, kFailed or kPassThrough. The first word is not used.
    int CreateMachineConfig(std::int16_t ignored, std::uint32_t job, std::uint16_t side, const char* modelName,
                            ErrStatus* status);
    // Empties the machine-configuration units of the index.
    void ClearMachineConfig();

    // Nozzle holders of a head of the type (0 for a type without holders).
    static std::int16_t PriGetHolderCnt(std::int16_t headType);

private:
    int PriMakeLineConfigData(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriMakeBoardData(std::uint32_t job, ErrStatus* status);
    int PriMakeGroupDeviceData(std::uint32_t job, std::uint16_t side, ErrStatus* status);
    int PriMakeMachineData(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriMakeMachineData2(std::uint32_t localData, ErrStatus* status);
    int PriMakeNestData(std::uint32_t localData, ErrStatus* status);
    int PriMakeToolStationSpecData(std::uint32_t localData, ErrStatus* status);
    int PriMakeHldSetupData(std::uint32_t localData, ErrStatus* status);
    int PriMakePaintDiameter(std::uint32_t localData, ErrStatus* status);
    int PriMakeToolSetupData(std::uint32_t localData, ErrStatus* status);

    CUnitCoreLineConfigData* m_pLineConfig = nullptr;
    CUnitCoreGroupDeviceData* m_pGroupDevice = nullptr;
    CUnitCoreBoardData* m_pBoard = nullptr;
    CUnitCoreModuleData* m_pModule = nullptr;
    CUnitCoreNestData* m_pNest = nullptr;
    CUnitCoreToolStationSpecData* m_pToolStation = nullptr;
    CUnitCoreHolderSetUpData* m_pHolderSetUp = nullptr;
    CUnitCoreToolSetUpData* m_pToolSetUp = nullptr;
    CUnitCoreFeederData* m_pFeeder = nullptr;
    CUnitCorePlaceOrderTable* m_pPlaceOrder = nullptr;
    CUnitCoreNozzleSpecData* m_pNozzleSpec = nullptr;
    CUnitCorePaintDiameterData* m_pPaintDiameter = nullptr;
};

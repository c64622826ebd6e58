/*
 * Loads one job's machine configuration block by block into the units of a core index and then
 * builds the place order. InitPerJob binds the unit pointers, so it has to run first; a loader
 * that finds its pointer null answers failure. CreateMachineConfig runs the steps in a fixed order
 * and stops at the first one that fails. PriMakeMachineData2 fills the units fed from the machine
 * block while that block is open, module data early, because the nest, tool-station, holder, paint
 * and tool set-up steps take names or head types from it. ClearMachineConfig empties the same
 * units.
 */
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreMachineConfig.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/BlockAccess.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitPlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/Trace.h"

namespace {

// Head types with data of their own: 20 and 25 load the tool set-up, 102 loads the paint
// diameters.
constexpr std::int16_t kHeadZK = 20;
constexpr std::int16_t kHeadZW = 25;
constexpr std::int16_t kHeadZH = 102;
constexpr int kNameLength = 36;  // a nest or tool-station name

// One holder count with the head types that have it. A row of fewer than six types is filled up
// with zeros, which the lookup has to skip.
struct HolderRow {
    std::int16_t holders;
    std::int16_t types[6];
};
// No head type stands in two rows, so the order of the rows does not matter. Types 20 and 25 are
// in the one-holder row; 102 is in none.
constexpr HolderRow kHolderCounts[] = {
    {12, {1, 7, 9, 12, 21, 26}}, {8, {2, 13}}, {4, {3, 5, 10, 11, 18, 19}},
    {2, {8, 17}},                {1, {4, 6, 16, 20, 25, 27}}, {24, {15}},
};

// A failed step traces its label, then "CreateMachineConfig PrgNG".
int Fail(const char* label) {
    Trace(label);
    Trace("CreateMachineConfig PrgNG");
    return CCooCoreCreMachineConfig::kFailed;
}

// Labels a failed step inside the machine block. The kFailed travels up through
// PriMakeMachineData, and CreateMachineConfig then traces its own ERR2.
int Fail2(const char* label) {
    TracePrintf("PriMakeMachineData2 %s", label);
    return CCooCoreCreMachineConfig::kFailed;
}

}  // namespace

// Searches the table row by row: type 13 gives 8, type 15 gives 24. The test for a non-zero entry
// keeps the padding from matching a head type of 0.
std::int16_t CCooCoreCreMachineConfig::PriGetHolderCnt(std::int16_t headType) {
    for (const HolderRow& row : kHolderCounts)
        for (std::int16_t t : row.types)
            if (t != 0 && t == headType) return row.holders;
    // A type in no row, such as 102, counts as having no holders.
    return 0;
}

// The twelve units are all taken for the same index, so loading and clearing touch one core's
// data. Nothing in this class deletes them.
void CCooCoreCreMachineConfig::InitPerJob() {
    const int core = Index();
    m_pLineConfig = CUnitCoreLineConfigData::GetInstance(core);
    m_pGroupDevice = CUnitCoreGroupDeviceData::GetInstance(core);
    m_pBoard = CUnitCoreBoardData::GetInstance(core);
    m_pModule = CUnitCoreModuleData::GetInstance(core);
    m_pNest = CUnitCoreNestData::GetInstance(core);
    m_pToolStation = CUnitCoreToolStationSpecData::GetInstance(core);
    m_pHolderSetUp = CUnitCoreHolderSetUpData::GetInstance(core);
    m_pToolSetUp = CUnitCoreToolSetUpData::GetInstance(core);
    m_pFeeder = CUnitCoreFeederData::GetInstance(core);
    m_pPlaceOrder = CUnitCorePlaceOrderTable::GetInstance(core);
    m_pNozzleSpec = CUnitCoreNozzleSpecData::GetInstance(core);
    m_pPaintDiameter = CUnitCorePaintDiameterData::GetInstance(core);
}

// A failure leaves in the units what the earlier steps had loaded; nothing is rolled back here,
// and ClearMachineConfig is the way to empty them.
int CCooCoreCreMachineConfig::CreateMachineConfig(std::int16_t, std::uint32_t job, std::uint16_t side,
                                                  const char* modelName, ErrStatus* status) {
    Trace("CreateMachineConfig PrgSt");
    if (!PriMakeLineConfigData(job, side, modelName, status)) return Fail("CreateMachineConfig ERR0_1");
    if (!PriMakeBoardData(job, status)) return Fail("CreateMachineConfig ERR1");
    if (!PriMakeGroupDeviceData(job, side, status)) return Fail("CreateMachineConfig ERR0_2");
    const int machine = PriMakeMachineData(job, side, modelName, status);
    // A passed-through module is no failure: it leaves without an error trace and without a
    // place-order table.
    if (machine == kPassThrough) return kPassThrough;
    if (machine != kLoaded) return Fail("CreateMachineConfig ERR2");
    // Comes last because the table is built from feeder data, which PriMakeMachineData has loaded
    // by now.
    if (m_pPlaceOrder == nullptr || !m_pPlaceOrder->CreatePlaceOrderTable(status)) return Fail("CreateMachineConfig ERR3");
    Trace("CreateMachineConfig PrgOK");
    return kLoaded;
}

int CCooCoreCreMachineConfig::PriMakeLineConfigData(std::uint32_t job, std::uint16_t side, const char* modelName,
                                                    ErrStatus* status) {
    // The side picks the block number, 15 for side 0 and 16 for any other value.
    const BlockStep step{"PriMakeLineConfigData", side == 0 ? 15 : 16, "MODEL_LIST", "MODEL_LIST",
                         kMsg2148,                  kMsg2148,             kMsg2148,       kMsg2148};
    const BlockResult r = ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
        return m_pLineConfig != nullptr && m_pLineConfig->CreateLineConfigData(local, modelName, status) != 0;
    }, status);
    // Stricter than the other three block loaders: anything but kLoaded, an absent block included,
    // fails the configuration.
    return r == BlockResult::kLoaded ? 1 : 0;
}

int CCooCoreCreMachineConfig::PriMakeBoardData(std::uint32_t job, ErrStatus* status) {
    const BlockStep step{"PriMakeBoardData", 8, "BOARD", "BOARD", kMsg212E, kMsg210A, kMsg210B, kMsg210C};
    const BlockResult r = ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
        return m_pBoard != nullptr && m_pBoard->CreateBoardData(0, local, status) != 0;
    }, status);
    // Only a failed loader counts as an error. An absent board block answers 1, and the load goes
    // on with no board data created from it.
    return r == BlockResult::kLoaderFailed ? 0 : 1;
}

int CCooCoreCreMachineConfig::PriMakeGroupDeviceData(std::uint32_t job, std::uint16_t side, ErrStatus* status) {
    // Both sides use block number 31; the side shows in the section name and is passed on to the
    // unit as well.
    const BlockStep step{"PriMakeGroupDeviceData", 31, "GROUPDEVICE", side == 0 ? "GROUPDEVICE.Top" : "GROUPDEVICE.Bottom",
                         0,                        kLine215D, kLine215E, kLine215F};
    const BlockResult r = ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
        return m_pGroupDevice != nullptr &&
               m_pGroupDevice->CreateGroupDeviceData(local, static_cast<std::int16_t>(side), status) != 0;
    }, status);
    return r == BlockResult::kLoaderFailed ? 0 : 1;
}

int CCooCoreCreMachineConfig::PriMakeMachineData(std::uint32_t job, std::uint16_t side, const char* modelName,
                                                 ErrStatus* status) {
    // The block is looked up under the machine model's name, with number 17 for side 0 and 18
    // otherwise.
    const BlockStep step{"PriMakeMachineData", side == 0 ? 17 : 18, modelName, "MACHINECONFIG",
                         kMsg212F,               kMsg210D,             kMsg210E,    kMsg210F};
    // Carries the three-way result out of the loader, whose own return can only say failed or not.
    // It stays kLoaded if the loader never runs.
    int answer = kLoaded;
    // The block is closed before the answer is looked at, on the pass-through path too.
    const BlockResult r = ReadJobBlock(*this, job, step, [&](std::uint32_t local) {
        answer = PriMakeMachineData2(local, status);
        // Pass-through answers 1 here, so the block read does not treat it as a loader failure.
        return answer == kFailed ? 0 : 1;
    }, status);
    if (r == BlockResult::kLoaderFailed) return kFailed;
    // A loaded block hands on kLoaded or kPassThrough; a block that was not loaded without the
    // loader failing counts as kLoaded.
    return r == BlockResult::kLoaded ? answer : kLoaded;
}

int CCooCoreCreMachineConfig::PriMakeMachineData2(std::uint32_t local, ErrStatus* status) {
    if (!(m_pFeeder != nullptr && m_pFeeder->CreateFeederData(local, status))) return Fail2("PrgNG1");
    // The module unit has answer codes of its own, translated here into this class's codes. A null
    // unit gives kFailed.
    const int module = m_pModule != nullptr ? m_pModule->CreateModuleData(local, status) : kFailed;
    // Leaves with the feeders and module data loaded, but before the nozzle, nest, station,
    // holder, paint and tool set-up units are touched.
    if (module == CUnitCoreModuleData::kPassThrough) return kPassThrough;
    if (module != CUnitCoreModuleData::kLoaded) return Fail2("PrgNG2");
    if (!(m_pFeeder != nullptr && m_pFeeder->CheckTotalPlaceSeqCount(status))) return Fail2("PrgNG6");
    if (!(m_pBoard != nullptr && m_pBoard->ChkBoardNumLimit(status))) return Fail2("PrgNG7");
    if (!(m_pNozzleSpec != nullptr && m_pNozzleSpec->CreNozzleSpecData(Index(), local, status)))
        return Fail2("PrgNG3");
    // From here on the steps ask the module unit for names and head types, so they cannot move
    // above CreateModuleData.
    if (!PriMakeNestData(local, status)) return Fail2("PrgNG4");
    if (!PriMakeToolStationSpecData(local, status)) return Fail2("PrgNG5");
    if (!PriMakeHldSetupData(local, status)) return Fail2("PrgNG6");
    if (!PriMakePaintDiameter(local, status)) return Fail2("PrgNG6");
    if (!PriMakeToolSetupData(local, status)) return Fail2("PrgNG7");
    Trace("PriMakeMachineData2 PrgOK");
    return kLoaded;
}

int CCooCoreCreMachineConfig::PriMakeNestData(std::uint32_t local, ErrStatus* status) {
    using Getter = int (CUnitCoreModuleData::*)(char*, ErrStatus*);
    // Entry i reads the name of nest i + 1, so the order of this table fixes which row of names
    // belongs to which nest.
    static constexpr Getter kNests[] = {&CUnitCoreModuleData::GetProgNest1, &CUnitCoreModuleData::GetProgNest2,
                                        &CUnitCoreModuleData::GetProgNest3, &CUnitCoreModuleData::GetProgNest4,
                                        &CUnitCoreModuleData::GetProgNest5, &CUnitCoreModuleData::GetProgNest6};
    char names[6][kNameLength] = {};
    for (int i = 0; i < 6; ++i)
        if (m_pModule == nullptr || !(m_pModule->*kNests[i])(names[i], status)) return 0;
    // All six names go over in one call, and only when each of them could be read.
    return m_pNest != nullptr && m_pNest->CreateNestData(0, names, local, status) ? 1 : 0;
}

int CCooCoreCreMachineConfig::PriMakeToolStationSpecData(std::uint32_t local, ErrStatus* status) {
    char names[2][kNameLength] = {};
    if (m_pModule == nullptr || !m_pModule->GetProgToolStation1(names[0], status) ||
        !m_pModule->GetProgToolStation2(names[1], status))
        return 0;
    return m_pToolStation != nullptr && m_pToolStation->CreateToolStationSpecData(names, local, status) != 0 ? 1 : 0;
}

int CCooCoreCreMachineConfig::PriMakeHldSetupData(std::uint32_t local, ErrStatus* status) {
    std::int16_t head1 = 0;
    std::int16_t head2 = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgHeadType1(&head1, status) ||
        !m_pModule->GetProgHeadType2(&head2, status))
        return 0;
    // Head type 0 means no holders and skips the lookup. Head types 2 and 0, for example, give the
    // counts 8 and 0.
    const std::int16_t count1 = head1 != 0 ? PriGetHolderCnt(head1) : 0;
    const std::int16_t count2 = head2 != 0 ? PriGetHolderCnt(head2) : 0;
    return m_pHolderSetUp != nullptr && m_pHolderSetUp->CreateHolderSetupData(count1, count2, local, status) != 0 ? 1 : 0;
}

int CCooCoreCreMachineConfig::PriMakePaintDiameter(std::uint32_t local, ErrStatus* status) {
    std::int16_t head = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgHeadType1(&head, status)) return 0;
    // Only the first head decides. Any type but 102 has nothing to load and counts as done.
    if (head != kHeadZH) return 1;
    Trace("HEAD_TYPE_ZH");
    return m_pPaintDiameter != nullptr && m_pPaintDiameter->CrePaintDiameterData(local, status) != 0 ? 1 : 0;
}

int CCooCoreCreMachineConfig::PriMakeToolSetupData(std::uint32_t local, ErrStatus* status) {
    std::int16_t head = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgHeadType1(&head, status)) return 0;
    // Heads other than 20 and 25 need no tool set-up; the step answers 1 so that the load goes on.
    if (head != kHeadZK && head != kHeadZW) {
        Trace("PriMakeToolSetupData NotMulti");
        return 1;
    }
    return m_pToolSetUp != nullptr && m_pToolSetUp->CreateToolSetupData(local, status) != 0 ? 1 : 0;
}

void CCooCoreCreMachineConfig::ClearMachineConfig() {
    Trace("ClearMachineConfig S");
    // The null tests let this run before InitPerJob. The pointers stay bound afterwards, so a new
    // load can follow directly. The nest unit takes an index, 0, the same one PriMakeNestData
    // fills.
    if (m_pNest != nullptr) m_pNest->ClearInsideData(0);
    if (m_pLineConfig != nullptr) m_pLineConfig->ClearInsideData();
    if (m_pGroupDevice != nullptr) m_pGroupDevice->ClearInsideData();
    if (m_pBoard != nullptr) m_pBoard->ClearInsideData();
    if (m_pModule != nullptr) m_pModule->ClearInsideData();
    if (m_pHolderSetUp != nullptr) m_pHolderSetUp->ClearInsideData();
    if (m_pPaintDiameter != nullptr) m_pPaintDiameter->ClearInsideData();
    if (m_pToolSetUp != nullptr) m_pToolSetUp->ClearInsideData();
    if (m_pToolStation != nullptr) m_pToolStation->ClearInsideData();
    if (m_pFeeder != nullptr) m_pFeeder->ClearInsideData();
    if (m_pPlaceOrder != nullptr) m_pPlaceOrder->ClearInsideData();
    if (m_pNozzleSpec != nullptr) m_pNozzleSpec->ClearInsideData();
    Trace("ClearMachineConfig E");
}

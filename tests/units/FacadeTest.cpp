// Facade routing by job area and selected side, the module facade's own operations and the
// coordinators of a job area, answered for an empty program; the per-area objects that the
// engine makes at the library's start and deletes at its end.
#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "ModuleClasses/Coordinator/ProdProg/CAutoToolAreaCheck.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCreFacades.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitHolderSetupData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitPartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitPartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitPlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitPlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CMachineProcessCombinationProxyData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitToolStationData.h"
#include "UnitTestSupport.h"

namespace {

using Facades = unittest::UnitFixture;

// Existing looks an object up without making it, so the test can ask after the deletion without
// bringing the object back. One function per type gives the table below a common signature.
template <class T>
bool Exists(int area) {
    return UnitInstances<T, kJobAreas>::Existing(area) != nullptr;
}

TEST_F(Facades, TheEngineDeletesThePerAreaObjectsAtTheLibrarysEnd) {
    struct Kind {
        const char* name;
        bool (*exists)(int area);
    };
    // Units and coordinators stand side by side, since both kinds are kept per job area. A type
    // missing from this table is not checked for deletion.
    const Kind kinds[] = {
        {"CUnitLineConfigData", Exists<CUnitLineConfigData>},   {"CUnitGroupDeviceData", Exists<CUnitGroupDeviceData>},
        {"CUnitBoardData", Exists<CUnitBoardData>},             {"CUnitModuleData", Exists<CUnitModuleData>},
        {"CUnitNestData", Exists<CUnitNestData>},               {"CUnitHolderSetupData", Exists<CUnitHolderSetupData>},
        {"CUnitFeederData", Exists<CUnitFeederData>},           {"CUnitPartNum", Exists<CUnitPartNum>},
        {"CUnitPartPackage", Exists<CUnitPartPackage>},         {"CUnitPartShape", Exists<CUnitPartShape>},
        {"CUnitPlaceOrderTable", Exists<CUnitPlaceOrderTable>}, {"CUnitPlaceSeq", Exists<CUnitPlaceSeq>},
        {"CUnitMarkSeq", Exists<CUnitMarkSeq>},                 {"CCooCreSeqData", Exists<CCooCreSeqData>},
        {"CCooCrePartData", Exists<CCooCrePartData>},           {"CCooCreMachineConfig", Exists<CCooCreMachineConfig>},
        {"CCooProdProg", Exists<CCooProdProg>},                 {"CUnitNozzleSpecData", Exists<CUnitNozzleSpecData>},
        {"CUnitBackupPinSeq", Exists<CUnitBackupPinSeq>},       {"CUnitGlueSeq", Exists<CUnitGlueSeq>},
    };
    // One expected answer holds for each kind in each area, so a start or an end that handles only
    // some of them fails with the name and area.
    const auto expectAll = [&](bool made) {
        for (const Kind& k : kinds)
            for (int area = 0; area < kJobAreas; ++area) EXPECT_EQ(k.exists(area), made) << k.name << " " << area;
    };
    // Twice: a second start makes new objects, and the end (the library's terminate, then the
    // engine's destructor) deletes each once.
    for (int start = 0; start < 2; ++start) {
        // In the second round this has to make a new engine, as the first round deleted its own
        // and Existing answered null.
        CDataCheckEngine* engine = CDataCheckEngine::GetInstance();
        // The services object is a temporary, yet the area objects must outlive it: they are
        // looked up right afterwards.
        ASSERT_TRUE(ProgramServices().CreateAreaObjects());  // what the engine's Init makes
        expectAll(true);
        // This check has one instance rather than one per area, so it is asked for apart from the
        // table. Lane 0 must be unloaded after the second start as well.
        ASSERT_NE(CCooMachineConfigCheck::GetInstance(), nullptr);
        EXPECT_FALSE(CCooMachineConfigCheck::GetInstance()->Lanes().loaded[0]);
        // The objects are looked up between this call and the delete, which shows that this call
        // alone removes them and that the destructor then runs with none left.
        engine->DeleteLaneObjects();
        expectAll(false);
        delete engine;
        EXPECT_EQ(CDataCheckEngine::Existing(), nullptr);
    }
}

TEST_F(Facades, EveryFacadeOfAnAreaForwardsToTheSideZeroCore) {
    for (int area = 0; area < 3; ++area) {
        CCooProdProg* prog = CCooProdProg::GetInstance(area);
        ASSERT_NE(prog, nullptr);
        // Side 1 is selected first, so that InitPerJob must be seen to put the selection back to
        // side 0. Without this line a side that was 0 all along would pass too.
        CUnitModuleData::GetInstance(area)->SetSide(1);
        prog->InitPerJob();
        EXPECT_EQ(prog->GetSelectedSide(), 0);
        // The cores are numbered two to an area, so side 0 of areas 0, 1 and 2 is core 0, 2 and 4.
        // The program pool follows the same numbering.
        EXPECT_EQ(CUnitModuleData::GetInstance(area)->SelectedCore(), CUnitCoreModuleData::GetInstance(area * 2));
        EXPECT_EQ(CUnitPartShape::GetInstance(area)->CoreIndex(), area * 2);
        EXPECT_EQ(CCooCreSeqData::GetInstance(area)->GetSide(), 0);
        EXPECT_EQ(CUnitCoreModuleData::GetInstance(area * 2)->ProgramPool(), CPrgAlloc::GetInstance(area * 2));
    }
    // Areas run from 0 to 2, and a caller has to expect null for any number past them.
    EXPECT_EQ(CUnitModuleData::GetInstance(3), nullptr);
}

TEST_F(Facades, GettersOfAnEmptyProgramAnswerZero) {
    CUnitModuleData* module = CUnitModuleData::GetInstance(2);
    // 77 is a marker: a getter that answers 0 must leave the caller's value as it was, so callers
    // may not read the output without checking the answer.
    std::int16_t value = 77;
    EXPECT_EQ(module->GetProgModuleType(&value, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCoreModuleData::kUnitCode);
    EXPECT_EQ(value, 77);
    st = {0, 0};
    EXPECT_EQ(module->GetProgHeadType(2, &value, &st), 0);
    EXPECT_TRUE(Traced("****** Null Error ******"));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(module->GetProgStageType(2, &value, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x54B9u);
    EXPECT_EQ(module->IsVAdvance(), 0);
    EXPECT_EQ(module->IsPartsCameraNone(), 0);
    // Unlike the getters above, this one succeeds without a program. The 5 shows that the zero is
    // really written.
    std::int32_t zero = 5;
    EXPECT_EQ(module->GetProgStubZero(&zero), 1);
    EXPECT_EQ(zero, 0);
    // The revision is passed in rather than read from the program, so these two can answer on an
    // empty one: 6 is a yes for the first and a no for the second.
    EXPECT_EQ(module->IsModuleRevision46(6), 1);
    EXPECT_EQ(module->IsModuleRevision8(6), 0);

    std::int16_t index = 0;
    // The sub code is set beforehand to show that the failing getter replaces only the error code.
    st = {0, 0x44};
    EXPECT_EQ(CUnitFeederData::GetInstance(1)->GetProgFeederDataIndex(1, 3, 0, 0, &index, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5705u);
    EXPECT_EQ(st.SubErrCode, 0x44u);
    // The trace counts job areas from 1, so instance 1 appears as 2, while stage 1 and slot 3 are
    // printed as they were passed.
    EXPECT_TRUE(Traced("Err:GetPrgFdrDataIdx:Ja,St,Slt 2 1 3"));
}

TEST_F(Facades, CoordinatorOfAnUnknownAreaIsNone) {
    // The unknown area is traced with its number as passed, not raised by one, and the caller gets
    // null instead of a coordinator of another area.
    EXPECT_EQ(CCooProdProg::GetInstance(3), nullptr);
    EXPECT_TRUE(Traced("JobArea is indefinite! 3"));
}

TEST_F(Facades, CoordinatorWithoutProgram) {
    CCooProdProg* prog = CCooProdProg::GetInstance(1);
    prog->InitPerJob();
    std::int32_t loaded = 9;
    // Having no program is a valid answer here, so the call succeeds and writes 0 over the 9.
    // Asking for the job name is different: it fails with a code and leaves the old name in place.
    EXPECT_EQ(prog->IsProgLoaded(&loaded, &st), 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(prog->HasCurrentProg(), 0);
    char name[52] = "old";
    EXPECT_EQ(prog->GetProgJobName(name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x2139u);
    EXPECT_STREQ(name, "old");
    // Clearing when nothing is loaded counts as success and must not leave the coordinator busy.
    EXPECT_EQ(prog->ClearCurrentProg(0, &st, 1), 1);
    EXPECT_FALSE(prog->IsBusy());
}

TEST_F(Facades, AutoToolCheckNeedsAutoToolHeadsInBothAreas) {
    CAutoToolAreaCheck* check = CAutoToolAreaCheck::GetInstance();
    ASSERT_NE(check, nullptr);
    // CheckAutoTool takes no area itself, so the area has to be set on the shared instance before
    // the call.
    check->SetJobArea(1);
    std::int32_t result = 1;
    // Without a program the check still succeeds, leaves the result at 1 and reports no finding.
    EXPECT_EQ(check->CheckAutoTool(&result, &st), 1);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(findings.empty());
}

TEST_F(Facades, ProcessCombination) {
    CMachineProcessCombinationProxyData used;
    // The call answers 1 even though none of these values counts as a used process, so its answer
    // says nothing about how many are used.
    EXPECT_EQ(used.SetUsedProcesses(0, 20, 0), 1);
    EXPECT_EQ(used.CountUsedProcesses(), 0);
    // 0 is asked along with the four codes, because an empty set must not answer yes to it either.
    for (int code : {501, 502, 503, 504, 0}) EXPECT_EQ(used.IsProcessUsed(code), 0) << code;
}

TEST_F(Facades, SocketTotalOfAnEmptyStationFails) {
    std::uint16_t count = 3;
    // The failure leaves count at 3, so a caller that ignored the answer would go on with its own
    // old number.
    EXPECT_EQ(CUnitToolStationSpecData::GetInstance(0)->GetProgSocketTotal(0, &count, &st), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(CUnitToolStationSpecData::GetInstance(3), nullptr);
}

}  // namespace

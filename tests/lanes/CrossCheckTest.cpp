// The machine-configuration cross-check of dual and triple production: check runs of the engine
// whose lanes download text jobs that a fake base serves, with crafted differences between the
// lanes; the findings with their texts and the lines their messages print; the comparisons of
// three loaded lanes; the job-area rules and the status the entry hands back.
#include "CrossCheckRun.h"
#include "FakeBase.h"
#include "RoadJobs.h"
#include "TextJob.h"
#include "UnitTestSupport.h"
#include "test_engine.h"

#include "Engine/CDataCheckEngine.h"
#include "Library/LibraryWiring.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreMachineConfig.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace crosscheck;
using unittest::Finding;

TEST_F(CrossCheck, TheWholeValidJobOnTwoLanesHasNoFinding) {
    EXPECT_EQ(RunTwo(WholeJob(), WholeJob()), 1);
    EXPECT_TRUE(findings.empty());
    EXPECT_EQ(CheckLines(), (std::vector<std::string>{"L Dual Production Check", "L OK"}));
    EXPECT_TRUE(Traced("Skip:InstructMachineConfigCheck")) << "lane 1 alone is not compared";
    EXPECT_TRUE(Traced("Ret:InstructMachineConfigCheck"));
    // A single lane compares nothing, whatever an earlier run left in the other job area.
    Serve(WholeJob(), WholeJob());
    DtchkStartRecord single{{Lane("JOB"), Lane("")}};
    single.lane[1].laneKind = 0;
    EXPECT_EQ(Start([&](ERROR_INFO* s) { return engine->RunCheck(&single, s); }), 1);
    EXPECT_FALSE(Traced("Ret:InstructMachineConfigCheck"));
}

TEST_F(CrossCheck, DifferencesOfTwoLanesAreReportedWithTheirTexts) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        Finding finding;
        std::vector<std::string> lines;  // the message after the title
    };
    const Case cases[] = {
        {"module count", WholeJob(), WithItem("ModuleCount", "2"),
         {0x90130000u, 0, 2, {"1", "2"}},
         {"L Dual production Machine Configuration check", "E     Module Number mismatch",
          "L         Lane 1 : 1 modules", "L         Lane 2 : 2 modules"}},
        {"head type", WholeJob(), WithZIVHead("7"),
         {0x90160000u, 0, 2, {"ZOM", "ZIV"}},
         {"L Dual production Machine Configuration check", "E     Head Type mismatch", "L         Lane 1 X : ZOM",
          "L         Lane 2 X : ZIV"}},
        {"nozzle changer", WholeJob(), WithItem("Nest1", "NEST-B"),
         {0x90180000u, 0, 2, {"NEST-A", "NEST-B"}},
         {"L Dual production Machine Configuration check", "E     Nozzle Changer mismatch",
          "L         Lane 1 : NEST-A", "L         Lane 2 : NEST-B"}},
        {"family name", WithFamily("FAM-A"), WithFamily("fam-a"),
         {0x81340000u, 0, 2, {"FAM-A", "fam-a"}},
         {"L Dual production Machine Configuration check", "E     Family Name mismatch",
          "L         Lane 1 : FAM-A", "L         Lane 2 : fam-a"}},
        {"combined panel width", WithItem("GPBCOY", "300.000"), WithItem("GPBCOY", "261.000"),
         {0x93C80000u, 0, 3, {" 300.00", " 261.00", " 560.00"}},
         {"L Dual production Machine Configuration check",
          "L     A job cannot be produced if the combined panel width of lane 1 and 2 exceeds  560.00 mm.",
          "L         Lane 1 :  300.00", "L         Lane 2 :  261.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunTwo(c.lane1, c.lane2), 0);
        EXPECT_EQ(findings, std::vector<Finding>{c.finding});
        std::vector<std::string> expected = {"L Dual Production Check"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        const std::vector<std::string> lines = CheckLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::min(lines.size(), expected.size())),
                  expected);
    }
}

// A part fed from the same feeder on both lanes must have one LCR check setting: the first such
// part that differs is reported with each lane's setting (0x8571).
TEST_F(CrossCheck, LcrCheckOfAPartOnBothLanes) {
    struct Case {
        const char* lane1;
        const char* lane2;
        std::vector<Finding> found;
    };
    const Case cases[] = {
        {"0", "1", {{0x85710000u, 0, 3, {"R-10K-0603", "No", "Yes"}}}},
        {"1", "0", {{0x85710000u, 0, 3, {"R-10K-0603", "Yes", "No"}}}},
        {"1", "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lane1) + "/" + c.lane2);
        RunTwo(WithItem("LCRCheck", c.lane1), WithItem("LCRCheck", c.lane2));
        std::vector<Finding> found;
        for (const Finding& f : findings)
            if (f.code == 0x85710000u) found.push_back(f);
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(CrossCheck, SettingsThatCountAsTheSame) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        const char* traced;
    };
    const Case cases[] = {
        {"nest names without regard to case", WithItem("Nest1", "nest-a"), WholeJob(), nullptr},
        {"the compatible nest pair", WithItem("Nest1", "XAMOA"), WithItem("Nest1", "xamec"), "Compatible(XAMOA/XAMEC)"},
        {"ZIVS counts as ZIV", WithZIVHead("1"), WithZIVHead("7"), "Change1 ZIV*->ZIV"},
        {"560.0 mm is the limit", WithItem("GPBCOY", "300.000"), WithItem("GPBCOY", "260.000"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunTwo(c.lane1, c.lane2), 1);
        EXPECT_TRUE(findings.empty());
        if (c.traced != nullptr) {
            EXPECT_TRUE(Traced(c.traced));
        }
    }
}

TEST_F(CrossCheck, FeederSetUpsOfTheLanesSlotBySlot) {
    // Slot 1 of stage 1 holds another part in lane 2: the detail code is the slot in BCD with
    // its side. The slot's AVL registers other part numbers too: the first that differs is
    // reported under the reference lane's FeederID with the AVL name and lane 1's part number.
    EXPECT_EQ(RunTwo(WholeJob(), Renamed(WholeJob(), "R-10K-0603", "R-22K-0603")), 0);
    EXPECT_EQ(findings, (std::vector<Finding>{
                            {0x901B0000u, 0x100100u, 4, {"    1", "R-10K-0603", "    1", "R-22K-0603"}},
                            {0x93C30000u, 11001, 2, {"AVL-R10K", "R-10K-0603"}}}));
    const std::vector<std::string> lines = CheckLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "E         Part Number mismatch");

    // A part at slots 1 and 3 in lane 1 and at slots 1 and 4 in lane 2: slots 3 and 4 have a
    // feeder in one lane only and are not compared; the layout differs at slot 1.
    EXPECT_EQ(RunTwo(WithFeeders({{"11001", "R-10K-0603", "1"}, {"11003", "R-10K-0603", "2"}}),
                     WithFeeders({{"11001", "R-10K-0603", "1"}, {"11004", "R-10K-0603", "2"}})),
              0);
    EXPECT_EQ(findings, (std::vector<Finding>{{0x93C50000u, 1, 2, {"    1", "    2"}}}));

    // The same part at the same slots in both lanes.
    const std::string same = WithFeeders({{"11001", "R-10K-0603", "1"}, {"11003", "R-10K-0603", "2"}});
    EXPECT_EQ(RunTwo(same, same), 1);
    EXPECT_TRUE(findings.empty());
}

TEST_F(CrossCheck, TrayPositionsOfTheLanes) {
    // Stage type 5 (TU-K, on a JEK module) compares the tray positions 101 to 140 only: the job's
    // tray at position 101 holds another part in lane 2; the detail code is the position.
    std::string lane1 = roadjobs::Job({.moduleType = 2});
    lane1.replace(lane1.find("\"StageType1\" \"1\""), 16, "\"StageType1\" \"5\"");
    std::string lane2 = Renamed(lane1, "R-10K-0603", "R-22K-0603");
    EXPECT_EQ(RunTwo(lane1, lane2), 0);
    EXPECT_EQ(findings, (std::vector<Finding>{{0x901B0000u, 101, 4, {"  101", "R-10K-0603", "  101", "R-22K-0603"}}}));
}

// A lane without reject tray beside one with it: a tray in lane 1's slots reserved for the
// reject tray (slot 18 of the KZ tray unit) cannot stay; the module's own slot 19 can.
TEST_F(CrossCheck, ALaneWithoutRejectTrayKeepsItsReservedSlotsFree) {
    const auto lane = [](const char* rejectTray, const char* trayId) {
        std::string setup = roadjobs::kFeederSetup;
        setup.insert(setup.size() - 2, std::string("cell \"1\"\ncell \"") + trayId +
                                           "\"\ncell \"9\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\n"
                                           "cell \"\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
        return roadjobs::Job({.moduleType = 2,
                              .stageType = 6,
                              .process = std::string("item \"RejectTray\" \"") + rejectTray + "\"\n",
                              .feederSetup = setup});
    };
    const auto rejectTrayFindings = [this] {
        std::vector<Finding> found;
        for (const Finding& f : findings)
            if (f.code == 0x81350000u) found.push_back(f);
        return found;
    };
    RunTwo(lane("0", "11919"), lane("1", "11001"));
    EXPECT_EQ(rejectTrayFindings(), (std::vector<Finding>{{0x81350000u, 0, 2, {"No", "Yes"}}}));
    RunTwo(lane("0", "11019"), lane("1", "11001"));
    EXPECT_EQ(rejectTrayFindings(), std::vector<Finding>{});
}

TEST_F(CrossCheck, AThirdLaneIsRefusedByTheCheckersConveyor) {
    EXPECT_EQ(RunThree(WholeJob()), 0);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x85770000u);
    EXPECT_EQ(findings[0].sub, 3u);
    const std::vector<std::string> lines = testhost::Tagged();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "E Error : 85770000");
    EXPECT_EQ(units.downloads, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Traced("CheckLaneJobAriaNG"));
    EXPECT_TRUE(Traced("  ConvID=2 JobAria=2"));
    EXPECT_EQ(units.IsProgLoaded(2), 0) << "the refused program is not kept";
}

TEST_F(CrossCheck, ThreeLoadedLanesShowTheThirdLanesTexts) {
    ASSERT_EQ(RunTwo(WholeJob(), WholeJob()), 1);
    LoadThirdLane(WithItem("ModuleCount", "3"));
    std::int32_t result = 1;
    ERROR_INFO s{0, 0};
    EXPECT_EQ(check->CheckLaneModuleCount(&result, &s), 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(s.ErrCode, 0u);
    EXPECT_EQ(findings, (std::vector<Finding>{{0x90130000u, 0, 3, {"1", "1", "3"}}}));
    EXPECT_EQ(testhost::Tagged(),
              (std::vector<std::string>{"L Triple production Machine Configuration check",
                                        "E     Module Number mismatch", "L         Lane 1 : 1 modules",
                                        "L         Lane 2 : 1 modules", "L         Lane 3 : 3 modules"}));

    LoadThirdLane(WithItem("Nest1", "NEST-C"));
    EXPECT_EQ(check->CheckLaneNozzleChanger(&result, &s), 1);
    EXPECT_EQ(findings, (std::vector<Finding>{{0x90180000u, 0, 3, {"NEST-A", "NEST-A", "NEST-C"}}}));
    LoadThirdLane(WholeJob());
    EXPECT_EQ(check->CheckLaneModuleCount(&result, &s), 1);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(findings.empty());
}

TEST_F(CrossCheck, TheEntryHandsBackTheStatusAsItCame) {
    ASSERT_EQ(RunTwo(WholeJob(), WholeJob()), 1);
    // The lanes of the last run are still loaded: an entry for job area 1 compares them again.
    std::int32_t accepted = 0, result = 0;
    ERROR_INFO s{0x1234, 7};
    EXPECT_EQ(check->InstructMachineConfigCheck(0, 1, 0, &accepted, &result, &s, 1), 1);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(s.ErrCode, 0x1234u);
    EXPECT_EQ(s.SubErrCode, 7u);
    // A lane without nest data: its comparison ends with the silent internal code.
    CUnitCoreNestData::GetInstance(0)->ClearInsideData();
    check->BindJobAreas();
    s = {0, 0};
    EXPECT_EQ(check->CheckLaneNozzleChangerSetup(&result, &s), 0);
    EXPECT_EQ(GetScenarioErr(&s), 0x9011u);
    EXPECT_EQ(s.SubErrCode, 3571u);
    // Missing outputs and job areas outside the list.
    EXPECT_EQ(check->InstructMachineConfigCheck(0, 1, 0, nullptr, &result, &s, 1), 0);
    EXPECT_EQ(check->InstructMachineConfigCheck(0, 3, 0, &accepted, &result, &s, 1), 0);
    EXPECT_EQ(check->InstructMachineConfigCheck(0, -1, 0, &accepted, &result, &s, 1), 0);
}

TEST_F(CrossCheck, JobAreasOfTheConveyor) {
    ERROR_INFO s{0x5401, 9};
    EXPECT_EQ(check->CheckLaneJobAria(0, &s), 1);
    EXPECT_EQ(check->CheckLaneJobAria(1, &s), 1);
    EXPECT_EQ(s.ErrCode, 0x5401u);
    EXPECT_EQ(check->CheckLaneJobAria(2, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x85775401u) << "the check code is kept";
    EXPECT_EQ(s.SubErrCode, 3u);
    EXPECT_TRUE(findings.empty()) << "the check itself reports nothing";
}

TEST_F(CrossCheck, NamesAndProductionModes) {
    EXPECT_EQ(check->CompareNestName("Nest-A", "NEST-a"), 1);
    EXPECT_EQ(check->CompareNestName("XAMOA", "xamec"), 2);
    EXPECT_EQ(check->CompareNestName("XAMEC", "XAMEC"), 1);
    EXPECT_EQ(check->CompareNestName("XAMOA", "XEBAA"), 0);
    EXPECT_TRUE(Traced("Compatible(XAMOA/XAMEC)"));
    struct Modes {
        std::int32_t a, b, c, d;
        int same;
    };
    const Modes modes[] = {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}, {1, 0, 0, 1, 1}, {0, 1, 1, 1, 1}, {0, 0, 0, 1, 0}};
    for (const Modes& m : modes) EXPECT_EQ(check->CheckMissMResult(m.a, m.b, m.c, m.d), m.same);
}

}  // namespace

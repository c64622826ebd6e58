// Checks of the module record after loading, in both job-access modes: head and stage types
// against the module type and revision, the reject conveyors of the heads and stages, and the
// heads against auto-tool stations, the conveyor mode, 1.5-inch parts and the jetting head's
// temperature; the findings with their message lines.
#include "AutoToolJobs.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Coordinator/ProdProg/PendingUnitSteps.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleHeadChecks.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Unit/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Unit/ProdProg/Module/RejectConveyorChecks.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using Check = int (*)(CUnitCoreModuleData&, ErrStatus*);

// The placement-sequence values of every sequence, as the tests set them.
std::map<std::string, std::int32_t> g_sequence;
bool SequenceValue(const char* step, std::int32_t, std::int32_t* answer) {
    const auto it = g_sequence.find(step);
    if (it == g_sequence.end()) return false;
    *answer = it->second;
    return true;
}

// A reject conveyor of the feeder set-up: its FEEDERSETUP and FEEDERAVAIL rows.
struct Conveyor {
    const char* feederId;
    const char* name;  // "PUF" and the conveyor name
};

// The road job's module with the module type, head type 1 and module items (StageType1 among
// them) given, the reject conveyors beside its feeders, and further MACHINECONFIG sections.
std::string ModuleJob(int type, int head, const std::string& items, const std::vector<Conveyor>& conveyors = {},
                      const std::string& sections = "", const std::string& general = "") {
    roadjobs::JobParts p;
    p.moduleType = type;
    p.headType = head;
    p.machineSections = sections;
    std::string setup = roadjobs::kFeederSetup, avail = roadjobs::kFeederAvail;
    for (const Conveyor& c : conveyors) {
        setup.insert(setup.size() - 2, std::string("cell \"1\"\ncell \"") + c.feederId +
                                           "\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\ncell \"" +
                                           c.name + "\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
        avail.insert(avail.size() - 2, std::string("cell \"") + c.name +
                                           "\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"Tape\"\n"
                                           "cell \"TAPE_8\"\nendrow\n");
    }
    p.feederSetup = setup;
    std::string t = roadjobs::Job(p);
    t.replace(t.find(roadjobs::kFeederAvail), std::string(roadjobs::kFeederAvail).size(), avail);
    const std::string stage = "item \"StageType1\" \"1\"\n";
    t.replace(t.find(stage), stage.size(), items);
    if (!general.empty()) {
        const std::string mode = "item \"ConveyorMode\" \"0\"\n";
        t.replace(t.find(mode), mode.size(), general);
    }
    return t;
}

class ModuleChecks : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override { pending::StepAnswerHook() = &SequenceValue; }
    void TearDown() override {
        pending::StepAnswerHook() = nullptr;
        g_sequence.clear();
        CUnitCoreFeederData::GetInstance(0)->ClearInsideData();
        CUnitCoreToolStationSpecData::GetInstance(0)->ClearInsideData();
    }
    // Loads the feeders, the module data and the tool station of the job as a download does, then
    // runs the check: its answer, the findings and lines of the whole load.
    moduledata::LoadResult Run(const std::string& job, Check check) {
        const auto load = [check](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            CUnitCoreFeederData& feeders = *CUnitCoreFeederData::GetInstance(0);
            feeders.InitPerJob();
            feeders.ClearInsideData();
            if (!feeders.CreateFeederData(local, st)) return -3;
            CUnitCoreModuleData& module = moduledata::Core();
            if (module.CreateModuleData(local, st) != CUnitCoreModuleData::kLoaded) return -1;
            CUnitCoreToolStationSpecData& station = *CUnitCoreToolStationSpecData::GetInstance(0);
            station.InitPerJob();
            station.ClearInsideData();
            char names[2][kStationNameSize] = {};
            ERROR_INFO own{0, 0};
            if (module.GetProgToolStation1(names[0], &own) && !station.CreateToolStationSpecData(names, local, st))
                return -2;
            return check(module, st);
        };
        return moduledata::LoadWith(job, GetParam(), load);
    }
};

// --- Head and stage types against the module type and revision ---------------------------------

struct CombinationCase {
    const char* label;
    int moduleType;  // host code: 1 JAV, 601 JAV revision 5, 232 JEK revision 49
    int head;
    const char* stage;
    std::vector<Finding> expected;
};

TEST_P(ModuleChecks, HeadAndStageTypesOfTheRevision) {
    const CombinationCase cases[] = {
        {"ZAN on JAV", 1, 15, "1", {}},
        {"ZAN on revision 49", 232, 15, "2", {}},
        {"ZUP on revision 49", 232, 4, "2", {{0x54F2, {"1"}}}},
        {"ZUT-15 off revision 49", 601, 303, "1", {{0x54F2, {"1"}}}},
        {"ZUT-10 on revision 49 with a stage", 232, 302, "2", {{0x54F4, {"1"}}}},
        {"ZUT-20 on revision 49 with a stage", 232, 304, "2", {{0x54F4, {"1"}}}},
        {"ZUT-10 on revision 49 without stage", 232, 302, "0", {}},
        {"head 301 on revision 49", 232, 301, "2", {{0x54F2, {"1"}}}},
        {"head 305 on revision 49", 232, 305, "2", {{0x54F2, {"1"}}}},
        {"ZAN on revision 49 over stage 3", 232, 15, "3", {{0x54F3, {"1"}}}},
        {"ZUT-10 on revision 49 over stage 3", 232, 302, "3", {{0x54F3, {"1"}}, {0x54F4, {"1"}}}},
    };
    for (const CombinationCase& c : cases) {
        const std::string stage = std::string("item \"StageType1\" \"") + c.stage + "\"\n";
        const auto r = Run(ModuleJob(c.moduleType, c.head, stage), &CheckModuleHeadStageType);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ModuleChecks, TheLinesOfAHeadNotAllowedOnTheRevision) {
    const auto r = Run(ModuleJob(232, 4, "item \"StageType1\" \"2\"\n"), &CheckModuleHeadStageType);
    const std::vector<std::string> expected = {
        "E Error : 800054F2",
        "L Top",
        "L     Line name(LINE-A)",
        "L         Model name(WOX-M1)",
        "L              Configuration",
        "L                   Modules",
        "L                       The specified head type cannot be used at the module type for module 1.",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST_P(ModuleChecks, HeadsOfTheRevision) {
    // Host codes: 902 revision 7, 1201 revision 8, 1301 revision 9, 601 revision 5, 701 revision 6,
    // 232 revision 49, 1 revision 0.
    const CombinationCase cases[] = {
        {"ZAN on revision 7", 902, 15, "2", {}},
        {"ZUR on revision 7", 902, 3, "2", {{0xAB3A, {"1"}}}},
        {"ZUP on revision 8", 1201, 4, "1", {}},
        {"ZUR on revision 9", 1301, 3, "1", {{0x54F2, {"1"}}}},
        {"ZEJ on revision 5", 601, 5, "1", {{0x54EE, {"1"}}}},
        {"ZUR on revision 6", 701, 3, "1", {}},
        {"ZEJ on revision 0", 1, 5, "1", {}},
    };
    for (const CombinationCase& c : cases) {
        const std::string stage = std::string("item \"StageType1\" \"") + c.stage + "\"\n";
        const auto r = Run(ModuleJob(c.moduleType, c.head, stage), &CheckHeadCombinationOfRevision);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ModuleChecks, PartPressureAndImageDivisionHeads) {
    struct Case {
        const char* label;
        int moduleType, head;
        std::int32_t tool, flag;
        Check check;
        int expected;
    };
    const Check pressure = [](CUnitCoreModuleData& m, ErrStatus*) { return CheckPartShapeForStageType(m, 0); };
    const Check division = [](CUnitCoreModuleData& m, ErrStatus*) { return IsImageDivisionHeadOk(m, 0); };
    const Case cases[] = {
        {"pressure ZUP", 1, 4, 0, 0, pressure, 1},
        {"pressure ZUR", 1, 3, 0, 0, pressure, 0},
        {"pressure ZW with VK", 1, 25, 1, 0, pressure, 1},
        {"pressure ZW with VY", 1, 25, 2, 0, pressure, 0},
        {"pressure ZW not placing the part", 1, 25, 0, 0, pressure, 0},
        {"division ZAN", 1, 15, 0, 0, division, 1},
        {"division ZW with VY", 1, 25, 2, 0, division, 1},
        {"division ZW with VK", 1, 25, 1, 1, division, 0},
        {"division ZOM on revision 3 with the flag", 301, 8, 0, 1, division, 1},
        {"division ZOM on revision 3 without the flag", 301, 8, 0, 0, division, 0},
        {"division ZOM off revision 3", 1, 8, 0, 1, division, 0},
    };
    for (const Case& c : cases) {
        g_sequence = {{"CUnitCorePlaceSeq::GetToolKindOfPart", c.tool},
                      {"CUnitCorePlaceSeq::GetProgToolKind", c.tool},
                      {"CUnitCorePlaceSeq::GetProgImageDivisionFlag", c.flag}};
        EXPECT_EQ(Run(ModuleJob(c.moduleType, c.head, "item \"StageType1\" \"1\"\n"), c.check).answer, c.expected)
            << c.label;
    }
}

TEST_P(ModuleChecks, SuperResolutionPartsOfTheHead) {
    // The module load holds no part numbers: the part's mode is read only by a ZAN or ZIVL head
    // with a super-resolution camera, and fails there.
    struct Case {
        const char* label;
        Check check;
        int expected;  // answer x 10 + output
    };
    const Case cases[] = {
        {"ZAN with camera 9 reads the part", [](CUnitCoreModuleData& m, ErrStatus* st) {
             std::int16_t isSR = -1;
             return IsSRPartOnHead(m, 0, 15, 9, &isSR, st) * 10 + isSR;
         }, 0},
        {"ZAN with camera 10", [](CUnitCoreModuleData& m, ErrStatus* st) {
             std::int16_t isSR = -1;
             return IsSRPartOnHead(m, 0, 15, 10, &isSR, st) * 10 + isSR;
         }, 10},
        {"ZOM with camera 26", [](CUnitCoreModuleData& m, ErrStatus* st) {
             std::int16_t isSR = -1;
             return IsSRPartOnHead(m, 0, 8, 26, &isSR, st) * 10 + isSR;
         }, 10},
    };
    const std::string job = ModuleJob(1, 15, "item \"StageType1\" \"1\"\n");
    for (const Case& c : cases) EXPECT_EQ(Run(job, c.check).answer, c.expected) << c.label;
}

TEST(ModuleHeadTables, NestsServeTheirHeads) {
    struct Case {
        std::int16_t head, nest;
        int serves;
    };
    const Case cases[] = {
        {12, 12, 1}, {7, 12, 0}, {7, 2, 1},  {3, 3, 1},   {11, 11, 1}, {11, 3, 1},  {11, 18, 0},
        {5, 5, 1},   {5, 4, 0},  {8, 4, 1},  {8, 16, 0},  {17, 16, 1}, {19, 10, 1}, {21, 15, 1},
        {27, 4, 1},  {27, 8, 0}, {26, 2, 0}, {101, 7, 1}, {0, 99, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NestServesHead(c.head, c.nest), c.serves) << c.head << "/" << c.nest;
}

// --- Reject conveyors ---------------------------------------------------------------------------

struct ConveyorCase {
    const char* label;
    int head;
    std::vector<Conveyor> conveyors;
    std::int32_t dump, holder, tool;
    std::vector<Finding> expected;
};

TEST_P(ModuleChecks, RejectConveyorsOfTheHeads) {
    const Conveyor s{"11005", "PUFSA-Conveyor-S"}, m{"11005", "PUFMA-Conveyor-M"}, l{"11005", "PUFLA-Conveyor-L"};
    const Finding zur{0x541C, {"1", "ZUR"}}, vy{0x541C, {"1", "ZW(VY)"}}, vk{0x541C, {"1", "ZW(VK)"}};
    // The road job's feeders hold three placement sequences.
    const ConveyorCase cases[] = {
        {"ZUR over an L conveyor: each sequence", 3, {l}, 0, 101, 0, {zur, zur, zur}},
        {"ZUR over an M conveyor", 3, {m}, 0, 101, 0, {}},
        {"ZUR without conveyor", 3, {}, 0, 101, 0, {}},
        {"sequences dumped elsewhere", 3, {l}, 1, 101, 0, {}},
        {"sequences of head 2 (none)", 3, {l}, 0, 201, 0, {}},
        {"ZW with VK over an M conveyor", 25, {m}, 0, 101, 1, {}},
        {"ZW with VK over an S conveyor", 25, {s}, 0, 101, 1, {vk, vk, vk}},
        {"ZW with VY over an L conveyor", 25, {l}, 0, 101, 2, {vy, vy, vy}},
        {"ZW with VYJ", 25, {l}, 0, 101, 3, {}},
        {"ZOKM over an L beside an M conveyor", 13, {l, {"11006", "PUFMA-Conveyor-M"}}, 0, 101, 0, {}},
    };
    for (const ConveyorCase& c : cases) {
        g_sequence = {{"CUnitCorePlaceSeq::GetProgDumpPosition", c.dump},
                      {"CUnitCorePlaceSeq::GetProgHolderNum", c.holder},
                      {"CUnitCorePlaceSeq::GetProgToolKind", c.tool}};
        const auto r = Run(ModuleJob(1, c.head, "item \"StageType1\" \"1\"\n", c.conveyors), &CheckRejectConveyorHead);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ModuleChecks, AVYToolOnTheWrongConveyorIsAWarning) {
    g_sequence = {{"CUnitCorePlaceSeq::GetProgDumpPosition", 0},
                  {"CUnitCorePlaceSeq::GetProgHolderNum", 101},
                  {"CUnitCorePlaceSeq::GetProgToolKind", 2}};
    const auto r = Run(ModuleJob(1, 25, "item \"StageType1\" \"1\"\n", {{"11005", "PUFLA-Conveyor-L"}}),
                       &CheckRejectConveyorHead);
    ASSERT_EQ(r.lines.size(), 24u);
    const std::vector<std::string> first(r.lines.begin(), r.lines.begin() + 8);
    const std::vector<std::string> expected = {
        "W Warning : 8000541C",
        "L Top",
        "L     LINE-A",
        "L         WOX-M1",
        "L             Configuration",
        "L                 Process Options",
        "L                     Head Type 1 : Reject parts conveyor not suitable.",
        "L                     Permissible range : ZUP, ZUPF, ZUPV, ZOM, ZOMF, ZQ, ZW(VK) : L,M  ZUR, ZURS, ZURSF, ZEJ, "
        "ZUV, ZUVF, ZOKM, ZW(VY) : M",
    };
    EXPECT_EQ(first, expected);
    g_sequence["CUnitCorePlaceSeq::GetProgToolKind"] = 1;
    const auto vk = Run(ModuleJob(1, 25, "item \"StageType1\" \"1\"\n", {{"11005", "PUFSA-Conveyor-S"}}),
                        &CheckRejectConveyorHead);
    ASSERT_FALSE(vk.lines.empty());
    EXPECT_EQ(vk.lines[0], "E Error : 8000541C");
}

struct StageCase {
    const char* label;
    const char* stage;
    std::vector<Conveyor> conveyors;
    std::vector<Finding> expected;
};

TEST_P(ModuleChecks, TrayAndLargePartStagesNeedTheirConveyor) {
    const Finding tuw2{0x5436, {"JEK", "TUW2"}}, sove{0x5436, {"JEK", "SOVE-K2"}};
    const StageCase cases[] = {
        {"TUW2 with an M conveyor on stage 2", "4", {{"12005", "PUFMA-Conveyor-M"}}, {}},
        {"TUW2 with an S conveyor", "4", {{"11005", "PUFSA-Conveyor-S"}}, {}},
        {"TUW2 with an L conveyor on stage 1", "4", {{"11005", "PUFLA-Conveyor-L"}}, {tuw2}},
        {"TUW2 with an L 1.5 inch conveyor on stage 1", "4", {{"11005", "PUFNA-Conveyor-L1.5"}}, {tuw2}},
        {"TUW2 with an L conveyor on stage 2 only", "4", {{"12005", "PUFLA-Conveyor-L"}}, {tuw2}},
        {"TUW2 without conveyor", "4", {}, {tuw2}},
        {"SOVE-K2 with an L conveyor on stage 1", "202", {{"11005", "PUFLA-Conveyor-L"}}, {}},
        {"SOVE-K2 without conveyor", "202", {}, {sove}},
        {"SOVE needs none", "2", {}, {}},
    };
    for (const StageCase& c : cases) {
        const std::string stage = std::string("item \"StageType1\" \"") + c.stage + "\"\n";
        const auto r = Run(ModuleJob(2, 8, stage, c.conveyors), &ChkNGPRejectUnitExist);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ModuleChecks, AModuleWithoutHeadType) {
    const auto none = Run(ModuleJob(2, 0, "item \"StageType1\" \"2\"\n"), &PriIsHeadTypeNotNoneIfItHasPlaceSeq);
    EXPECT_EQ(none.findings, (std::vector<Finding>{{0x540F, {"0"}}}));
    const auto head = Run(ModuleJob(2, 8, "item \"StageType1\" \"2\"\n"), &PriIsHeadTypeNotNoneIfItHasPlaceSeq);
    EXPECT_EQ(head.findings, std::vector<Finding>{});
}

// A module of a line of machine type 2 (module kind 6, two heads) with the heads given.
std::string TwoHeadJob(int head1, int head2, const std::vector<Conveyor>& conveyors = {}) {
    std::string t = ModuleJob(1, head1,
                              "item \"HeadType2\" \"" + std::to_string(head2) +
                                  "\"\nitem \"StageType1\" \"1\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n",
                              conveyors);
    const std::string wox = "cell \"WOX\"";
    t.replace(t.find(wox), wox.size(), "cell \"KES\"");
    return t;
}

TEST_P(ModuleChecks, ATwoHeadModuleGetsOneRejectConveyorFindingPerHead) {
    const Conveyor l{"11005", "PUFLA-Conveyor-L"};
    for (const std::int32_t holder : {101, 201}) {
        g_sequence = {{"CUnitCorePlaceSeq::GetProgDumpPosition", 0},
                      {"CUnitCorePlaceSeq::GetProgHolderNum", holder},
                      {"CUnitCorePlaceSeq::GetProgToolKind", 0}};
        const auto r = Run(TwoHeadJob(3, 3, {l}), &CheckRejectConveyorHead);
        EXPECT_EQ(r.answer, 1);
        const std::string head = holder == 101 ? "1" : "2";
        EXPECT_EQ(r.findings, (std::vector<Finding>{{0x541C, {head, "ZUR"}}})) << holder;
    }
}

TEST_P(ModuleChecks, ATwoHeadModuleNeedsASecondHeadBesideAnyHeadButZQ) {
    EXPECT_EQ(Run(TwoHeadJob(6, 0), &PriIsHeadTypeNotNoneIfItHasPlaceSeq).findings, std::vector<Finding>{});
    EXPECT_EQ(Run(TwoHeadJob(8, 0), &PriIsHeadTypeNotNoneIfItHasPlaceSeq).findings,
              (std::vector<Finding>{{0x5410, {"0"}}}));
    EXPECT_EQ(Run(TwoHeadJob(8, 8), &PriIsHeadTypeNotNoneIfItHasPlaceSeq).findings, std::vector<Finding>{});
}

// --- Heads against stations, conveyors, parts and temperature -------------------------------------

// The auto-tool job of module 1 with the head and station given, its tool station loaded.
TEST_P(ModuleChecks, AutoToolStationsOfTheHeads) {
    struct Case {
        const char* label;
        int head;
        const char* station;
        std::vector<Finding> expected;
    };
    const Case cases[] = {
        {"ZW at XULAA", 25, "XULAA", {}},
        {"ZW at xulia", 25, "xulia", {}},
        {"ZW at XOSIL", 25, "XOSIL", {{0xAB07, {"ZW", "1", "XOSIL"}}}},
        {"ZW without station", 25, "NONE", {{0xAB07, {"ZW", "1", "NONE"}}}},
        {"a plain head without station", 7, "none", {}},
        {"a plain head at a station", 7, "XULAA", {{0xAB07, {"ZIVS", "1", "XULAA"}}}},
    };
    for (const Case& c : cases) {
        const auto r = Run(autotooljobs::Job({.headType = c.head, .station = c.station}), &CheckToolSocketByHead);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ModuleChecks, ZODDOnATripleConveyor) {
    const std::string stage = "item \"StageType1\" \"1\"\n";
    const auto triple = Run(ModuleJob(1, 21, stage, {}, "", "item \"ConveyorMode\" \"3\"\n"), &CheckHeadTripleConveyor);
    EXPECT_EQ(triple.answer, 1);
    EXPECT_EQ(triple.findings, (std::vector<Finding>{{0xAB48, {"ZODD", "Triple"}}}));
    const auto dual = Run(ModuleJob(1, 21, stage, {}, "", "item \"ConveyorMode\" \"2\"\n"), &CheckHeadTripleConveyor);
    EXPECT_EQ(dual.findings, std::vector<Finding>{});
    const auto other = Run(ModuleJob(1, 12, stage, {}, "", "item \"ConveyorMode\" \"3\"\n"), &CheckHeadTripleConveyor);
    EXPECT_EQ(other.findings, std::vector<Finding>{});
}

TEST_P(ModuleChecks, ZODDOnAnExtendedConveyor) {
    const auto items = [](const char* type) {
        return std::string("item \"StageType1\" \"2\"\nitem \"ConveyorType\" \"") + type + "\"\n";
    };
    const auto extended = Run(ModuleJob(602, 21, items("2")), &CheckHeadConveyorType);
    EXPECT_EQ(extended.answer, 1);
    EXPECT_EQ(extended.findings, (std::vector<Finding>{{0xAB47, {"JEK-3", "Extended Conveyor"}}}));
    EXPECT_EQ(Run(ModuleJob(602, 21, items("0")), &CheckHeadConveyorType).findings, std::vector<Finding>{});
    EXPECT_EQ(Run(ModuleJob(602, 12, items("2")), &CheckHeadConveyorType).findings, std::vector<Finding>{});
}

TEST_P(ModuleChecks, DispensingHeadsInJAVPairedProduction) {
    const std::string stage = "item \"StageType1\" \"1\"\n";
    EXPECT_EQ(Run(ModuleJob(1, 101, stage), &CheckJAVPairModuleHeadType).findings,
              (std::vector<Finding>{{0x54E2, {}}}));
    EXPECT_EQ(Run(ModuleJob(1, 8, stage), &CheckJAVPairModuleHeadType).findings, std::vector<Finding>{});
}

TEST_P(ModuleChecks, DippingHeads) {
    const std::string stage = "item \"StageType1\" \"1\"\n";
    g_sequence = {{"CUnitCorePlaceSeq::GetDipEnable", 1}};
    EXPECT_EQ(Run(ModuleJob(1, 8, stage), &ChkDipFluxHeadCombi).findings, std::vector<Finding>{});
    EXPECT_EQ(Run(ModuleJob(1, 3, stage), &ChkDipFluxHeadCombi).findings, (std::vector<Finding>{{0xAB43, {"ZUR"}}}));
    g_sequence = {{"CUnitCorePlaceSeq::GetDipEnable", 0}};
    EXPECT_EQ(Run(ModuleJob(1, 3, stage), &ChkDipFluxHeadCombi).findings, std::vector<Finding>{});
}

TEST_P(ModuleChecks, PinTransferHeads) {
    // No shapes are loaded here: the shape's name is empty.
    const auto check = [](CUnitCoreModuleData& module, ErrStatus* status) {
        return CheckPinTransferHead(module, 0, 0x103, status);
    };
    const std::string stage = "item \"StageType1\" \"1\"\n";
    EXPECT_EQ(Run(ModuleJob(1, 8, stage), check).findings, (std::vector<Finding>{{0xB02C, {"", "3"}}}));
    EXPECT_EQ(Run(ModuleJob(1, 10, stage), check).findings, std::vector<Finding>{});
    EXPECT_EQ(Run(ModuleJob(1, 15, stage), check).findings, std::vector<Finding>{});
}

TEST_P(ModuleChecks, OneAndAHalfInchParts) {
    const std::string supports = "item \"Supports1_5inchParts\" \"1\"\n";
    const auto jav = Run(ModuleJob(1, 3, "item \"StageType1\" \"1\"\n" + supports), &CheckSupports1_5inchParts);
    EXPECT_EQ(jav.findings, (std::vector<Finding>{{0xAB1C, {"JAV"}}, {0xAB23, {"ZUR"}}}));
    const auto zup = Run(ModuleJob(1, 4, "item \"StageType1\" \"1\"\n" + supports), &CheckSupports1_5inchParts);
    EXPECT_EQ(zup.findings, (std::vector<Finding>{{0xAB1C, {"JAV"}}}));
    const auto off = Run(ModuleJob(1, 3, "item \"StageType1\" \"1\"\n"), &CheckSupports1_5inchParts);
    EXPECT_EQ(off.findings, std::vector<Finding>{});
}

TEST_P(ModuleChecks, TheJettingHeadsTemperature) {
    const auto needle = [](const char* temperature) {
        return std::string("LEVEL1 2 \"NEEDLESETUP\" {\ncolumn \"NeedleId\"\ncolumn \"Temperature\"\n"
                           "cell \"11001\"\ncell \"") +
               temperature + "\"\nendrow\n}\n";
    };
    const std::string stage = "item \"StageType1\" \"1\"\n";
    for (const char* inside : {"30", "45"}) {
        const auto r = Run(ModuleJob(1, 102, stage, {}, needle(inside)), &CheckTemperatureForZHHead);
        EXPECT_EQ(r.findings, std::vector<Finding>{}) << inside;
    }
    const auto low = Run(ModuleJob(1, 102, stage, {}, needle("29")), &CheckTemperatureForZHHead);
    EXPECT_EQ(low.findings, (std::vector<Finding>{{0xAB1E, {"29", "30", "45"}}}));
    // 46 is refused when loaded, so the needle keeps no temperature.
    const auto high = Run(ModuleJob(1, 102, stage, {}, needle("46")), &CheckTemperatureForZHHead);
    EXPECT_EQ(high.findings, (std::vector<Finding>{{0x5424, {"46"}}, {0xAB1E, {"0", "30", "45"}}}));
}

TEST(ModuleHeadTables, HeadTypePredicates) {
    struct Case {
        const char* label;
        int answer, expected;
    };
    const Case cases[] = {
        {"TVR place head 13", IsTvrPlaceHead(0, 13, 0), 1},
        {"TVR place head 14", IsTvrPlaceHead(0, 14, 0), 0},
        {"top recognition ZQ", IsTopRecognitionHead(6, 0), 1},
        {"top recognition by a VYJ tool", IsTopRecognitionHead(25, 3), 1},
        {"top recognition ZW without tool", IsTopRecognitionHead(25, 0), 0},
        {"supply direction by a VK tool", IsSupplyDirectionCheckHead(20, 1), 1},
        {"supply direction by a VY tool", IsSupplyDirectionCheckHead(20, 2), 0},
        {"soft pick ZOK", IsSoftPickPlaceHead(2), 1},
        {"soft pick ZIV", IsSoftPickPlaceHead(1), 0},
        {"dispense ZH", IsDispenseOrInspectionHead(102), 1},
        {"inspection 305", IsDispenseOrInspectionHead(305), 1},
        {"inspection 306", IsDispenseOrInspectionHead(306), 0},
        {"place list ZK", IsHeadInPlaceList(20), 1},
        {"place list ZQ", IsHeadInPlaceList(6), 0},
        {"slow dipping ZEJ", IsSlowDippingHead(5), 1},
        {"slow dipping ZUP", IsSlowDippingHead(4), 0},
        {"place mode JAV ZAN revision 5", IsPlaceModeSupported(15, 1, 0, 5), 1},
        {"place mode JAV ZAN revision 4", IsPlaceModeSupported(15, 1, 0, 4), 0},
        {"place mode JEK ZUVF camera 11 revision 49", IsPlaceModeSupported(19, 2, 11, 49), 1},
        {"place mode JEK ZUVF camera 10", IsPlaceModeSupported(19, 2, 10, 5), 0},
        {"place mode JEK ZOMF camera 9", IsPlaceModeSupported(17, 2, 9, 9), 1},
        {"NG part check ZIVL", IsNotNgPartCheckHead(26), 0},
        {"NG part check ZUP", IsNotNgPartCheckHead(4), 1},
        {"tool vy", GetToolKindOfName("vy"), 2},
        {"tool VYJ", GetToolKindOfName("VYJ"), 3},
        {"tool VK", GetToolKindOfName("VK"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModuleChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

// Checks of the module record after loading, in both job-access modes: head and stage types
// against the module type and revision, the reject conveyors of the heads and stages, and the
// heads against auto-tool stations, the conveyor mode, 1.5-inch parts and the jetting head's
// temperature; the findings with their message lines.
#include "AutoToolJobs.h"
#include "FeederModuleLoad.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Check/ProdProg/Module/RejectConveyorChecks.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using Check = std::function<int(CUnitCoreModuleData&, ErrStatus*)>;

// A reject conveyor of the feeder set-up: its FEEDERSETUP and FEEDERAVAIL rows.
struct Conveyor {
    // The digits place the feeder: the second is the stage and the last ones the slot, so "11005"
    // is slot 5 of stage 1 and "12005" slot 5 of stage 2.
    const char* feederId;
    // Written to both feeder tables, which links the set-up row to its availability row.
    // FluxUnitJob passes "FLX-A" here, so the builder itself doesn't depend on the prefix.
    const char* name;  // "PUF" and the conveyor name
};

// The road job's module with the module type, head type 1 and module items (StageType1 among
// them) given, the reject conveyors beside its feeders, and further MACHINECONFIG sections.
std::string ModuleJob(int type, int head, const std::string& items, const std::vector<Conveyor>& conveyors = {},
                      const std::string& sections = "", const std::string& general = "") {
    // Works in two steps: what JobParts has a field for is set there, and the rest is changed by
    // replacing pieces of the finished job text. Those replacements rely on the exact wording of
    // the road job; if a piece isn't found, find gives npos and replace throws std::out_of_range,
    // so a changed template stops the test instead of quietly loading the plain job.
    roadjobs::JobParts p;
    p.moduleType = type;
    p.headType = head;
    p.machineSections = sections;
    std::string setup = roadjobs::kFeederSetup, avail = roadjobs::kFeederAvail;
    for (const Conveyor& c : conveyors) {
        // The row goes in before the last two characters of the table, which have to be its
        // closing brace and line end; after them it would lie outside the table. Cells are given
        // by position, twelve to a row, with the feeder id second and the name eighth.
        setup.insert(setup.size() - 2, std::string("cell \"1\"\ncell \"") + c.feederId +
                                           "\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\ncell \"" +
                                           c.name + "\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
        // The matching availability row, inserted at the same place before the table's close. The
        // tape values are the same for each added feeder; FluxUnitJob later searches for exactly
        // this cell sequence, so the two have to change together.
        avail.insert(avail.size() - 2, std::string("cell \"") + c.name +
                                           "\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"Tape\"\n"
                                           "cell \"TAPE_8\"\nendrow\n");
    }
    // The set-up table goes in through JobParts before the job is built, while the availability
    // table is exchanged in the built text below. Without conveyors both are put back unchanged.
    p.feederSetup = setup;
    std::string t = roadjobs::Job(p);
    t.replace(t.find(roadjobs::kFeederAvail), std::string(roadjobs::kFeederAvail).size(), avail);
    const std::string stage = "item \"StageType1\" \"1\"\n";
    // The items take the place of the template's StageType1 line, so callers have to pass a
    // StageType1 line of their own, each item ending in a line break. Stage "0" is passed
    // explicitly for a module without stage.
    t.replace(t.find(stage), stage.size(), items);
    // An empty text keeps ConveyorMode 0. Any other text replaces that line, so it has to bring
    // its own ConveyorMode item, as ZANProductivityModes does to add further general items.
    if (!general.empty()) {
        const std::string mode = "item \"ConveyorMode\" \"0\"\n";
        t.replace(t.find(mode), mode.size(), general);
    }
    return t;
}

// Fixture run once per access mode. Tests build a job text, pass it to Run with the check under
// test, and compare the answer, findings and lines that come back; the parameter decides only how
// the job is read, so the expectations are the same for both modes.
class ModuleChecks : public ::testing::TestWithParam<Mode> {
protected:
    // The feeder and station data are shared instances that outlive the fixture, so they are
    // emptied here for the next test. This happens once per test and not between the Run calls of
    // a case loop; Run empties the station data itself before each load.
    void TearDown() override {
        CUnitCoreFeederData::GetInstance(0)->ClearInsideData();
        CUnitCoreToolStationSpecData::GetInstance(0)->ClearInsideData();
    }
    // Loads the feeders, the module data and the tool station of the job as a download does, then
    // runs the check: its answer, the findings and lines of the whole load.
    moduledata::LoadResult Run(const std::string& job, Check check) {
        // The check is captured by copy and called inside the load, while the job can still be
        // read. The feeders come before it because several checks, such as those for reject
        // conveyors, look at the feeder data as well as the module.
        const auto load = [check](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            // A nonzero result means the load failed: it becomes the answer and the check isn't
            // called.
            if (const int failed = moduledata::LoadFeedersAndModule(local, st)) return failed;
            CUnitCoreModuleData& module = moduledata::Core();
            CUnitCoreToolStationSpecData& station = *CUnitCoreToolStationSpecData::GetInstance(0);
            // The station instance may still hold the previous case's station, so it is reset
            // before the new one is created. A job without a station then really is checked
            // without one.
            station.InitPerJob();
            station.ClearInsideData();
            char names[2][kStationNameSize] = {};
            // The station lookup gets a status of its own, separate from the st used by the load
            // and the check. If it finds no station, creation is skipped and the check still runs.
            ERROR_INFO own{0, 0};
            // Only names[0] is filled by the lookup; the second name stays empty from its
            // initialisation. The answer -2 marks a station that couldn't be created, distinct
            // from the 0 or 1 of the checks.
            if (module.GetProgToolStation1(names[0], &own) && !station.CreateToolStationSpecData(names, local, st))
                return -2;
            return check(module, st);
        };
        // LoadWith collects findings over the whole load, so a finding raised while reading the
        // module stands before those of the check. The 46 degree case of
        // TheJettingHeadsTemperature depends on this.
        return moduledata::LoadWith(job, GetParam(), load);
    }
};

// --- Head and stage types against the module type and revision ---------------------------------

struct CombinationCase {
    // Printed with a failed expectation, since the loops run many cases in one test and the values
    // alone wouldn't tell which failed.
    const char* label;
    int moduleType;  // host code: 1 JAV, 601 JAV revision 5, 232 JEK revision 49
    int head;
    // Kept as text because it is pasted straight into the StageType1 item of the job.
    const char* stage;
    // Message code and message arguments of each finding, in the order reported; the vectors are
    // compared whole, so order counts. An empty list demands that the load and the check report
    // nothing.
    std::vector<Finding> expected;
};

// Three findings are told apart here: 0x54F2 for a head the revision doesn't take, 0x54F3 for
// stage type 3 on revision 49, and 0x54F4 for ZUT-10 or ZUT-20 on revision 49 together with a
// stage.
TEST_P(ModuleChecks, HeadAndStageTypesOfTheRevision) {
    // The last row breaks two rules at once and has to give both findings, 0x54F3 before 0x54F4.
    // ZUT-10 with stage "0" passes while the same head with stage "2" doesn't, so it is the stage
    // and not the head that is refused.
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
        // The answer is 1 even where findings are expected: a broken rule shows in the findings,
        // while the answer only tells that the check ran through.
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ModuleChecks, TheLinesOfAHeadNotAllowedOnTheRevision) {
    // Uses the "ZUP on revision 49" case again, now for the text: code 0x54F2 is shown as
    // 800054F2, and the argument "1" ends up as "module 1" in the last line. The comparison
    // includes the indentation.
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

// Calls the revision part of the head check alone; the whole check follows in
// HeadCombinationOfTheModule. The code depends on the revision too: ZUR gives 0xAB3A on revision
// 7, 0x54F2 on revision 9 and nothing on revision 6.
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

// Runs the whole combination check, where one head can break a rule of its own and a rule of the
// revision. The cases pair a revision that refuses a head with a neighbouring one that takes it,
// which pins where each limit lies.
TEST_P(ModuleChecks, HeadCombinationOfTheModule) {
    // Host codes: kind = code % 100 and revision = code / 100, but for 501/502 revision 4, 601/602
    // revision 5, 701/702 revision 6, 902 kind 2 revision 7, 1201 revision 8, 1301 revision 9 and
    // 232 kind 2 revision 49. The JEK modules carry stage type 2.
    const CombinationCase cases[] = {
        {"ZODD on revision 1", 101, 21, "1", {{0xAB46, {"JAVS"}}, {0x5476, {"1"}}}},
        {"ZODD on revision 2", 201, 21, "1", {{0x5476, {"1"}}}},
        {"ZODD on revision 5", 601, 21, "1", {}},
        {"ZOD on revision 1", 102, 12, "2", {{0x5476, {"1"}}}},
        {"ZOD on revision 2", 202, 12, "2", {}},
        {"ZW on JAV revision 5", 601, 25, "1", {{0x54F2, {"1"}}}},
        {"ZW on JEK revision 5", 602, 25, "2", {}},
        {"ZW on JEK revision 4", 502, 25, "2", {{0x54F2, {"1"}}}},
        {"ZW on JEK revision 49", 232, 25, "2", {{0x54F2, {"1"}}}},
        {"ZOKM on JAV revision 5", 601, 13, "1", {{0x547D, {"1"}}}},
        {"ZOKM on JEK revision 1", 102, 13, "2", {{0x547D, {"1"}}}},
        {"ZOKM on JEK revision 2", 202, 13, "2", {}},
        {"head 301 on revision 3", 301, 301, "1", {{0x5486, {"1"}}}},
        {"head 305 on revision 4", 501, 305, "1", {}},
        {"ZIV on revision 1", 101, 1, "1", {}},
        {"ZIV on revision 2", 201, 1, "1", {{0x54D9, {"1"}}}},
        {"ZIV on revision 4 also the revision's head", 501, 1, "1", {{0x54D9, {"1"}}, {0x5478, {"1"}}}},
        {"ZIV on revision 5 also the late revision's head", 601, 1, "1", {{0x54D9, {"1"}}, {0x54EE, {"1"}}}},
        {"ZAN on revision 4", 501, 15, "1", {{0x54ED, {"1"}}}},
        {"ZAN on revision 6", 701, 15, "1", {}},
        {"ZUPV on JAV revision 5", 601, 27, "1", {{0x54F2, {"1"}}}},
        {"ZUPV on JEK revision 6", 702, 27, "2", {}},
        {"ZUPV on JEK revision 3", 302, 27, "2", {{0x54F2, {"1"}}}},
        {"ZIVL on revision 7", 902, 26, "2", {}},
        {"ZIVL on revision 6", 701, 26, "1", {{0xAB39, {"1"}}, {0x54EE, {"1"}}}},
        {"ZIVL on JEK revision 3", 302, 26, "2", {{0xAB39, {"1"}}, {0x54DB, {"", "", "ZIVL"}}}},
        {"ZUR on JEK revision 3", 302, 3, "2", {{0x54DB, {"", "", "ZUR"}}}},
        {"ZUR on JAV revision 3", 301, 3, "1", {}},
        {"ZEJ on revision 4", 501, 5, "1", {{0x5478, {"1"}}}},
        {"ZOM on JEK revision 3", 302, 8, "2", {}},
        {"ZUR on revision 7", 902, 3, "2", {{0xAB3A, {"1"}}}},
    };
    for (const CombinationCase& c : cases) {
        const std::string stage = std::string("item \"StageType1\" \"") + c.stage + "\"\n";
        const auto r = Run(ModuleJob(c.moduleType, c.head, stage), &CheckModuleHeadCombination);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

// The head and camera are passed to IsSRPartOnHead directly, so one job serves all the cases, even
// the one asking about a ZOM head.
TEST_P(ModuleChecks, SuperResolutionPartsOfTheHead) {
    // The module load holds no part numbers: the part's mode is read only by a ZAN or ZIVL head
    // with a super-resolution camera, and fails there.
    struct Case {
        const char* label;
        Check check;
        // Packs two results in one number: 10 is answer 1 with output 0, and 0 is answer 0 with
        // output 0. As the output starts at -1, a call that left it unwritten would give 9 or -1
        // and fail the comparison.
        int expected;  // answer x 10 + output
    };
    const Case cases[] = {
        {"ZAN with camera 9 reads the part", [](CUnitCoreModuleData& m, ErrStatus* st) {
             // Camera 9 makes the function go for the part's mode, which isn't there, so the
             // answer is 0; the output still has to be set to 0.
             std::int16_t isSR = -1;
             return IsSRPartOnHead(m, 0, 15, 9, &isSR, st) * 10 + isSR;
         }, 0},
        {"ZAN with camera 10", [](CUnitCoreModuleData& m, ErrStatus* st) {
             // The same head with camera 10 has no need of the part, so the call succeeds without
             // part numbers.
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

// Needs no job and so runs once, outside the two access modes. The pairs aren't a plain match of
// equal numbers: head 11 takes nests 11 and 3, while head 7 takes 2 but not 12.
TEST(ModuleHeadTables, NestsServeTheirHeads) {
    struct Case {
        std::int16_t head, nest;
        int serves;
    };
    // Each entry is head, nest, answer. Head 0 with nest 99 gives 1, so a head without a nest of
    // its own isn't refused. The refusal of 7/12 is the one that IsNestHeadTypeMatch lifts for
    // twin heads in NestsOfTheHeads.
    const Case cases[] = {
        {12, 12, 1}, {7, 12, 0}, {7, 2, 1},  {3, 3, 1},   {11, 11, 1}, {11, 3, 1},  {11, 18, 0},
        {5, 5, 1},   {5, 4, 0},  {8, 4, 1},  {8, 16, 0},  {17, 16, 1}, {19, 10, 1}, {21, 15, 1},
        {27, 4, 1},  {27, 8, 0}, {26, 2, 0}, {101, 7, 1}, {0, 99, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NestServesHead(c.head, c.nest), c.serves) << c.head << "/" << c.nest;
}

// --- Reject conveyors ---------------------------------------------------------------------------

TEST_P(ModuleChecks, RejectConveyorOfAHeadAndItsTool) {
    // The three sizes share one feeder id, so only the name in the feeder tables can decide the
    // result.
    const Conveyor s{"11005", "PUFSA-Conveyor-S"}, m{"11005", "PUFMA-Conveyor-M"}, l{"11005", "PUFLA-Conveyor-L"};
    const Finding zur{0x541C, {"1", "ZUR"}}, vy{0x541C, {"1", "ZW(VY)"}}, vk{0x541C, {"1", "ZW(VK)"}};
    struct Case {
        const char* label;
        int head;
        std::vector<Conveyor> conveyors;
        // 0 is no tool, 1 VK, 2 VY and 3 VYJ. For a ZW head the tool, not the head alone, decides
        // which conveyors suit it.
        std::int16_t tool;
        std::vector<Finding> expected;
    };
    // Shows that the check judges the conveyors present and doesn't ask for one: ZUR without a
    // conveyor passes. One suitable conveyor is enough, as ZOKM passes with an M beside an L. VK
    // takes M but not S, VY refuses L, and VYJ passes over the same L.
    const Case cases[] = {
        {"ZUR over an L conveyor", 3, {l}, 0, {zur}},
        {"ZUR over an M conveyor", 3, {m}, 0, {}},
        {"ZUR without conveyor", 3, {}, 0, {}},
        {"ZW with VK over an M conveyor", 25, {m}, 1, {}},
        {"ZW with VK over an S conveyor", 25, {s}, 1, {vk}},
        {"ZW with VY over an L conveyor", 25, {l}, 2, {vy}},
        {"ZW with VYJ", 25, {l}, 3, {}},
        {"ZOKM over an L beside an M conveyor", 13, {l, {"11006", "PUFMA-Conveyor-M"}}, 0, {}},
    };
    for (const Case& c : cases) {
        // Capturing the case by reference is fine because Run calls the check before the loop
        // moves on.
        const auto check = [&c](CUnitCoreModuleData& module, ErrStatus* status) {
            return CheckRejectConveyorForHead(module, 1, c.tool, status);
        };
        const auto r = Run(ModuleJob(1, c.head, "item \"StageType1\" \"1\"\n", c.conveyors), check);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(ModuleChecks, AVYToolOnTheWrongConveyorIsAWarning) {
    // Builds a check for one tool kind. The inner function copies the kind, since the parameter is
    // gone by the time Run calls it.
    const auto tool = [](std::int16_t kind) {
        return [kind](CUnitCoreModuleData& module, ErrStatus* status) {
            return CheckRejectConveyorForHead(module, 1, kind, status);
        };
    };
    const auto r = Run(ModuleJob(1, 25, "item \"StageType1\" \"1\"\n", {{"11005", "PUFLA-Conveyor-L"}}), tool(2));
    // An ASSERT, so that a wrong number of lines ends the test here. The permissible range below
    // is one line written as two adjacent literals, which makes eight lines in all.
    ASSERT_EQ(r.lines.size(), 8u);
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
    EXPECT_EQ(r.lines, expected);
    // The counterpart with a VK tool over an S conveyor: the same code 8000541C, but reported as
    // an error. Severity therefore follows the tool kind and not the code.
    const auto vk = Run(ModuleJob(1, 25, "item \"StageType1\" \"1\"\n", {{"11005", "PUFSA-Conveyor-S"}}), tool(1));
    ASSERT_FALSE(vk.lines.empty());
    EXPECT_EQ(vk.lines[0], "E Error : 8000541C");
}

// Module type and head are the same for all these cases, so only the stage and the conveyors vary.
struct StageCase {
    const char* label;
    const char* stage;
    std::vector<Conveyor> conveyors;
    std::vector<Finding> expected;
};

// The two stages want different conveyors: TUW2 (stage type 4) is content with an S or M, even on
// stage 2, whereas an L or L1.5 doesn't help it; SOVE-K2 (stage type 202) is content with an L on
// stage 1. SOVE (stage type 2) has no such need.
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
        // Module type 2 is a JEK module, which is where the first argument of the expected
        // findings comes from.
        const auto r = Run(ModuleJob(2, 8, stage, c.conveyors), &ChkNGPRejectUnitExist);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

// Head type 0 stands for no head and is the one thing that differs between the two loads, so the
// finding can only come from it.
TEST_P(ModuleChecks, AModuleWithoutHeadType) {
    const auto none = Run(ModuleJob(2, 0, "item \"StageType1\" \"2\"\n"), &PriIsHeadTypeNotNoneIfItHasPlaceSeq);
    EXPECT_EQ(none.findings, (std::vector<Finding>{{0x540F, {"0"}}}));
    const auto head = Run(ModuleJob(2, 8, "item \"StageType1\" \"2\"\n"), &PriIsHeadTypeNotNoneIfItHasPlaceSeq);
    EXPECT_EQ(head.findings, std::vector<Finding>{});
}

// A module of a line of machine type 2 (module kind 6, two heads) with the heads, the stage type
// of stage 2 and the nests given.
std::string TwoHeadJob(int head1, int head2, const std::string& stage2 = "1", const std::string& nest1 = "NEST-A",
                       const std::string& nest2 = "NEST-B") {
    // Starts from the one-head job and puts the second head, both stage types and the second nest
    // where the template has its StageType1 line.
    std::string t = ModuleJob(1, head1,
                              "item \"HeadType2\" \"" + std::to_string(head2) +
                                  "\"\nitem \"StageType1\" \"1\"\nitem \"StageType2\" \"" + stage2 +
                                  "\"\nitem \"Nest2\" \"" + nest2 + "\"\n");
    // Nest1 is already in the template, so its value is exchanged in place; Nest2 isn't set there
    // by this builder and was added with the items above.
    const std::string first = "item \"Nest1\" \"NEST-A\"";
    t.replace(t.find(first), first.size(), "item \"Nest1\" \"" + nest1 + "\"");
    // Changes the first machine cell from WOX to KES, which is what turns the line into machine
    // type 2. Without it the module would count as a one-head module and the second head's cases
    // would lose their meaning.
    const std::string wox = "cell \"WOX\"";
    t.replace(t.find(wox), wox.size(), "cell \"KES\"");
    return t;
}

// Covers two questions: whether the nest check can be left out, and whether a nest suits a head in
// this module. Both functions answer directly, so the answer is compared and no findings are
// expected.
TEST_P(ModuleChecks, NestsOfTheHeads) {
    struct Case {
        const char* label;
        std::string job;
        Check check;
        int expected;
    };
    // These two helpers fix the arguments and return a check for the table. They capture by value
    // because the parameters end with the helper call.
    const auto notNeeded = [](std::int16_t second, std::int16_t tray) {
        return [=](CUnitCoreModuleData& m, ErrStatus*) { return IsNestCheckNotNeeded(m, second, tray); };
    };
    const auto match = [](std::int16_t flag, std::int16_t head, std::int16_t nest) {
        return [=](CUnitCoreModuleData& m, ErrStatus*) { return IsNestHeadTypeMatch(m, flag, head, nest); };
    };
    // Leaves the WOX cell alone, so it is a line of machine type 1: dispensing head 101 over stage
    // type 5 then no longer frees the module from the nest check.
    const std::string wox = ModuleJob(1, 101, "item \"StageType1\" \"5\"\n");
    // Each exception is followed by cases with one condition taken away. Nest 12 for head 7 is
    // accepted only with both heads 7, stage 2 of type 4 and the flag set; dropping the flag, the
    // stage type or the second ZIVS head brings back 0, the answer of the plain nest table.
    const Case cases[] = {
        {"dispensing heads over a tray stage 2", TwoHeadJob(101, 0, "5"), notNeeded(1, 0), 1},
        {"dispensing heads over a tray-unit stage 2", TwoHeadJob(101, 0, "4"), notNeeded(1, 0), 1},
        {"... asked for the tray", TwoHeadJob(101, 0, "4"), notNeeded(1, 1), 0},
        {"... asked for stage 1", TwoHeadJob(101, 0, "4"), notNeeded(0, 0), 0},
        {"a placing head", TwoHeadJob(8, 0, "5"), notNeeded(1, 0), 0},
        {"a line of machine type 1", wox, notNeeded(0, 0), 0},
        {"ZOD nest for ZOD", TwoHeadJob(7, 7, "1"), match(0, 12, 12), 1},
        {"ZOD nest for ZIVS", TwoHeadJob(7, 7, "1"), match(0, 7, 12), 0},
        {"twin ZIVS over a tray-unit stage 2", TwoHeadJob(7, 7, "4"), match(1, 7, 12), 1},
        {"... not asked for the second head", TwoHeadJob(7, 7, "4"), match(0, 7, 12), 0},
        {"twin ZIVS over stage 2 of type 1", TwoHeadJob(7, 7, "1"), match(1, 7, 12), 0},
        {"ZIVS beside ZOK", TwoHeadJob(7, 2, "4"), match(1, 7, 12), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.job, c.check).answer, c.expected) << c.label;
}

// A ZEJ head can use the nozzle changer at its own nest (XIRAB) or the one at the other head's
// nest (XOTEB). The test covers both directions, with the ZEJ head first and second.
TEST_P(ModuleChecks, TheNozzleChangerNestOfAZEJHead) {
    struct Case {
        const char* label;
        std::string job;
        // Counts from 0: 0 asks for head 1 and 1 for head 2.
        std::int16_t second;
        int answer;                   // 0: found
        std::string nest;             // the nest found
    };
    // Nest names match whatever their case, and the name is returned as the job spells it, hence
    // "xirab". XOTEB beside head 1 doesn't count when the second head is dispensing head 101, and
    // a module of kind 1 finds nothing even with XIRAB in Nest2.
    const Case cases[] = {
        {"head 1 at XIRAB", TwoHeadJob(5, 3, "1", "xirab"), 0, 0, "xirab"},
        {"head 1 beside XOTEB", TwoHeadJob(5, 3, "1", "NEST-A", "XOTEB"), 0, 0, "XOTEB"},
        {"head 1 beside XOTEB and a dispensing head", TwoHeadJob(5, 101, "1", "NEST-A", "XOTEB"), 0, 1, ""},
        {"head 1 beside another nest", TwoHeadJob(5, 3, "1"), 0, 1, ""},
        {"head 2 at XIRAB", TwoHeadJob(3, 5, "1", "XOTEB", "XIRAB"), 1, 0, "XIRAB"},
        {"head 2 beside XOTEB", TwoHeadJob(3, 5, "1", "XOTEB", "NEST-B"), 1, 0, "XOTEB"},
        {"head 2 without nozzle changer", TwoHeadJob(3, 5, "1"), 1, 1, ""},
        {"head 2 not ZEJ", TwoHeadJob(5, 3, "1", "XOTEB", "XIRAB"), 1, 1, ""},
        {"a module of kind 1", ModuleJob(1, 5, "item \"StageType1\" \"1\"\nitem \"Nest2\" \"XIRAB\"\n"), 0, 1, ""},
    };
    for (const Case& c : cases) {
        // Starting values that no successful call leaves: when nothing is found, the head has to
        // be -1 and the name empty, which proves that a failed search doesn't write its outputs. A
        // found nest comes with head type 5.
        std::int16_t head = -1;
        char nest[kModuleNameSize] = {};
        const auto check = [&](CUnitCoreModuleData& m, ErrStatus*) {
            return GetNozzleChangerNestOfHead(m, c.second, &head, nest);
        };
        EXPECT_EQ(Run(c.job, check).answer, c.answer) << c.label;
        EXPECT_EQ(std::string(nest), c.nest) << c.label;
        EXPECT_EQ(head, c.answer == 0 ? 5 : -1) << c.label;
    }
}

// Second head type 0 is reported with 0x5410, a different code from the 0x540F of a missing first
// head. ZQ (type 6) may stand alone.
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
    // ZW needs a suitable station, and the comparison ignores case ("xulia"). A plain head is
    // judged the other way round: "none" is right for it, and a station that suits ZW is reported.
    // The finding names the head, its number and the station as written in the job.
    const Case cases[] = {
        {"ZW at XULAA", 25, "XULAA", {}},
        {"ZW at xulia", 25, "xulia", {}},
        {"ZW at XOSIL", 25, "XOSIL", {{0xAB07, {"ZW", "1", "XOSIL"}}}},
        {"ZW without station", 25, "NONE", {{0xAB07, {"ZW", "1", "NONE"}}}},
        {"a plain head without station", 7, "none", {}},
        {"a plain head at a station", 7, "XULAA", {{0xAB07, {"ZIVS", "1", "XULAA"}}}},
    };
    for (const Case& c : cases) {
        // Only head and station are set; the remaining fields of the auto-tool job keep their
        // defaults.
        const auto r = Run(autotooljobs::Job({.headType = c.head, .station = c.station}), &CheckToolSocketByHead);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

// Takes away one condition at a time: ZODD with mode 3 is reported, while ZODD with mode 2 and
// head 12 with mode 3 are not. The mode goes in through the general items, which replace the
// template's ConveyorMode line.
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
    // StageType1 is included because ModuleJob replaces the template's line with these items; type
    // "2" is the extended conveyor.
    const auto items = [](const char* type) {
        return std::string("item \"StageType1\" \"2\"\nitem \"ConveyorType\" \"") + type + "\"\n";
    };
    const auto extended = Run(ModuleJob(602, 21, items("2")), &CheckHeadConveyorType);
    EXPECT_EQ(extended.answer, 1);
    EXPECT_EQ(extended.findings, (std::vector<Finding>{{0xAB47, {"JEK-3", "Extended Conveyor"}}}));
    EXPECT_EQ(Run(ModuleJob(602, 21, items("0")), &CheckHeadConveyorType).findings, std::vector<Finding>{});
    EXPECT_EQ(Run(ModuleJob(602, 12, items("2")), &CheckHeadConveyorType).findings, std::vector<Finding>{});
}

// The finding has no arguments, so only its code tells it apart. Head 8 in the same job shows that
// the dispensing head is the cause.
TEST_P(ModuleChecks, DispensingHeadsInJAVPairedProduction) {
    const std::string stage = "item \"StageType1\" \"1\"\n";
    EXPECT_EQ(Run(ModuleJob(1, 101, stage), &CheckJAVPairModuleHeadType).findings,
              (std::vector<Finding>{{0x54E2, {}}}));
    EXPECT_EQ(Run(ModuleJob(1, 8, stage), &CheckJAVPairModuleHeadType).findings, std::vector<Finding>{});
}

TEST_P(ModuleChecks, NoDippingNoFluxUnitCheck) {
    // Nothing dips without the dipping check of the placement sequences: no head is reported.
    EXPECT_EQ(Run(ModuleJob(1, 3, "item \"StageType1\" \"1\"\n"), &ChkDipFluxHeadCombi).findings,
              std::vector<Finding>{});
}

// A module with a flux unit at slot 5 of stage 1 whose recognition code is `code`.
std::string FluxUnitJob(const std::string& code) {
    // Uses the conveyor list to add an ordinary tape feeder named FLX-A, which is then turned into
    // a flux unit by changing its recognition cell.
    std::string t = ModuleJob(1, 8, "item \"StageType1\" \"1\"\n", {{"11005", "FLX-A"}});
    // Searches for the whole row and not just "TAPE_8", because other feeders may carry the same
    // code and the first hit could be the wrong row.
    const std::string tape = "cell \"FLX-A\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"Tape\"\ncell \"TAPE_8\"";
    return t.replace(t.find(tape), tape.size(),
                     "cell \"FLX-A\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"Tape\"\ncell \"" + code + "\"");
}

// "FLUXUNIT_78" gives 7 x 16 + 8 = 120 and serves as the other code. ZAN and ZIVHS fit only beside
// 121, ZOM only beside another code.
TEST_P(ModuleChecks, DippingHeadsOfTheFluxUnit) {
    // The recognition code is hexadecimal: "FLUXUNIT_79" is code 121.
    struct Case {
        const char* label;
        const char* code;
        std::int16_t head;
        int fits;
    };
    const Case cases[] = {
        {"ZAN beside code 121", "FLUXUNIT_79", 15, 1},  {"ZIVHS beside code 121", "FLUXUNIT_79", 9, 1},
        {"ZOM beside code 121", "FLUXUNIT_79", 8, 0},   {"ZOM beside another code", "FLUXUNIT_78", 8, 1},
        {"ZAN beside another code", "FLUXUNIT_78", 15, 0}, {"ZUR beside another code", "FLUXUNIT_78", 3, 0},
        {"ZW beside another code", "FLUXUNIT_78", 25, 1},
    };
    for (const Case& c : cases) {
        // Both start at -1, a value that neither a code nor an answer has here, so a check that
        // stopped early can't look like a result.
        std::int32_t read = -1, fits = -1;
        const auto check = [&](CUnitCoreModuleData& module, ErrStatus*) {
            FluxUnitTable flux{};
            ErrStatus local{0, 0};
            // Answer 0 if the table can't be read, which the expectation of 1 below then catches.
            // The read has its own status, apart from that of the load.
            if (!CUnitCoreFeederData::GetInstance(module.CoreIndex())->GetProgFluxUnitInfo(&flux, &local)) return 0;
            // The first entry may be read only when the table has one; otherwise -1 stays and the
            // comparison fails.
            read = flux.count > 0 ? flux.entry[0].recogCode : -1;
            fits = IsDipHeadOfFluxUnit(c.head, flux);
            return 1;
        };
        const auto r = Run(FluxUnitJob(c.code), check);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(read, std::string(c.code) == "FLUXUNIT_79" ? 121 : 120) << c.label;
        EXPECT_EQ(fits, c.fits) << c.label;
    }
    // An empty table behaves like one with another code: ZOM fits and ZAN doesn't.
    FluxUnitTable none{};
    EXPECT_EQ(IsDipHeadOfFluxUnit(8, none), 1);
    EXPECT_EQ(IsDipHeadOfFluxUnit(15, none), 0);
}

TEST_P(ModuleChecks, PinTransferHeads) {
    // No shapes are loaded here: the shape's name is empty.
    const auto check = [](CUnitCoreModuleData& module, ErrStatus* status) {
        // The message shows "3", the low byte of 0x103, as its second argument; the first is the
        // empty shape name.
        return CheckPinTransferHead(module, 0, 0x103, status);
    };
    const std::string stage = "item \"StageType1\" \"1\"\n";
    EXPECT_EQ(Run(ModuleJob(1, 8, stage), check).findings, (std::vector<Finding>{{0xB02C, {"", "3"}}}));
    EXPECT_EQ(Run(ModuleJob(1, 10, stage), check).findings, std::vector<Finding>{});
    EXPECT_EQ(Run(ModuleJob(1, 15, stage), check).findings, std::vector<Finding>{});
}

// Module and head are judged separately, so ZUR on a JAV module gives two findings and ZUP on the
// same module only the one about the module. Without the item nothing is reported, even for ZUR.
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
    // Builds the extra MACHINECONFIG section with one needle, placed by "11001", and the
    // temperature as text.
    const auto needle = [](const char* temperature) {
        return std::string("LEVEL1 2 \"NEEDLESETUP\" {\ncolumn \"NeedleId\"\ncolumn \"Temperature\"\n"
                           "cell \"11001\"\ncell \"") +
               temperature + "\"\nendrow\n}\n";
    };
    const std::string stage = "item \"StageType1\" \"1\"\n";
    // Both limits belong to the permitted range, so 30 and 45 themselves have to pass; 29 below is
    // the first value under it.
    for (const char* inside : {"30", "45"}) {
        const auto r = Run(ModuleJob(1, 102, stage, {}, needle(inside)), &CheckTemperatureForZHHead);
        EXPECT_EQ(r.findings, std::vector<Finding>{}) << inside;
    }
    const auto low = Run(ModuleJob(1, 102, stage, {}, needle("29")), &CheckTemperatureForZHHead);
    EXPECT_EQ(low.findings, (std::vector<Finding>{{0xAB1E, {"29", "30", "45"}}}));
    // 46 is refused when loaded, so the needle keeps no temperature.
    const auto high = Run(ModuleJob(1, 102, stage, {}, needle("46")), &CheckTemperatureForZHHead);
    // The first finding comes from loading the needle, the second from the check, which then sees
    // temperature 0 and reports it against 30 to 45.
    EXPECT_EQ(high.findings, (std::vector<Finding>{{0x5424, {"46"}}, {0xAB1E, {"0", "30", "45"}}}));
}

// Calls the predicates without a job. The answers are worked out while the table is being built,
// and the loop only compares them.
TEST(ModuleHeadTables, HeadTypePredicates) {
    struct Case {
        const char* label;
        int answer, expected;
    };
    // Many rows sit on either side of a limit: 305 counts as an inspection head and 306 doesn't;
    // ZAN on JAV supports the place mode at revision 5 but not at 4. The arguments of
    // IsPlaceModeSupported are head, module kind, camera and revision. Tool names are read
    // regardless of case, "vy" giving 2.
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

// Runs the fixture's tests once for each mode. GoogleTest also applies this to TEST_P tests
// defined after it, so ZANProductivityModes below is included.
INSTANTIATE_TEST_SUITE_P(BothModes, ModuleChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

namespace {

// The productivity modes of a ZAN head that the lanes compare: the head of operation type 1 or 2
// in high-productivity mode 1, or 2 with the ZAN head among the target heads; ultra-productivity
// mode 1 only on revisions 8 and 9 (host codes 1201 revision 8, 601 revision 5).
TEST_P(ModuleChecks, ZANProductivityModes) {
    struct Case {
        const char* label;
        int moduleType, head;
        // The operation, modes and targets are texts because they are pasted into the job's items.
        const char* operation;
        const char* high;
        const char* target;
        const char* ultra;
        // What the two queries have to write; their answer is 1 in every case, whether or not the
        // mode is used.
        std::int32_t highUsed, ultraUsed;
    };
    // Row two meets every condition: operation type 2, high mode 2 with 15 among the targets, and
    // ultra mode on revision 8, giving 1 and 1. Target "13" instead of "15" turns the high mode
    // off. Operation type 0, or head 4 in place of 15, turns both off although both are set in the
    // job.
    const Case cases[] = {
        {"high mode 1", 1201, 15, "1", "1", "", "0", 1, 0},
        {"high mode 2 with the ZAN head a target, ultra on revision 8", 1201, 15, "2", "2", "15", "1", 1, 1},
        {"high mode 2 without the target", 1201, 15, "2", "2", "13", "0", 0, 0},
        {"operation type 0", 1201, 15, "0", "1", "", "1", 0, 0},
        {"ultra on revision 5", 601, 15, "1", "0", "", "1", 0, 0},
        {"another head", 1201, 4, "1", "1", "", "1", 0, 0},
    };
    for (const Case& c : cases) {
        // Adds the label to each failure within this round of the loop.
        SCOPED_TRACE(c.label);
        const std::string items = std::string("item \"StageType1\" \"1\"\nitem \"OperationType\" \"") + c.operation +
                                  "\"\n";
        // ConveyorMode is repeated because this text replaces the template's line for it.
        const std::string general = std::string("item \"ConveyorMode\" \"0\"\nitem \"UltraProductivityMode\" \"") +
                                    c.ultra + "\"\nitem \"TargetHeadsHighProductivityMode\" \"" + c.target + "\"\n";
        std::string job = ModuleJob(c.moduleType, c.head, items, {}, "", general);
        // This item is already in the template with the value 0, so it is exchanged in the
        // finished job instead of being added a second time.
        const std::string mode = "item \"HighProductivityMode\" \"0\"\n";
        job.replace(job.find(mode), mode.size(), std::string("item \"HighProductivityMode\" \"") + c.high + "\"\n");
        // Static, so that the lambda below can use them without a capture; they are initialised
        // once and keep their values from case to case.
        static std::int32_t high = -1, ultra = -1;
        const Check read = [](CUnitCoreModuleData& m, ErrStatus* st) {
            // The ultra mode is asked for only if the first query succeeds, so answer 1 means that
            // both succeeded.
            return m.IsZANHighProductivityUsed(&high, st) && m.IsZANUltraProductivityUsed(&ultra, st) ? 1 : 0;
        };
        EXPECT_EQ(Run(job, read).answer, 1);
        EXPECT_EQ(high, c.highUsed);
        EXPECT_EQ(ultra, c.ultraUsed);
    }
}

}  // namespace

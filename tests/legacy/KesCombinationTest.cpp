// The combination check of a dual-head module (machine class 6) in the builds that carry the
// tables, in both job-access modes: the findings with their texts by release, the lines of a
// head pair that a part sensor rules out, and the tray feeders of a module whose head and stage
// pairs permit no tray parts (the reject-unit check then does nothing).
#include "ModuleDataHarness.h"
#include "RoadJobs.h"
#include "TestRelease.h"

#include "ModuleClasses/Check/ProdProg/Module/RejectConveyorChecks.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

struct Module {
    int head1, head2, stage1, stage2;
    int camera1 = 0, camera2 = 0, sensor1 = 0, sensor2 = 0;
    int machineKes = 1;  // 0: a line of machine type 1 (class 1)
};

// A feeder row of module 1: feeder ID, unit position and its placement references.
struct Feeder {
    const char* id;
    const char* unitPos;
    const char* refs;
};

std::string Job(const Module& m, const std::vector<Feeder>& feeders) {
    std::string setup = roadjobs::FeederSetupColumns();
    for (const Feeder& f : feeders)
        setup += std::string("cell \"1\"\ncell \"") + f.id + "\"\ncell \"" + f.unitPos +
                 "\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\ncell \"TAPE8\"\ncell \"0\"\ncell \"" +
                 f.refs + "\"\ncell \"\"\ncell \"0\"\nendrow\n";
    setup += "}\n";
    const auto item = [](const char* name, int value) {
        return std::string("item \"") + name + "\" \"" + std::to_string(value) + "\"\n";
    };
    return std::string("NC\ngroup 3 {\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\n"
                       "LEVEL1 2 \"MODEL_LIST\" {\ncolumn \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"") +
           (m.machineKes ? "Kes" : "Wox") +
           "\"\nendrow\n}\n}\n}\n}\ngroup 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\n"
           "LEVEL1 1 \"GENERAL\" {\nitem \"PanelFlow\" \"1\"\nitem \"ModuleCount\" \"1\"\n}\n"
           "LEVEL1 1 \"PROCESS\" {\nitem \"AreaTolerance\" \"0.1\"\nitem \"PitchTolerance\" \"0.1\"\n}\n" +
           setup + roadjobs::kFeederAvail +
           "LEVEL1 0 \"MODULES\" {\nLEVEL2 0 \"1\" {\nLEVEL3 1 \"GENERAL\" {\n" +
           (m.machineKes ? "" : "item \"ModuleType\" \"1\"\n") + item("HeadType1", m.head1) +
           item("HeadType2", m.head2) + item("StageType1", m.stage1) + item("StageType2", m.stage2) +
           item("CAMERATYPE1", m.camera1) + item("CAMERATYPE2", m.camera2) + item("PartSensor1", m.sensor1) +
           item("PartSensor2", m.sensor2) + "item \"Nest1\" \"NEST-1\"\nitem \"Nest2\" \"NEST-2\"\n}\n}\n}\n}\n}\n}\n}\n";
}

std::vector<std::uint32_t> Codes(const std::vector<Finding>& findings) {
    std::vector<std::uint32_t> codes;
    for (const Finding& f : findings) codes.push_back(f.code);
    return codes;
}

constexpr std::uint32_t kCodes[] = {0x543B, 0x543C, 0x543D, 0x5446, 0x5451, 0x5436};

class KesCombination : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override {
        CUnitCoreFeederData::GetInstance(0)->ClearInsideData();
        woxtest::UseRelease({540, false});
    }
    // Loads the feeders and the module data, then runs the combination check and the reject-unit
    // check after it as the check chain does: the findings of these checks and all lines.
    moduledata::LoadResult Run(const char* release, const Module& m, const std::vector<Feeder>& feeders = {}) {
        wox::ReleaseId r;
        EXPECT_TRUE(wox::ParseRelease(release, r));
        woxtest::UseRelease(r);
        const auto load = [](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            CUnitCoreFeederData& f = *CUnitCoreFeederData::GetInstance(0);
            f.InitPerJob();
            f.ClearInsideData();
            if (!f.CreateFeederData(local, st)) return -3;
            CUnitCoreModuleData& module = moduledata::Core();
            if (module.CreateModuleData(local, st) != CUnitCoreModuleData::kLoaded) return -1;
            const int answer = module.CheckHeadStageCombination(st);
            return answer == 1 && ChkNGPRejectUnitExist(module, st) == 1 ? 1 : 0;
        };
        moduledata::LoadResult result = moduledata::LoadWith(Job(m, feeders), GetParam(), load);
        std::erase_if(result.findings, [](const Finding& f) {
            return std::find(std::begin(kCodes), std::end(kCodes), f.code) == std::end(kCodes);
        });
        return result;
    }
};

TEST_P(KesCombination, FindingsByRelease) {
    struct Case {
        const char* label;
        const char* release;
        Module module;
        std::vector<Finding> expected;
    };
    const Case cases[] = {
        {"listed pairs", "0200", {2, 3, 2, 2}, {}},
        {"head-2 sensor only", "0200", {2, 3, 2, 2, 0, 0, 0, 1}, {}},
        {"swapped head pair ends the check", "0200", {3, 2, 2, 3, 4, 4}, {{0x543B, {"ZUR", "ZOK"}}}},
        {"stage SOVE-S", "0200", {2, 2, 1001, 2}, {{0x543C, {"SOVE-S", "SOVE"}}}},
        {"both pairs unlisted", "0200", {3, 2, 2, 1001}, {{0x543B, {"ZUR", "ZOK"}}, {0x543C, {"SOVE", "SOVE-S"}}}},
        {"ZQ over TUK + SOVE", "0200", {6, 0, 5, 2}, {{0x543D, {"ZQ", "None", "TUK", "SOVE"}}}},
        {"ZQ over TUW + TUK", "0200", {6, 0, 3, 5}, {}},
        {"side light with code 1", "0200", {2, 2, 2, 2, 0, 1},
         {{0x5446, {"ZOK", "ZOK", "Standard", "Side Light"}}}},
        {"side light with code 3", "0200", {4, 4, 2, 2, 0, 1}, {}},
        {"values up to 0043", "0043", {3, 2, 2, 2}, {{0x543B, {"3", "2"}}}},
        {"0047 stage names", "0047", {2, 2, 5, 5}, {{0x543C, {"TUK", "TUK"}}}},
        {"0047 camera values", "0047", {2, 2, 2, 2, 1, 0}, {{0x5446, {"2", "2", "1", "0"}}}},
        {"0026 has no camera check", "0026", {2, 2, 2, 2, 3, 3}, {}},
        {"class 1 is not checked", "0200", {3, 2, 1001, 2, 0, 0, 0, 0, 0}, {}},
        {"0230 carries no check", "0230", {3, 2, 2, 2}, {}},
    };
    for (const Case& c : cases) {
        const auto r = Run(c.release, c.module);
        EXPECT_EQ(r.answer, 1) << c.label;
        EXPECT_EQ(r.findings, c.expected) << c.label;
    }
}

TEST_P(KesCombination, TheLinesOfAHeadPairRuledOutByTheSensor) {
    const auto r = Run("0200", {2, 3, 2, 2, 4, 4, 1, 0});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x543B, {"ZOK", "ZUR"}}}));
    const std::vector<std::string> expected = {
        "E Error : 8000543B",
        "L Top",
        "L     LINE-A",
        "L         WOX-M1",
        "L             Configuration",
        "L                 Modules",
        "L                     1 - Head Type : ZOK",
        "L                     2 - Head Type : ZUR",
        "L                     The above head combination cannot be used with KES machines.",
    };
    // The finding's own lines, behind those of the items that the small job leaves out.
    const auto first = std::find(r.lines.begin(), r.lines.end(), expected.front());
    ASSERT_NE(first, r.lines.end());
    EXPECT_EQ(std::vector<std::string>(first, r.lines.end()), expected);
}

TEST_P(KesCombination, TrayFeedersOfAModuleWithoutTrayParts) {
    // Tray units of module 1 at unit positions 2 and 1 with sequences, one without, and a tape
    // feeder.
    const std::vector<Feeder> feeders = {
        {"11234", "2", "1"}, {"11101", "1", "1\x09" "2"}, {"11102", "1", ""}, {"11001", "0", "3"}};
    const std::vector<Finding> trays = {{0x5451, {"ZOK", "ZOK", "SOVE", "TUW2", "11234"}},
                                        {0x5451, {"ZOK", "ZOK", "SOVE", "TUW2", "11101"}}};
    // The reject-unit check would report the TUW2 stage without reject unit; after the tray
    // step it does nothing. Releases 0034 to 0121 take the position from the feeder ID.
    EXPECT_EQ(Run("0200", {2, 2, 2, 4}, feeders).findings, trays);
    EXPECT_EQ(Run("0200", {2, 2, 2, 3}, feeders).findings,
              (std::vector<Finding>{{0x5451, {"ZOK", "ZOK", "SOVE", "TUW", "11234"}},
                                    {0x5451, {"ZOK", "ZOK", "SOVE", "TUW", "11101"}}}));
    EXPECT_EQ(Run("0121", {2, 2, 2, 4}, feeders).findings, trays);
    // Before release 0100 there is no tray flag: the reject-unit check reports both stages.
    EXPECT_EQ(Codes(Run("0052", {2, 2, 2, 4}, feeders).findings),
              (std::vector<std::uint32_t>{0x5451, 0x5451, 0x5436, 0x5436}));
    // Without tray-use values (release 0032) the pair is not permitted, and no tray step runs.
    const auto r = Run("0032", {2, 2, 2, 4}, feeders).findings;
    EXPECT_EQ(Codes(r), (std::vector<std::uint32_t>{0x543D, 0x5436, 0x5436}));
    EXPECT_EQ(r.front().texts, (std::vector<std::string>{"2", "2", "2", "4"}));
}

INSTANTIATE_TEST_SUITE_P(BothModes, KesCombination, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

// Feeder and module checks that builds for older releases carry, in both job-access modes: single
// stick feeders (0x54FD), tray feeders against the older head sets (0x545B), bulk-case feeders by
// their recognition-code text, the high-productivity mode of a ZAN head (0xAB79), and message
// group 0xAB with two entries in the build for release 0300_US, a side-light camera 1 (0x544C,
// releases 0032 to 0043) and reference mode 1 beside an operation mode (0x5477, 0121 to 0133).
#include "FeederModuleLoad.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"
#include "TestRelease.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleConfigChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTrayChecks.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using Check = int (*)(CUnitCoreModuleData&, ErrStatus*);

constexpr wox::ReleaseId k0300Us{300, true};
constexpr wox::ReleaseId k0480{480, false};
constexpr wox::ReleaseId k0540{540, false};
constexpr int kRevision5 = 602;  // host code of module type 2, revision 5

struct ModuleSetup {
    int moduleType = 1;
    int head = 8;
    std::string feeders{};  // further rows of the feeder set-up
    std::string general{};  // further items of MACHINECONFIG.GENERAL
    std::string process{};  // further items of MACHINECONFIG.PROCESS
    std::string moduleGeneral{};
    std::string avail{};  // further rows of the feeder availability
    int highProductivity = 0;  // HighProductivityMode of MACHINECONFIG.GENERAL
};

// A feeder row: FeederId, UnitPosId, part number, feeder name, the placements it serves.
std::string Feeder(const std::string& id, const std::string& unit, const std::string& name,
                   const std::string& refs = "1") {
    return "cell \"1\"\ncell \"" + id + "\"\ncell \"" + unit + "\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\n"
           "cell \"0\"\ncell \"" + name + "\"\ncell \"0\"\ncell \"" + refs + "\"\ncell \"\"\ncell \"0\"\nendrow\n";
}

std::string Job(const ModuleSetup& s) {
    roadjobs::JobParts p;
    p.moduleType = s.moduleType;
    p.headType = s.head;
    p.general = s.general;
    p.process = s.process;
    p.moduleGeneral = s.moduleGeneral;
    std::string setup = roadjobs::kFeederSetup;
    setup.insert(setup.size() - 2, s.feeders);
    p.feederSetup = setup;
    std::string avail = roadjobs::kFeederAvail;
    avail.insert(avail.size() - 2, s.avail);
    p.feederAvail = avail;
    std::string job = roadjobs::Job(p);
    const std::string mode = "item \"HighProductivityMode\" \"0\"";
    return job.replace(job.find(mode), mode.size(),
                       "item \"HighProductivityMode\" \"" + std::to_string(s.highProductivity) + "\"");
}

// A feeder availability row of a feeder name with its recognition code.
std::string Avail(const std::string& name, const std::string& code) {
    return "cell \"" + name + "\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"Tape\"\ncell \"" + code +
           "\"\nendrow\n";
}

class OlderModuleChecks : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override { CUnitCoreFeederData::GetInstance(0)->ClearInsideData(); }
    moduledata::LoadResult Run(wox::ReleaseId release, const ModuleSetup& setup, Check check) {
        woxtest::ScopedRelease scoped(release);
        const auto load = [check](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            if (const int failed = moduledata::LoadFeedersAndModule(local, st)) return failed;
            return check(moduledata::Core(), st);
        };
        auto r = moduledata::LoadWith(Job(setup), GetParam(), load);
        EXPECT_EQ(r.answer, 1);
        return r;
    }
    std::vector<Finding> Of(wox::ReleaseId release, const ModuleSetup& setup, Check check, std::uint32_t code) {
        std::vector<Finding> found;
        for (const Finding& f : Run(release, setup, check).findings)
            if (f.code == code) found.push_back(f);
        return found;
    }
};

TEST_P(OlderModuleChecks, SingleStickFeedersByStageAndSlot) {
    struct Case {
        const char* name;
        ModuleSetup setup;
        std::vector<Finding> findings;
    };
    const std::string stage2 = "                  Stage : 2\n                      Slot : ";
    const Case cases[] = {
        {"stage 2, slot 12", {.moduleType = kRevision5, .feeders = Feeder("12013", "0", "PU-2L-08")}, {{0x54FD, {"JEK-3", stage2 + "13, "}}}},
        {"not used", {.moduleType = kRevision5, .feeders = Feeder("12013", "0", "PU-2L-08", "")}, {}},
        {"both stages",
         {.moduleType = kRevision5, .feeders = Feeder("11005", "0", "PU-1S") + Feeder("12013", "0", "PU-2L") + Feeder("12015", "0", "PU-2S")},
         {{0x54FD, {"JEK-3", "                  Stage : 1\n                      Slot : 5, \n" + stage2 + "13, 15, "}}}},
        {"another feeder", {.moduleType = kRevision5, .feeders = Feeder("12013", "0", "PU-3L")}, {}},
        {"module revision 2", {.moduleType = 2, .feeders = Feeder("12013", "0", "PU-2L")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Of(k0300Us, c.setup, &CheckSingleStickFeeder, 0x54FD), c.findings);
    }
}

TEST_P(OlderModuleChecks, TrayFeedersAgainstTheOlderHeadSets) {
    struct Case {
        const char* name;
        wox::ReleaseId release;
        int moduleType, head;
        const char* feederId;
        bool reported;
    };
    const Case cases[] = {
        {"revision 5, head 1", k0300Us, kRevision5, 1, "11406", true},
        {"revision 5, head 4", k0300Us, kRevision5, 4, "11406", false},
        {"slot 407 is no tray", k0300Us, kRevision5, 1, "11407", false},
        {"revision 5, head 9", k0300Us, kRevision5, 9, "11406", true},
        {"revision 5, head 9, newest", k0540, kRevision5, 9, "11406", false},
        {"revision 2, head 14", k0300Us, 2, 14, "11406", true},
        {"revision 2, head 15", k0300Us, 2, 15, "11406", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found =
            Of(c.release, {.moduleType = c.moduleType, .head = c.head, .feeders = Feeder(c.feederId, "0", "")}, &CheckTrayFeederHead, 0x545B);
        EXPECT_EQ(found.size(), c.reported ? 1u : 0u);
    }
}

// A bulk-case feeder: the recognition-code text begins with "PUQ" in the builds for releases 0440
// to 0535, the code's number is 176 (0xB0) in the others.
TEST_P(OlderModuleChecks, BulkCaseFeedersByTheirRecognitionCode) {
    struct Case {
        wox::ReleaseId release;
        const char* code;
        bool bulkCase;
    };
    const Case cases[] = {
        {k0480, "PUQX_1", true},
        {k0480, "ABC_B0", false},
        {k0540, "PUQX_1", false},
        {k0540, "ABC_B0", true},
    };
    const Check check = [](CUnitCoreModuleData& m, ErrStatus* st) { return m.CheckBulkCaseChangeFeeder(st); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ModuleSetup setup{.feeders = Feeder("11005", "0", "BULK1"), .avail = Avail("BULK1", c.code)};
        EXPECT_EQ(Of(c.release, setup, check, 0xAB49).size(), c.bulkCase ? 1u : 0u);
    }
}

// A ZAN head of operation type 2 with a high-productivity mode: in the build for release 0480 the
// mode is reported (0xAB79) and ends the check; the module-type rule (0xAB7A) holds otherwise.
TEST_P(OlderModuleChecks, HighProductivityModeOfAZanHead) {
    struct Case {
        wox::ReleaseId release;
        int mode;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {k0480, 1, {{0xAB79, {"ZAN head only", "ZAN", "TypeA"}}}},
        {k0480, 2, {{0xAB79, {"Selected Head", "ZAN", "TypeA"}}}},
        {k0480, 0, {{0xAB7A, {"JAV", "ZAN", "TypeA"}}}},
        {k0540, 1, {{0xAB7A, {"JAV", "ZAN", "TypeA"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ModuleSetup setup{
            .head = 15, .moduleGeneral = "item \"OperationType\" \"2\"\n", .highProductivity = c.mode};
        std::vector<Finding> found;
        for (const Finding& f : Run(c.release, setup, &CheckHeadOperationType).findings)
            if (f.code == 0xAB79 || f.code == 0xAB7A) found.push_back(f);
        EXPECT_EQ(found, c.findings);
    }
}

// A side-light camera 1 in the builds for releases 0032 to 0043: 0x544C with the type while the
// module loads on; other camera types and other builds load without it.
TEST_P(OlderModuleChecks, SideLightCameraOne) {
    struct Case {
        wox::ReleaseId release;
        const char* camera;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {{32, false}, "1", {{0x544C, {"1"}}}}, {{43, false}, "1", {{0x544C, {"1"}}}},
        {{32, false}, "0", {}},                {{43, false}, "2", {}},
        {{28, false}, "1", {}},                {{47, false}, "1", {}},
        {k0540, "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.number << " camera " << c.camera);
        const ModuleSetup setup{.moduleGeneral = std::string("item \"CAMERATYPE\" \"") + c.camera + "\"\n"};
        EXPECT_EQ(Of(c.release, setup, [](CUnitCoreModuleData&, ErrStatus*) { return 1; }, 0x544C), c.findings);
    }
}

// Reference mode 1 beside an operation mode other than 0 in the builds for releases 0121 to 0133:
// 0x5477 with the mode's text while the module loads on, the mode stored all the same.
TEST_P(OlderModuleChecks, ReferenceModeBesideAnOperationMode) {
    struct Case {
        wox::ReleaseId release;
        const char* operation;
        const char* reference;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {{121, false}, "1", "1", {{0x5477, {"1"}}}}, {{133, false}, "2", "1", {{0x5477, {"1"}}}},
        {{121, false}, "0", "1", {}},               {{121, false}, "1", "0", {}},
        {{118, false}, "1", "1", {}},               {{136, false}, "1", "1", {}},
        {k0540, "1", "1", {}},
    };
    const Check reference = [](CUnitCoreModuleData& m, ErrStatus* st) {
        std::int16_t mode = -1;
        return m.GetProgReferenceMode(&mode, st) && mode == 1 ? 1 : 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.number << " modes " << c.operation << "/" << c.reference);
        const ModuleSetup setup{.process = std::string("item \"OperationMode\" \"") + c.operation +
                                           "\"\nitem \"ReferenceMode\" \"" + c.reference + "\"\n"};
        const moduledata::LoadResult r = Run(c.release, setup, [](CUnitCoreModuleData&, ErrStatus*) { return 1; });
        std::vector<Finding> found;
        for (const Finding& f : r.findings)
            if (f.code == 0x5477) found.push_back(f);
        EXPECT_EQ(found, c.findings);
        if (c.findings.empty()) continue;
        const std::vector<std::string> expected = {"E Error : 80005477", "L                 Process Options",
                                                   "L                     [Target Parts] set for the [Reference Mode] is not supported."};
        ASSERT_GE(r.lines.size(), 7u);
        EXPECT_EQ(r.lines[0], expected[0]);
        EXPECT_EQ(std::vector<std::string>(r.lines.begin() + 5, r.lines.begin() + 7),
                  std::vector<std::string>(expected.begin() + 1, expected.end()));
        EXPECT_EQ(Run(c.release, setup, reference).answer, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderModuleChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

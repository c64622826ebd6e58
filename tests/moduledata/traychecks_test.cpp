// The module's stages and heads against the trays of the feeder set-up, in both job-access modes:
// tray stages of the revision, tray feeders and stacked tray feeders against the head, and the
// slots reserved for the reject tray.
#include "FeederModuleLoad.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleTrayChecks.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using Check = int (*)(CUnitCoreModuleData&, ErrStatus*);

constexpr std::uint32_t kCodes[] = {0x5480, 0x545B, 0x54B2, 0x54B3, 0x5484};

struct Tray {
    int moduleType = 1;  // host code: 1 JAV, 2 JEK, 602 JEK revision 5
    int head = 8;
    int stage = 1;
    std::string feeder = "";  // a further feeder row: FeederId, UnitPosId, PartNumber
    std::string process = "";
    std::string moduleGeneral = "";
};

// A feeder row; refList: its placements.
std::string FeederRow(const std::string& id, const std::string& unit, const std::string& part,
                      const std::string& refList = "") {
    return "cell \"1\"\ncell \"" + id + "\"\ncell \"" + unit + "\"\ncell \"0\"\ncell \"" + part +
           "\"\ncell \"\"\ncell \"0\"\ncell \"\"\ncell \"0\"\ncell \"" + refList +
           "\"\ncell \"\"\ncell \"0\"\nendrow\n";
}

std::string Job(const Tray& t) {
    roadjobs::JobParts p;
    p.moduleType = t.moduleType;
    p.headType = t.head;
    p.process = t.process;
    p.moduleGeneral = t.moduleGeneral;
    std::string setup = roadjobs::kFeederSetup;
    setup.insert(setup.size() - 2, t.feeder);
    p.feederSetup = setup;
    std::string job = roadjobs::Job(p);
    const std::string stage = "item \"StageType1\" \"1\"";
    job.replace(job.find(stage), stage.size(), "item \"StageType1\" \"" + std::to_string(t.stage) + "\"");
    return job;
}

class TrayChecks : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override { CUnitCoreFeederData::GetInstance(0)->ClearInsideData(); }
    // The findings of the tray codes after loading the feeders and the module data and the check.
    std::vector<Finding> Run(const Tray& tray, Check check) {
        const auto load = [check](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            if (const int failed = moduledata::LoadFeedersAndModule(local, st)) return failed;
            return check(moduledata::Core(), st);
        };
        const auto r = moduledata::LoadWith(Job(tray), GetParam(), load);
        EXPECT_EQ(r.answer, 1);
        std::vector<Finding> found;
        for (const Finding& f : r.findings)
            for (std::uint32_t code : kCodes)
                if (f.code == code) found.push_back(f);
        return found;
    }
};

TEST_P(TrayChecks, TrayStagesOfTheRevision) {
    EXPECT_EQ(Run({.moduleType = 2, .stage = 20}, &CheckDeviceSupport), (std::vector<Finding>{{0x5480, {"1"}}}));
    EXPECT_EQ(Run({.moduleType = 602, .stage = 20}, &CheckDeviceSupport), std::vector<Finding>{});
    EXPECT_EQ(Run({.moduleType = 602, .stage = 5}, &CheckDeviceSupport), (std::vector<Finding>{{0x5480, {"1"}}}));
    EXPECT_EQ(Run({.moduleType = 1, .stage = 20}, &CheckDeviceSupport), std::vector<Finding>{});
}

TEST_P(TrayChecks, TrayFeedersAgainstTheHead) {
    const std::string trayFeeder = FeederRow("11402", "0", "R-10K-0603");
    EXPECT_EQ(Run({.head = 14, .feeder = trayFeeder}, &CheckTrayFeederHead),
              (std::vector<Finding>{{0x545B, {"1 - Head Type:Unknow", "NULL"}}}));
    EXPECT_EQ(Run({.head = 14}, &CheckTrayFeederHead), std::vector<Finding>{});
    EXPECT_EQ(Run({.head = 8, .feeder = trayFeeder}, &CheckTrayFeederHead), std::vector<Finding>{});
    // A stacked tray feeder at unit position 15.
    const std::string stacked = FeederRow("11901", "15", "R-10K-0603");
    EXPECT_EQ(Run({.head = 8, .feeder = stacked}, &CheckStackedTFRestriction), std::vector<Finding>{});
    EXPECT_EQ(Run({.head = 2, .feeder = stacked}, &CheckStackedTFRestriction).size(), 1u);
}

// The reserved slots are the last tray slots of each side of the KZ tray unit (slot index =
// position - 901 of positions 901 to 948; KZE 901 to 924); the module's own slots 18 to 23 are
// not among them.
TEST_P(TrayChecks, SlotsReservedForTheRejectTray) {
    const std::string part = "R-10K-0603";
    const auto run = [&](int stage, const char* rejectTray, const char* feederId) {
        return Run({.moduleType = 2, .stage = stage, .feeder = FeederRow(feederId, "9", part),
                    .process = std::string("item \"RejectTray\" \"") + rejectTray + "\"\n"},
                   &CheckRejectTraySlots);
    };
    EXPECT_EQ(run(6, "2", "11925"), std::vector<Finding>{});
    EXPECT_EQ(run(6, "0", "11920"), std::vector<Finding>{});
    EXPECT_EQ(run(6, "1", "11920"), (std::vector<Finding>{{0x5484, {"TUKZ", "Yes", "A 18-23"}}}));
    EXPECT_EQ(run(6, "1", "11019"), std::vector<Finding>{});
    EXPECT_EQ(run(7, "2", "11923"), (std::vector<Finding>{{0x5484, {"TUKZE", "Yes[ALL Parts]", "A 22-23"}}}));
    EXPECT_EQ(run(7, "2", "11922"), std::vector<Finding>{});
}

// The feeder in a slot reserved for the reject tray, whatever the module's "RejectTray" (the
// lanes' reject-tray check asks every lane): the slot indexes by stage type and 1.5-inch trays,
// and with "RejectTray" 2 the feeders without placements that may stay.
TEST_P(TrayChecks, FeederInARejectTraySlot) {
    struct Case {
        const char* name;
        int stage;
        const char* general;  // items of the module's GENERAL
        const char* process;
        const char* feederId;
        const char* refList;  // the feeder's placements
        std::int32_t found;   // the feeder returned, 0 none
    };
    const char* const wide = "item \"Supports1_5inchParts\" \"1\"\n";
    const char* const allParts = "item \"RejectTray\" \"2\"\n";
    const Case cases[] = {
        {"TUKZ slot 18", 6, "", "", "11919", "", 11919},
        {"TUKZ slot 17", 6, "", "", "11918", "", 0},
        {"TUKZ slot 16 with 1.5-inch trays", 6, wide, "", "11917", "", 11917},
        {"TUKZ slot 47 of side B", 6, "", "", "11948", "", 11948},
        {"TUKZ the module's own slot 19", 6, "", "", "11019", "", 0},
        {"TUKZ2 slot 16 with 1.5-inch trays", 20, wide, "", "11917", "", 0},
        {"TUKZ2 slot 19 without placements, all parts to the tray", 20, "", allParts, "11920", "", 0},
        {"TUKZ2 slot 19 with placements, all parts to the tray", 20, "", allParts, "11920", "3", 11920},
        {"TUKZ2 slot 22 without placements, all parts to the tray", 20, "", allParts, "11923", "", 11923},
        {"TUKZE slot 11", 7, "", "", "11912", "", 11912},
        {"TUKZE slot 12", 7, "", "", "11913", "", 0},
        {"TUKZE slot 10 without placements, all parts to the tray", 7, "", allParts, "11911", "", 11911},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t found = 0;
        const auto load = [&found](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            if (moduledata::LoadFeedersAndModule(local, st) != 0) return -1;
            return moduledata::Core().IsFeederInRejectTraySlot(&found, st);
        };
        const Tray tray{.moduleType = 2,
                        .stage = c.stage,
                        .feeder = FeederRow(c.feederId, "9", "R-10K-0603", c.refList),
                        .process = c.process,
                        .moduleGeneral = c.general};
        const auto r = moduledata::LoadWith(Job(tray), GetParam(), load);
        EXPECT_EQ(r.answer, c.found != 0 ? 0 : 1);
        EXPECT_EQ(found, c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TrayChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

// The module's process options in both job-access modes: the panel-edge recognition settings at
// their range edges, the conveyance deceleration on every module of a lane, and the interference
// statuses of tool-station sockets; the findings with their message lines.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using Check = int (*)(CUnitCoreModuleData&, ErrStatus*);

// The road job with further PROCESS items, its module `module` of `modules`, and the conveyance
// speed given.
std::string Job(const std::string& process, int module = 1, int modules = 1, const char* speed = "3") {
    // The job text is edited after it is built, so the three values set here override whatever
    // roadjobs::Job wrote for them.
    roadjobs::JobParts p;
    p.process = process;
    std::string job = roadjobs::Job(p);
    // Swaps the first occurrence of the text only. If the text is absent, find gives npos and
    // std::string::replace throws std::out_of_range, so a changed fixture breaks the test instead
    // of silently running the unedited job.
    const auto replace = [&job](const std::string& from, const std::string& to) {
        job.replace(job.find(from), from.size(), to);
    };
    replace("item \"ModuleCount\" \"1\"", "item \"ModuleCount\" \"" + std::to_string(modules) + "\"");
    replace("LEVEL2 0 \"1\" {", "LEVEL2 0 \"" + std::to_string(module) + "\" {");
    replace("item \"PnlConveyanceSpd\" \"3\"", std::string("item \"PnlConveyanceSpd\" \"") + speed + "\"");
    return job;
}

// Each test runs once per job-access mode, and the mode reaches the loader through GetParam() in
// Run.
class ProcessChecks : public ::testing::TestWithParam<Mode> {
protected:
    // Loads the module's data, then runs one check on it. The module and modules given here must
    // be the numbers Job wrote into the text; the tests pass the same pair to both.
    moduledata::LoadResult Run(const std::string& job, Check check, int module = 1, int modules = 1) {
        const auto load = [check](std::uint32_t, std::uint32_t local, ERROR_INFO* st) {
            CUnitCoreModuleData& core = moduledata::Core();
            // The check reads the loaded module, so a failed load returns -1 before it and shows
            // up as a wrong answer below, not as missing findings.
            if (core.CreateModuleData(local, st) != CUnitCoreModuleData::kLoaded) return -1;
            return check(core, st);
        };
        const auto r = moduledata::LoadWith(job, GetParam(), load, module, modules);
        // The answer stays 1 even when the check reports findings, so the tests compare the
        // findings separately.
        EXPECT_EQ(r.answer, 1);
        return r;
    }
};

// The settings are passed as text, so a case can state the exact decimals, such as 9.000005, that
// the loader has to parse.
std::string Edge(const char* x, const char* y, const char* shutter, const char* colour, const char* pattern) {
    return std::string("item \"ScanAreaX\" \"") + x + "\"\nitem \"ScanAreaY\" \"" + y + "\"\nitem \"ShutterSpeed\" \"" +
           shutter + "\"\nitem \"LightingColor\" \"" + colour + "\"\nitem \"LightingPattern\" \"" + pattern + "\"\n";
}

TEST_P(ProcessChecks, PanelEdgeSettingsAtTheirRangeEdges) {
    struct Case {
        const char* name;
        std::string items;
        std::vector<Finding> findings;
    };
    // Both sides of an edge are tried: scan X 9.000005 still passes while 9.0001 does not, shutter
    // speed 1000 passes and 1001 does not. The finding prints three decimals, so 9.0001 appears as
    // 9.000. The last case expects two findings, so a bad colour must not stop the pattern from
    // being checked.
    const Case cases[] = {
        {"all within", Edge("6.5", "9.0", "1000", "2", "0"), {}},
        {"scan X within the slack", Edge("9.000005", "5.0", "0", "0", "2"), {}},
        {"scan X beyond", Edge("9.0001", "5.0", "0", "0", "0"), {{0x542E, {"9.000"}}}},
        {"scan Y below", Edge("7.0", "4.999", "0", "0", "0"), {{0x542F, {"4.999"}}}},
        {"shutter speed", Edge("7.0", "6.0", "1001", "0", "0"), {{0x5430, {"1001"}}}},
        {"lighting colour and pattern, in order", Edge("7.0", "6.0", "10", "3", "-1"),
         {{0x5431, {"3"}}, {0x5432, {"-1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(Job(c.items), &ChkPanelEdgeData).findings, c.findings);
    }
    const auto r = Run(Job(Edge("9.0001", "5.0", "0", "0", "0")), &ChkPanelEdgeData);
    const std::vector<std::string> lines = {
        "E Error : 8000542E",
        "L Top",
        "L     LINE-A",
        "L         WOX-M1",
        "L             Configuration",
        "L                 Process Options",
        "L                     Scan Area X : 9.000",
        "L                     Permissible range : 6.5 to 9 mm",
    };
    EXPECT_EQ(r.lines, lines);
}

// A smaller speed number is the faster one: in the message lines expected below, 2 reads Low and 0
// reads High.
std::string Decel(int module, const char* after) {
    return "item \"DecelerateModuleNo\" \"" + std::to_string(module) + "\"\nitem \"PnlConveyanceSpdAfter\" \"" + after +
           "\"\n";
}

TEST_P(ProcessChecks, DecelerationModuleBeyondTheLineWarnsOnEveryModule) {
    // Module 5 does not exist in a line of 3. Speed 2 with 0 afterwards would raise 0x5465 on the
    // deceleration module, so its absence here shows that the speeds were not compared.
    for (int module = 1; module <= 3; ++module) {
        SCOPED_TRACE(module);
        const auto r = Run(Job(Decel(5, "0"), module, 3, "2"), &CheckPanelConveyanceDecel, module, 3);
        // No module runs the speed test.
        EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5464, {"SOKA"}}}));
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines[0], "W Warning : 80005464");
    }
}

TEST_P(ProcessChecks, OnlyTheDecelerationModuleRunsTheSpeedTest) {
    struct Case {
        const char* name;
        int module;
        const char* speed;
        const char* after;
        std::vector<Finding> findings;
    };
    // Module 2 decelerates. With speed 2 and 0 afterwards the panel would speed up, which is the
    // finding; 2 to 2 and 1 to 3 do not speed up and pass, and module 1 stays silent with the same
    // faulty pair.
    const Case cases[] = {
        {"faster after deceleration", 2, "2", "0", {{0x5465, {"SOKA", "Low", "High"}}}},
        {"another module", 1, "2", "0", {}},
        {"the same speed", 2, "2", "2", {}},
        {"slower", 2, "1", "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(Job(Decel(2, c.after), c.module, 3, c.speed), &CheckPanelConveyanceDecel, c.module, 3).findings,
                  c.findings);
    }
    const auto r = Run(Job(Decel(2, "0"), 2, 3, "2"), &CheckPanelConveyanceDecel, 2, 3);
    const std::vector<std::string> lines = {
        "W Warning : 80005465",
        "L Top",
        "L     LINE-A",
        "L         WOX-M1",
        "L             Configuration",
        "L                 Process Options",
        "L                     Conveyance Speed :       Low",
        "L                     Speed After Decelerate : High",
        "L                     It is not possible to raise the speed after deceleration above the standard panel "
        "conveyance speed.",
        "L                     Disables the speed after deceleration and uses the standard panel conveyance speed.",
    };
    EXPECT_EQ(r.lines, lines);
    // Without the deceleration items the check has nothing to report.
    EXPECT_EQ(Run(Job(""), &CheckPanelConveyanceDecel).findings, std::vector<Finding>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, ProcessChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

// In the expected values the first socket has 1, a later socket more than w above any other has 2,
// and the socket following one with 2 gets 4 added. For 0, 10, 80, 90 with w 56, 80 lies above 0
// by more than 56 and gets 2; 90 does too and also follows it, giving 2 + 4 = 6. In 80, 90, 0 the
// first socket keeps 1 although it is 80 above the last.
TEST(SocketInterference, StatusesByTheSocketsBelow) {
    struct Case {
        const char* name;
        std::vector<double> y;
        double w;
        std::vector<std::int16_t> status;
    };
    const Case cases[] = {
        {"a socket more than w above another, and the one after it", {0, 10, 80, 90}, 56.0, {1, 0, 2, 6}},
        {"exactly w apart (4 decimals)", {0, 56.00001}, 56.0, {1, 0}},
        {"just over w apart", {0, 56.0002}, 56.0, {1, 2}},
        {"a later socket below counts too", {80, 90, 0}, 56.0, {1, 2, 4}},
        {"one socket", {5}, 70.0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The -1 preset is no expected status, so a socket the function leaves unwritten fails the
        // comparison.
        std::vector<std::int16_t> status(c.y.size(), -1);
        SocketInterference(c.y.data(), static_cast<std::int16_t>(c.y.size()), c.w, status.data());
        EXPECT_EQ(status, c.status);
    }
}

}  // namespace

namespace {

TEST(PlaceZStrokeLimit, ByHeadTypeAndToolKind) {
    struct Case {
        std::int16_t head, tool;
        double limit;
    };
    // The tool kind matters for head 25, whose limit is -16.3 with kind 2 and -40.6 with kind 1.
    const Case cases[] = {{1, 0, -11.0}, {2, 0, -2.0},  {3, 0, -12.0}, {27, 0, -22.0}, {19, 0, -17.0}, {6, 0, -19.0},
                          {18, 0, -18.0}, {21, 0, -7.0}, {15, 0, -5.5}, {20, 3, -10.5}, {25, 2, -16.3}, {25, 1, -40.6}};
    for (const Case& c : cases) {
        // No case expects 99, so a head whose limit is not set cannot pass by chance.
        double limit = 99.0;
        GetPlaceZStrokeLimit(c.head, &limit, c.tool);
        EXPECT_DOUBLE_EQ(limit, c.limit) << c.head;
    }
    double kept = 99.0;
    GetPlaceZStrokeLimit(14, &kept, 0);  // no limit: the caller's preset stays
    EXPECT_DOUBLE_EQ(kept, 99.0);
}

TEST(RetainerHeight, AllowanceByPanelPalletAndRetainer) {
    struct Case {
        const char* name;
        std::int32_t panel, pallet, retainer, zanSwitch;
        std::int32_t plain, zan;
    };
    // With a pallet, the plain values equal 10000 + retainer - (panel - pallet), but no less than
    // 10000 - pallet. Panel 3000, pallet 1000 and retainer 2500 give 10000 + 2500 - 2000 = 10500.
    // Panel 8000, pallet 2000 and retainer 2000 would give 6000, so the floor of 8000 stands.
    // Without a pallet the whole retainer is added: 12000. With no retainer, both functions give
    // 9000.
    const Case cases[] = {
        {"no pallet", 1600, 0, 2000, 0, 12000, 3000},
        {"panel below the retainer", 3000, 1000, 2500, 0, 10500, 2000 + 750},
        {"panel over pallet equals the retainer", 4000, 2000, 2000, 0, 10000, 2000},
        {"panel well above the retainer", 8000, 2000, 2000, 0, 8000, 2000},
        {"no retainer", 3000, 1000, 0, 0, 9000, 9000},
        {"ZAN switch", 3000, 1000, 2000, 1, 10000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RetainerHeight(10000, c.panel, c.pallet, c.retainer), c.plain);
        EXPECT_EQ(RetainerHeightZAN(10000, c.panel, c.pallet, c.retainer, c.zanSwitch), c.zan);
    }
}

}  // namespace

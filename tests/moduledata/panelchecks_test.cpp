// The module's conveyor settings against the panel, in both job-access modes: the stop-position
// offsets within the panel's margin, the panel centre of a paired module, and on a long conveyor
// the panel flow; the findings with their lines (the product order: download/PusherAreaTest).
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePanelChecks.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using Check = int (*)(CUnitCoreModuleData&, ErrStatus*);

struct Panel {
    int moduleType = 2;
    int paired = 0;
    const char* sizeX = "300.000";
    const char* offset1 = "0.000";
    const char* offset2 = "0.000";
    const char* general = "";  // further module GENERAL items
};

std::string Job(const Panel& p) {
    roadjobs::JobParts parts;
    parts.moduleType = p.moduleType;
    parts.paired = p.paired;
    parts.headType = 4;
    parts.moduleProcess = std::string("item \"PanelStopPosOffsetForPair2\" \"") + p.offset2 + "\"\n";
    std::string t = roadjobs::Job(parts);
    const auto set = [&t](const std::string& item, const std::string& value) {
        const std::string key = "item \"" + item + "\" \"";
        const std::size_t at = t.find(key) + key.size();
        t.replace(at, t.find('"', at) - at, value);
    };
    set("GPBCOX", p.sizeX);
    set("PanelStopPosOffsetForPair", p.offset1);
    // A module of the second type takes stage type 2.
    const std::string stage = "item \"StageType1\" \"1\"\n";
    t.replace(t.find(stage), stage.size(), std::string("item \"StageType1\" \"2\"\n") + p.general);
    return t;
}

class PanelChecks : public ::testing::TestWithParam<Mode> {
protected:
    // Loads the board and the module data as the download does, then runs the check.
    moduledata::LoadResult Run(const Panel& panel, Check check) {
        const auto load = [check](std::uint32_t job, std::uint32_t machineConfig, ERROR_INFO* st) {
            CUnitCoreModuleData& module = moduledata::Core();
            if (module.CreateModuleData(machineConfig, st) != CUnitCoreModuleData::kLoaded) return -1;
            CUnitCoreBoardData& board = *CUnitCoreBoardData::GetInstance(0);
            board.InitPerJob();
            std::uint32_t block = 0, local = 0;
            ERROR_INFO s{0, 0};
            if (!JobReadBlockByMode(job, 8, "BOARD", "BOARD", &block, &s) || !JobLocalCreateDataByMode(block, &local, &s))
                return -3;
            const int loaded = board.CreateBoardData(0, local, st);
            JobLocalCloseDataByMode(local, &s);
            if (!loaded) return -2;
            return check(module, st);
        };
        return moduledata::LoadWith(Job(panel), GetParam(), load);
    }
};

TEST_P(PanelChecks, StopPositionOffsetsWithinThePanelMargin) {
    struct Case {
        const char* name;
        Panel panel;
        std::vector<Finding> findings;
    };
    const auto finding = [](const char* first, const char* second, const char* view1, const char* view2) {
        return Finding{0x5450, {"300.000", first, "155.000", "-155.000", second, "155.000", "-155.000", "NONE", view1,
                                view2}};
    };
    const Case cases[] = {
        // A module of type 2, neither paired nor on an extended conveyor: 610 mm, H = 155.
        {"155.000", {.offset1 = "155.000", .offset2 = "-155.000"}, {}},
        {"155.001", {.offset1 = "155.001"}, {finding("155.001", " 0.000", "VIEW1", "NONE")}},
        {"-155.001 second", {.offset2 = "-155.001"}, {finding(" 0.000", "-155.001", "NONE", "VIEW2")}},
        {"a panel wider than the module", {.sizeX = "611.000", .offset1 = "50.000"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Run(c.panel, &ChkPanelStopPosOffset);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

TEST_P(PanelChecks, TheLinesOfAStopPositionOffsetBeyondTheMargin) {
    const auto r = Run({.offset1 = "155.001"}, &ChkPanelStopPosOffset);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "E Error : 80005450", "L General", "L     Panel Information", "L         Size X : 300.000[mm]",
                           "L Top", "L     LINE-A", "L         WOX-M1", "L             Configuration",
                           "L                 Modules", "L                     Panel Stopping Position Offset : 155.001",
                           "L                     The value which cannot be specified for the current panel size.",
                           "L                     Correct the value so that it is within the permissible range.",
                           "L Permissible range for the Panel Stopping Position Offset",
                           "L     Max. value : 155.000[mm]", "L     Min. value : -155.000[mm]"}));
}

TEST_P(PanelChecks, LongConveyorFlow) {
    // Paired production of a type-2 module with shift production and two different offsets.
    Panel pair{.paired = 1, .offset1 = "10.000", .offset2 = "20.000", .general = "item \"ShiftProduction\" \"1\"\n"};
    auto r = Run(pair, &IsCheckBoardFlowStateStopPos);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x54AD, {"0", "10.000", "20.000"}}}));
    pair.offset2 = "10.000";  // equal offsets: no long conveyor
    EXPECT_EQ(Run(pair, &IsCheckBoardFlowStateStopPos).findings, std::vector<Finding>{});

    pair.offset2 = "5.000";
    EXPECT_EQ(Run(pair, &IsCheckBoardFlowStateStopPos).findings, std::vector<Finding>{});
}

TEST_P(PanelChecks, PanelCentreOfAPairedModule) {
    // 1280 mm and a panel of 300: half the margin is 490 mm, far above the limits.
    EXPECT_EQ(Run({.paired = 1, .offset1 = "100.000"}, &IsOkPanelCenterOffsetForPair).findings,
              std::vector<Finding>{});
    // A panel of 1100 leaves 90 mm each side; at conveyance speed 3 (ULow) the first limit is
    // 16.66 mm: t1 = 90 - 73.341 = 16.659.
    const auto r = Run({.paired = 1, .sizeX = "1100.000", .offset1 = "73.341"}, &IsOkPanelCenterOffsetForPair);
    EXPECT_EQ(r.answer, 1);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].code, 0x54E0u);
    EXPECT_EQ(r.findings[0].texts[0], "73.341");
    EXPECT_EQ(Run({.paired = 1, .sizeX = "1100.000", .offset1 = "73.340"}, &IsOkPanelCenterOffsetForPair).findings,
              std::vector<Finding>{});
    // Not paired: nothing to check.
    EXPECT_EQ(Run({.sizeX = "1100.000", .offset1 = "73.341"}, &IsOkPanelCenterOffsetForPair).findings,
              std::vector<Finding>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, PanelChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

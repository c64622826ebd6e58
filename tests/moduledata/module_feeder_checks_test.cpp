// The module checks of the feeder set-up against the stage type and heads on the tests' whole
// valid job with feeders added or changed, in both job-access modes: the reserved slots of a
// SOVE-K2 stage, the segment feeders per module kind and stage type at their limits, Prug and
// bulk case feeders per head type, the part-presence check of taped parts; their message lines.
#include "FeederPartsLoad.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"
#include "TextEdits.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using moduledata::Line;
using textedit::Replaced;

// The module data, feeders and part data of the job, then the module check; the findings of
// its code alone (the job may carry others, of its load).
using Result = moduledata::CheckResult;
Result Check(Mode mode, const std::string& job, int (CUnitCoreModuleData::*check)(ERROR_INFO*),
             std::vector<std::uint32_t> codes) {
    const auto r = moduledata::LoadWith(job, mode, [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        return moduledata::LoadFeedersAndParts(jobHandle, machine, s) ? (moduledata::Core().*check)(s) : -1;
    });
    Result out{r.answer, {}, {}};
    for (const Finding& f : r.findings)
        if (std::find(codes.begin(), codes.end(), f.code) != codes.end()) out.findings.push_back(f);
    for (const std::string& l : r.lines) out.lines += l + "\n";
    return out;
}

// A feeder set-up row of a slot feeder.
std::string Row(const std::string& feederId, const std::string& name, const std::string& refList) {
    return "cell \"1\"\ncell \"" + feederId + "\"\ncell \"0\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\n"
           "cell \"" + name + "\"\ncell \"\"\ncell \"" + refList + "\"\ncell \"\"\ncell \"0\"\nendrow\n";
}

// The road feeders and `count` further ones named `name` at slots 2 and up, without placements.
std::string WithFeeders(int count, const std::string& name, std::string setup = roadjobs::kFeederSetup) {
    std::string rows;
    for (int i = 0; i < count; ++i) rows += Row(std::to_string(11002 + i), name, "");
    return Replaced(std::move(setup), "endrow\n}\n", "endrow\n" + rows + "}\n");
}

std::string Stage(std::string job, int stageType) {
    return Replaced(std::move(job), "item \"StageType1\" \"1\"\n", "item \"StageType1\" \"" + std::to_string(stageType) + "\"\n");
}

class ModuleFeederChecks : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override { CCooCoreCrePartData::GetInstance(0)->ClearPartData(); }
};

// Segment feeders per module kind and stage type, at and one above each limit; the limit shown
// is the one applied.
TEST_P(ModuleFeederChecks, SegmentFeedersPerModuleKindAndStageType) {
    struct Case {
        int moduleType, stageType, segments;
        const char* limit;  // null: no finding
    };
    const Case cases[] = {
        {1, 1, 14, nullptr}, {1, 1, 15, "14"}, {2, 1, 24, nullptr}, {2, 1, 25, "24"},
        {2, 7, 8, nullptr},  {2, 7, 9, "8"},   {2, 6, 30, nullptr}, {2, 20, 30, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moduleType) + " stage " + std::to_string(c.stageType) + " segments " +
                     std::to_string(c.segments));
        roadjobs::JobParts p;
        p.moduleType = c.moduleType;
        p.feederSetup = WithFeeders(c.segments, "pumro-8");
        const Result r = Check(GetParam(), Stage(roadjobs::Job(p), c.stageType), &CUnitCoreModuleData::CheckSegmentFeeder,
                               {0x5728});
        EXPECT_EQ(r.answer, 1);
        if (c.limit == nullptr) {
            EXPECT_EQ(r.findings, std::vector<Finding>{});
            continue;
        }
        ASSERT_EQ(r.findings.size(), 1u);
        EXPECT_EQ(r.findings[0].texts[1], std::to_string(c.segments));
        EXPECT_EQ(r.findings[0].texts[2], c.limit);
    }
    // No feeder with placements: nothing to hold against the limit.
    roadjobs::JobParts p;
    p.feederSetup = WithFeeders(15, "PUMRO-8", Replaced(Replaced(roadjobs::kFeederSetup, "cell \"1\\x092\"", "cell \"\""),
                                                        "cell \"3\"", "cell \"\""));
    EXPECT_EQ(Check(GetParam(), roadjobs::Job(p), &CUnitCoreModuleData::CheckSegmentFeeder, {0x5728}).findings,
              std::vector<Finding>{});
}

TEST_P(ModuleFeederChecks, SegmentFeederMessage) {
    roadjobs::JobParts p;
    p.feederSetup = WithFeeders(15, "PUMRO-8");
    const Result r = Check(GetParam(), roadjobs::Job(p), &CUnitCoreModuleData::CheckSegmentFeeder, {0x5728});
    for (const std::string& line :
         {Line(20, "The maximum number of segment feeders that can be loaded has been exceeded."),
          Line(20, "Number of feeders loaded: 15"), Line(20, "Maximum number of feeders that can be loaded: 14")})
        EXPECT_NE(r.lines.find(line), std::string::npos) << line << r.lines;
}

// Stage 1 positions 18 to 25 of a SOVE-K2 stage are the reject conveyor's.
TEST_P(ModuleFeederChecks, ReservedSlotsOfTheSoveK2Stage) {
    struct Case {
        const char* feederId;
        bool finding;
    };
    const Case cases[] = {{"11018", true}, {"11025", true}, {"11017", false}, {"11026", false},
                          {"12019", false}, {"11119", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feederId);
        roadjobs::JobParts p;
        p.moduleType = 2;
        p.feederSetup = Replaced(roadjobs::kFeederSetup, "cell \"11001\"", std::string("cell \"") + c.feederId + "\"");
        const Result r = Check(GetParam(), Stage(roadjobs::Job(p), 202), &CUnitCoreModuleData::CheckStageTypeFeederSetup,
                               {0x5459});
        EXPECT_EQ(r.findings.size(), c.finding ? 1u : 0u);
        if (c.finding) {
            EXPECT_NE(r.lines.find(Line(20, "Stage Type : SOVE-K2")), std::string::npos) << r.lines;
        }
    }
    roadjobs::JobParts p;
    p.feederSetup = Replaced(roadjobs::kFeederSetup, "cell \"11001\"", "cell \"11019\"");
    EXPECT_EQ(Check(GetParam(), roadjobs::Job(p), &CUnitCoreModuleData::CheckStageTypeFeederSetup, {0x5459}).findings,
              std::vector<Finding>{})
        << "another stage type";
}

// The first used Prug feeder decides: head type 21 cannot serve it.
TEST_P(ModuleFeederChecks, PrugAndBulkCaseFeedersPerHeadType) {
    struct Case {
        int headType;
        bool prug, bulk;
    };
    const Case cases[] = {{21, true, false}, {8, false, true}, {4, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headType);
        roadjobs::JobParts p;
        p.headType = c.headType;
        p.feederSetup = Replaced(Replaced(roadjobs::kFeederSetup, "cell \"TAPE8\"", "cell \"PU-ENZ8\""), "endrow\n}\n",
                                 "endrow\n" + Row("11003", "PU-ENZ8", "3") + "}\n");
        std::string job = roadjobs::Job(p);
        Result r = Check(GetParam(), job, &CUnitCoreModuleData::CheckPrugFeeder, {0xAB4A});
        EXPECT_EQ(r.findings.size(), c.prug ? 1u : 0u) << "one finding for two feeders";
        if (c.prug) {
            EXPECT_EQ(r.findings[0].texts, (std::vector<std::string>{"1 - Head Type:ZODD", "NULL"}));
        }
        p.feederSetup = roadjobs::kFeederSetup;
        job = Replaced(roadjobs::Job(p), "cell \"TAPE_8\"", "cell \"TAPE_B0\"");
        r = Check(GetParam(), job, &CUnitCoreModuleData::CheckBulkCaseChangeFeeder, {0xAB49});
        EXPECT_EQ(r.findings.size(), c.bulk ? 1u : 0u);
        if (c.bulk) {
            EXPECT_NE(r.lines.find(Line(20, "The bulk case supply unit cannot be used with this head type.")),
                      std::string::npos)
                << r.lines;
        }
    }
    // A lower-case name is no Prug feeder.
    roadjobs::JobParts p;
    p.headType = 21;
    p.feederSetup = Replaced(roadjobs::kFeederSetup, "cell \"TAPE8\"", "cell \"pu-enz8\"");
    EXPECT_EQ(Check(GetParam(), roadjobs::Job(p), &CUnitCoreModuleData::CheckPrugFeeder, {0xAB4A}).findings,
              std::vector<Finding>{});
}

// Taped parts with the pickup-feeder check: below 0.080 mm the warning 0x5463, else 0x54C6.
TEST_P(ModuleFeederChecks, PartPresenceDetectionOfTapedParts) {
    struct Case {
        int headType;
        const char *height, *package;
        std::uint32_t code;  // 0: none
    };
    const Case cases[] = {{4, "0.079", "Emboss", 0x5463}, {4, "0.080", "Emboss", 0x54C6}, {8, "0.45", "paper", 0x54C6},
                          {4, "0.45", "Stick", 0},        {10, "0.45", "Emboss", 0},     {19, "0.05", "Emboss", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.headType) + " " + c.height + " " + c.package);
        roadjobs::JobParts p;
        p.headType = c.headType;
        std::string job = Replaced(roadjobs::Job(p), "item \"PTPMNH\" \"0.45\"", std::string("item \"PTPMNH\" \"") + c.height + "\"");
        job = Replaced(job, "item \"PickPressure\" \"100\"\n", "item \"PickPressure\" \"100\"\nitem \"DoPickupFdrChk\" \"1\"\n");
        job = Replaced(job, "item \"FeederType\" \"Emboss\"", std::string("item \"FeederType\" \"") + c.package + "\"");
        const Result r = Check(GetParam(), job, &CUnitCoreModuleData::CheckPartPresenceDetectionHeight, {0x5463, 0x54C6});
        EXPECT_EQ(r.answer, 1);
        if (c.code == 0) {
            EXPECT_EQ(r.findings, std::vector<Finding>{});
            continue;
        }
        // The tape feeder and the tray, both of the taped package.
        ASSERT_EQ(r.findings.size(), 2u) << ::testing::PrintToString(r.findings);
        EXPECT_EQ(r.findings[0].code, c.code);
        if (c.code == 0x5463) {
            EXPECT_EQ(r.findings[0].texts, std::vector<std::string>{"R0603"});
            EXPECT_NE(r.lines.find("W Warning : 80005463\nL Shape Data : R0603\n"), std::string::npos) << r.lines;
        } else {
            EXPECT_EQ(r.findings[0].texts[0], "R-10K-0603");
            EXPECT_EQ(r.findings[0].texts[1], "R0603");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModuleFeederChecks, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

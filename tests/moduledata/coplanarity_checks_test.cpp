// The module's coplanarity steps and placed-part height limits on the tests' whole valid job with
// its module changed, in both job-access modes: one table of cases per head and stage type,
// types the tables do not know included, and message lines.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"
#include "TextEdits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using moduledata::Line;
using textedit::Replaced;

// The module settings a case can change. The defaults form a valid module, so each case names only
// what it tests.
struct Module {
    int moduleType = 1, headType = 8, stageType = 1;
    std::string nest = "NEST-A";
};

// Module and head type have fields in JobParts; the stage type and the nest are swapped in the
// finished text, so the searched strings must match the road job's lines exactly. With the
// defaults both replacements put back the same text.
std::string Job(const Module& m) {
    roadjobs::JobParts p;
    p.moduleType = m.moduleType;
    p.headType = m.headType;
    std::string job = Replaced(roadjobs::Job(p), "item \"StageType1\" \"1\"\n",
                               "item \"StageType1\" \"" + std::to_string(m.stageType) + "\"\n");
    return Replaced(std::move(job), "item \"Nest1\" \"NEST-A\"", "item \"Nest1\" \"" + m.nest + "\"");
}

using Result = moduledata::CheckResult;
// The module of the job loaded, then the step; the findings of the code alone.
Result Step(Mode mode, const Module& m, std::uint32_t code, const std::function<int(CUnitCoreModuleData&, ERROR_INFO*)>& step) {
    const auto r = moduledata::LoadWith(Job(m), mode, [&](std::uint32_t, std::uint32_t machine, ERROR_INFO* s) {
        const bool loaded = moduledata::Core().CreateModuleData(machine, s) == CUnitCoreModuleData::kLoaded;
        EXPECT_TRUE(loaded);
        return loaded ? step(moduledata::Core(), s) : -1;
    });
    Result out{r.answer, {}, {}};
    for (const Finding& f : r.findings)
        if (f.code == code) out.findings.push_back(f);
    for (const std::string& l : r.lines) out.lines += l + "\n";
    return out;
}

class Coplanarity : public ::testing::TestWithParam<Mode> {};

TEST_P(Coplanarity, PlacedPartHeightLimitPerHeadType) {
    struct Case {
        int head, inspection;
        double limit;
    };
    // Head 301 shows the effect of the inspection argument: 20.0 without it, 25.4 with it.
    const Case cases[] = {{1, 0, 3.0},  {21, 0, 3.0},  {5, 0, 6.5},   {10, 0, 6.5},  {3, 0, 9.5},  {13, 0, 13.0},
                          {15, 0, 2.0}, {8, 0, 25.4},  {301, 0, 20.0}, {301, 1, 25.4}, {305, 0, 20.0}, {4, 1, 25.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " inspection " + std::to_string(c.inspection));
        // No head has a limit of -1, so a getter that leaves the value alone fails the comparison.
        double limit = -1;
        char text[CUnitCoreModuleData::kHeadLimitTextSize] = {};
        // Only the values written through the pointers matter here, so the code to look for is 0
        // and the step's result is dropped.
        Step(GetParam(), {.headType = c.head}, 0, [&](CUnitCoreModuleData& m, ERROR_INFO*) {
            return m.GetHeadPlacedPartHeightLimit(0, &limit, text, c.inspection);
        });
        EXPECT_DOUBLE_EQ(limit, c.limit);
    }
    double limit = -1;
    char text[CUnitCoreModuleData::kHeadLimitTextSize] = {};
    Step(GetParam(), {.headType = 10}, 0,
         [&](CUnitCoreModuleData& m, ERROR_INFO*) { return m.GetHeadPlacedPartHeightLimit(0, &limit, text, 0); });
    EXPECT_STREQ(text, "ZUV HEAD");
}

// Type 1 (sensor) and types 2, 3 (3D) each allow their heads; another type allows none.
TEST_P(Coplanarity, HeadsPerCoplanarityType) {
    struct Case {
        int type, head;
        bool finding;
    };
    // Head 10 is refused for type 1 but allowed for type 2, so the lists really differ by type.
    // Types 0 and 4 lie just outside the known ones and refuse even head 8, which type 1 allows.
    const Case cases[] = {{1, 8, false}, {1, 27, false}, {1, 10, true}, {2, 10, false}, {3, 25, false},
                          {2, 5, true},  {3, 1, true},   {0, 8, true},  {4, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " head " + std::to_string(c.head));
        const Result r = Step(GetParam(), {.headType = c.head}, 0x544B,
                              [&](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckCoplanarityHead(c.type, s); });
        // The step answers 1 with or without a finding: it reports the head but does not stop the
        // download.
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings.size(), c.finding ? 1u : 0u);
    }
    const Result r = Step(GetParam(), {.headType = 10}, 0x544B,
                          [&](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckCoplanarityHead(1, s); });
    // The second text is the word NULL and not an empty string.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x544B, {"1 - Head Type:ZUV", "NULL"}}}));
    // Both lines are searched as one string, so they must follow each other directly, the advice
    // four blanks deeper than the head type.
    EXPECT_NE(r.lines.find(Line(20, "1 - Head Type:ZUV") + Line(24, "Coplanarity check head not specified.")),
              std::string::npos)
        << r.lines;
}

TEST_P(Coplanarity, StagesPerCoplanarityType) {
    struct Case {
        int type, stage;
        bool finding;
    };
    // Stage 5 passes for type 1 and fails for type 2, while stage 22 does the reverse between
    // types 1 and 3. Type 7 is unknown and refuses stage 5 as well.
    const Case cases[] = {{1, 5, false}, {1, 20, false}, {2, 5, true}, {2, 1001, false},
                          {1, 1, true},  {3, 22, false}, {1, 22, true}, {7, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " stage " + std::to_string(c.stage));
        const Result r = Step(GetParam(), {.moduleType = 2, .stageType = c.stage}, 0xAB12,
                              [&](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckCoplanarityStage(c.type, s); });
        EXPECT_EQ(r.findings.size(), c.finding ? 1u : 0u);
    }
    const Result r = Step(GetParam(), {.moduleType = 2, .stageType = 5}, 0xAB12,
                          [&](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckCoplanarityStage(2, s); });
    // Asserted before the element is read, since indexing an empty vector is undefined.
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].texts[0], "Stage Type : TUK");
}

// A TUKZ, TUKZE or TUKZ2 stage needs one of the coplanarity nozzle changers (any case).
TEST_P(Coplanarity, NozzleChangerOfATrayStage) {
    const auto check = [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckCoplanarityNozzleChanger(s); };
    // Stage type 6 is the TUKZ of the message, and the default NEST-A is not one of the accepted
    // changers.
    const Result r = Step(GetParam(), {.moduleType = 2, .stageType = 6}, 0x546C, check);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].texts[0], "Nozzle Changer : NEST-A");
    EXPECT_EQ(r.findings[0].texts[1], "Stage Type : TUKZ");
    EXPECT_NE(r.lines.find(Line(20, "Nozzle Changer : NEST-A") + Line(20, "Stage Type : TUKZ")), std::string::npos)
        << r.lines;
    // The same stage passes with an accepted changer, here written in lower case.
    EXPECT_EQ(Step(GetParam(), {.moduleType = 2, .stageType = 6, .nest = "xotab"}, 0x546C, check).findings,
              std::vector<Finding>{});
    EXPECT_EQ(Step(GetParam(), {.moduleType = 2, .stageType = 20, .nest = "XOSIL"}, 0x546C, check).findings,
              std::vector<Finding>{});
    // Stage type 5 is a plain TUK, which needs no special changer, so even NEST-A passes.
    EXPECT_EQ(Step(GetParam(), {.moduleType = 2, .stageType = 5}, 0x546C, check).findings, std::vector<Finding>{});
}

TEST_P(Coplanarity, ModuleOfRevision49) {
    const auto check = [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckCoplanarityModule(s); };
    // Type 232 comes with a head and stage type of its own in place of the defaults, and is
    // reported once. The type 2 module below keeps the defaults and gives no finding.
    EXPECT_EQ(Step(GetParam(), {.moduleType = 232, .headType = 303, .stageType = 2}, 0x54F0, check).findings,
              (std::vector<Finding>{{0x54F0, {"1"}}}));
    EXPECT_EQ(Step(GetParam(), {.moduleType = 2}, 0x54F0, check).findings, std::vector<Finding>{});
}

// Each test runs once per access mode with the same expected values, so the two ways of reading
// the job have to agree.
INSTANTIATE_TEST_SUITE_P(BothModes, Coplanarity, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

// The module's part-sensor steps on the part data of the tests' whole valid job, in both
// job-access modes: tombstone and sensor height limits per head type at their edges, upside-down
// reach per head type, diagonal directions, skewed-pickup sizes and stance; message lines.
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

#include <functional>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using moduledata::Line;
using textedit::Replaced;

// Part number 0 (R-10K-0603) and its shape 0 (R0603) of the job.
constexpr std::int16_t kPart = 0;
constexpr std::int16_t kShape = 0;

// The module data and part data of the job on head type 1 `head`, the part's vision size set to
// x, y micrometres, then the step; its findings alone.
using Result = moduledata::CheckResult;
// A job text that is not empty is used as it stands, so `head` then has no effect here; callers
// must build that text with the same head type, as Shape does. Only an empty job is built from
// `head`.
Result Step(Mode mode, int head, const std::string& job, std::int32_t x, std::int32_t y,
            const std::function<int(CUnitCoreModuleData&, ERROR_INFO*)>& step) {
    roadjobs::JobParts p;
    p.headType = head;
    const auto r = moduledata::LoadWith(job.empty() ? roadjobs::Job(p) : job, mode,
                                        [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        // The feeders and parts have to be loaded before the size is set, and the && skips the
        // size when the load fails.
        const bool loaded = moduledata::LoadFeedersAndParts(jobHandle, machine, s) &&
                            CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(kPart, x, y, 0, s);
        EXPECT_TRUE(loaded);
        // The step never runs on data that failed to load. The -1 then also fails the tests that
        // compare the answer with 1.
        return loaded ? step(moduledata::Core(), s) : -1;
    });
    // The answer is taken over unfiltered, while findings and lines start empty and are filled
    // below.
    Result out{r.answer, {}, {}};
    // The steps' codes alone: a head type of the cases may not suit the job's module.
    for (const Finding& f : r.findings)
        if (f.code == 0x5454 || f.code == 0x5455 || f.code == 0x5456 || f.code == 0x546A || f.code == 0xAB0F ||
            (f.code >= 0xAB67 && f.code <= 0xAB71))
            out.findings.push_back(f);
    // Unlike the findings, the lines are not filtered by code, so the tests look for a passage in
    // them instead of comparing the whole text.
    for (const std::string& l : r.lines) out.lines += l + "\n";
    return out;
}

// The job on head type `head` with the shape's items replaced.
std::string Shape(int head, const std::string& from, const std::string& to, std::string job = {}) {
    // `head` counts only while `job` is empty; a job passed in keeps the head type it was built
    // with, which lets a further replacement be made on an already changed text.
    roadjobs::JobParts p;
    p.headType = head;
    return Replaced(job.empty() ? roadjobs::Job(p) : std::move(job), from, to);
}

class SensorParts : public ::testing::TestWithParam<Mode> {
protected:
    // The part data sits in the shared instance 0 and would outlive the test, so it is cleared
    // before the next one. Steps within one test are not separated by this; each loads its feeders
    // and parts anew.
    void TearDown() override { CCooCoreCrePartData::GetInstance(0)->ClearPartData(); }
};

// The lowest height per head type 1 (15: 70, 26: 100, others 120 micrometres) and 1200 at the top.
TEST_P(SensorParts, TombstoneHeightPerHeadType) {
    struct Case {
        int head;
        const char* height;
        bool finding;
    };
    // The job gives heights in millimetres and the limits themselves are allowed. On head type 15,
    // 0.0698 is 69.8 micrometres and falls below 70, while 0.070 passes; at the top 1.200 passes
    // and 1.201 does not.
    const Case cases[] = {{15, "0.0698", true}, {15, "0.070", false}, {26, "0.099", true}, {26, "0.100", false},
                          {8, "0.119", true},   {8, "0.120", false},  {8, "1.200", false}, {8, "1.201", true},
                          {15, "1.201", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " " + c.height);
        const std::string job = Shape(c.head, "item \"PTPMNH\" \"0.45\"", std::string("item \"PTPMNH\" \"") + c.height + "\"");
        const Result r = Step(GetParam(), c.head, job, 1000, 500,
                              [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckTombstonePartHeight(kShape, s); });
        // The answer is 1 with and without a finding, so only the findings tell the cases apart.
        EXPECT_EQ(r.answer, 1);
        const std::vector<Finding> expected = c.finding ? std::vector<Finding>{{0x5455, {"R0603"}}} : std::vector<Finding>{};
        EXPECT_EQ(r.findings, expected);
    }
    // 100 micrometres is enough for head type 26 but below the 120 of head type 8, so this job
    // yields the warning whose lines are checked.
    const std::string job = Shape(8, "item \"PTPMNH\" \"0.45\"", "item \"PTPMNH\" \"0.100\"");
    const Result r = Step(GetParam(), 8, job, 1000, 500,
                          [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckTombstonePartHeight(kShape, s); });
    EXPECT_NE(r.lines.find("W Warning : 80005455\nL Shape Data : R0603\n"), std::string::npos) << r.lines;
    EXPECT_NE(r.lines.find(Line(4, "The part height exceeds that for which the tombstoned detection function can be used.")),
              std::string::npos);
}

TEST_P(SensorParts, ToleranceAndPinLengthOfATombstoneShape) {
    const auto tolerance = [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckTombstoneHeightTolerance(kShape, s); };
    const auto pin = [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckTombstonePinLength(kShape, s); };
    // The empty job text stands for the unchanged road job on head type 8, which has to pass both
    // steps before one item at a time is spoiled below.
    EXPECT_EQ(Step(GetParam(), 8, "", 1000, 500, tolerance).findings, std::vector<Finding>{});
    EXPECT_EQ(Step(GetParam(), 8, "", 1000, 500, pin).findings, std::vector<Finding>{});
    // A height tolerance of 0 instead of the job's 10 is what brings the finding.
    EXPECT_EQ(Step(GetParam(), 8, Shape(8, "item \"PARTHEIGHTTOL\" \"10\"", "item \"PARTHEIGHTTOL\" \"0\""), 1000, 500,
                   tolerance)
                  .findings,
              (std::vector<Finding>{{0x5454, {"R0603"}}}));
    EXPECT_EQ(Step(GetParam(), 8, Shape(8, "item \"PTPSZAPL\" \"0.0\"", "item \"PTPSZAPL\" \"0.5\""), 1000, 500, pin).findings,
              (std::vector<Finding>{{0x5456, {"R0603"}}}));
    // Without a GJV sensor the sensor's height window is not asked.
    const std::string low = Shape(8, "item \"PTPMNH\" \"0.45\"", "item \"PTPMNH\" \"0.05\"");
    // 0.05 mm is below even the 70 micrometres of head type 15, so a height window that was
    // applied would have to object here.
    EXPECT_EQ(Step(GetParam(), 8, low, 1000, 500,
                   [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckSensorPartHeight(kShape, s); })
                  .findings,
              std::vector<Finding>{});
}

// Half the size along the pick direction and the offset, in tenths of micrometres: 16500 at most,
// 5500 on head type 21.
TEST_P(SensorParts, UpsideDownReachPerHeadType) {
    struct Case {
        int head;
        std::int32_t size;
        const char* offset;
        bool finding;
    };
    // Head type 21, size 1000, offset 0.05: half the size is 5000 tenths, the offset 500, together
    // 5500, which is just allowed; 0.06 gives 5600. The offset counts by its magnitude, so -0.06
    // fails too. On head type 8, 3300 gives 16500 and 3302 gives 16510, and 3000 with 0.15 gives
    // 15000 + 1500 = 16500.
    const Case cases[] = {{21, 1000, "0.05", false}, {21, 1000, "0.06", true},   {21, 1000, "-0.06", true},
                          {8, 1000, "0.06", false},  {8, 3300, "0.0", false},   {8, 3302, "0.0", true},
                          {8, 3000, "0.15", false},  {8, 3000, "0.151", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " " + std::to_string(c.size) + " " + c.offset);
        // The offset item is added behind an existing line, which the replacement has to repeat to
        // keep it in the job.
        const std::string job = Shape(c.head, "item \"PickPressure\" \"100\"\n",
                                      std::string("item \"PickPressure\" \"100\"\nitem \"PTPCRPUX\" \"") + c.offset + "\"\n");
        const Result r = Step(GetParam(), c.head, job, c.size, 500,
                              [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckUpsideDownPartSize(kPart, s); });
        EXPECT_EQ(r.answer, 1);
        const std::vector<Finding> expected =
            c.finding ? std::vector<Finding>{{0x546A, {"R-10K-0603", "R0603"}}} : std::vector<Finding>{};
        EXPECT_EQ(r.findings, expected);
    }
}

// Direction 5 stands for 135 degrees in both the upside-down and the skewed-pickup step.
TEST_P(SensorParts, DiagonalDirections) {
    const std::string job = Shape(8, "item \"PMADC\" \"0\"", "item \"PMADC\" \"5\"");
    Result r = Step(GetParam(), 8, job, 600, 400,
                    [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckUpsideDownDirection(kPart, s); });
    // The finding carries the angle in degrees, not the direction code of the job.
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0xAB0F, {"R-10K-0603", "135"}}}));
    EXPECT_NE(r.lines.find("L Part Number : R-10K-0603\n" + Line(4, "Direction : 135")), std::string::npos) << r.lines;
    // 600 by 400 is long in X and passes for direction 0 below, so this finding comes from the
    // diagonal direction and not from the size.
    r = Step(GetParam(), 8, job, 600, 400,
             [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckSkewPickupStance(kPart, s); });
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0xAB6B, {"R-10K-0603", "R0603", "135"}}}));
    // Direction 0 wants the part long in X.
    const auto stance = [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckSkewPickupStance(kPart, s); };
    EXPECT_EQ(Step(GetParam(), 8, "", 600, 400, stance).findings, std::vector<Finding>{});
    // The same part turned by a quarter is long in Y, which direction 0 rejects.
    EXPECT_EQ(Step(GetParam(), 8, "", 400, 600, stance).findings,
              (std::vector<Finding>{{0xAB6B, {"R-10K-0603", "R0603", "0"}}}));
    EXPECT_EQ(Step(GetParam(), 8, "", 600, 400,
                   [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckUpsideDownDirection(kPart, s); })
                  .findings,
              std::vector<Finding>{});
}

TEST_P(SensorParts, SkewedPickupSizes) {
    struct Case {
        std::int32_t x, y;
        bool finding;
    };
    // The longer side may be 700 and the shorter 500, whichever axis they lie on. 600 by 600 fails
    // although neither side exceeds 700, because its shorter side is over 500.
    const Case cases[] = {{700, 500, false}, {500, 700, false}, {701, 500, true}, {700, 501, true}, {600, 600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
        const Result r = Step(GetParam(), 8, "", c.x, c.y,
                              [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckSkewPartSize(kPart, s); });
        // The assertion ends the test on a wrong count, so findings[0] below is not read from an
        // empty list.
        ASSERT_EQ(r.findings.size(), c.finding ? 1u : 0u);
        if (c.finding) {
            // The third text is X in millimetres with three decimals: 701 becomes "0.701000", cut
            // to "0.701". Cutting at five characters fits only sizes below 10 mm.
            EXPECT_EQ(r.findings[0].texts[2], "  " + std::to_string(c.x / 1000.0).substr(0, 5));
        }
    }
    // The sensor's window with the pick offsets on both sides: 12 mm each, else a 16 mm diagonal.
    const std::string offsets = Shape(8, "item \"PickPressure\" \"100\"\n",
                                      "item \"PickPressure\" \"100\"\nitem \"PTPCRPUX\" \"1.0\"\nitem \"PTPCRPUY\" \"1.0\"\n");
    // The result is captured here because IsGJVPartSizeOk reports through no status. The expected
    // values alternate between 1 and 0, so a value left over from the call before cannot pass a
    // check.
    int fits = -1;
    // 10000 plus 1000 on both sides is 12000 each way, just within the 12 mm window, although the
    // diagonal of about 17 mm would be too long.
    Step(GetParam(), 8, offsets, 10000, 10000, [&](CUnitCoreModuleData& m, ERROR_INFO*) { return fits = m.IsGJVPartSizeOk(kPart); });
    EXPECT_EQ(fits, 1);
    // 13000 each way exceeds the window, and the diagonal of about 18.4 mm exceeds 16 mm as well.
    Step(GetParam(), 8, offsets, 11000, 11000, [&](CUnitCoreModuleData& m, ERROR_INFO*) { return fits = m.IsGJVPartSizeOk(kPart); });
    EXPECT_EQ(fits, 0);
    // X is beyond 12 mm, so the diagonal decides: 15000 and 3000 give about 15.3 mm.
    Step(GetParam(), 8, offsets, 13000, 1000, [&](CUnitCoreModuleData& m, ERROR_INFO*) { return fits = m.IsGJVPartSizeOk(kPart); });
    EXPECT_EQ(fits, 1) << "15000 and 3000: within the diagonal";
    // 16000 and 3000 give about 16.3 mm, so one more millimetre in X tips the result.
    Step(GetParam(), 8, offsets, 14000, 1000, [&](CUnitCoreModuleData& m, ERROR_INFO*) { return fits = m.IsGJVPartSizeOk(kPart); });
    EXPECT_EQ(fits, 0) << "16000 and 3000: beyond it";
}

TEST_P(SensorParts, SkewedPickupHeadAndSensor) {
    struct Case {
        int head;
        bool finding;
    };
    // Only the number of findings is compared, so the lambda's step may report any of the codes
    // that Step keeps.
    for (const Case& c : {Case{15, false}, Case{9, false}, Case{12, false}, Case{8, true}}) {
        SCOPED_TRACE(c.head);
        const Result r = Step(GetParam(), c.head, "", 600, 400,
                              [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckSkewHeadType(kPart, s); });
        EXPECT_EQ(r.findings.size(), c.finding ? 1u : 0u);
    }
    const Result r = Step(GetParam(), 8, "", 600, 400,
                          [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckSkewSensorType(kPart, s); });
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0xAB67, {"R-10K-0603", "R0603", "Sensor"}}}));
    EXPECT_NE(r.lines.find(Line(16, "GJV Type : Sensor")), std::string::npos) << r.lines;
    // This step prints an error where the tombstone height prints a warning; the printed number is
    // the finding's code with 8000 in front.
    EXPECT_NE(r.lines.find("E Error : 8000AB67\nL Part Data\n" + Line(4, "R-10K-0603")), std::string::npos) << r.lines;
}

// Each test runs once per mode against the same expected values, so both ways of reading the job
// must lead to the same findings and lines.
INSTANTIATE_TEST_SUITE_P(BothModes, SensorParts, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

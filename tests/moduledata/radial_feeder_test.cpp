// The radial tape feeder check on the tests' whole valid job with its tape feeder made a radial
// one, in both job-access modes: style and package, module revision, head type, feed pitch per
// radial kind and part size per direction, each at its edge; message lines.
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

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using moduledata::Line;
using textedit::ReplacedAll;

struct Radial {
    int moduleType = 201, headType = 8;
    std::string name = "PUVOC-1", recog = "RAD_B1", package = "Radial", pitch = "13", direction = "0";
    std::string length = "10.0", width = "5.0";
};

// The road job whose tape feeder (slot 1) is the radial feeder described.
std::string Job(const Radial& r) {
    roadjobs::JobParts p;
    p.moduleType = r.moduleType;
    p.headType = r.headType;
    std::string job = ReplacedAll(roadjobs::Job(p), "\"TAPE8\"", "\"" + r.name + "\"");
    job = ReplacedAll(job, "cell \"TAPE_8\"", "cell \"" + r.recog + "\"");
    job = ReplacedAll(job, "item \"FeederType\" \"Emboss\"", "item \"FeederType\" \"" + r.package + "\"");
    job = ReplacedAll(job, "item \"FeedPitch\" \"4\"", "item \"FeedPitch\" \"" + r.pitch + "\"");
    job = ReplacedAll(job, "item \"PMADC\" \"0\"", "item \"PMADC\" \"" + r.direction + "\"");
    return ReplacedAll(job, "item \"PTPSZBX\" \"1.6\"\nitem \"PTPSZBY\" \"0.8\"",
                       "item \"PTPSZBX\" \"" + r.length + "\"\nitem \"PTPSZBY\" \"" + r.width + "\"");
}

struct Result {
    std::vector<Finding> findings;  // of the tape feeder: the tray of the same package is no radial feeder
    std::string lines;
};
Result Check(Mode mode, const Radial& radial) {
    const auto r = moduledata::LoadWith(Job(radial), mode, [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        return moduledata::LoadFeedersAndParts(jobHandle, machine, s) ? CUnitCoreFeederData::GetInstance(0)->CheckRadialFeeder(s) : -1;
    });
    EXPECT_EQ(r.answer, 1);
    Result out;
    for (const Finding& f : r.findings) {
        const bool radial = f.code == 0x573D || f.code == 0x573E || f.code == 0x5736 || f.code == 0x5741 || f.code == 0x573F;
        const bool tray = f.code == 0x573F && !f.texts.empty() && f.texts[1].empty();
        if (radial && !tray) out.findings.push_back(f);
    }
    for (const std::string& l : r.lines) out.lines += l + "\n";
    return out;
}

class RadialFeeder : public ::testing::TestWithParam<Mode> {};

TEST_P(RadialFeeder, AValidRadialFeederPasses) { EXPECT_EQ(Check(GetParam(), {}).findings, std::vector<Finding>{}); }

// The style without the package and the package without the style.
TEST_P(RadialFeeder, StyleAndPackageGoTogether) {
    Result r = Check(GetParam(), {.package = "Emboss"});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x573F, {"1", "PUVOC-1", "PKG-T8", "Emboss"}}}));
    EXPECT_NE(r.lines.find(Line(12, "Packaging Type: Emboss")), std::string::npos) << r.lines;
    r = Check(GetParam(), {.recog = "TAPE_8", .package = "RADIAL"});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x573F, {"1", "PUVOC-1", "PKG-T8", "RADIAL"}}}));
}

TEST_P(RadialFeeder, ModuleRevisionAndHeadType) {
    struct Case {
        int moduleType, headType;
        std::uint32_t code;  // 0: none
    };
    const Case cases[] = {{201, 8, 0},     {232, 8, 0},      {1, 8, 0x573D},  {1201, 8, 0x573D},
                          {201, 27, 0},    {201, 6, 0},      {201, 10, 0x573E}, {201, 5, 0x573E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moduleType) + " head " + std::to_string(c.headType));
        const Result r = Check(GetParam(), {.moduleType = c.moduleType, .headType = c.headType});
        ASSERT_EQ(r.findings.size(), c.code != 0 ? 1u : 0u) << ::testing::PrintToString(r.findings);
        if (c.code != 0) {
            EXPECT_EQ(r.findings[0].code, c.code);
        }
    }
    const Result r = Check(GetParam(), {.headType = 10});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x573E, {"ZUV", "1"}}}));
    EXPECT_NE(r.lines.find(Line(20, "Head Type: ZUV") + Line(16, "Feeder Setup") + Line(20, "Slot No.: 1")),
              std::string::npos)
        << r.lines;
}

// 13 or 15 mm for the narrow kinds (PUVOC, PUVOD), 26 or 30 for the wide ones (PUVOE, PUVOF).
TEST_P(RadialFeeder, FeedPitchPerRadialKind) {
    struct Case {
        const char *name, *pitch;
        bool finding;
    };
    const Case cases[] = {{"PUVOC-1", "13", false}, {"PUVOD-1", "15", false}, {"PUVOC-1", "26", true},
                          {"PUVOE-1", "26", false}, {"PUVOF-1", "30", false}, {"PUVOE-1", "15", true},
                          {"PUVOX-1", "13", true},  {"puvoc-1", "13", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.pitch);
        const Result r = Check(GetParam(), {.name = c.name, .pitch = c.pitch, .width = "1.0"});
        const std::vector<Finding> expected =
            c.finding ? std::vector<Finding>{{0x5736, {"1", "PKG-T8", std::string(c.pitch) + "mm"}}} : std::vector<Finding>{};
        EXPECT_EQ(r.findings, expected);
    }
}

// Across the tape the part spans at most the pitch, along it 13 mm; directions 1 and 3 turn it.
TEST_P(RadialFeeder, PartSizePerDirection) {
    struct Case {
        const char *direction, *length, *width;
        bool finding;
    };
    const Case cases[] = {{"0", "12.0", "5.0", false}, {"0", "13.0", "13.0", false}, {"0", "13.001", "5.0", true},
                          {"0", "5.0", "13.001", true}, {"2", "12.0", "5.0", false},  {"1", "12.0", "5.0", false},
                          {"1", "13.001", "5.0", true}, {"3", "5.0", "13.001", true}, {"5", "13.001", "5.0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " " + c.length + " x " + c.width);
        const Result r = Check(GetParam(), {.direction = c.direction, .length = c.length, .width = c.width});
        ASSERT_EQ(r.findings.size(), c.finding ? 1u : 0u) << ::testing::PrintToString(r.findings);
        if (c.finding) {
            EXPECT_EQ(r.findings[0].code, 0x5741u);
        }
    }
    // A 15 mm pitch turned: the length may reach 15 mm, the width 13 mm.
    EXPECT_EQ(Check(GetParam(), {.pitch = "15", .direction = "1", .length = "15.0", .width = "13.0"}).findings,
              std::vector<Finding>{});
    const Result r = Check(GetParam(), {.length = "14.0"});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x5741, {"R0603", "14.000", "5.000"}}}));
    EXPECT_NE(r.lines.find(Line(4, "Part shape name: R0603") + Line(8, "Length(X): 14.000 (mm)")), std::string::npos)
        << r.lines;
}

INSTANTIATE_TEST_SUITE_P(BothModes, RadialFeeder, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace

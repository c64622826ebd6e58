// The 3D coplanarity measurement through a download, in both job-access modes: every build stores
// the acquisition mode, the narrow-lead flag and the lead-centre offset of a shape that the
// module's 3D sensor inspects in each of its part numbers (the offset as their coplanarity
// lengths); the builds for releases 0350_US and 0360_US keep the offset as the part number's own
// lead-centre offset too.
#include "DownloadFixture.h"
#include "RoadJobs.h"
#include "SeqJobText.h"
#include "TestRelease.h"
#include "TextEdits.h"

#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <string>

namespace {

using textedit::Replaced;

// The whole valid job on a module of the coplanarity kind given (2: the 3D sensor) whose shape is
// inspected for coplanarity (`inspected` = "1"), of the vision type given, with one lead element
// of the width given off the body's centre and the 3D measurement mode given (none when empty);
// the second part number names the shape in other letters when asked.
struct Setting {
    const char* inspected = "1";
    const char* kind = "2";
    const char* visionType = "19";
    const char* mode = "";
    const char* width = "0.2";
    bool otherCase = false;
};

std::string Job(const Setting& s) {
    roadjobs::JobParts parts = seqjob::OwnModule({});
    if (s.otherCase)
        parts.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                            roadjobs::PartNumberFile("R-10K-0603-B", "r0603") + "}\n";
    std::string job = roadjobs::Job(parts);
    job = Replaced(job, "item \"HeadType1\"", std::string("item \"Coplanarity1\" \"") + s.kind + "\"\nitem \"HeadType1\"");
    job = Replaced(job, "BLOCK 3 \"LEAD\" {\nitem \"PTPVIPL\" \"10\"\n}",
                   "BLOCK 3 \"LEAD\" {\nitem \"PTPVIPL\" \"10\"\nitem \"ElementInfo\" \"PGDELSN,PGDELX,PGDELY,PGDELPP,"
                   "PGDELQ,PGDELP,PGDELW,PGDELL,PGDELWT,PGDELLT,PGDELCT,PGDELR\\x0A0,1.2,0.6,1,2,0.4," +
                       std::string(s.width) + ",0.3,0,0,0,0\"\n}");
    const std::string mode =
        s.mode[0] == '\0' ? std::string() : std::string("item \"Coplanarity3DMeasurementMode\" \"") + s.mode + "\"\n";
    return Replaced(job, "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\" \"60\"",
                    std::string("BLOCK 3 \"COPLANARITY\" {\nitem \"PTPCOC\" \"") + s.inspected + "\"\n" + mode +
                        "}\nBLOCK 3 \"VISION\" {\nitem \"PTPVICVT\" \"" + s.visionType + "\"");
}

class CoplanarityLeadOffset : public downloadtest::DownloadFixture {};

TEST_P(CoplanarityLeadOffset, KeptByTheBuildsThatReadIt) {
    struct Case {
        const char* release;
        const char* inspected;
        bool kept;  // the part number keeps the offset (else it stays 0)
    };
    const Case cases[] = {
        {"0360_US", "1", true}, {"0350_US", "1", true}, {"0360_US", "0", false},
        {"0360", "1", false},   {"0540", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.release) + " inspected " + c.inspected);
        wox::ReleaseId release;
        ASSERT_TRUE(wox::ParseRelease(c.release, release));
        woxtest::ScopedRelease scope(release);
        ASSERT_EQ(RunText(Job({.inspected = c.inspected})), 1);
        const PartNumRecord& part = CUnitCorePartNum::GetInstance(0)->Records()[0];
        double x = -1, y = -1;
        ERROR_INFO s{0, 0};
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->Get3DCoplaLeadCenterOffset1(0, &x, &y, &s), 1);
        const double measured = c.inspected[0] == '1' ? 200.0 : 0.0;  // the centre of body and lead, um
        EXPECT_EQ(part.copla3DLength1, measured);
        EXPECT_EQ(part.copla3DLength2, measured);
        EXPECT_EQ(x, c.kept ? 200.0 : 0.0);
        EXPECT_EQ(y, c.kept ? 200.0 : 0.0);
    }
    // An index outside the records: the getter fails its parameter check, the setter sets 0x5801.
    CUnitCorePartNum& parts = *CUnitCorePartNum::GetInstance(0);
    double x = 0, y = 0;
    std::uint16_t count = 0;
    ERROR_INFO own{0, 0};
    ASSERT_EQ(parts.GetProgTotalPartNum(&count, &own), 1);
    for (const std::int16_t n : {std::int16_t{-1}, static_cast<std::int16_t>(count)}) {
        ERROR_INFO s{0, 0};
        EXPECT_EQ(parts.Get3DCoplaLeadCenterOffset1(n, &x, &y, &s), 0) << n;
        EXPECT_NE(s.ErrCode, 0u) << n;  // the parameter check's code
        s = {0, 0};
        EXPECT_EQ(parts.Set3DCoplaLeadCenterOffset(n, 1.0, 1.0, &s), 0) << n;
        EXPECT_EQ(s.ErrCode, 0x5801u) << n;
        EXPECT_EQ(s.SubErrCode, 0u) << n;
    }
}

// What the 3D sensor's measurement hands to every part number of the shape (letters of either
// case): the acquisition mode (1 with measurement mode 0 or 3, or a lead narrower than 0.17 mm),
// the narrow-lead flag (measurement mode 2 or 3, or such a lead), the object ID 0 and the
// lead-centre offset; nothing on a module of coplanarity kind 1 or for a shape not inspected.
TEST_P(CoplanarityLeadOffset, TheMeasurementHandedToThePartNumbersOfTheShape) {
    struct Case {
        const char* name;
        Setting setting;
        std::int32_t value, narrow;
        double length;
    };
    const Case cases[] = {
        {"kind 2, mode 0", {}, 1, 0, 200.0},
        {"kind 3, mode 0", {.kind = "3"}, 1, 0, 200.0},
        {"kind 1", {.kind = "1"}, 0, 0, 0.0},
        {"not inspected", {.inspected = "0"}, 0, 0, 0.0},
        {"mode 1", {.mode = "1"}, 0, 0, 200.0},
        {"mode 1, a lead of 0.169 mm", {.mode = "1", .width = "0.169"}, 1, 1, 200.0},
        {"mode 1, a lead of 0.17 mm", {.mode = "1", .width = "0.17"}, 0, 0, 200.0},
        {"mode 2", {.mode = "2"}, 0, 1, 200.0},
        {"mode 3", {.mode = "3"}, 1, 1, 200.0},
        {"the second part number names the shape in small letters", {.otherCase = true}, 1, 0, 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RunText(Job(c.setting)), 1);
        CUnitCorePartNum& parts = *CUnitCorePartNum::GetInstance(0);
        std::uint16_t count = 0;
        ERROR_INFO s{0, 0};
        ASSERT_EQ(parts.GetProgTotalPartNum(&count, &s), 1);
        ASSERT_EQ(count, 2);
        for (int i = 0; i < 2; ++i) {
            const PartNumRecord& part = parts.Records()[i];
            EXPECT_EQ(part.copla3DValue, c.value) << i;
            EXPECT_EQ(part.copla3DNarrowLeadMode, c.narrow) << i;
            EXPECT_EQ(part.copla3DLength1, c.length) << i;
            EXPECT_EQ(part.copla3DLength2, c.length) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, CoplanarityLeadOffset,
                         ::testing::Values(jobtest::Mode::HostReader, jobtest::Mode::JobImage), jobtest::ModeName);

}  // namespace

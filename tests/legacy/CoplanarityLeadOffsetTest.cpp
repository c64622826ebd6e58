// The lead-centre offset of the 3D coplanarity measurement through a download, in both
// job-access modes: every build stores the offset of a shape that the module's 3D sensor
// inspects as the part numbers' coplanarity lengths; the builds for releases 0350_US and 0360_US
// keep it as the part number's own lead-centre offset too.
#include "DownloadFixture.h"
#include "RoadJobs.h"
#include "SeqJobText.h"
#include "TestRelease.h"
#include "TextEdits.h"

#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <string>

namespace {

using textedit::Replaced;

// The whole valid job on a module with a 3D coplanarity sensor and its shape inspected by it
// (`inspected` = "1") with one lead element off the body's centre.
std::string Job(const char* inspected) {
    std::string job = roadjobs::Job(seqjob::OwnModule({}));
    job = Replaced(job, "item \"HeadType1\"", "item \"Coplanarity1\" \"2\"\nitem \"HeadType1\"");
    job = Replaced(job, "BLOCK 3 \"LEAD\" {\nitem \"PTPVIPL\" \"10\"\n}",
                   "BLOCK 3 \"LEAD\" {\nitem \"PTPVIPL\" \"10\"\nitem \"ElementInfo\" \"PGDELSN,PGDELX,PGDELY,PGDELPP,"
                   "PGDELQ,PGDELP,PGDELW,PGDELL,PGDELWT,PGDELLT,PGDELCT,PGDELR\\x0A0,1.2,0.6,1,2,0.4,0.2,0.3,0,0,0,0\"\n}");
    return Replaced(job, "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\" \"60\"",
                    std::string("BLOCK 3 \"COPLANARITY\" {\nitem \"PTPCOC\" \"") + inspected +
                        "\"\n}\nBLOCK 3 \"VISION\" {\nitem \"PTPVICVT\" \"19\"");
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
        ASSERT_EQ(RunText(Job(c.inspected)), 1);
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

INSTANTIATE_TEST_SUITE_P(BothModes, CoplanarityLeadOffset,
                         ::testing::Values(jobtest::Mode::HostReader, jobtest::Mode::JobImage), jobtest::ModeName);

}  // namespace

// The vision step of the builds up to release 0026, through a download in both job-access modes:
// PriPrgDwnLd3 in place of the newest chain, with the mark hand-overs from release 0008 on, and
// a part-data hand-over that supplies no vision values, so the part numbers keep no vision size
// where a later build stores the shape's (1.6 x 0.8 mm).
#include "SeqUnitJob.h"
#include "TestRelease.h"

#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <string>

namespace {

using seqjob::Mode;

class OlderDownloadSteps : public seqjob::Fixture {};

TEST_P(OlderDownloadSteps, VisionStepAndPartValuesByBuild) {
    struct Case {
        wox::ReleaseId release;
        const char* chain;  // the vision step's closing line
        bool markSteps;     // the fiducial and bad-mark hand-overs ran
        std::int32_t sizeX, sizeY;
    };
    const Case cases[] = {
        {{1, false}, "PriPrgDwnLd3 PrgOK", false, 0, 0},
        {{8, false}, "PriPrgDwnLd3 PrgOK", true, 0, 0},
        {{26, false}, "PriPrgDwnLd3 PrgOK", true, 0, 0},
        {{28, false}, "PriPrgDwnLd4 PrgOK", true, 1600, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release.number);
        woxtest::ScopedRelease release(c.release);
        Mark();
        EXPECT_EQ(Run(seqjob::OwnModule({})), 1);
        EXPECT_TRUE(Traced(c.chain));
        EXPECT_FALSE(Traced(c.release.number <= 26 ? "PriPrgDwnLd4 PrgOK" : "PriPrgDwnLd3 PrgOK"));
        EXPECT_EQ(Traced("PriVaSetMarkData PrgOK"), c.markSteps);
        EXPECT_EQ(Traced("PriSetBSMarkData PrgOK"), c.markSteps);
        CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(0);
        std::int32_t x = -1, y = -1;
        ASSERT_EQ(parts->GetProgVAPartSizeXY(0, &x, &y, &st), 1);
        EXPECT_EQ(x, c.sizeX);
        EXPECT_EQ(y, c.sizeY);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderDownloadSteps, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace

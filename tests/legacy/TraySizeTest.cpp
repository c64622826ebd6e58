// The parts' maximum length and width that the vision step of the builds up to release 0121
// takes from their packages, in both job-access modes: a tape's width and feed pitch, a tray's
// pitches, exchanged for a part turned by 90 degrees, where they exceed the vision part size
// (1.6 x 0.8 mm) that the vision handoff stored; the later builds keep the vision part size.
#include "SeqUnitJob.h"
#include "TestRelease.h"

#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <string>

namespace {

using seqjob::Mode;

class TraySize : public seqjob::Fixture {};

TEST_P(TraySize, MaximaFromThePackageByBuild) {
    const std::string tape = "item \"FeederType\" \"Emboss\"";
    const std::string tray = "item \"FeederType\" \"Tray\"\nitem \"PPCTRCPX\" \"12\"\nitem \"PPCTRCPY\" \"8\"";
    struct Case {
        const char* label;
        wox::ReleaseId release;
        std::string package, direction;
        double length, width;
    };
    const Case cases[] = {
        {"tape: width and feed pitch", {121, false}, tape, "0", 8.0, 4.0},
        {"tape turned by 90 degrees", {1, false}, tape, "1", 4.0, 8.0},
        {"tray turned by 270 degrees", {100, false}, tray, "3", 8.0, 12.0},
        {"tray at 180 degrees", {26, false}, tray, "2", 12.0, 8.0},
        {"a later build", {130, false}, tape, "0", 1.6, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        woxtest::ScopedRelease release(c.release);
        std::string job = roadjobs::Job(seqjob::OwnModule({}));
        job = seqjob::Replaced(job, tape, c.package);
        job = seqjob::Replaced(job, "item \"PMADC\" \"0\"", "item \"PMADC\" \"" + c.direction + "\"");
        EXPECT_EQ(RunText(job), 1);
        const PartNumRecord& part = CUnitCorePartNum::GetInstance(0)->Records()[0];
        EXPECT_DOUBLE_EQ(part.maxLength, c.length);
        EXPECT_DOUBLE_EQ(part.maxWidth, c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, TraySize, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

}  // namespace

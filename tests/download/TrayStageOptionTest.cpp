// The data check's tray-stage option row through a lane's download in both job-access modes: a
// TUKZE tray unit whose reject tray takes every part, with the flux unit of a side in use or a
// dipping tray part without its side's flux unit.
#include "SeqUnitJob.h"
#include "TrayJobs.h"

#include <string>
#include <vector>

namespace {

using seqjob::Mode;
using trayjobs::KZEFeeder;

class TrayStageOption : public seqjob::Fixture {};

TEST_P(TrayStageOption, FluxUnitsBesideARejectTrayForEveryPart) {
    struct Case {
        const char* label;
        std::vector<KZEFeeder> feeders;
        int answer;
        std::vector<std::vector<std::string>> stage;  // the texts of each 0x54C4
    };
    const Case cases[] = {
        {"a free flux unit", {{912, "R-10K-0603-B"}}, 1, {}},
        {"the flux unit in use", {{912, "R-10K-0603-B", "3"}}, 1, {{"TUKZE", "Yes[ALL Parts]"}}},
        {"a dipping tray part without its side's flux unit", {{924, "R-10K-0603-B"}, {905, "R-10K-0603", "3"}}, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunText(trayjobs::FluxStageJob({.feeders = c.feeders, .module = 0})), c.answer) << c.label;
        EXPECT_EQ(TextsOf(0x54C4), c.stage) << c.label;
        EXPECT_EQ(Traced("DataCheck PrgNG CUnitCoreModuleData::CheckTrayStageOption"), c.answer == 0) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, TrayStageOption, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace

// The whole valid job through a check run in the profile of every release the builds are named
// after, in both job-access modes: no build may find anything in it.
#include "CrossCheckRun.h"
#include "TestRelease.h"
#include "legacy/Release/ReleaseTable.h"

#include <string>
#include <vector>

namespace {

using namespace crosscheck;

class EveryProfile : public CrossCheck, public ::testing::WithParamInterface<jobtest::Mode> {
protected:
    void SetUp() override {
        CrossCheck::SetUp();
        units.mode = GetParam();
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, EveryProfile, ::testing::Values(jobtest::Mode::HostReader, jobtest::Mode::JobImage),
                         jobtest::ModeName);

TEST_P(EveryProfile, TheWholeValidJobPassesInEachBuild) {
    const std::string job = WholeJob();
    for (const wox::ReleaseId release : wox::NamedReleases()) {
        woxtest::ScopedRelease scope(release);
        SCOPED_TRACE(std::string("release \"") + wox::Profile().text + "\"");
        Serve(job, job);
        DtchkStartRecord single{{Lane("JOB"), Lane("")}};
        single.lane[1].laneKind = 0;
        EXPECT_EQ(Start([&](ERROR_INFO* s) { return engine->RunCheck(&single, s); }), 1);
        EXPECT_EQ(findings, std::vector<unittest::Finding>{});
        std::vector<std::string> marked;  // error and warning lines, the vision library's among them
        const std::vector<std::string> lines = testhost::Tagged();
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines)
            if (line.rfind("E ", 0) == 0 || line.rfind("W ", 0) == 0) marked.push_back(line);
        EXPECT_EQ(marked, std::vector<std::string>{});
        EXPECT_EQ(lines.back(), "L OK");  // the module's block closes without a finding
    }
}

}  // namespace

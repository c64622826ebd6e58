// The head-combination entry of the data check in the builds for releases 0121 and 0130: it hands
// on the answer of the module's head-combination check, which traces each of its findings; the download
// goes on after the finding. Through a lane's download in both job-access modes.
#include "OlderMarkJob.h"

#include <string>
#include <vector>

namespace {

using seqjob::Mode;

class OlderHeadCombination : public oldmarks::OlderMarks {};

TEST_P(OlderHeadCombination, TheForwardedCheckTracesItsFinding) {
    constexpr const char* kTrace = "PriErrorModuleZODHeadConbination PrgNG1";
    struct Case {
        wox::ReleaseId release;
        int head;  // on a module of revision 7 (host code 902)
        bool finding, traced;
    };
    const Case cases[] = {
        {{121, false}, 3, true, true},    // ZUR on revision 7: 0xAB3A with module 0
        {{130, false}, 3, true, true},
        {{121, false}, 15, false, false},  // ZAN passes
        {{118, false}, 3, true, false},   // the builds around them report without the trace
        {{131, false}, 3, true, false},
        {{540, false}, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.release.number) + " head " + std::to_string(c.head));
        roadjobs::JobParts parts;
        parts.module = "0";
        parts.moduleType = 902;
        parts.headType = c.head;
        Mark();
        EXPECT_EQ(DownloadText(c.release, roadjobs::Job(parts)), 1);
        std::vector<oldmarks::Found> found;
        for (const auto& f : findings)
            if (f.code == 0xAB3A) found.emplace_back(f.code, f.texts);
        const std::vector<oldmarks::Found> expected = {{0xAB3A, {"0"}}};
        EXPECT_EQ(found, c.finding ? expected : std::vector<oldmarks::Found>{});
        EXPECT_EQ(Traced(kTrace), c.traced);
    }
}

TEST_P(OlderHeadCombination, TheStepsBeforeTheRevisionsHeadsTraceTheirFindings) {
    constexpr const char* kTrace = "PriErrorModuleZODHeadConbination PrgNG1";
    struct Case {
        wox::ReleaseId release;
        bool traced;
    };
    for (const Case& c : {Case{{121, false}, true}, Case{{130, false}, true}, Case{{131, false}, false}}) {
        SCOPED_TRACE(std::to_string(c.release.number));
        roadjobs::JobParts parts;
        parts.module = "0";
        parts.headType = 15;  // ZAN on revision 0
        Mark();
        EXPECT_EQ(DownloadText(c.release, roadjobs::Job(parts)), 1);
        std::vector<oldmarks::Found> found;
        for (const auto& f : findings)
            if (f.code == 0x54ED) found.emplace_back(f.code, f.texts);
        EXPECT_EQ(found, (std::vector<oldmarks::Found>{{0x54ED, {"0"}}}));
        EXPECT_EQ(Traced(kTrace), c.traced);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderHeadCombination, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace

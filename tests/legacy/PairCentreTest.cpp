// The panel centre of a paired module in the builds for releases 0200 to 0380, through a lane's
// download in both job-access modes: one row of limits for every module, where the other builds
// give a JAV module of revision 4, 6 or 8 its own lower limits.
#include "SeqUnitJob.h"
#include "TestRelease.h"

#include <string>
#include <vector>

namespace {

using seqjob::Mode;

class PairCentre : public seqjob::Fixture {};

// A paired JAV module of revision 4 (module length 619 mm) and a 250 mm panel stopped 169.5 mm
// off: 15 mm before the panel at conveyance speed 3, above the revision's 13.77 mm and below the
// 16.66 mm of the one row.
TEST_P(PairCentre, OneRowForEveryModule) {
    struct Case {
        wox::ReleaseId release;
        bool reported;
    };
    const Case cases[] = {{{200, false}, true}, {{380, true}, true}, {{430, false}, false}, {{540, false}, false}};
    roadjobs::JobParts parts = seqjob::OwnModule({});
    parts.moduleType = 501;
    parts.paired = 1;
    const std::string job = seqjob::Replaced(roadjobs::Job(parts), "item \"PanelStopPosOffsetForPair\" \"0.000\"",
                                             "item \"PanelStopPosOffsetForPair\" \"169.500\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.number << (c.release.us ? "_US" : ""));
        woxtest::ScopedRelease release(c.release);
        RunText(job);
        std::vector<std::string> offsets;
        for (const auto& f : findings)
            if (f.code == 0x54E0) offsets.push_back(f.texts.at(0));
        EXPECT_EQ(offsets, c.reported ? std::vector<std::string>{"169.500"} : std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PairCentre, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

}  // namespace

// The place-deviation marks of the builds for releases 0430 to 0510, through a lane's download in
// both job-access modes: every mark of a shape at each of its placements, rounded to 0.001 mm,
// within the module's reach on the panel (0x59F6 with the shape's nine texts).
#include "PlaceSeqJob.h"
#include "TestRelease.h"

#include <string>
#include <vector>

namespace {

using placejob::Module0;
using placejob::Replace;
using roadjobs::JobParts;
using seqjob::Mode;

class PlaceDeviateMark : public placejob::Checks {
protected:
    // The X positions of the marks the shape check reports (its nine texts; the placement
    // check's own 0x59F6 has more).
    std::vector<std::string> ReportedX() const {
        std::vector<std::string> x;
        for (const auto& texts : TextsOf(0x59F6))
            if (texts.size() == 9) x.push_back(texts[3]);
        return x;
    }
};

// A module of the second type without paired production, panel 600 mm: the marks may lie from 0 to
// 534 mm. The shape's one mark lies the offset beside each of the three placements (panel X 30,
// 35 and 40 mm), checked once for each of the road job's two part numbers of the shape.
TEST_P(PlaceDeviateMark, RoundedMarksWithinTheReach) {
    struct Case {
        const char* name;
        wox::ReleaseId release;
        const char* offset;
        std::vector<std::string> reported;
    };
    const std::vector<std::string> beyond = {"534.002mm", "539.002mm", "544.002mm",
                                             "534.002mm", "539.002mm", "544.002mm"};
    const Case cases[] = {
        {"534.0004 rounds to 534.000", {480, false}, "504.0004", {"539.000mm", "544.000mm", "539.000mm", "544.000mm"}},
        {"534.002 is beyond", {480, false}, "504.002", beyond},
        {"release 0430", {430, false}, "504.002", beyond},
        {"release 0520 has no such check", {520, false}, "504.002", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        woxtest::ScopedRelease release(c.release);
        JobParts parts = Module0();
        parts.moduleType = 2;
        parts.stageType = 2;
        parts.panelX = "600.000";
        parts.shapes = Replace(roadjobs::kPartShapes,
                               {{"item \"PickPressure\" \"100\"\n",
                                 std::string("item \"PickPressure\" \"100\"\nitem \"CheckPlacingDeviations\" \"1\"\n"
                                             "item \"CheckPlacingMark\" \"No,Name,X,Y\\x0A1,PM1,") +
                                     c.offset + ",0.0\"\n"}});
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(ReportedX(), c.reported);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PlaceDeviateMark, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace

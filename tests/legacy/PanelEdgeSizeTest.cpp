// The panel size of the panel-edge sequence in the builds for releases 0010 to 0047, through a
// lane's download in both job-access modes: the longest panel of the module and the pair offset
// on both sides of it.
#include "EdgeMarkJob.h"
#include "SeqUnitJob.h"
#include "TestRelease.h"

#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

class PanelEdgeSize : public seqjob::Fixture {};

TEST_P(PanelEdgeSize, TheLongestPanelAndThePairOffset) {
    struct Case {
        const char* label;
        wox::ReleaseId release;
        int moduleType, paired;
        std::string panelX, offset;
        std::uint32_t code;  // 0: none
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"250 mm passes", {47, false}, 1, 0, "250.000", "0", 0, {}},
        {"260 mm is too long", {47, false}, 1, 0, "260.000", "0", 0x5314,
         {" 260.00", "  50.00", " 250.00", "   0.00", "  -5.00", "   5.00"}},
        {"200 mm with a 30 mm offset", {47, false}, 1, 0, "200.000", "30", 0x5315,
         {" 200.00", "  50.00", " 250.00", "  30.00", "  25.00", " -25.00"}},
        {"200 mm with a 25 mm offset", {10, false}, 1, 0, "200.000", "-25", 0, {}},
        {"paired production takes 534 mm", {10, false}, 1, 1, "260.000", "0", 0, {}},
        {"module type 2 takes 534 mm", {43, false}, 2, 0, "535.000", "0", 0x5314,
         {" 535.00", "  50.00", " 534.00", "   0.00", "  -0.50", "   0.50"}},
        {"a later build", {52, false}, 1, 0, "260.000", "0", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        woxtest::ScopedRelease release(c.release);
        JobParts p;
        p.moduleType = c.moduleType;
        p.paired = c.paired;
        p.panelX = c.panelX;
        // The area places the road job's placements: these builds read no marks of an area
        // without sequences.
        p.coordinate = seqjob::OwnPlacements(edgemarks::WithMark(edgemarks::EdgeMark("5.000", "5.000")));
        p.process = edgemarks::PanelEdge();
        const std::string job = seqjob::Replaced(roadjobs::Job(seqjob::OwnModule(p)), "item \"PanelStopPosOffsetForPair\" \"0.000\"",
                                                 "item \"PanelStopPosOffsetForPair\" \"" + c.offset + "\"");
        EXPECT_EQ(RunText(job), 1);
        std::vector<unittest::Finding> found;
        for (const auto& f : findings)
            if (f.code == 0x5314 || f.code == 0x5315) found.push_back(f);
        if (c.code == 0) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].code, c.code);
            EXPECT_EQ(found[0].texts, c.texts);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PanelEdgeSize, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace

// The mark rules of the older builds through a lane's download in both job-access modes: the
// used-mark count limit of releases 0028 to 0150, in the temporary-mark unit up to release 0121
// and in the mark sequence's own step after it.
#include "OlderMarkJob.h"

#include <string>
#include <vector>

namespace {

using oldmarks::Coordinate;
using oldmarks::Found;
using oldmarks::MarkLine;
using seqjob::Mode;

using OlderMarkRules = oldmarks::OlderMarks;

// `count` board-level BS marks of the panel, each with an insert order (used), and a panel
// fiducial that no one names (not used).
std::string UsedMarks(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i <= count; ++i) ids.push_back(std::to_string(i + 1));
    std::vector<MarkLine> marks;
    std::vector<std::vector<std::string>> order;
    for (int i = 0; i < count; ++i) {
        marks.push_back({ids[i].c_str(), "0", "BS", "B", "GFM", "3", "", ""});
        order.push_back({ids[i], "1"});
    }
    marks.push_back({ids[count].c_str(), "0", "UNUSED", "F", "GFM", "3", "", ""});
    order.push_back({ids[count], "1"});
    return Coordinate(marks, order);
}

// At most 3505 marks in use from release 0028 on; the unused fiducial is not counted, and the
// load goes on after the finding. Release 0026 has no limit.
TEST_P(OlderMarkRules, UsedMarkCountLimit) {
    struct Case {
        wox::ReleaseId release;
        int used;
        std::vector<Found> found;
    };
    const std::vector<Found> none, over = {{0x5D1E, {}}};
    const Case cases[] = {
        {{26, false}, 3506, none}, {{121, false}, 3505, none}, {{121, false}, 3506, over},
        {{136, false}, 3505, none}, {{136, false}, 3506, over}, {{150, false}, 3506, over},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.release.number) + " with " + std::to_string(c.used));
        EXPECT_EQ(Download(c.release, UsedMarks(c.used)), 1);
        EXPECT_EQ(MarkFindings(), c.found);
        CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(0);
        std::uint16_t inUse = 0;
        ErrStatus own{0, 0};
        ASSERT_EQ(marks->GetProgTotalMarkSeq(&inUse, &own), 1);
        EXPECT_EQ(inUse, c.used);
        if (c.release.number >= 130) {
            EXPECT_EQ(marks->UsedMarkCount(), c.used);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderMarkRules, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace

// The group numbers of the placements in the builds for releases 0037 to 0130, through a lane's
// download in both job-access modes: the placement loader numbers its records from 1 and starts a
// new group at every record but the first whose order line carries the terminate flag 1; the
// terminate groups are numbered as before.
#include "OlderMarkJob.h"
#include "PlaceSeqJob.h"

#include <string>
#include <vector>

namespace {

using placejob::GroupDeviceJob;
using placejob::GroupDevicePlacement;
using seqjob::Mode;

class OlderPlaceGroups : public oldmarks::OlderMarks {};

TEST_P(OlderPlaceGroups, GroupNumbersFollowTheTerminateFlags) {
    struct Case {
        wox::ReleaseId release;
        std::vector<const char*> flags;
        std::vector<std::uint16_t> groups;
        std::vector<std::int16_t> terminate;  // the terminate groups, numbered in every build
    };
    const Case cases[] = {
        {{37, false}, {"0", "1", "0", "1", "1"}, {1, 2, 2, 3, 4}, {1, 2, 2, 3, 4}},
        {{121, false}, {"1", "0", "1"}, {1, 1, 2}, {1, 1, 2}},
        {{130, false}, {"1", "1"}, {1, 2}, {1, 2}},
        {{130, false}, {"0"}, {1}, {1}},
        // The builds around the range leave the group numbers at 0.
        {{34, false}, {"0", "1"}, {0, 0}, {1, 2}},
        {{131, false}, {"0", "1"}, {0, 0}, {1, 2}},
    };
    for (const Case& c : cases) {
        std::string at = std::to_string(c.release.number);
        for (const char* f : c.flags) at += std::string(" ") + f;
        SCOPED_TRACE(at);
        std::vector<GroupDevicePlacement> placements;
        for (const char* flag : c.flags) placements.push_back({"1", "1", "1001", "0", "", "1", flag});
        roadjobs::JobParts parts;
        EXPECT_EQ(DownloadText(c.release, GroupDeviceJob(placements, "STANDARD", parts)), 1);
        const CUnitCorePlaceSeq& places = *CUnitCorePlaceSeq::GetInstance(0);
        std::vector<std::uint16_t> groups;
        std::vector<std::int16_t> terminate;
        for (std::uint16_t i = 0; i < places.Count(); ++i) {
            groups.push_back(places.Records()[i].GroupNum);
            terminate.push_back(places.Records()[i].TerminateNum);
        }
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(terminate, c.terminate);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderPlaceGroups, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace

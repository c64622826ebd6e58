/*
 * Checks by table how lane entries are sorted into checked and unchecked ones, once for the
 * two-lane rule and once for the rule with a count of lanes. A row holds the entries with the
 * expected result, and the loops compare field by field, naming the row on failure. Kind, job name
 * and side are what the rows vary; the revision is the same throughout.
 */
#include "Engine/LaneClassification.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

DtchkLaneEntry Lane(int kind, const char* job = "JobA", int side = 0) {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "%s", job);
    std::snprintf(e.revision, sizeof e.revision, "R1");
    e.side = static_cast<std::uint16_t>(side);
    e.laneKind = kind;
    return e;
}

// checked0 and checked1 are entry indexes in the order of checking, with -1 for an empty place.
// For "other/1" the second entry moves to the front, giving 1, -1.
struct TwoLaneCase {
    const char* name;
    DtchkLaneEntry first, second;
    int checked0, checked1;
    bool base;
    RunType type;
};

TEST(LaneClassificationTest, TwoLaneTable) {
    // Job names compare without regard to case. Two lanes of kind 1 need the same job: on one side
    // they are one job, on two sides they run as two jobs, and with another job the second lane is
    // left out. A lane of kind 2 brings in the base and lifts that restriction.
    const TwoLaneCase cases[] = {
        {"1/2", Lane(1), Lane(2, "JobB"), 0, 1, true, kRunTwoJobs},
        {"1/1 same job, case ignored", Lane(1, "joba"), Lane(1, "JOBA"), 0, 1, false, kRunSameJob},
        {"1/1 pair of sides", Lane(1, "JobA", 0), Lane(1, "JobA", 1), 0, 1, false, kRunTwoJobs},
        {"1/1 side 5 on entry 1 pairs", Lane(1, "JobA", 5), Lane(1, "JobA", 0), 0, 1, false, kRunTwoJobs},
        {"1/1 other job", Lane(1), Lane(1, "JobB"), 0, -1, false, kRunSingle},
        {"1/other", Lane(1), Lane(0), 0, -1, false, kRunSingle},
        {"2/1", Lane(2), Lane(1, "JobB"), 0, 1, true, kRunTwoJobs},
        {"2/2 same", Lane(2), Lane(2), 0, 1, true, kRunSameJob},
        {"2/2 other", Lane(2), Lane(2, "JobB"), 0, 1, true, kRunTwoJobs},
        {"2/other", Lane(2), Lane(3), 0, -1, true, kRunSingle},
        {"other/1", Lane(0), Lane(1), 1, -1, false, kRunSingle},
        {"other/2", Lane(7), Lane(2), 1, -1, true, kRunSingle},
        {"other/other", Lane(0), Lane(3), -1, -1, false, kRunNone},
    };
    for (const auto& c : cases) {
        const TwoLaneClass r = ClassifyTwoLanes(c.first, c.second);
        EXPECT_EQ(r.checked[0], c.checked0) << c.name;
        EXPECT_EQ(r.checked[1], c.checked1) << c.name;
        EXPECT_EQ(r.needsBase, c.base) << c.name;
        EXPECT_EQ(r.runType, c.type) << c.name;
    }
}

struct MultiCase {
    const char* name;
    DtchkLaneEntry lanes[3];
    int count;
    std::uint32_t mask;
    bool base;
    bool single;
};

TEST(LaneClassificationTest, MultiLaneRule) {
    // Bit i of the mask stands for entry i: 7 is entries 0, 1 and 2, and 3 is entries 0 and 1.
    // After the kind 2 lane of JobA, JobB is still taken but JobC is not, so the mask is 3. With
    // nothing checked the mask is 0 and the run still counts as a single job.
    const MultiCase cases[] = {
        {"three lanes one job", {Lane(1), Lane(1), Lane(1)}, 3, 7, false, true},
        {"host lane of another job after host lane", {Lane(1), Lane(1, "JobB"), Lane(0)}, 3, 1, false, true},
        {"other side of the same job", {Lane(1, "JobA", 0), Lane(1, "JobA", 1), Lane(0)}, 3, 3, false, false},
        {"host lane after base lane", {Lane(2), Lane(1, "JobB"), Lane(1, "JobC")}, 3, 3, true, false},
        {"base lane of another job", {Lane(1), Lane(2, "JobB"), Lane(5)}, 3, 3, true, false},
        {"base lane of the same job", {Lane(1), Lane(2), Lane(0)}, 3, 3, true, true},
        {"count limits the entries", {Lane(1), Lane(1), Lane(1)}, 2, 3, false, true},
        {"nothing checked", {Lane(0), Lane(9), Lane(0)}, 3, 0, false, true},
    };
    for (const auto& c : cases) {
        const MultiLaneClass r = ClassifyMultiLanes(c.lanes, c.count);
        EXPECT_EQ(r.mask, c.mask) << c.name;
        EXPECT_EQ(r.needsBase, c.base) << c.name;
        EXPECT_EQ(r.singleJob, c.single) << c.name;
    }
}

}  // namespace

#pragma once
// Which lane entries of a start record a run checks, whether it needs the virtual base, and the
// run type of a two-lane run.
#include "Engine/StartRecord.h"

#include <cstdint>

// Run types of a two-lane run.
enum RunType : int {
    kRunNone = 0,       // no lane checked
    kRunSingle = 1,     // one lane checked
    kRunSameJob = 2,    // both lanes carry the same job
    kRunTwoJobs = 3,    // two jobs, or the two sides of one job
};

struct TwoLaneClass {
    int checked[2] = {-1, -1};  // entry indexes (0 or 1) in check order, -1 none
    bool needsBase = false;
    RunType runType = kRunNone;
};

struct MultiLaneClass {
    std::uint32_t mask = 0;    // bit i: entry i is checked
    bool needsBase = false;
    bool singleJob = true;     // every checked entry carries one job
};

// Equal job name, revision and name 3 (case ignored), side and second-name flag.
bool IsSameJob(const DtchkLaneEntry& a, const DtchkLaneEntry& b);

TwoLaneClass ClassifyTwoLanes(const DtchkLaneEntry& first, const DtchkLaneEntry& second);
MultiLaneClass ClassifyMultiLanes(const DtchkLaneEntry* entries, int count);

#pragma once
// The job cache: one parsed job per job area, found again by job name and revision, so that the
// modules of a run share one fetch and one decoding per job.
#include <cstdint>
#include <memory>
#include <string>

#include "jobimage/CParsedJob.h"

struct JobImageSlot {
    std::string key;                    // job name followed by the revision; empty: no job cached
    std::shared_ptr<CParsedJob> job;    // may be shared with another slot
    std::uint32_t jobHandle = 0;
};

namespace jobcache {

inline constexpr int kSlots = 3;

// Makes the slot of a core index current: 0-1 slot 0, 2-3 slot 1, 4-5 slot 2, others slot 0.
void SelectSlot(int coreIndex);
JobImageSlot& Current();
JobImageSlot& Slot(int i);
int CurrentIndex();

}  // namespace jobcache

// Empties all three slots (a parsed job shared by two slots goes once) and forgets what the
// host-reader mode keeps of the host's job.
void DropJobCache();
// A number that changes whenever the jobs the job access answers from may change (the cache
// dropped, a job decoded into a slot): what a loader keeps of a job for the modules of a run is
// kept under it.
std::uint64_t JobDataGeneration();
// Called where a slot takes a job it did not hold.
void NewJobData();

/*
 * Holds the slots, the current index and the generation count as process-wide state; SelectSlot
 * must run first, since Current answers for the index last selected.
 */
#include "JobAccess/JobCache.h"

#include "JobAccess/HostReaderMode.h"

namespace jobcache {
namespace {
JobImageSlot g_slots[kSlots];
int g_current = 0;
std::uint64_t g_generation = 0;
}  // namespace

void SelectSlot(int coreIndex) { g_current = coreIndex >= 0 && coreIndex <= 5 ? coreIndex / 2 : 0; }
JobImageSlot& Current() { return g_slots[g_current]; }
JobImageSlot& Slot(int i) { return g_slots[i]; }
int CurrentIndex() { return g_current; }

}  // namespace jobcache

void DropJobCache() {
    // Assigning an empty slot gives up its share of the job.
    for (int i = 0; i < jobcache::kSlots; ++i) jobcache::Slot(i) = JobImageSlot{};
    hostmode::ForgetJob();
    NewJobData();
}

std::uint64_t JobDataGeneration() { return jobcache::g_generation; }
void NewJobData() { ++jobcache::g_generation; }

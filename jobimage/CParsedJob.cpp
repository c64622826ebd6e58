/*
 * Hands out handles as slot numbers from 1 up, so 0 never names an entry; slots of removed handles
 * are not used again.
 */
#include "jobimage/CParsedJob.h"

std::uint32_t CJobHandleTable::Add(JobHandleEntry entry) {
    slots_.emplace_back(std::move(entry));
    ++live_;
    return static_cast<std::uint32_t>(slots_.size());
}

void CJobHandleTable::Remove(std::uint32_t id) {
    if (id == 0 || id > slots_.size() || !slots_[id - 1]) return;
    slots_[id - 1].reset();
    --live_;
}

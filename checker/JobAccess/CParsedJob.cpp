/*
 * Stores job handle entries under ids that count up by one and finds them by id.
 */
#include "JobAccess/CParsedJob.h"

std::uint32_t CJobHandleTable::Add(JobHandleEntry entry) {
    const std::uint32_t id = ++lastId_;
    entries_.emplace(id, std::move(entry));
    return id;
}

JobHandleEntry* CJobHandleTable::Find(std::uint32_t id) {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

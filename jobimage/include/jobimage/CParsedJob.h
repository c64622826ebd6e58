#pragma once
// A parsed job: the parse tree of one job image, the copy of the image whose texts the tree
// refers to, and the handle table through which the local job API reaches the tree.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "jobimage/CNode.h"

// One handle of the local job API: a node of the tree, or a node made for the handle (filter
// results), shared with the handles made from it so that it lives as long as any of them.
struct JobHandleEntry {
    CNode* node = nullptr;
    std::uint32_t useCount = 0;      // open handles that depend on this one
    std::uint32_t parentId = 0;      // handle this one was made from (0: job, filter results)
    std::uint32_t recordIndex = 0;   // record cursor of a section handle
    std::shared_ptr<CNode> owned;    // set when the node belongs to the handle
    CColumnCache columns;            // item names read through a section handle
};

// Handles are looked up on every item read, so the table is indexed by id: slot id - 1 holds the
// entry, an empty slot a removed handle. Entries keep their address while the table grows.
class CJobHandleTable {
public:
    // Registers a new handle; ids count up from 1 and are never reused.
    std::uint32_t Add(JobHandleEntry entry);
    JobHandleEntry* Find(std::uint32_t id) {
        if (id == 0 || id > slots_.size()) return nullptr;
        std::optional<JobHandleEntry>& slot = slots_[id - 1];
        return slot ? &*slot : nullptr;
    }
    void Remove(std::uint32_t id);
    std::size_t Size() const { return live_; }

private:
    std::deque<std::optional<JobHandleEntry>> slots_;
    std::size_t live_ = 0;
};

class CParsedJob {
public:
    std::vector<std::uint8_t> image;  // copy of the decoded image; the tree's texts point into it
    std::unique_ptr<CNode> root;      // none before decoding and after the job is closed
    CJobHandleTable handles;
    std::uint32_t jobHandle = 0;
};

#pragma once
// The job server's answers to the block requests of the checker builds that read a job block by
// block: one block, record selections (filtered, connected, by reference list), the records of a
// selection, and its release. Blocks and selections come from the decoded job image.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "jobimage/CParsedJob.h"

namespace blockserver {

// Request kinds answered here.
bool IsBlockRequest(std::uint8_t kind);

class Answers {
public:
    // Decodes the job image of the open; false when it does not decode.
    bool Load(const std::vector<std::uint8_t>& image);
    void Clear();

    // Answers one request: `params` are the request's parameter bytes. Fills the result byte and
    // the answer's parameters.
    void Answer(std::uint8_t kind, const std::uint8_t* params, std::size_t length, std::uint8_t& result,
                std::vector<std::uint8_t>& out);

private:
    std::unique_ptr<CParsedJob> job_;
    std::map<std::uint32_t, const CNode*> selections_;  // filter id -> the block its records come from
};

// The block image of `block`: its record and the records below it, each tagged by its level
// below the block (0x10 the block's own), so that the dotted path of a section begins with the
// block's name as the job access opens it; `content` (a selection of its records) stands in for
// the block's own rows when given.
std::vector<std::uint8_t> BlockImage(const CNode& block, const CNode* content = nullptr);

}  // namespace blockserver

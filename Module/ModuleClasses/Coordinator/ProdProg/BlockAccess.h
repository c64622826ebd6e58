#pragma once
// The block-access rule of the loading coordinators: one job block is read in three job-access
// calls (read the block, create its local data, close the local data after the unit's loader
// has run), and a failed call becomes a reported finding with the step's codes.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"

#include <cstdint>
#include <functional>

struct BlockStep {
    const char* func;         // the step, for the trace lines
    std::int32_t kind;        // data kind of the block
    const char* blockName;
    const char* sectionName;
    std::uint32_t missingCode;  // 0: an optional block, absent without a report
    std::uint32_t readCode;
    std::uint32_t createCode;
    std::uint32_t closeCode;
    int argCount = 0;         // texts of the missing report (the block's name)
    const char* const* args = nullptr;
};

enum class BlockResult {
    kLoaded,        // the loader ran and succeeded
    kAbsent,        // an optional block is not there (nothing reported)
    kNotRead,       // the block is missing or could not be read (reported)
    kReported,      // its local data could not be made or closed (reported)
    kLoaderFailed,  // the unit's loader failed (it reported its own findings)
};

// The loader of a unit on the block's local data: 1 loaded, 0 failed.
using BlockLoader = std::function<int(std::uint32_t localData)>;

// A loader that also reads the block itself (the vision view of a shape reads its archive).
using BlockHandleLoader = std::function<int(std::uint32_t block, std::uint32_t localData)>;

// Reads one block for `owner` and runs the loader on it; the status is clear afterwards unless
// the loader failed.
BlockResult ReadJobBlock(const BCooProdProg& owner, std::uint32_t job, const BlockStep& step,
                         const BlockLoader& loader, ErrStatus* status);
BlockResult ReadJobBlock(const BCooProdProg& owner, std::uint32_t job, const BlockStep& step,
                         const BlockHandleLoader& loader, ErrStatus* status);

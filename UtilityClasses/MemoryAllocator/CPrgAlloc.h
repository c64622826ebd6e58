#pragma once
// The program-memory pool of one core index (job area x 2 + side). Only the side-0 indexes 0, 2
// and 4 have a region; the others answer 0 to CreatePool after a 0xEB0008 report.
#include "BAlloc.h"

class CPrgAlloc : public BAlloc {
public:
    static constexpr int kCoreIndexes = 6;
    static constexpr std::uint32_t kPoolSize = 0x400000;

    // The allocator of the core index, made on first use in the object-memory pool; null for an
    // index outside 0 to 5, or after a 0xEB000B report when it cannot be made.
    static CPrgAlloc* GetInstance(int coreIndex);

    explicit CPrgAlloc(int coreIndex);
};

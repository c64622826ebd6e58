#pragma once
// The program-information pool; its object lives in the object-memory pool.
#include "BAlloc.h"

class CSRamAlloc : public BAlloc {
public:
    static constexpr std::uint32_t kPoolSize = 0xDFFC0;
    static constexpr std::uint32_t kPoolBase = 0xB0080040;

    // The process's instance, made on first use in the object-memory pool (which must exist);
    // null after a 0xEB000B report when it cannot be made.
    static CSRamAlloc* GetInstance();

    CSRamAlloc();
};

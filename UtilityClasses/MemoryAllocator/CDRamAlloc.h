#pragma once
// The object-memory pool: coordinator and unit objects and the other allocator objects.
#include "BAlloc.h"

class CDRamAlloc : public BAlloc {
public:
    static constexpr std::uint32_t kPoolSize = 0x440000;
    static constexpr std::uint32_t kPoolBase = 0x0E2C0000;

    // The process's instance, made on first use from the general heap; null (after a 0xEB000B
    // report) when it cannot be made.
    static CDRamAlloc* GetInstance();

    CDRamAlloc();
};

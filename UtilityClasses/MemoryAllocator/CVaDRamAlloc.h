#pragma once
// The vision-data pool.
#include "BAlloc.h"

class CVaDRamAlloc : public BVaAlloc {
public:
    static constexpr std::uint32_t kPoolSize = 0xFFFF0;
    static constexpr std::uint32_t kPoolBase = 0xAF000000;

    // The process's instance, made on first use from the general heap (null when that fails).
    static CVaDRamAlloc* GetInstance();

    CVaDRamAlloc();
};

#pragma once
// The vision-data pool. Its blocks come from the heap; the pool base is an identifier only, but
// the pool size is a real limit: a block that would take the blocks in use beyond it is refused
// as the pool's failure to give it.
#include "BAlloc.h"

#include <unordered_map>

class CVaDRamAlloc : public BVaAlloc {
public:
    static constexpr std::uint32_t kPoolSize = 0xFFFF0;
    static constexpr std::uint32_t kPoolBase = 0xAF000000;

    // The process's instance, made on first use from the general heap (null when that fails).
    static CVaDRamAlloc* GetInstance();

    CVaDRamAlloc();
    void* Alloc(std::uint32_t size) override;
    void Free(void* block) override;
    int DeletePool(ERROR_INFO* status) override;

private:
    std::unordered_map<void*, std::uint32_t> m_inUse;
    std::uint64_t m_inUseBytes = 0;
};

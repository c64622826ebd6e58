/*
 * Adds a size limit to the vision-data pool by recording each block with its size in a map, from
 * which Free and DeletePool work.
 */
#include "CVaDRamAlloc.h"

#include <cstdlib>

CVaDRamAlloc::CVaDRamAlloc() {
    m_poolSize = kPoolSize;
    m_poolBase = kPoolBase;
}

CVaDRamAlloc* CVaDRamAlloc::GetInstance() {
    static CVaDRamAlloc* instance = nullptr;
    if (!instance) instance = new (std::nothrow) CVaDRamAlloc();
    return instance;
}

void* CVaDRamAlloc::Alloc(std::uint32_t size) {
    // The sum is 64-bit and cannot wrap. With 0xFFFE0 bytes in use, 0x10 more just fits and 0x11
    // is refused.
    if (m_inUseBytes + size > m_poolSize) return nullptr;
    void* block = BVaAlloc::Alloc(size);
    if (block == nullptr) return nullptr;
    m_inUse[block] = size;
    m_inUseBytes += size;
    return block;
}

void CVaDRamAlloc::Free(void* block) {
    auto it = m_inUse.find(block);
    if (it == m_inUse.end()) return;  // not a block of this pool
    m_inUseBytes -= it->second;
    m_inUse.erase(it);
    BVaAlloc::Free(block);
}

int CVaDRamAlloc::DeletePool(ERROR_INFO* status) {
    const int result = BVaAlloc::DeletePool(status);
    // The base has already reset the id, so its Free would do nothing; the blocks are released
    // directly.
    if (result == 1 && m_poolId < 0) {
        // The pool's blocks go with it.
        for (auto& [block, size] : m_inUse) std::free(block);
        m_inUse.clear();
        m_inUseBytes = 0;
    }
    return result;
}

#pragma once
// Allocators that stand for the machine's fixed memory regions. On the PC a pool is bookkeeping
// over the heap: its region's size and base must be present, but neither limits nor places the
// blocks. Objects of the library are created in pool memory with PoolNew and destroyed with
// PoolDelete on the same allocator.
#include "platform/ErrorInfo.h"

#include <cstdint>
#include <new>
#include <utility>

class BAlloc {
public:
    BAlloc() = default;
    virtual ~BAlloc() = default;
    // 1 when the pool exists or was made; 0 without a status (null report), with size or base 0
    // (report 0xEB0008) or when the platform gives no pool.
    virtual int CreatePool(ERROR_INFO* status);
    // A block added to the running total, or null (no pool, or the platform refused).
    virtual void* Alloc(std::uint32_t size);
    // Returns a block while the pool exists; otherwise nothing happens.
    virtual void Free(void* block);
    // 1 when no pool exists or it was deleted (its blocks stay valid); 0 without a status.
    virtual int DeletePool(ERROR_INFO* status);
    // Sum of the sizes allocated since the pool was created (Free does not lower it).
    virtual std::uint32_t GetTotal();

    std::int16_t PoolId() const { return m_poolId; }

protected:
    std::int16_t m_poolId = -1;
    std::uint32_t m_poolSize = 0;
    std::uint32_t m_poolBase = 0;
    std::uint32_t m_total = 0;
};

// Base of the vision-data allocator: as BAlloc without a running total, and without reports.
class BVaAlloc {
public:
    BVaAlloc() = default;
    virtual ~BVaAlloc() = default;
    virtual int CreatePool(ERROR_INFO* status);
    virtual void* Alloc(std::uint32_t size);
    virtual void Free(void* block);
    virtual int DeletePool(ERROR_INFO* status);

    std::int16_t PoolId() const { return m_poolId; }

protected:
    std::int16_t m_poolId = -1;
    std::uint32_t m_poolSize = 0;
    std::uint32_t m_poolBase = 0;
};

// Alloc of the allocator, or null when none is given.
void* PoolAlloc(std::uint32_t size, BAlloc* allocator);
void* PoolAlloc(std::uint32_t size, BVaAlloc* allocator);
// Free of the allocator when one is given.
void PoolFree(void* block, BAlloc* allocator);
void PoolFree(void* block, BVaAlloc* allocator);

// Constructs a T in a block of the allocator; null when there is no block. A constructor that
// throws gives the block back first.
template <class T, class Allocator, class... Args>
T* PoolNew(Allocator* allocator, Args&&... args) {
    void* block = PoolAlloc(static_cast<std::uint32_t>(sizeof(T)), allocator);
    if (!block) return nullptr;
    try {
        return new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        PoolFree(block, allocator);
        throw;
    }
}

template <class T, class Allocator>
void PoolDelete(T* object, Allocator* allocator) {
    if (!object) return;
    object->~T();
    PoolFree(object, allocator);
}

/*
 * Wraps the platform's pool calls in two allocator bases, BAlloc with reports and a running total,
 * BVaAlloc without. A derived class sets size and base, CreatePool then obtains the pool id, and
 * Alloc and Free pass that id on. An id of -1 means no pool: Alloc gives null and Free does
 * nothing.
 */
#include "BAlloc.h"

#include "platform/ErrorReport.h"
#include "platform/KwOsInterface.h"

namespace {

// The platform pool calls shared by both allocator bases; check flag set, no status.
bool make_pool(std::uint32_t size, std::uint32_t base, std::int16_t* id) {
    // The caller's id is written only on success, so a failed attempt leaves it at -1 and
    // CreatePool can be called again.
    std::int16_t made = -1;
    if (!Kw_CreatePool(size, base, &made, nullptr, 1)) return false;
    *id = made;
    return true;
}

void* take(std::int16_t id, std::uint32_t size) {
    void* block = nullptr;
    return id >= 0 && Kw_AllocPool(id, size, &block, nullptr, 1) ? block : nullptr;
}

void give_back(std::int16_t id, void* block) {
    if (id >= 0 && block) Kw_FreePool(id, block, nullptr, 1);
}

}  // namespace

int BAlloc::CreatePool(ERROR_INFO* status) {
    // Comes before the status check, so a repeated call succeeds even with a null status and keeps
    // the total.
    if (m_poolId >= 0) return 1;
    if (!status) {
        ReportNullError(0, "BAlloc", "CreatePool", __LINE__);
        return 0;
    }
    if (m_poolSize == 0 || m_poolBase == 0) {
        ReportInternalError(ERR_BAD_VALUE, 0, "BAlloc", "CreatePool", REPORT_EXCEPTION, __LINE__);
        return 0;
    }
    if (!make_pool(m_poolSize, m_poolBase, &m_poolId)) return 0;
    m_total = 0;
    return 1;
}

void* BAlloc::Alloc(std::uint32_t size) {
    void* block = take(m_poolId, size);
    // Only blocks really given are counted; a refused request leaves the total as it was.
    if (block) m_total += size;
    return block;
}

void BAlloc::Free(void* block) { give_back(m_poolId, block); }

int BAlloc::DeletePool(ERROR_INFO* status) {
    if (m_poolId < 0) return 1;
    if (!status) {
        ReportNullError(0, "BAlloc", "DeletePool", __LINE__);
        return 0;
    }
    Kw_DeletePool(m_poolId, nullptr, 1);
    // Stops Alloc and Free from using the deleted pool and lets CreatePool make a new one.
    m_poolId = -1;
    m_total = 0;
    return 1;
}

std::uint32_t BAlloc::GetTotal() { return m_total; }

int BVaAlloc::CreatePool(ERROR_INFO* status) {
    if (m_poolId >= 0) return 1;
    if (!status || m_poolSize == 0 || m_poolBase == 0) return 0;
    return make_pool(m_poolSize, m_poolBase, &m_poolId) ? 1 : 0;
}

void* BVaAlloc::Alloc(std::uint32_t size) { return take(m_poolId, size); }

void BVaAlloc::Free(void* block) { give_back(m_poolId, block); }

int BVaAlloc::DeletePool(ERROR_INFO* status) {
    if (m_poolId < 0) return 1;
    if (!status) return 0;
    Kw_DeletePool(m_poolId, nullptr, 1);
    m_poolId = -1;
    return 1;
}

void* PoolAlloc(std::uint32_t size, BAlloc* allocator) { return allocator ? allocator->Alloc(size) : nullptr; }
void* PoolAlloc(std::uint32_t size, BVaAlloc* allocator) { return allocator ? allocator->Alloc(size) : nullptr; }
void PoolFree(void* block, BAlloc* allocator) {
    if (allocator) allocator->Free(block);
}
void PoolFree(void* block, BVaAlloc* allocator) {
    if (allocator) allocator->Free(block);
}

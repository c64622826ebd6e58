// Memory pools: a table of sizes; the blocks come from the heap.
#include "OS/KwInternal.h"

#include <cstdlib>

namespace kw {
namespace {

constexpr std::uint32_t kLayerPoolSize = 0x3E0000;  // pool 0, held by the layer

// Guarded by table_lock. The size serves as the in-use mark and is not a limit: Kw_AllocPool does
// not compare requests with it.
std::uint32_t g_poolSize[KW_POOL_MAX];  // 0: entry free

bool bad_id(std::int16_t id) { return id < 0 || id >= KW_POOL_MAX; }

}  // namespace

void pools_init() {
    std::lock_guard lock(table_lock());
    for (auto& size : g_poolSize) size = 0;
    // Occupies entry 0, so the first Kw_CreatePool after the start returns pool 1.
    g_poolSize[0] = kLayerPoolSize;
}

}  // namespace kw

using namespace kw;

// Takes the lowest free entry, so the number of a deleted pool is given out again. Size 0 is
// refused because it would leave the entry marked free.
int Kw_CreatePool(std::uint32_t size, std::uintptr_t /*base: no fixed regions on the PC*/, std::int16_t* poolId,
                  ERROR_INFO* err, int chk) {
    if (size == 0 || !poolId) return Kw_SetResult(KW_E_PARAM, err, chk);
    std::lock_guard lock(table_lock());
    for (std::int16_t id = 0; id < KW_POOL_MAX; ++id) {
        if (g_poolSize[id] != 0) continue;
        g_poolSize[id] = size;
        *poolId = id;
        return Kw_SetResult(0, err, chk);
    }
    return Kw_SetResult(KW_E_FULL, err, chk);
}

// Frees only the entry. Blocks taken from the pool stay allocated, and Kw_FreePool still accepts
// them.
int Kw_DeletePool(std::int16_t poolId, ERROR_INFO* err, int chk) {
    if (bad_id(poolId)) return Kw_SetResult(KW_E_ID, err, chk);
    std::lock_guard lock(table_lock());
    if (g_poolSize[poolId] == 0) return Kw_SetResult(KW_E_NOOBJ, err, chk);
    g_poolSize[poolId] = 0;
    return Kw_SetResult(0, err, chk);
}

int Kw_AllocPool(std::int16_t poolId, std::uint32_t size, void** block, ERROR_INFO* err, int chk) {
    if (bad_id(poolId)) return Kw_SetResult(KW_E_ID, err, chk);
    {
        // The lock covers only the lookup; the heap call runs outside it.
        std::lock_guard lock(table_lock());
        if (g_poolSize[poolId] == 0) return Kw_SetResult(KW_E_NOOBJ, err, chk);
    }
    if (size == 0 || !block) return Kw_SetResult(KW_E_PARAM, err, chk);
    void* p = std::malloc(size);
    if (!p) return Kw_SetResult(KW_E_NOMEM, err, chk);
    *block = p;
    return Kw_SetResult(0, err, chk);
}

// The pool number is only range-checked, as the heap needs nothing from the table.
int Kw_FreePool(std::int16_t poolId, void* block, ERROR_INFO* err, int chk) {
    if (bad_id(poolId)) return Kw_SetResult(KW_E_ID, err, chk);
    if (!block) return Kw_SetResult(KW_E_PARAM, err, chk);
    std::free(block);
    return Kw_SetResult(0, err, chk);
}

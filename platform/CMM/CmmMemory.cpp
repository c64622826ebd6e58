// The two static message-block pools.
#include "platform/CmmBlock.h"

#include "platform/KwOsInterface.h"

#include <atomic>

namespace {

// The payload starts sizeof(CmmBlock) bytes past the header, which is the offset data_of adds.
// sizeof(Slot) is the distance between two headers in the array, so it serves as the pool's
// stride.
template <std::size_t Data>
struct Slot {
    CmmBlock head;
    std::uint8_t data[Data];
};

// Free list and counters of one block size. Blocks are taken at first and returned at last, linked
// by pst_link; an empty list has both pointers null. All fields but the two counters are used
// under the pool semaphore once the pools are built.
struct Pool {
    CmmBlock* (*at)(int);
    std::size_t stride;
    int size;
    CmmBlock* first = nullptr;
    CmmBlock* last = nullptr;
    // Read by the counter report without the lock.
    std::atomic<std::uint32_t> freeCount{0};
    std::atomic<std::uint32_t> usedCount{0};
    bool nearlyFull = false;

    const std::uint8_t* begin() const { return reinterpret_cast<const std::uint8_t*>(at(0)); }
    // True only for the start of a slot in this pool's array. An address 8 bytes into a slot
    // leaves the remainder 8 and is refused, as is one past the last slot.
    bool on_grid(const CmmBlock* b) const {
        auto p = reinterpret_cast<const std::uint8_t*>(b);
        if (p < begin() || p >= begin() + stride * static_cast<std::size_t>(size)) return false;
        return static_cast<std::size_t>(p - begin()) % stride == 0;
    }
    // The division drops the fraction, so the flag needs a full 91 percent: 91 used of 100 sets
    // it, while 10 of 11 gives 1000 / 11 = 90 and does not.
    void update_flag() { nearlyFull = usedCount * 100 / static_cast<std::uint32_t>(size) > 90; }
};

Slot<CMM_SMALL_DATA> g_small[CMM_SMALL_COUNT];
Slot<CMM_LARGE_DATA> g_large[CMM_LARGE_COUNT];

Pool g_pools[2] = {
    {[](int i) { return &g_small[i].head; }, sizeof(Slot<CMM_SMALL_DATA>), CMM_SMALL_COUNT},
    {[](int i) { return &g_large[i].head; }, sizeof(Slot<CMM_LARGE_DATA>), CMM_LARGE_COUNT},
};

// The index no - 1 relies on the two pool numbers being 1 and 2; another number gives null.
Pool* pool_of(std::uint16_t no) { return no == CMM_POOL_SMALL || no == CMM_POOL_LARGE ? &g_pools[no - 1] : nullptr; }

std::uint8_t* data_of(CmmBlock* b) { return reinterpret_cast<std::uint8_t*>(b) + sizeof(CmmBlock); }

int result(std::uint32_t code, ERROR_INFO* err) {
    if (err) {
        err->ErrCode = code;
        err->SubErrCode = 0;
    }
    return code == CMM_OK ? 1 : 0;
}

// The pool semaphore: waits of 10 s, tried again until it is taken.
void lock() {
    while (!OSLockObject(CMM_SEM, 10000, nullptr, 0)) {
    }
}
void unlock() { OSUnlockObject(CMM_SEM, nullptr, 0); }

// Chains the slots in array order and resets every header, so blocks handed out before a rebuild
// count as free again.
void build(Pool& p, std::uint16_t no) {
    p.first = p.last = nullptr;
    for (int i = 0; i < p.size; ++i) {
        CmmBlock* b = p.at(i);
        *b = CmmBlock{};
        b->us_poolNo = no;
        (p.last ? p.last->pst_link : p.first) = b;
        p.last = b;
    }
    p.freeCount = static_cast<std::uint32_t>(p.size);
    p.usedCount = 0;
    p.nearlyFull = false;
}

// Takes count blocks from the front of the free list and hands them out as one chain linked by
// pst_next. Unlinking starts after the checks, so a refused request changes neither the counters
// nor *first.
int get(std::uint16_t taskId, std::uint16_t poolNo, int count, CmmBlock** first, ERROR_INFO* err, bool guarded) {
    Pool* p = pool_of(poolNo);
    if (!p || count < 1 || count > p->size || !first) return result(CMM_E_PARAM, err);
    lock();
    std::uint32_t code = CMM_OK;
    // The flag tells the state before this request. A guarded request may therefore itself carry
    // the pool past the limit; the next guarded one is refused, even if enough blocks are free.
    if (guarded && p->nearlyFull) code = CMM_E_NEARLY_FULL;
    else if (p->freeCount < static_cast<std::uint32_t>(count)) code = CMM_E_SHORT;
    else {
        CmmBlock* b = p->first;
        for (int i = 0; i < count && code == CMM_OK; ++i, b = b->pst_link)
            if (!b || !p->on_grid(b)) code = CMM_E_FREELIST;
    }
    if (code != CMM_OK) {
        unlock();
        return result(code, err);
    }
    CmmBlock* head = p->first;
    for (int i = 0; i < count; ++i) {
        CmmBlock* b = p->first;
        p->first = b->pst_link;
        // p->first has already moved on, so it is the block the next pass takes. The last block
        // gets null, which ends the caller's chain.
        b->pst_next = i + 1 < count ? p->first : nullptr;
        b->pst_data = data_of(b);
        b->us_use = 1;
        // The link must be cleared because CMM_Free_Mem refuses a block that still has one.
        b->pst_link = b->pst_prev = nullptr;
        b->id_get_task = taskId;
        b->us_size = b->us_module = b->id_send_evt = b->us_msg_kind = b->us_msg_type = 0;
    }
    // With the list empty, last would still point to a block now in use, and the next free would
    // append behind that block instead of setting first.
    if (!p->first) p->last = nullptr;
    p->freeCount -= static_cast<std::uint32_t>(count);
    p->usedCount += static_cast<std::uint32_t>(count);
    p->update_flag();
    unlock();
    *first = head;
    return result(CMM_OK, err);
}

}  // namespace

// The pools are built without the lock, so this must finish before another task gets or frees
// blocks. If the semaphore cannot be created, the pools are left as they were.
int CMM_Init_Mem(ERROR_INFO* err) {
    if (!Kw_CreateSem(CMM_SEM, CMM_SEM, err, 0)) return 0;
    build(g_pools[0], CMM_POOL_SMALL);
    build(g_pools[1], CMM_POOL_LARGE);
    return result(CMM_OK, err);
}

int CMM_Term_Mem(ERROR_INFO* err) { return Kw_DeleteSem(CMM_SEM, CMM_SEM, err, 0); }

int CMM_Get_Mem(std::uint16_t taskId, std::uint16_t poolNo, int count, CmmBlock** first, ERROR_INFO* err) {
    return get(taskId, poolNo, count, first, err, false);
}

// Fails with CMM_E_NEARLY_FULL while the pool is over its limit, which leaves the remaining blocks
// to callers of CMM_Get_Mem.
int CMM_Get_MemGuarded(std::uint16_t taskId, std::uint16_t poolNo, int count, CmmBlock** first, ERROR_INFO* err) {
    return get(taskId, poolNo, count, first, err, true);
}

// Returns a whole pst_next chain. It may mix small and large blocks, as each block names its own
// pool. The full chain is checked before the first block goes back, so a refused chain is not
// freed in part.
int CMM_Free_Mem(CmmBlock* first, ERROR_INFO* err) {
    // Checked without the lock; a chain longer than both pools is a loop.
    int length = 0;
    for (CmmBlock* b = first; b; b = b->pst_next) {
        Pool* p = pool_of(b->us_poolNo);
        if (!p || ++length > CMM_SMALL_COUNT + CMM_LARGE_COUNT) return result(CMM_E_PARAM, err);
        if (!p->on_grid(b)) return result(CMM_E_OUTSIDE, err);
        // A set link means that the block still has a successor in a free list. The last free
        // block has none and is caught by the use mark below.
        if (b->pst_link) return result(CMM_E_PARAM, err);
        if (!b->us_use) return result(CMM_E_NOT_IN_USE, err);
    }
    if (!first) return result(CMM_E_PARAM, err);
    lock();
    for (CmmBlock* b = first; b;) {
        // Read the successor first, because pst_next is cleared before the block is appended.
        CmmBlock* next = b->pst_next;
        Pool& p = *pool_of(b->us_poolNo);
        b->pst_next = nullptr;
        b->pst_link = nullptr;
        (p.last ? p.last->pst_link : p.first) = b;
        p.last = b;
        if (b->us_use == 1) {
            b->us_use = 0;
            --p.usedCount;
            ++p.freeCount;
        }
        b = next;
    }
    for (Pool& p : g_pools) p.update_flag();
    unlock();
    return result(CMM_OK, err);
}

// Order: small free, small used, large free, large used. The four are read one after the other
// without the lock, so during a get or free a pool's pair may not add up to its size.
void CMM_GetCounters(std::uint32_t counters[4]) {
    counters[0] = g_pools[0].freeCount;
    counters[1] = g_pools[0].usedCount;
    counters[2] = g_pools[1].freeCount;
    counters[3] = g_pools[1].usedCount;
}

/*
 * Keeps first-in first-out lists in a fixed table, linked through the blocks themselves, so
 * posting allocates nothing. InitMsgQueues must run first; after that create, post, get and remove
 * hold one semaphore while they touch the table. A queue number is a table index, valid while it
 * is below g_count.
 */
#include "RUV/BMCC/BmccQueue.h"

#include "platform/KwOsInterface.h"

namespace {

constexpr std::uint32_t kBadArgument = 0x6189;
constexpr std::uint32_t kLockMs = 3000;

struct MsgQueue {
    CmmBlock* first;
    CmmBlock* last;
};

int g_sem = -1;
std::uint32_t g_count = 0;
MsgQueue g_queues[kMsgQueueMax];

int Refuse(ERROR_INFO* status) {
    if (status) *status = {kBadArgument, 0};
    return 0;
}

}  // namespace

// Loops on timeouts, so the whole wait has no upper limit; timeoutMs only sets the length of each
// try.
bool LockRetry(int semId, std::uint32_t timeoutMs) {
    for (;;) {
        ERROR_INFO st{};
        if (OSLockObject(semId, timeoutMs, &st, 0)) return true;
        if (st.ErrCode != KW_E_TIMEOUT) return false;
    }
}

void Unlock(int semId) { OSUnlockObject(semId, nullptr, 1); }

void InitMsgQueues(int semId) {
    g_sem = semId;
    ResetMsgQueues();
}

// Takes no semaphore, so no other task may be using the queues meanwhile.
void ResetMsgQueues() {
    g_count = 0;
    for (auto& q : g_queues) q = {nullptr, nullptr};
}

int CreateMsgQueue(std::uint32_t, std::uint32_t* queue, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (queue == nullptr || !LockRetry(g_sem, kLockMs)) return Refuse(status);
    // Decided under the semaphore, so two creators cannot get the same number; when full, the
    // caller's number stays untouched.
    const bool full = g_count >= kMsgQueueMax;
    if (!full) {
        *queue = g_count;
        g_queues[g_count++] = {nullptr, nullptr};
    }
    Unlock(g_sem);
    return full ? Refuse(status) : 1;
}

int PostMsgQueue(std::uint32_t, std::uint32_t queue, CmmBlock* block, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (block == nullptr || !LockRetry(g_sem, kLockMs)) return Refuse(status);
    if (queue >= g_count) {
        Unlock(g_sem);
        return Refuse(status);
    }
    MsgQueue& q = g_queues[queue];
    block->pst_link = nullptr;
    // A null last means the queue is empty, so the block becomes its first as well.
    if (q.last) q.last->pst_link = block;
    else q.first = block;
    q.last = block;
    Unlock(g_sem);
    return 1;
}

int GetMsgQueue(std::uint32_t, std::uint32_t queue, CmmBlock** block, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (block == nullptr || !LockRetry(g_sem, kLockMs)) return Refuse(status);
    *block = nullptr;
    if (queue >= g_count) {
        Unlock(g_sem);
        return Refuse(status);
    }
    MsgQueue& q = g_queues[queue];
    *block = q.first;
    if (q.first) {
        q.first = q.first->pst_link;
        // last must go null together with first, or the next post would append to the block just
        // taken.
        if (q.first == nullptr) q.last = nullptr;
        // The block leaves the queue free of it: a block still linked is refused when freed.
        (*block)->pst_link = nullptr;
    }
    Unlock(g_sem);
    return 1;
}

bool RemoveMsgQueue(std::uint32_t queue, CmmBlock* block) {
    if (!LockRetry(g_sem, kLockMs)) return false;
    bool found = false;
    if (queue < g_count) {
        MsgQueue& q = g_queues[queue];
        CmmBlock* prev = nullptr;
        for (CmmBlock* b = q.first; b; prev = b, b = b->pst_link) {
            if (b != block) continue;
            (prev ? prev->pst_link : q.first) = b->pst_link;
            // With A and B queued, removing B makes A the last; removing an only block leaves both
            // ends null.
            if (q.last == b) q.last = prev;
            b->pst_link = nullptr;
            found = true;
            break;
        }
    }
    Unlock(g_sem);
    return found;
}

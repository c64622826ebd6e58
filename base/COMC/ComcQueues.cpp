// COMC's start-up, its queues and the small operations every COMC task uses.
#include "base/COMC/COMC.h"
#include "base/COMC/ComcInternal.h"

#include "base/BMCC/BMCC.h"
#include "base/Platform/FatalError.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

namespace {

// Creates the semaphores and flags of command distribution and runs its queues. A queue is a list
// threaded through the blocks' pst_link: posting appends under the queue's semaphore and then sets
// its flag, and taking removes the head under the same semaphore. COMC_Root has to run first,
// since the other operations need the objects it creates.
constexpr std::uint32_t kLockTryMs = 10000;
constexpr int kSems[] = {112, 113, 114, 115, 116, 170, 117, 118, 178};
constexpr int kFlags[] = {947, 948, 949, 950, 980, 981};

ComcQueue g_queues[5];
// Indexed by ComcQueueId, as is kQueueFlag, so both must follow the order of that enumeration.
// Their numbers must also appear in kSems and kFlags, or COMC_Root would not create them.
constexpr int kQueueSem[5] = {112, 113, 170, 114, 115};
constexpr int kQueueFlag[5] = {947, 948, 980, 949, 950};

// A timeout just starts another try, so this waits as long as it takes; a different error is
// fatal.
void Take(int sem) {
    for (;;) {
        ERROR_INFO st{};
        if (OSLockObject(sem, kLockTryMs, &st, 0)) return;
        if (st.ErrCode != KW_E_TIMEOUT) COMC_Fatal();
    }
}

// Appends the block; false when the release or the flag failed.
bool Append(ComcQueue* q, CmmBlock* block, std::uint16_t setter, int sem, int flag, std::uintptr_t value) {
    Take(sem);
    // The block becomes the last one, so a leftover link must go. pst_link joins messages in a
    // queue, while pst_next joins the blocks of one message.
    block->pst_link = nullptr;
    (q->tail ? q->tail->pst_link : q->head) = block;
    q->tail = block;
    if (!OSUnlockObject(sem, nullptr, 0)) return false;
    // Set after the unlock, so the woken task does not run into a semaphore still held here.
    return Kw_SetFlag(setter, flag, value, KW_FLAG_ASSIGN, nullptr, 0) == 1;
}

int Post(ComcQueueId id, CmmBlock* block, std::uint16_t setter, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    // Traced before posting, because afterwards the receiving task may already have released the
    // block.
    TRS_TraceBlock(kComcCmdKind, TRS_SENT, block);
    const ComcQueueInfo q = COMC_Queue(id);
    return COMC_PostQueue(q.queue, block, setter, q.sem, q.flag, 0, status);
}

}  // namespace

ComcQueueInfo COMC_Queue(ComcQueueId id) { return {&g_queues[id], kQueueSem[id], kQueueFlag[id]}; }

void COMC_Fatal() { FatalErrorReport(FatalCode(FATAL_COMC, 0)); }

int COMC_Root(ERROR_INFO* status) {
    if (status) *status = {0, 0};
    for (int sem : kSems)
        if (!Kw_CreateSem(sem, sem, nullptr, 0)) COMC_Fatal();
    for (int flag : kFlags)
        if (!Kw_CreateFlag(flag, flag, KW_ATTR_ONE, nullptr, 0)) COMC_Fatal();
    for (auto& q : g_queues) q = ComcQueue{};
    comc::ResetLineTable();
    comc::ResetLinkTables();
    comc::ResetUnitTable();
    return 1;
}

// Stops through COMC_Fatal on failure, whereas COMC_TryPostQueue reports it as 0 and leaves the
// decision to its caller.
int COMC_PostQueue(ComcQueue* queue, CmmBlock* block, std::uint16_t setter, int sem, int flag, std::uintptr_t value,
                   ERROR_INFO*) {
    if (!Append(queue, block, setter, sem, flag, value)) COMC_Fatal();
    return 1;
}

int COMC_TryPostQueue(ComcQueue* queue, CmmBlock* block, std::uint16_t setter, int sem, int flag,
                      std::uintptr_t value, ERROR_INFO*) {
    return Append(queue, block, setter, sem, flag, value) ? 1 : 0;
}

int COMC_TakeQueue(ComcQueue* queue, CmmBlock** block, int sem, ERROR_INFO*) {
    Take(sem);
    CmmBlock* b = queue->head;
    if (b) {
        queue->head = b->pst_link;
        // Without this, the next Append would link its block to one already handed out.
        if (!queue->head) queue->tail = nullptr;
        b->pst_link = nullptr;
    }
    if (!OSUnlockObject(sem, nullptr, 0)) COMC_Fatal();
    *block = b;
    return b ? 1 : 0;
}

int COMC_ReleaseMsg(CmmBlock* chain, ERROR_INFO*) {
    for (CmmBlock* b = chain; b; b = b->pst_next) b->pst_link = nullptr;
    // The first block stands for the whole chain, and a null chain is accepted.
    if (chain && !CMM_Free_Mem(chain, nullptr)) COMC_Fatal();
    return 1;
}

int COMC_PostHostMsg(CmmBlock* block, ERROR_INFO* status) { return Post(COMC_HOST_QUEUE, block, 9, status); }

int COMC_PostModuleMsg(std::uint32_t caller, CmmBlock* block, ERROR_INFO* status) {
    return Post(COMC_MODULE_QUEUE, block, static_cast<std::uint16_t>(caller), status);
}

int COMC_PostBaseMsg(std::uint32_t caller, CmmBlock* block, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    TRS_TraceBlock(kComcCmdKind, TRS_SENT, block);
    const ComcQueueInfo q = COMC_Queue(COMC_BASE_QUEUE);
    return COMC_TryPostQueue(q.queue, block, static_cast<std::uint16_t>(caller), q.sem, q.flag, 0, status);
}

int COMC_ModuleLinkError(std::uint32_t, std::uint32_t module, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    TRS_TraceBlock(kComcCmdKind, TRS_RECEIVED, nullptr);
    std::uint32_t bits = 0;
    BMCC_AckLinkErr(6, 3, module, &bits, nullptr);
    return 1;
}

// Exactly one of the low eight bits must be set: 0x04 gives 3, while 0, 0x05 and 0x100 give -1.
int COMC_MaskToModule(std::uint32_t mask) {
    for (int m = 1; m <= 8; ++m)
        if (mask == 1u << (m - 1)) return m;
    return -1;
}

std::int64_t COMC_ModuleToMask(int module) { return module >= 1 && module <= 8 ? std::int64_t(1) << (module - 1) : -1; }

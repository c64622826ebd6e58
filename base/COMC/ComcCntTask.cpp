// COMC's control task: the control queue's commands, line tables and link retries, and the
// unit/id table sent to every module whose link comes up.
#include "base/COMC/ComcInternal.h"
#include "base/COMC/ComcUnitTable.h"

#include "base/BMCC/BMCC.h"
#include "base/COMAPI/ComapiFrame.h"
#include "base/Platform/TrsControl.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <atomic>
#include <cstring>

using namespace comapib;

namespace comc {
namespace {

// Runs COMC's control task and the link-up notice that feeds it. COMC_CntMain first queues the
// saved line table to itself, then waits on two flags: one for control-queue blocks, which Serve
// hands out by message type, and one for link-ups, after which marked modules are sent the unit
// table. COMC_ModuleLinkReady runs in its caller's task and just sets a mark and the flag, leaving
// the sending to the control task. The marks are shared under kLinkUpSem.
constexpr std::uint16_t kWaiterCode = 11;
constexpr std::uint32_t kCaller = 11;

std::atomic<bool> g_linkUp[8];

std::uint16_t OwnTask() {
    std::uint16_t task = 0;
    if (!Kw_GetTaskId(&task, nullptr, 0)) COMC_Fatal();
    return task;
}

// The handler takes over the block; nothing here releases it afterwards.
void Serve(CmmBlock* block) {
    switch (block->us_msg_type) {
    case kCommand: CntCommand(block); break;
    case kLineTable:
    case kSavedLineTable: CntSetLineTable(block); break;
    case kRetry: CntRetryLink(block); break;
    default: COMC_Fatal();
    }
}

void SendMarkedTables() {
    Lock(kLinkUpSem);
    // The flag does not say which module came up, so all eight marks are checked. Taking a mark
    // also clears it, so several link-ups before one wake lead to one table.
    for (int m = 1; m <= 8; ++m)
        if (g_linkUp[m - 1].exchange(false)) CntSendUnitTable(m);
    Unlock(kLinkUpSem);
}

}  // namespace

void Lock(int sem, std::uint32_t tryMs) {
    for (;;) {
        ERROR_INFO st{};
        if (OSLockObject(sem, tryMs, &st, 0)) return;
        if (st.ErrCode != KW_E_TIMEOUT) COMC_Fatal();
    }
}

void Unlock(int sem) {
    if (!OSUnlockObject(sem, nullptr, 0)) COMC_Fatal();
}

// Returns a chain or does not return at all, so callers need no null check.
CmmBlock* TakeBlocks(std::uint16_t pool, int count) {
    const std::uint16_t task = OwnTask();
    for (;;) {
        CmmBlock* chain = nullptr;
        ERROR_INFO st{};
        if (CMM_Get_Mem(task, pool, count, &chain, &st)) return chain;
        if (st.ErrCode != CMM_E_SHORT) COMC_Fatal();
        Kw_Sleep(100, nullptr, 0);
    }
}

void CntSendUnitTable(int module, bool logFailure) {
    const CmmBlock* current = CurrentUnitTable();
    // A copy is sent because the send gives its block away while the current table has to remain
    // for later link-ups.
    CmmBlock* copy = TakeBlocks(current->us_poolNo, 1);
    std::memcpy(copy->pst_data, current->pst_data, current->us_size);
    copy->us_size = current->us_size;
    // Has to come before the address fields are set, since the destination mask written below lies
    // in the cleared range.
    std::memset(copy->pst_data + kDestination, 0, 32);
    copy->pst_data[kSource] = 0x80;
    copy->pst_data[kType] = kCommandWithReply;
    SetField(copy, kResult, 0);
    SetField(copy, kSubResult, 0);
    // The destination is a one-bit mask: module 3 gives 1 << 2 = 4.
    SetField(copy, kDestination + 4, 1u << (module - 1));
    copy->us_module = kComcCtlKind;
    // With any answer but 1 the copy still belongs to this function and is released below.
    if (BMCC_SendData(kCaller, copy, copy->us_size, static_cast<std::uint32_t>(module), 3, 0, nullptr) == 1) return;
    if (logFailure) TRS_SysLogWrite(kComcCtlKind, "COMC_Cnt MemoryRelease Destination Alarm\n");
    COMC_ReleaseMsg(copy, nullptr);
}

}  // namespace comc

using namespace comc;

int COMC_ModuleLinkReady(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    TRS_TraceBlock(kComcCtlKind, TRS_RECEIVED, nullptr);
    if (module < 1 || module > 8) {
        if (status) *status = {0x6117, 0};
        COMC_Fatal();
    }
    Lock(kLinkUpSem);
    // The mark is set before the flag, so the control task finds it when it wakes.
    g_linkUp[module - 1] = true;
    Unlock(kLinkUpSem);
    if (!Kw_SetFlag(static_cast<std::uint16_t>(caller), kLinkUpFlag, 1, KW_FLAG_ASSIGN, nullptr, 0)) COMC_Fatal();
    return 1;
}

void COMC_CntMain(void*) {
    GroupInfoRecord saved{};
    if (BIR_ReadFile_BaseInfo(&saved, nullptr)) {
        CmmBlock* block = TakeBlocks(CMM_POOL_LARGE, 1);
        std::memcpy(block->pst_data, &saved, sizeof saved);
        // CntSetLineTable drops a block shorter than the record, so the size must be set before
        // posting.
        block->us_size = sizeof saved;
        // Going through the queue gives the saved table the same check as a registered one; the
        // separate type makes CntSetLineTable also call BIR_SetLogicId.
        block->us_msg_type = kSavedLineTable;
        const ComcQueueInfo q = COMC_Queue(COMC_CONTROL_QUEUE);
        COMC_PostQueue(q.queue, block, kComcCtlKind, q.sem, q.flag, 0, nullptr);
    }
    const ComcQueueInfo q = COMC_Queue(COMC_CONTROL_QUEUE);
    const std::uint16_t flags[2] = {static_cast<std::uint16_t>(q.flag), kLinkUpFlag};
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(kWaiterCode, 2, flags, KW_FOREVER, &fired, &value, nullptr, 0)) COMC_Fatal();
        if (fired == flags[0]) {
            CmmBlock* block = nullptr;
            while (COMC_TakeQueue(q.queue, &block, q.sem, nullptr)) {
                TRS_TraceBlock(kComcCtlKind, TRS_RECEIVED, block);
                Serve(block);
            }
        } else if (fired == kLinkUpFlag) {
            SendMarkedTables();
        } else {
            COMC_Fatal();
        }
    }
}

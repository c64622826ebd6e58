// Group management's start, its task and its timers: the task serves the group commands
// (codes 0x0400xxxx on flag 985) and the timer expiries queued for it (flag 986), each under
// semaphore 185.
#include "base/GRPB/GrpbInternal.h"

#include "base/Platform/FatalError.h"
#include "base/Platform/TrsControl.h"
#include "base/ZIBPC/HostTimeScale.h"
#include "platform/KwOsInterface.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace grpb {
namespace {

constexpr std::uint32_t kReadFailed = 0x6144;
constexpr std::uint16_t kTimerOwner = kWaiterCode;  // one owner for GRPB's timers, whichever task starts them
// Slot 0 is the configuration timer, slots 1 to kGroups are the groups' hold timers and the next
// kGroups their answer timers.
constexpr int kTimerSlots = 1 + 2 * kGroups;

StateBlock g_state;
Runtime g_run;
// Written by GRPB_Main and read by OnTimer on the timer task, hence atomic.
std::atomic<std::uint16_t> g_task{0};

// The running timers' records by timer id; the expiry clears its own, so that a cancel never
// touches a record that has fired (and may already time something else).
std::atomic<TimRecord*> g_timers[kTimerSlots];

// The upper 16 bits of an id name the timer and the low byte the group. An id that is neither a
// hold nor an answer timer gets slot 0, whatever its low byte.
int SlotOf(std::uint32_t id) {
    const int g = static_cast<int>(id & 0xFF) % kGroups;
    switch (id & 0xFFFF0000u) {
    case kHoldTimerId: return 1 + g;
    case kAnswerTimerId: return 1 + kGroups + g;
    default: return 0;
    }
}

// The group queue: timer expiries, linked through pst_link, guarded by semaphore 186.
CmmBlock* g_queueHead = nullptr;
// Null exactly when the queue is empty; Append relies on this to tell whether to set the head or
// link behind the last block.
CmmBlock* g_queueTail = nullptr;

// Returns only with the semaphore held: a lock attempt that fails is repeated without limit.
void LockRetrying(int sem) {
    while (!OSLockObject(sem, 1000, nullptr, 0)) {
    }
}

void Append(CmmBlock* b) {
    LockRetrying(kQueueSem);
    b->pst_link = nullptr;
    if (g_queueTail) g_queueTail->pst_link = b;
    else g_queueHead = b;
    g_queueTail = b;
    OSUnlockObject(kQueueSem, nullptr, 0);
}

CmmBlock* TakeQueued() {
    LockRetrying(kQueueSem);
    CmmBlock* b = g_queueHead;
    if (b) {
        g_queueHead = b->pst_link;
        // Without this the tail would still point to the block just taken, and the next Append
        // would link behind a block that ServeTimers has freed.
        if (!g_queueHead) g_queueTail = nullptr;
        b->pst_link = nullptr;
    }
    OSUnlockObject(kQueueSem, nullptr, 0);
    return b;
}

// On the timer task: queues the expiry (event and group) and wakes the task.
int OnTimer(std::uint16_t, TimRecord* timer, std::uint32_t id) {
    // The block is requested with the group task's id, not the timer task's, as the group task is
    // the one that frees it in ServeTimers.
    CmmBlock* b = nullptr;
    if (!CMM_Get_Mem(g_task.load(), CMM_POOL_SMALL, 1, &b, nullptr)) return 0;
    b->id_send_evt = kTimerFlag;
    b->us_msg_kind = 0;
    b->us_msg_type = 2;
    // Bits 16 to 23 of the id travel as the event and the low byte as the group; ServeTimers reads
    // them back in this order.
    b->pst_data[0] = static_cast<std::uint8_t>(id >> 16);
    b->pst_data[1] = static_cast<std::uint8_t>(id);
    b->us_size = 2;
    // Clears the slot only while it still holds this very record, so a newer timer stored under
    // the same id stays cancellable.
    TimRecord* expected = timer;
    g_timers[SlotOf(id)].compare_exchange_strong(expected, nullptr);
    Append(b);
    // Comes after Append, so that the woken task finds the block. A later expiry may overwrite the
    // flag's value without loss, because ServeTimers takes event and group from the blocks.
    Kw_SetFlag(kWaiterCode, kTimerFlag, id, KW_FLAG_ASSIGN, nullptr, 0);
    return 1;
}

// The hold and the answer timer of a group share one count. The low byte of the id indexes the
// groups directly, so it must be a valid group number.
std::uint8_t& DropCountOf(std::uint32_t id) {
    StateBlock& b = State();
    if (SlotOf(id) == 0) return b.configDropCount;
    return b.tables.groups[id & 0xFF].dropCount;
}

void ServeTimers() {
    StateBlock& b = State();
    // Empties the whole queue on each wake, since several expiries may have set the flag only
    // once. Semaphore 186 is held just for each removal, so the timer task can append while an
    // event is being served.
    while (CmmBlock* q = TakeQueued()) {
        // Event and group are copied out first, because the block is freed before they are used.
        const Event ev = static_cast<Event>(q->pst_data[0]);
        const std::uint8_t g = q->pst_data[1];
        ERROR_INFO st{};
        if (!CMM_Free_Mem(q, &st)) ErrorLog(4, st.ErrCode, st.SubErrCode);
        if (ev == kConfigTimeout) {
            // Each count stands for one expiry that CancelTimer came too late to stop. With a
            // count of 1, the next expiry brings it to 0 and is skipped, and the one after it is
            // served.
            if (b.configDropCount > 0) {
                --b.configDropCount;
                continue;
            }
            b.event = ev;
            DispatchConfig(ev, &st);
        } else if ((ev == kHoldTimeout || ev == kAnswerTimeout) && g < kGroups) {
            GroupRecord& gr = b.tables.groups[g];
            if (gr.dropCount > 0) {
                --gr.dropCount;
                continue;
            }
            b.event = ev;
            // An expiry carries no message, so the group is set here, in the field that ParseItems
            // fills for a command.
            b.group = g;
            if (b.configState == kConfigured) GroupStep(ev);
        }
    }
}

// The event of a parsed command, or 0 when its kind does not belong to its code.
Event EventOf(std::uint32_t code, int kind) {
    // For example, kReserve with kind 2 gives kReserveB, while kRelease with kind 3 gives 0 and is
    // refused. The default branch takes every other code as a carry-out, so the caller must have
    // checked the code before.
    switch (code) {
    case kReserve: return kind == 1 ? kReserveA : kind == 2 ? kReserveB : Event{};
    case kRelease: return kind == 1 ? kReleaseA : kind == 2 ? kReleaseB : Event{};
    default: return kind == 3 ? kCarryA : kind == 4 ? kCarryB : kind == 5 ? kAnswer : Event{};
    }
}

void ServeCommand(std::uint32_t code) {
    StateBlock& b = State();
    Runtime& r = Run();
    std::uint32_t read = 0, left = 0;
    ComapiReplyHandle handle;
    ERROR_INFO st{};
    if (!COMAPIB_ReadData(code, kMessageBytes, b.message, &read, &left, &handle, &st)) {
        std::printf("    GRPB COMAPIB_ReadData failed (0x%x, 0x%x)\r\n", kReadFailed, st.ErrCode);
        FatalErrorReport(FatalCode(FATAL_GROUPB, 0));
    }
    r.reply = handle;
    if (left > 0) {
        // The logged size is the whole message: the part read plus the part still waiting.
        ErrorLog(1, code, read + left);
        while (left > 0) {
            // The remaining reads use a handle of their own, so that the refusal below goes out on
            // the handle of the first read.
            ComapiReplyHandle again;
            if (!COMAPIB_ReadData(code, kMessageBytes, b.message, &read, &left, &again, &st)) {
                ErrorLog(10, st.ErrCode, st.SubErrCode);
                break;
            }
        }
        Reply(handle, false, kTooLong, 0, 11);
        return;
    }
    b.commandCode = code;
    // ParseItems takes its input from the state block, so the length must be stored before the
    // call.
    b.messageLength = static_cast<std::uint16_t>(read);
    const ERROR_INFO parsed = ParseItems();
    if (parsed.ErrCode == kNotConfigured) {
        // The notice is built over the received message and goes out as a command to the module
        // slot, not as a reply on the handle.
        BuildStatusMessage(kNotConfigured, kOk);
        SendToModule(b.ownStation, b.slotBit, kStatusNotice, 24, nullptr);
        return;
    }
    if (parsed.ErrCode != kOk) {
        ErrorLog(3, parsed.ErrCode, parsed.SubErrCode);
        Reply(handle, false, parsed.ErrCode, parsed.SubErrCode, 12);
        return;
    }
    // Must stand before EventOf, which would treat an unknown code as a carry-out.
    if (code != kReserve && code != kCarryOut && code != kCarryOutMembers && code != kRelease) {
        ErrorLog(2, code, 0);
        return;
    }
    const Event ev = EventOf(code, MessageKind());
    if (ev == Event{}) {
        // A kind that does not belong to the code is not served.
        ErrorLog(3, 0x61B8, 0);
        Reply(handle, false, 0x61B8, 0, 12);
        return;
    }
    b.event = ev;
    if (b.configState == kConfigured) GroupStep(ev);
    else RefuseWhileConfiguring(ev);
}

}  // namespace

StateBlock& State() { return g_state; }
Runtime& Run() { return g_run; }

// On success the record is stored under its id for CancelTimer. A slot holds one record, so a
// running timer has to be cancelled before its id is started again.
bool StartTimer(std::uint32_t id, std::int32_t ticks, ERROR_INFO* status) {
    TimRecord* timer = nullptr;
    ERROR_INFO st{};
    if (!TIM_StartTimer(0, HostScaledTicks(ticks), OnTimer, id, kTimerOwner, &timer, &st)) {
        if (status) *status = st;
        return false;
    }
    g_timers[SlotOf(id)] = timer;
    return true;
}

// True when the timer was stopped in time and no expiry will follow. Otherwise one expiry is
// marked to be dropped by ServeTimers. An empty slot counts as fired, so call it only for a timer
// that was started, and with semaphore 185 held, which guards the drop counts.
bool CancelTimer(std::uint32_t id) {
    TimRecord* timer = g_timers[SlotOf(id)].exchange(nullptr);
    if (timer && TIM_CancelTimer(timer, kTimerOwner, nullptr)) return true;
    // It fired: its expiry is on the queue (or about to be) and is dropped there.
    ++DropCountOf(id);
    return false;
}

// The point selects the text and how the two values are read: 24, for example, reports
// COMAPIB_SendAsyncCommand and 12 COMAPIB_SendData. A new call site needs a number from the range
// of the function that failed.
void ErrorLog(int point, std::uint32_t main, std::uint32_t sub) {
    char text[160];
    if (point == 1)
        std::snprintf(text, sizeof text, "Too big data received. (command code=0x%08x, size=0x%08x)\n", main, sub);
    else if (point == 2)
        std::snprintf(text, sizeof text, "Command code invalid. (command code=0x%08x)\n", main);
    else if (point == 3)
        std::snprintf(text, sizeof text, "Receive data format invalid. (main=0x%08x, sub=0x%08x)\n", main, sub);
    else if (point == 4)
        std::snprintf(text, sizeof text, "Memory free failed. (main=0x%08x, sub=0x%08x)\n", main, sub);
    else if (point == 10)
        std::snprintf(text, sizeof text, "COMAPIB_ReadData failed. (main=0x%08x, sub=0x%08x)\n", main, sub);
    else {
        const char* what = point >= 5 && point <= 9     ? "TIM_StartTimer"
                           : point >= 11 && point <= 23 ? "COMAPIB_SendData"
                           : point >= 24 && point <= 34 ? "COMAPIB_SendAsyncCommand"
                                                        : nullptr;
        if (what)
            std::snprintf(text, sizeof text, "%s failed. (point=%d, main=0x%08x, sub=0x%08x)\n", what, point, main, sub);
        else
            std::snprintf(text, sizeof text, "Something bad. (point=%d, main=0x%08x, sub=0x%08x)\n", point, main, sub);
    }
    TRS_SysLogWrite(kLogModule, text);
}

}  // namespace grpb

using namespace grpb;

int GRPB_Init(ERROR_INFO* status) {
    if (!status) return 0;
    *status = {kOk, kOk};
    StateBlock& b = State();
    std::memset(&b, 0, sizeof b);
    b.commandFlag = kCommandFlag;
    b.timerFlag = kTimerFlag;
    Run() = Runtime{};
    for (auto& t : g_timers) t = nullptr;
    g_queueHead = g_queueTail = nullptr;
    // The flags and semaphores exist before the command group is registered, so a command that
    // arrives at once finds its flag.
    Kw_CreateFlag(kCommandFlag, kTimerFlag, KW_ATTR_ONE, nullptr, 0);
    Kw_CreateSem(kStateSem, kQueueSem, nullptr, 0);
    ERROR_INFO st{};
    if (!COMAPIB_SetEvent(kCommandGroup, kCommandFlag, &st)) {
        *status = {kRegisterFailed, st.ErrCode};
        return 0;
    }
    b.configState = kUnconfigured;
    // Has to follow the memset, which leaves zero in this field instead of the mark for no
    // station.
    for (GroupRecord& g : b.tables.groups) g.firstStation = kNoStation;
    return 1;
}

void GRPB_Main(void*) {
    std::uint16_t task = 0;
    Kw_GetTaskId(&task, nullptr, 0);
    // OnTimer allocates its blocks with this id, so it is set before the task serves anything that
    // could start a timer.
    g_task = task;
    LockRetrying(kStateSem);
    State().task = task;
    OSUnlockObject(kStateSem, nullptr, 0);
    const std::uint16_t flags[2] = {kCommandFlag, kTimerFlag};
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(kWaiterCode, 2, flags, KW_FOREVER, &fired, &value, nullptr, 0)) continue;
        // Held for the whole of one command or one emptying of the timer queue. Semaphore 186 is
        // taken inside it, never the other way round.
        LockRetrying(kStateSem);
        if (fired == kTimerFlag) ServeTimers();
        else if (fired == kCommandFlag) ServeCommand(static_cast<std::uint32_t>(value));
        OSUnlockObject(kStateSem, nullptr, 0);
    }
}

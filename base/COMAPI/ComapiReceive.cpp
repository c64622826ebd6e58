// Registration of command-code groups, dispatch of the frames routed to this base, and reading
// them on the registered tasks.
#include "base/COMAPI/COMAPIB.h"
#include "base/COMAPI/ComapiFrame.h"
#include "base/COMAPI/ComapiSlots.h"

#include "RUV/BMCC/BmccQueue.h"
#include "base/Platform/FatalError.h"
#include "base/Platform/TrsControl.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace comapib {
namespace {

// Keeps command frames in lists, one per receive slot, and lets tasks read them piece by piece.
// COMAPIB_SetEvent ties a command-code group to an event flag and a slot. COMAPIB_Dispatch appends
// a frame to the group's slot and raises the flag once that frame is the current one.
// COMAPIB_ReadData copies payload and, when the frame is used up, makes the next one current,
// which raises the flag again. A read frame that expects a reply stays listed until its handle is
// answered or released. kRegistrationSem guards the registrations and kSlotSem the slots, and
// COMAPI_Init has to run before either is used.
constexpr std::uint32_t kLockTryMs = 1000;
constexpr int kMaxRegistrations = 1001;
constexpr int kReplySlots = 10;
constexpr int kReplyFlagBase = 960;
constexpr std::uint16_t kCaller = 3;
constexpr std::uint16_t kLogKind = 10;  // "COMAPI_B"

struct Registration {
    std::uint32_t group;
    std::uint16_t flag;
    std::uint32_t slot;
};

// One list holds frames still to be read and frames already read that await a reply. A null
// `current` means nothing is left to read, even if the list is not empty.
struct Slot {
    CmmBlock* head = nullptr;  // frames linked through pst_link, back through pst_prev
    CmmBlock* tail = nullptr;
    CmmBlock* current = nullptr;
    std::uint64_t left = 0;     // payload bytes of the current frame still to read
    CmmBlock* block = nullptr;  // where the next read continues
    std::size_t offset = 0;
};

// Numbering starts at 1 because slot 0 stands for "none" in COMAPIB_SetEvent's search and in reply
// handles.
std::uint16_t g_nextSlot = 1;
std::uint16_t g_count = 0;
Registration g_registrations[kMaxRegistrations];
Slot g_slots[kMaxRegistrations + 1];
bool g_replySlotsMade = false;

Registration* FindGroup(std::uint32_t group) {
    for (int i = 0; i < g_count; ++i)
        if (g_registrations[i].group == group) return &g_registrations[i];
    return nullptr;
}

int Fail(ERROR_INFO* status, std::uint32_t code) {
    if (status) *status = {code, 0};
    return 0;
}

void Append(Slot& s, CmmBlock* frame) {
    frame->pst_link = nullptr;
    frame->pst_prev = s.tail;
    if (s.tail) s.tail->pst_link = frame;
    else s.head = frame;
    s.tail = frame;
}

// Makes a frame current: its payload is read from offset 0, bounded by what the chain holds.
void MakeCurrent(Slot& s, CmmBlock* frame, std::uint16_t flag) {
    s.current = frame;
    // At the end of the list `current` stays null, which tells the next COMAPIB_Dispatch to make
    // its own frame current.
    if (!frame) return;
    // A header announcing 500 bytes on a chain holding 300 gives 300, so reads end with the data
    // that is there.
    s.left = std::min<std::uint64_t>(Field(frame, kPayloadLength), ChainPayload(frame));
    s.block = frame;
    s.offset = kHeaderBytes;
    TRS_TraceBlock(kComapiModuleKind, TRS_RECEIVED, frame);
    // The flag carries the command code, which the woken task has to pass to COMAPIB_ReadData
    // unchanged.
    if (!Kw_SetFlag(kCaller, flag, Field(frame, kCommandCode), KW_FLAG_ASSIGN, nullptr, 0)) Fatal(0x0203);
}

void CopyPayload(Slot& s, std::uint8_t* out, std::uint64_t want) {
    while (want > 0 && s.block) {
        // With 300 bytes wanted, 200 left in this block and 256 in the next, the loop copies 200,
        // steps on, copies 100 and leaves `offset` at 100 for the next read.
        if (s.offset >= s.block->us_size) {
            s.block = s.block->pst_next;
            s.offset = 0;
            continue;
        }
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(want, s.block->us_size - s.offset));
        std::memcpy(out, s.block->pst_data + s.offset, take);
        out += take;
        s.offset += take;
        want -= take;
        s.left -= take;
    }
}

// A header word as it lies in the frame, for the system log.
std::uint32_t RawWord(const CmmBlock* chain, std::size_t offset) {
    std::uint32_t v = 0;
    std::memcpy(&v, chain->pst_data + offset, 4);
    return v;
}

// Drops a reply that no task of this base waits for.
void DropReply(CmmBlock* chain) {
    const std::uint32_t id = Field(chain, kRequestId);
    // Ids with a low half of 0 to 9 and a nonzero high half are dropped without a log line;
    // 0x0001000A or 0x00000003 is logged first.
    if ((id & 0xFFFF) > 9 || (id >> 16) == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "[COMAPI] Unexpected reply(RequestID = 0x%08lx)",
                      static_cast<unsigned long>(id));
        TRS_SysLogWrite(kLogKind, text);
    }
    SetField(chain, kResult, COMAPI_E_NO_WAITER);
    TRS_TraceBlock(kComapiModuleKind, TRS_RECEIVED, chain);
    if (!CMM_Free_Mem(chain, nullptr)) Fatal(0x0204);
}

}  // namespace

void Lock(int sem) {
    if (!LockRetry(sem, kLockTryMs)) Fatal(0x0201);
}

void Unlock(int sem) {
    if (!OSUnlockObject(sem, nullptr, 0)) Fatal(0x0202);
}

void Fatal(std::uint16_t point) { FatalErrorReport(FatalCode(FATAL_COMAPIB, point)); }

bool OnSlotList(std::uint32_t slot, const CmmBlock* request) {
    if (slot == 0 || slot > kMaxRegistrations) return false;
    // Compares addresses without reading through `request`, which may already have been freed.
    for (const CmmBlock* b = g_slots[slot].head; b; b = b->pst_link)
        if (b == request) return true;
    return false;
}

// Needs kSlotSem held and the request on this slot's list. At either end of the list, head or tail
// is repointed in place of a neighbour.
void Unlink(std::uint32_t slot, CmmBlock* request) {
    Slot& s = g_slots[slot];
    (request->pst_prev ? request->pst_prev->pst_link : s.head) = request->pst_link;
    (request->pst_link ? request->pst_link->pst_prev : s.tail) = request->pst_prev;
    request->pst_link = request->pst_prev = nullptr;
}

}  // namespace comapib

using namespace comapib;

int COMAPI_Init(ERROR_INFO* status) {
    if (status == nullptr) return 0;
    *status = {COMAPI_OK, 0};
    g_nextSlot = 1;
    g_count = 0;
    for (auto& s : g_slots) s = Slot{};
    if (!Kw_CreateSem(kRegistrationSem, kRegistrationSem, nullptr, 0) ||
        !Kw_CreateSem(kSlotSem, kSlotSem, nullptr, 0))
        Fatal(0x0101);
    // A repeated call still answers 1, with COMAPI_E_ALREADY_INIT in the status, and does not
    // create the reply semaphore and flags again.
    if (g_replySlotsMade) {
        *status = {COMAPI_E_ALREADY_INIT, 0};
        return 1;
    }
    if (!Kw_CreateSem(kReplySem, kReplySem, nullptr, 0) ||
        !Kw_CreateFlag(kReplyFlagBase, kReplyFlagBase + kReplySlots - 1, KW_ATTR_ONE, nullptr, 0))
        Fatal(0x0102);
    g_replySlotsMade = true;
    return 1;
}

int COMAPIB_SetEvent(std::uint16_t group, std::uint16_t flag, ERROR_INFO* status) {
    if (status) *status = {COMAPI_OK, 0};
    comapib::Lock(kRegistrationSem);
    int result = 1;
    // At most 1000 entries are accepted and each adds at most one slot, so slot numbers stay
    // within 1 to 1000 and inside g_slots.
    if (g_count >= kMaxRegistrations - 1) {
        result = Fail(status, COMAPI_E_TABLE_FULL);
    } else if (FindGroup(group)) {
        result = Fail(status, COMAPI_E_REGISTERED);
    } else {
        std::uint32_t slot = 0;
        // Groups registered with the same flag share a slot: if groups 1 and 2 both name flag 700,
        // their frames form one list and are signalled one at a time.
        for (int i = 0; i < g_count && slot == 0; ++i)
            if (g_registrations[i].flag == flag) slot = g_registrations[i].slot;
        if (slot == 0) slot = g_nextSlot++;
        g_registrations[g_count++] = {group, flag, slot};
    }
    comapib::Unlock(kRegistrationSem);
    return result;
}

// On 1 the chain has been queued or freed and is no longer the caller's; on 0 it has not been
// freed or queued here.
int COMAPIB_Dispatch(std::uint32_t, CmmBlock* chain, ERROR_INFO* status) {
    if (status) *status = {COMAPI_OK, 0};
    if (!HasHeader(chain)) return Fail(status, COMAPI_E_MISSING);
    const std::uint8_t type = FrameType(chain);
    if (type == kReply) {
        comapib::Lock(kSlotSem);
        DropReply(chain);
        comapib::Unlock(kSlotSem);
        return 1;
    }
    if (type != kCommandWithReply && type != kCommandNoReply) {
        char text[48];
        std::snprintf(text, sizeof text, "[COMAPI] EXENOREQTYPE(0x%02x)", type);
        TRS_SysLogWrite(kLogKind, text);
        return Fail(status, COMAPI_E_FRAME_TYPE);
    }
    const std::uint32_t code = Field(chain, kCommandCode);
    comapib::Lock(kRegistrationSem);
    const Registration* r = FindGroup(code >> 16);
    if (r) {
        // Taken inside kRegistrationSem. Code that needs both semaphores must keep this order, or
        // two tasks could block each other.
        comapib::Lock(kSlotSem);
        Slot& s = g_slots[r->slot];
        Append(s, chain);
        if (!s.current) MakeCurrent(s, chain, r->flag);
        comapib::Unlock(kSlotSem);
    }
    comapib::Unlock(kRegistrationSem);
    // Once queued, the chain may already have been read and freed by its task, so this path does
    // not touch it again.
    if (r) return 1;
    char text[96];
    std::snprintf(text, sizeof text, "[COMAPI] No AP Found(CommandCode = 0x%08lx, RequestID = 0x%08lx)",
                  static_cast<unsigned long>(RawWord(chain, kCommandCode)),
                  static_cast<unsigned long>(RawWord(chain, kRequestId)));
    TRS_SysLogWrite(kLogKind, text);
    return Fail(status, COMAPI_E_NO_TASK);
}

// Each call continues where the last one stopped: 250 bytes read with size 100 give read/left of
// 100/150, 100/50 and 50/0. Size 0 on a frame with payload left just reports the length in `left`.
int COMAPIB_ReadData(std::uint32_t commandCode, std::int32_t size, void* buffer, std::uint32_t* read,
                     std::uint32_t* left, ComapiReplyHandle* handle, ERROR_INFO* status) {
    if (status) *status = {COMAPI_OK, 0};
    comapib::Lock(kRegistrationSem);
    const Registration* found = FindGroup(commandCode >> 16);
    const Registration r = found ? *found : Registration{};
    comapib::Unlock(kRegistrationSem);
    if (!found) return Fail(status, COMAPI_E_NOT_REGISTERED);
    if (size < 0) return Fail(status, COMAPI_E_BUFFER_SIZE);
    if ((buffer == nullptr && size > 0) || !read || !left || !handle) return Fail(status, COMAPI_E_MISSING);
    comapib::Lock(kSlotSem);
    Slot& s = g_slots[r.slot];
    int result = 1;
    if (!s.current) {
        result = Fail(status, COMAPI_E_NO_FRAME);
    } else if (Field(s.current, kCommandCode) != commandCode) {
        // Groups can share a slot, so the code must match the current frame exactly; on a mismatch
        // the frame stays as it is.
        result = Fail(status, COMAPI_E_NOT_REGISTERED);
    } else {
        CmmBlock* frame = s.current;
        const bool expectsReply = FrameType(frame) == kCommandWithReply;
        *handle = expectsReply ? ComapiReplyHandle{r.slot, frame} : ComapiReplyHandle{};
        const std::uint64_t want = std::min<std::uint64_t>(s.left, static_cast<std::uint32_t>(size));
        CopyPayload(s, static_cast<std::uint8_t*>(buffer), want);
        *read = static_cast<std::uint32_t>(want);
        *left = static_cast<std::uint32_t>(s.left);
        if (s.left == 0) {
            TRS_TraceBlock(kComapiModuleKind, TRS_RECEIVED, frame);
            // The later payload blocks go back now; the first block stays because the reply is
            // built from its header.
            if (frame->pst_next && !CMM_Free_Mem(frame->pst_next, nullptr)) Fatal(0x0301);
            // Without this, freeing the frame later would release the same blocks a second time.
            frame->pst_next = nullptr;
            // Must precede Unlink, which clears the frame's pst_link and with it the way to the
            // next frame.
            MakeCurrent(s, frame->pst_link, r.flag);
            if (!expectsReply) {
                Unlink(r.slot, frame);
                if (!CMM_Free_Mem(frame, nullptr)) Fatal(0x0302);
            }
        }
    }
    comapib::Unlock(kSlotSem);
    return result;
}

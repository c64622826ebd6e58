/*
 * Handles the frames of the command layer: COMAPI_Receive decodes the header, then stores module
 * information, answers or drops other commands, and disposes of replies. The stored record and the
 * module position read at start are handed out by the two read functions under kSemInfo, while the
 * reply slots are guarded by kSemSlots. COMAPI_Init has to run first, since it creates the
 * semaphores and flags that the rest relies on.
 */
#include "RUV/COMAPI/Comapi.h"

#include "RUV/BMCC/Bmcc.h"
#include "RUV/BMCC/BmccQueue.h"
#include "RUV/BMCP/BmcpFrame.h"
#include "RUV/COMAPI/ComapiHeader.h"
#include "VirtualModule/ModuleIdentity.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kSemInfo = 163;
constexpr int kSemReplies = 164;
constexpr int kSemSlots = 166;
constexpr int kSlotFlagFirst = 970;
constexpr int kSlotCount = 10;
constexpr std::uint32_t kLockMs = 1000;

struct ReplySlot {
    std::uint16_t waitingSeq;  // 0 while nothing waits
    std::uint32_t error, subError;
};

struct State {
    std::uint8_t info[kModuleInfoSize];
    bool infoValid;
    std::uint32_t local[2];
    bool localValid[2];
    ReplySlot slots[kSlotCount];
    bool slotsMade;
};
State g;

int Answer(ERROR_INFO* status, std::uint32_t code, int result) {
    if (status) *status = {code, 0};
    return result;
}

void Release(CmmBlock* m) { CMM_Free_Mem(m, nullptr); }

// Turns a command into its error reply in its own first block and sends it back on link type 3.
void SendErrorReply(CmmBlock* m, const comapi::ComapiHeader& h, std::uint32_t code) {
    // Starting from the command's header keeps its request id and command code, which let the
    // sender match the reply to its request.
    comapi::ComapiHeader reply = h;
    reply.destination = h.source;
    reply.source = h.destination;
    reply.type = comapi::kReply;
    reply.result = code;
    reply.subResult = 0;
    reply.payloadLength = 0;
    // The reply is a bare 60-byte header, so the blocks after the first are dropped and us_size is
    // cut to match.
    if (m->pst_next) Release(m->pst_next);
    m->pst_next = nullptr;
    comapi::EncodeHeader(reply, m->pst_data);
    m->us_size = comapi::kHeaderSize;
    m->us_module = kModuleIdComapi;
    // When the send fails, the block still belongs to this function and has to be released here.
    if (!BMCC_SendData(0, m, comapi::kHeaderSize, 0, 3, 0, nullptr)) Release(m);
}

int TakeModuleInfo(CmmBlock* m, const comapi::ComapiHeader& h, ERROR_INFO* status) {
    // Not taken in unless the block holds the whole 41-byte record; the link keeps running.
    if (h.payloadLength != kModuleInfoSize || m->us_size < comapi::kHeaderSize + kModuleInfoSize) {
        Release(m);
        return Answer(status, kComapiBadModuleInfo, 1);
    }
    TRS_TraceBlock(kModuleIdComapi, 2, m);
    LockRetry(kSemInfo, kLockMs);
    std::memcpy(g.info, m->pst_data + comapi::kHeaderSize, kModuleInfoSize);
    g.infoValid = true;
    // Only the first record after COMAPI_Init sets local value 1; later ones replace g.info but
    // leave that value as it is.
    if (!g.localValid[0]) {
        g.local[0] = GetLe32(g.info);  // the record is in the sender's (native) byte order
        g.localValid[0] = true;
    }
    Unlock(kSemInfo);
    Release(m);
    return 1;
}

// The request id splits into slot and sequence: 0x00050003 is slot 3 with sequence 5. A slot of 10
// or more, or a sequence of 0, is refused, and the slot error wins when both apply.
int TakeReply(CmmBlock* m, comapi::ComapiHeader h, ERROR_INFO* status) {
    const std::uint32_t slot = h.requestId & 0xFFFF;
    const std::uint32_t seq = h.requestId >> 16;
    if (slot >= kSlotCount || seq == 0) {
        Release(m);
        return Answer(status, slot >= kSlotCount ? kComapiBadSlot : kComapiZeroSequence, 1);
    }
    // The module sends no command that expects a reply, so no slot waits: dispose of it.
    h.result = kComapiNoWaiter;
    // Offset 48 is the result word of the encoded header; it is written before the trace so that
    // the traced block shows the outcome.
    comapi::StoreBe32(m->pst_data + 48, h.result);
    TRS_TraceBlock(kModuleIdComapi, 2, m);
    Release(m);
    return 1;
}

}  // namespace

// A repeated call clears the module information and reads the position again, but leaves existing
// slots untouched and returns 1 with kComapiAlreadyInit.
int COMAPI_Init(ERROR_INFO* status) {
    if (status) *status = {kComapiOk, 0};
    std::memset(g.info, 0, sizeof g.info);
    g.infoValid = false;
    g.localValid[0] = g.localValid[1] = false;
    if (!Kw_CreateSem(kSemInfo, kSemReplies, status, 1)) return 0;
    std::uint32_t position = 0, group = 0;
    if (!BMCC_ReadModuleIO(0, &position, &group, status)) return 0;
    g.local[1] = position;
    g.localValid[1] = true;
    if (g.slotsMade) return Answer(status, kComapiAlreadyInit, 1);
    if (!Kw_CreateSem(kSemSlots, kSemSlots, status, 1)) return 0;
    if (!Kw_CreateFlag(kSlotFlagFirst, kSlotFlagFirst + kSlotCount - 1, KW_ATTR_ONE, status, 1)) {
        // Without the flags no slot could be woken, so the semaphore just made is taken back and
        // slotsMade stays false.
        Kw_DeleteSem(kSemSlots, kSemSlots, nullptr, 0);
        return 0;
    }
    for (auto& s : g.slots) s = {};
    g.slotsMade = true;
    return Answer(status, kComapiOk, 1);
}

// Clearing slotsMade lets a later COMAPI_Init create the slot semaphore and flags again.
void COMAPI_Term() {
    if (g.slotsMade) {
        Kw_DeleteFlag(kSlotFlagFirst, kSlotFlagFirst + kSlotCount - 1, nullptr, 0);
        Kw_DeleteSem(kSemSlots, kSemSlots, nullptr, 0);
        g.slotsMade = false;
    }
    Kw_DeleteSem(kSemInfo, kSemReplies, nullptr, 0);
}

// Returns 0 only for a null message. Otherwise the message has been consumed and the result is 1,
// even when the status carries an error such as kComapiUnknownType.
int COMAPI_Receive(std::uint32_t, CmmBlock* m, ERROR_INFO* status) {
    if (status) *status = {kComapiOk, 0};
    if (m == nullptr) return Answer(status, kComapiMissing, 0);
    // DecodeHeader reads 60 bytes from the first block without a length check of its own.
    if (m->us_size < comapi::kHeaderSize) {
        Release(m);
        return Answer(status, kComapiMissing, 1);
    }
    const comapi::ComapiHeader h = comapi::DecodeHeader(m->pst_data);
    switch (h.type) {
    case comapi::kCommandWithReply:
    case comapi::kCommandNoReply: {
        if (h.commandCode == kCommandModuleInfo) return TakeModuleInfo(m, h, status);
        char line[96];
        std::snprintf(line, sizeof line, "[COMAPI] No AP Found(CommandCode = 0x%08x, RequestID = 0x%08x)",
                      h.commandCode, h.requestId);
        TRS_SysLog(kModuleIdComapi, line);
        if (status) *status = {kComapiNoReceiver, 0};
        if (h.type == comapi::kCommandNoReply) Release(m);
        else SendErrorReply(m, h, kComapiNoReceiver);
        return 1;
    }
    case comapi::kReply:
        return TakeReply(m, h, status);
    default: {
        char line[48];
        std::snprintf(line, sizeof line, "[COMAPI] EXENOREQTYPE(0x%02x)", h.type);
        TRS_SysLog(kModuleIdComapi, line);
        Release(m);
        return Answer(status, kComapiUnknownType, 1);
    }
    }
}

void COMAPI_LinkFailureNotice(std::uint32_t linkType) {
    std::uint32_t bits = 0;
    BMCC_ConsumeLinkReport(0, linkType, 0, &bits, nullptr);
    if (!LockRetry(kSemSlots, kLockMs)) return;
    for (int i = 0; i < kSlotCount; ++i) {
        ReplySlot& s = g.slots[i];
        if (s.waitingSeq == 0) continue;
        // Error and bits are written before the flag is set, so that a woken waiter finds them in
        // place; slot 3, for example, is woken through flag 973.
        s.error = kComapiLinkFailed;
        s.subError = bits;
        Kw_SetFlag(1, kSlotFlagFirst + i, 0, KW_FLAG_OR, nullptr, 0);
    }
    Unlock(kSemSlots);
}

// Numbers 1 and 2 map to indexes 0 and 1; on failure *value is left unchanged.
int COMAPI_ReadLocalValue(std::uint32_t number, std::uint32_t* value, ERROR_INFO* status) {
    if (status) *status = {kComapiOk, 0};
    if (number < 1 || number > 2) return Answer(status, kComapiBadLocalValue, 0);
    if (value == nullptr) return Answer(status, kComapiMissing, 0);
    LockRetry(kSemInfo, kLockMs);
    const bool valid = g.localValid[number - 1];
    if (valid) *value = g.local[number - 1];
    Unlock(kSemInfo);
    return valid ? 1 : Answer(status, kComapiLocalValueNotSet, 0);
}

int COMAPI_ReadModuleInfo(std::uint8_t out[kModuleInfoSize], ERROR_INFO* status) {
    if (status) *status = {kComapiOk, 0};
    if (out == nullptr) return Answer(status, kComapiMissing, 0);
    LockRetry(kSemInfo, kLockMs);
    const bool valid = g.infoValid;
    if (valid) std::memcpy(out, g.info, kModuleInfoSize);
    Unlock(kSemInfo);
    return valid ? 1 : Answer(status, kComapiLocalValueNotSet, 0);
}

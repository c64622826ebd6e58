// Replies to the commands the base's tasks have read, and commands without reply.
#include "base/COMAPI/COMAPIB.h"
#include "base/COMAPI/ComapiFrame.h"
#include "base/COMAPI/ComapiSlots.h"

#include "base/COMC/COMC.h"
#include "base/Platform/TrsControl.h"

#include <cstdio>
#include <cstring>

using namespace comapib;

namespace {

// Builds the frames that tasks of the base send and posts them to COMC's base queue.
// COMAPIB_SendData answers a command read earlier: it checks that the handle's request is still on
// its slot list, builds the reply header from the request's and then, unless told to keep it,
// unlinks and frees the request. COMAPIB_ReleaseRequest gives a request up without an answer.
// COMAPIB_SendAsyncCommand needs no handle but checks the addresses it is given. A frame that the
// queue refuses is freed here; an accepted one is not touched again.
constexpr std::uint32_t kCaller = 3;
constexpr std::uint16_t kLogKind = 10;

int Fail(ERROR_INFO* status, std::uint32_t code, std::uint32_t sub = 0) {
    if (status) *status = {code, sub};
    return 0;
}

void LogStatus(const char* format, std::uint32_t code) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(code));
    TRS_SysLogWrite(kLogKind, text);
}

// Reads a big-endian word: bytes 0A 00 00 01 give 0x0A000001.
std::uint32_t NetWord(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The destination and source checks of a command without reply; 0 when they pass.
std::uint32_t CheckAddresses(const std::uint8_t* dest01, const std::uint8_t* dest23, const std::uint8_t* src01,
                             const std::uint8_t* src23) {
    const std::uint32_t station = NetWord(dest23);
    // The first destination byte selects the rule for the station word: 0x00 excludes all ones,
    // 0x04 demands zero, and 0x80 excludes both zero and all ones.
    switch (dest01[0]) {
    case 0x00:
        if (station == 0xFFFFFFFFu) return COMAPI_E_STATION;
        break;
    case 0x04:
        if (station != 0) return COMAPI_E_STATION;
        // The last two source bytes form a big-endian number: C0 00 passes and BF FF is refused.
        if ((std::uint32_t(src23[6]) << 8 | src23[7]) < 0xC000) return COMAPI_E_HOST_PORT;
        break;
    case 0x80:
        if (station == 0 || station == 0xFFFFFFFFu) return COMAPI_E_STATION;
        break;
    default:
        return COMAPI_E_DEST_FLAGS;
    }
    return src01[0] == 0x80 ? 0 : COMAPI_E_SOURCE;
}

}  // namespace

int COMAPIB_SendData(const void* data, std::uint32_t size, ComapiReplyHandle handle, std::uint32_t options,
                     std::uint32_t result, std::uint32_t subResult, ERROR_INFO* status) {
    if (status) *status = {COMAPI_OK, 0};
    if (data == nullptr && size > 0) return Fail(status, COMAPI_E_NO_DATA);
    if (handle.slot == 0 || handle.request == nullptr) return Fail(status, COMAPI_E_NO_REQUEST);
    if (size > kComapiMaxPayload) return Fail(status, COMAPI_E_TOO_LONG);
    Lock(kSlotSem);
    const bool pending = OnSlotList(handle.slot, handle.request);
    Unlock(kSlotSem);
    // A handle that was already answered or released ends here, before a reply is built.
    if (!pending) return Fail(status, COMAPI_E_NO_REQUEST);
    CmmBlock* reply = nullptr;
    // A failure here leaves the request on its list, so the same handle can be used for another
    // try.
    if (!BuildFrame(data, size, &reply, status)) return 0;
    const CmmBlock* req = handle.request;
    std::uint8_t* h = reply->pst_data;
    h[0] = 0x40;
    h[kType] = options & kComapiNoReplyType ? kCommandNoReply : kReply;
    // Destination and source change places, which sends the reply back to where the command came
    // from.
    std::memcpy(h + kDestination, req->pst_data + kSource, 16);
    std::memcpy(h + kSource, req->pst_data + kDestination, 16);
    // The copied request id lets the sender match the reply to its command.
    std::memcpy(h + kFreeWord, req->pst_data + kFreeWord, 12);  // free word, command code, request id
    SetField(reply, kResult, result);
    SetField(reply, kSubResult, subResult);
    SetField(reply, kPayloadLength, size);
    ERROR_INFO st{};
    const int sent = COMC_PostBaseMsg(kCaller, reply, &st);
    if (!sent) {
        ERROR_INFO freed{};
        if (!CMM_Free_Mem(reply, &freed)) Fatal(0x0401);
        LogStatus("[COMAPI] SendNG(0x%08lx)", freed.ErrCode);
    }
    // The request is used up even when the post failed; a caller that wants to send again with
    // this handle must set kComapiKeepRequest.
    if (!(options & kComapiKeepRequest)) {
        Lock(kSlotSem);
        Unlink(handle.slot, handle.request);
        Unlock(kSlotSem);
        if (!CMM_Free_Mem(handle.request, nullptr)) Fatal(0x0402);
    }
    return sent ? 1 : Fail(status, COMAPI_E_REFUSED, st.ErrCode);
}

int COMAPIB_ReleaseRequest(ComapiReplyHandle handle) {
    if (handle.slot == 0 || handle.request == nullptr) return 0;
    // Test and removal share one hold of the semaphore, so of two tasks releasing the same handle
    // just one goes on to free the frame.
    Lock(kSlotSem);
    const bool pending = OnSlotList(handle.slot, handle.request);
    if (pending) Unlink(handle.slot, handle.request);
    Unlock(kSlotSem);
    if (!pending) return 0;
    if (!CMM_Free_Mem(handle.request, nullptr)) Fatal(0x0403);
    return 1;
}

int COMAPIB_SendAsyncCommand(const void* dest01, const void* dest23, const void* src01, const void* src23,
                             std::uint32_t freeWord, std::uint32_t commandCode, const void* data, std::uint32_t size,
                             ERROR_INFO* status) {
    if (status == nullptr) return 0;
    *status = {COMAPI_OK, 0};
    if (size > kComapiMaxPayload) return Fail(status, COMAPI_E_TOO_LONG);
    if (data == nullptr && size > 0) return Fail(status, COMAPI_E_NO_DATA);
    if (!dest01 || !dest23 || !src01) return Fail(status, COMAPI_E_NO_ADDRESS);
    static constexpr std::uint8_t kNone[8] = {};
    // A null src23 counts as eight zero bytes, which a destination starting with 0x04 refuses with
    // COMAPI_E_HOST_PORT.
    const auto* s23 = static_cast<const std::uint8_t*>(src23 ? src23 : kNone);
    if (const std::uint32_t bad = CheckAddresses(static_cast<const std::uint8_t*>(dest01),
                                                 static_cast<const std::uint8_t*>(dest23),
                                                 static_cast<const std::uint8_t*>(src01), s23))
        return Fail(status, bad);
    CmmBlock* frame = nullptr;
    ERROR_INFO pool{};
    // The pool's own error code is handed on as the sub-code of COMAPI_E_NO_BLOCKS.
    if (!BuildFrame(data, size, &frame, &pool)) return Fail(status, COMAPI_E_NO_BLOCKS, pool.ErrCode);
    std::uint8_t* h = frame->pst_data;
    h[0] = 0x40;
    h[kType] = kCommandNoReply;
    std::memcpy(h + kDestination, dest01, 8);
    std::memcpy(h + kDestination + 8, dest23, 8);
    std::memcpy(h + kSource, src01, 8);
    std::memcpy(h + kSource + 8, s23, 8);
    SetField(frame, kFreeWord, freeWord);
    SetField(frame, kCommandCode, commandCode);
    SetField(frame, kPayloadLength, size);
    ERROR_INFO st{};
    if (COMC_PostBaseMsg(kCaller, frame, &st)) return 1;
    LogStatus("[COMAPI] SendNG1(0x%08lx)", st.ErrCode);
    const std::uint32_t previous = status->ErrCode;
    if (!CMM_Free_Mem(frame, nullptr)) Fatal(0x0403);
    return Fail(status, COMAPI_E_REFUSED, previous);
}

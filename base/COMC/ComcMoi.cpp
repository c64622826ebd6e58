// COMC's MOI task: stamps each machine operation information message with the base's date and
// time, keeps the MOI log's size bounded and sends a copy to every host subscribed to its id.
#include "base/COMC/ComcInternal.h"

#include "base/COMAPI/ComapiFrame.h"
#include "base/File_IF/File_IF.h"
#include "base/Platform/TrsControl.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace comapib;

namespace {

// Waits on the MOI queue's flag, then empties the queue one message at a time. A message with a
// payload is stamped in place, its id is read, the log files are rotated if due, and copies go to
// the subscribers. The original is never sent: it is released once the copies are out. The
// subscription table is shared with other code and is read under kTableSem.
constexpr std::uint16_t kWaiterCode = 12;
constexpr std::size_t kStampAt = 32;     // payload offset of the timestamp
constexpr std::size_t kStampBytes = 16;  // 14 digits, CR, LF
constexpr std::size_t kIdBytes = 6;
constexpr const char* kMoiLog = "C:\\Qelt\\User\\Moi\\MOILOG";
constexpr std::uint32_t kRotateBytes = 10000000;
constexpr int kGenerations = 3;

// The information id: up to 6 payload bytes (those the block holds) as a decimal text.
std::uint32_t InformationId(const CmmBlock* b) {
    char text[kIdBytes + 1] = {};
    // Guards the subtraction: a block shorter than the header would otherwise wrap to a huge
    // length.
    const std::size_t held = b->us_size > kHeaderBytes ? b->us_size - kHeaderBytes : 0;
    std::memcpy(text, b->pst_data + kHeaderBytes, std::min(held, kIdBytes));
    // Conversion stops at the first byte that is not part of the number: "001234" gives 1234,
    // "42abcd" gives 42, and text without leading digits gives 0.
    return static_cast<std::uint32_t>(std::strtol(text, nullptr, 10));
}

// A copy of the chain, block by block from the same pools.
CmmBlock* Copy(const CmmBlock* chain) {
    CmmBlock* first = nullptr;
    CmmBlock** tail = &first;
    for (const CmmBlock* b = chain; b; b = b->pst_next) {
        // Taking the same pool number gives the copy a block of the same kind, so the source's
        // us_size bytes fit.
        CmmBlock* c = comc::TakeBlocks(b->us_poolNo, 1);
        std::memcpy(c->pst_data, b->pst_data, b->us_size);
        c->us_size = b->us_size;
        *tail = c;
        // The tail points at the link to fill next, so the first block needs no special case.
        tail = &c->pst_next;
    }
    return first;
}

}  // namespace

// The place must have 16 writable bytes. It stays as it was when the clock cannot be read or gives
// a value out of range.
void COMC_SetMoiDate(std::uint8_t* place) {
    std::uint16_t year = 0;
    std::uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!OSGetDate(&year, &month, &day, &hour, &minute, &second, nullptr, 0)) {
        TRS_SysLogWrite(kComcMoiKind, "s_bMoi_setDate[OSGetDate Error]");
        return;
    }
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        char line[64];
        std::snprintf(line, sizeof line, "Moi_TimeError[%d/%d/%d %d:%d:%d]", year, month, day, hour, minute, second);
        TRS_SysLogWrite(kComcMoiKind, line);
        return;
    }
    char stamp[40];
    // 5 March 2024, 07:08:09 becomes 20240305070809 plus CR and LF. The memcpy takes exactly these
    // 16 bytes and leaves the terminating zero behind, which would overwrite the next payload
    // byte.
    std::snprintf(stamp, sizeof stamp, "%04u%02u%02u%02u%02u%02u\r\n", year % 10000u, month, day, hour, minute, second);
    std::memcpy(place, stamp, kStampBytes);
}

void COMC_RotateMoiLog() {
    KwFileInfo info{};
    if (!Kw_fstat(kMoiLog, &info, nullptr) || info.size < kRotateBytes) return;
    char older[64], newer[64];
    // Runs from the oldest generation down: .3 is removed and .2 becomes .3, then .1 becomes .2,
    // then the live log becomes .1. The opposite order would remove files before they had moved.
    // Results are ignored because a generation may not exist yet.
    for (int n = kGenerations; n >= 1; --n) {
        std::snprintf(older, sizeof older, "%s.%d", kMoiLog, n);
        if (n == 1) std::snprintf(newer, sizeof newer, "%s", kMoiLog);
        else std::snprintf(newer, sizeof newer, "%s.%d", kMoiLog, n - 1);
        Kw_remove(older, nullptr);
        Kw_rename(newer, older, nullptr);
    }
}

int COMC_ForwardMoi(const CmmBlock* message, std::uint32_t id) {
    // Held across the whole loop, including the sleep after each send, so anyone else who needs
    // the table waits until the last copy is out.
    comc::Lock(comc::kTableSem);
    const comc::Subscription* subs = comc::Subscriptions();
    for (int e = 0; e < comc::kTableEntries; ++e) {
        const comc::Subscription& s = subs[e];
        for (std::uint32_t i = 0; i < s.count && i < comc::kMaxIds; ++i) {
            // An id listed twice in one subscription yields two copies.
            if (s.ids[i] != id) continue;
            CmmBlock* copy = Copy(message);
            std::uint8_t* h = copy->pst_data;
            // The subscription's stored header is turned round: its source becomes the destination
            // with the port word zeroed, and its destination station and port become the source.
            // Its request id goes along too.
            std::memcpy(h + kDestination, s.header + kSource, 12);
            std::memset(h + kDestination + 12, 0, 4);
            std::memcpy(h + kSource + 8, s.header + kDestination + 8, 8);
            std::memcpy(h + kRequestId, s.header + kRequestId, 4);
            copy->us_module = kComcMoiKind;
            if (!COMP_SendMessageMarked(copy, nullptr)) COMC_Fatal();
            Kw_Sleep(100, nullptr, 0);
        }
    }
    comc::Unlock(comc::kTableSem);
    return 1;
}

void COMC_MoiMain(void*) {
    const ComcQueueInfo q = COMC_Queue(COMC_MOI_QUEUE);
    const std::uint16_t flag = static_cast<std::uint16_t>(q.flag);
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(kWaiterCode, 1, &flag, KW_FOREVER, &fired, &value, nullptr, 0)) COMC_Fatal();
        if (fired != flag) COMC_Fatal();
        CmmBlock* block = nullptr;
        // One wake-up may stand for several posts, so the queue is drained before waiting again.
        while (COMC_TakeQueue(q.queue, &block, q.sem, nullptr)) {
            TRS_TraceBlock(kComcMoiKind, TRS_RECEIVED, block);
            if (Field(block, kPayloadLength) != 0) {
                // A message too short for the stamp inside its first block goes on unstamped.
                if (block->us_size >= kHeaderBytes + kStampAt + kStampBytes)
                    COMC_SetMoiDate(block->pst_data + kHeaderBytes + kStampAt);
                const std::uint32_t id = InformationId(block);
                COMC_RotateMoiLog();
                COMC_ForwardMoi(block, id);
            }
            COMC_ReleaseMsg(block, nullptr);
        }
    }
}

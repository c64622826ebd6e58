// Fuzz target: the base information service's commands of group 0x0000 other than the remote
// files, above all the registration of the line (0x0022), served as the service's task serves
// them, with the modules reporting their kinds in between. Only the service's own sources are
// linked; the calls it makes are stand-ins: the line table's check (1 to 16 stations with
// distinct addresses, this base's loopback address among them), group management (data only
// between a group start and end), the logon manager's host check and the command layer, which
// records the answers and the logical-id notifications. What must hold: every command is answered
// exactly once, a refused registration with one of its codes; every notification carries a
// logical id within the line's total.
// Input: a run of steps, each one byte (modulo 8) and its fields: 0 to 6 a command (0x0021,
// 0x0022, 0x002D, 0x002E, 0x002F, 0x0030, and 0x2002 or, when bit 3 of the byte is set, an
// unknown one) with a 16-bit length (little-endian) and its request; 7 a module's report: u8 the
// module (modulo 10), u8 its kind, or its link lost when the kind is 0xFF.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzRoot.h"
#include "base/BIR/BirInternal.h"
#include "base/BMCC/BmccUsers.h"
#include "platform/KwOsInterface.h"
#include "platform/LittleEndian.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint32_t kOwnAddress = 0x7F000001;
constexpr std::uint32_t kWrongState = 0x6201, kLineRefused = 0x61DD;  // of the stand-ins

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "bir fuzz: %s\n", what);
    std::abort();
}

struct Seen {
    int answers = 0;
    std::uint32_t result = 0, sub = 0;
    bool grouping = false;
} g_seen;

// The codes a registration may be refused with.
bool RegisterCode(std::uint32_t code) {
    constexpr std::uint32_t kCodes[] = {kBirBadOrder, kBirBadTag, 0x61DA,      0x61E5,      0x61E6, 0x61E7,
                                        0x61E8,       0x61E9,     0x61EA,      0x61EC,      0x61ED, 0x61EE,
                                        0x61EF,       kWrongState, kLineRefused};
    return code == 0 || std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

struct Service {
    fuzzroot::Root root;
    Service() {
        TraceSetMode(TRACE_MODE_SET, 1);  // the trace off: it would keep the lines of every input
        ERROR_INFO st{};
        Kw_Init(&st, 0);
        BIR_Init(&st);
    }
};

// One command in the buffer the task reads into: zero-filled, with a zero byte behind it.
void Command(std::uint32_t code, const std::uint8_t* data, std::size_t size) {
    static std::vector<std::uint8_t> request(kBirRequestBytes + 1);
    static std::size_t used = 0;
    std::fill(request.begin(), request.begin() + static_cast<std::ptrdiff_t>(used), 0);
    used = size;
    if (size > 0) std::memcpy(request.data(), data, size);
    static CmmBlock frame{};  // the request the reply handle names
    g_seen.answers = 0;
    bir::ServeCommand(code, request.data(), static_cast<std::uint32_t>(size), ComapiReplyHandle{1, &frame}, ERROR_INFO{});
    if (g_seen.answers != 1) Fault("a command not answered exactly once");
    if (code == 0x0022 && !RegisterCode(g_seen.result)) Fault("a registration refused with another code");
    if (code == 0x0022 && g_seen.result == kBirBadTag && g_seen.sub > 0xFF) Fault("a bad tag that is no tag");
}

}  // namespace

// The command layer: answers and commands without reply.
int COMAPIB_SendData(const void*, std::uint32_t, ComapiReplyHandle, std::uint32_t, std::uint32_t result,
                     std::uint32_t sub, ERROR_INFO*) {
    ++g_seen.answers;
    g_seen.result = result;
    g_seen.sub = sub;
    return 1;
}
int COMAPIB_SendAsyncCommand(const void*, const void*, const void*, const void*, std::uint32_t, std::uint32_t code,
                             const void* data, std::uint32_t size, ERROR_INFO*) {
    if (code == kBirLogicIdCommand) {
        if (size != 41) Fault("a notification of another size");
        const auto* p = static_cast<const std::uint8_t*>(data);
        std::uint32_t words[2];
        std::memcpy(words, p, sizeof words);
        if (words[0] == 0 || words[0] > words[1] || words[1] > 16 * 8) Fault("a logical id outside the line");
    }
    return 1;
}
int COMAPIB_SetEvent(std::uint16_t, std::uint16_t, ERROR_INFO*) { return 1; }
int COMAPIB_ReadData(std::uint32_t, std::int32_t, void*, std::uint32_t*, std::uint32_t*, ComapiReplyHandle*,
                     ERROR_INFO*) {
    return 0;
}

// The line table's check, as far as the service relies on it.
int COMC_SetLineTable(GroupInfoRecord* record, ERROR_INFO* status) {
    *status = {kLineRefused, 0};
    if (record->stationCount < 1 || record->stationCount > 16) return 0;
    record->ownStation = 0;
    for (int s = 0; s < record->stationCount; ++s) {
        const std::uint32_t a = record->stations[s].address;
        if (a == 0 || a == 0xFFFFFFFFu) return 0;
        for (int t = 0; t < s; ++t)
            if (record->stations[t].address == a) return 0;
        if (a == kOwnAddress) record->ownStation = static_cast<std::uint8_t>(s + 1);
    }
    if (record->ownStation == 0) return 0;
    *status = {0, 0};
    return 1;
}

// Group management: the line's data only between a group start and end.
int GRPB_SetGroupStart(ERROR_INFO* status) {
    g_seen.grouping = true;
    *status = {0, 0};
    return 1;
}
int GRPB_SetGroupInfo(const GroupInfoRecord* record, ERROR_INFO* status) {
    if (record->stationCount > 16) Fault("a line of more than 16 stations for group management");
    *status = {g_seen.grouping ? 0 : kWrongState, 0};
    return g_seen.grouping;
}
int GRPB_SetGroupEnd(ERROR_INFO* status) {
    *status = {g_seen.grouping ? 0 : kWrongState, 0};
    const bool was = g_seen.grouping;
    g_seen.grouping = false;
    return was;
}

int ZUM_CheckHostChange(std::uint16_t, std::uint32_t, std::uint16_t, ERROR_INFO* status) {
    *status = {0, 0};
    return 1;
}
int BMCC_AckLinkErr(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t* bits, ERROR_INFO*) {
    *bits = 1;
    return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Service service;
    static constexpr std::uint32_t kCommands[] = {0x0021, 0x0022, 0x002D, 0x002E, 0x002F, 0x0030, 0x2002};
    g_seen.grouping = false;
    for (std::size_t pos = 0; pos < size;) {
        const std::uint8_t step = data[pos];
        if (step % 8 == 7) {
            const std::uint32_t module = pos + 1 < size ? data[pos + 1] % 10 : 0;
            const std::uint8_t kind = pos + 2 < size ? data[pos + 2] : 0;
            ERROR_INFO st{};
            if (kind == 0xFF) BIR_ModuleLinkError(0, module, &st);
            else BIR_SetModInfo(module, kind, &st);
            pos += 3;
            continue;
        }
        if (pos + 3 > size) break;
        const std::uint32_t code = step % 8 == 6 && (step & 8) ? 0x0040u : kCommands[step % 8];
        const std::size_t length = std::min<std::size_t>(data[pos + 1] | data[pos + 2] << 8, size - pos - 3);
        Command(code, data + pos + 3, length);
        pos += 3 + length;
    }
    // The line as it was before the input: no line registered, no module attached.
    for (std::uint32_t module = 1; module <= 8; ++module) {
        ERROR_INFO st{};
        BIR_ModuleLinkError(0, module, &st);
    }
    return 0;
}

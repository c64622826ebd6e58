// The base information service's task: it reads each command of group 0x0000 and answers it:
// this station's description, the registration of the line, the machine-construction relay,
// group start and end, and the remote file commands.
#include "base/BIR/BirInternal.h"
#include "base/Platform/FatalError.h"
#include "base/ZUM/ZUM.h"
#include "platform/LittleEndian.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstdio>
#include <iterator>
#include <cstring>

namespace bir {
namespace {

// BIR_Init creates this flag, so it must have run before the task starts.
constexpr std::uint16_t kFlag = 982;
constexpr std::uint16_t kWaiterCode = 13;

// The request buffer, with one zero byte behind it so that a text read from it always ends.
std::uint8_t g_request[kBirRequestBytes + 1];

// The format must take a text and then a number, in that order. The message is logged before the
// fatal report ends the task.
[[noreturn]] void Stop(const char* format, int point) {
    char text[96];
    std::snprintf(text, sizeof text, format, "bir", point);
    TRS_SysLog(kModuleKind, text);
    FatalErrorReport(FatalCode(FATAL_BIR, 0));
}

// --- 0x0021: this station's station element ---

void GetBaseInfo(ComapiReplyHandle reply) {
    std::uint8_t slots[8] = {};
    std::uint8_t kind = StationKind();
    int count = 0;
    LockModules();
    const ModuleEntry* m = Modules();
    // A station of kind 5 is described as kind 2 with four slots, its two modules standing in
    // slots 0 and 2 as type 17. Other kinds have two slots per kind number, at most eight: kind 3
    // gives six.
    if (kind == 5) {
        kind = 2;
        count = 4;
        slots[0] = m[0].present ? 17 : 0;
        slots[2] = m[1].present ? 17 : 0;
    } else {
        count = kind * 2 > 8 ? 8 : kind * 2;
        for (int p = 0; p < count; ++p) slots[p] = m[p].present ? m[p].type : 0;
    }
    UnlockModules();
    // An outer element 0x30 with a 4-byte header wraps 0x32 (the kind) and 0x33 (the slots). Its
    // length is 4 + 3 + count, hence count + 7. For kind 2 with four slots that is 11, and the
    // reply is 15 bytes. The buffer fits the largest case, eight slots.
    std::uint8_t e[4 + 4 + 3 + 8] = {0x30, 0x01, static_cast<std::uint8_t>(count + 7), 0, 0x32, 0, 1, kind,
                                      0x33, 0, static_cast<std::uint8_t>(count)};
    std::memcpy(e + 11, slots, static_cast<std::size_t>(count));
    Reply(reply, e, static_cast<std::uint32_t>(count + 11), 0, 0);
}

// --- 0x0022: registration of the line ---

struct Limit {
    // One row per known tag with the longest value it may carry. A shorter value is accepted
    // unless its case in the switch says otherwise.
    std::uint8_t tag;
    std::uint8_t most;
    std::uint32_t code;  // when the length is larger
};
constexpr Limit kRegisterTags[] = {{0x11, 4, 0x61E5}, {0x12, 2, 0x61E6}, {0x13, 15, 0x61E7},
                                   {0x15, 1, 0x61E8}, {0x16, 15, 0x61E9}, {0x17, 1, 0x61EA}};
constexpr Limit kStationTags[] = {{0x31, 4, 0x61EC}, {0x32, 1, 0x61ED}, {0x33, 8, 0x61EE}, {0x34, 8, 0x61EF}};
constexpr std::uint32_t kTooManyStations = 0x61DA;

const Limit* Find(const Limit* table, std::size_t n, std::uint8_t tag) {
    for (std::size_t i = 0; i < n; ++i)
        if (table[i].tag == tag) return &table[i];
    return nullptr;
}

struct Result {
    std::uint32_t code = 0, sub = 0;
};

// One station element's sub-elements into the station record.
Result ReadStation(const std::uint8_t* p, std::uint32_t length, GroupStation& s) {
    // Each sub-element is a tag, a byte that is not looked at, a length and the value. Three
    // header bytes must remain before the length is read, which also keeps the unsigned length -
    // at - 3 from wrapping.
    for (std::uint32_t at = 0; at < length;) {
        const std::uint8_t tag = p[at];
        const Limit* limit = Find(kStationTags, std::size(kStationTags), tag);
        if (!limit || length - at < 3) return {kBirBadTag, tag};
        const std::uint8_t n = p[at + 2];
        if (n > limit->most || n > length - at - 3) return {limit->code, 0};
        const std::uint8_t* v = p + at + 3;
        switch (tag) {
        // A value shorter than 4 bytes fills the low bytes of the address; the others stay 0
        // because the record starts zeroed.
        case 0x31: std::memcpy(&s.address, v, n); break;
        case 0x32: s.kind = n ? v[0] : 0; break;
        case 0x33:
            s.slotCount = n;
            std::memcpy(s.slotKind, v, n);
            break;
        default: std::memcpy(s.group, v, n); break;
        }
        at += 3u + n;
    }
    return {};
}

Result ReadRegistration(const std::uint8_t* p, std::uint32_t length, GroupInfoRecord& record, BaseInfoRecord& info,
                        std::uint32_t& userAddress, std::uint16_t& userPort, bool& hostTags) {
    int stations = 0;
    for (std::uint32_t at = 0; at < length;) {
        const std::uint8_t tag = p[at];
        if (tag == 0x30) {
            if (length - at < 4) return {kBirBadTag, tag};
            // Unlike the other tags, 0x30 has a two-byte length, low byte first, so its header is
            // 4 bytes: 0x0B 0x00 means 11 bytes of sub-elements.
            const std::uint32_t n = static_cast<std::uint32_t>(p[at + 2] | p[at + 3] << 8);
            if (n > length - at - 4) return {kBirBadTag, tag};
            // The record holds 16 stations; a 17th element is refused before it could be written
            // past the array.
            if (stations == 16) return {kTooManyStations, 0};
            const Result r = ReadStation(p + at + 4, n, record.stations[stations++]);
            if (r.code) return r;
            at += 4 + n;
            continue;
        }
        const Limit* limit = Find(kRegisterTags, std::size(kRegisterTags), tag);
        if (!limit || length - at < 3) return {kBirBadTag, tag};
        const std::uint8_t n = p[at + 2];
        if (n > limit->most || n > length - at - 3) return {limit->code, 0};
        const std::uint8_t* v = p + at + 3;
        switch (tag) {
        case 0x11:
            userAddress = GetLe(v, n);
            // The host counts as given when either tag 0x11 or 0x12 appears, even with an empty
            // value; the one left out is then 0.
            hostTags = true;
            break;
        case 0x12:
            userPort = static_cast<std::uint16_t>(GetLe(v, n));
            hostTags = true;
            break;
        case 0x13:
            // The field is cleared first so that a shorter text leaves nothing of the old one
            // behind. The limit of 15 keeps the last of the 16 bytes zero.
            std::memset(info.textA, 0, sizeof info.textA);
            std::memcpy(info.textA, v, n);
            break;
        case 0x16:
            std::memset(info.textB, 0, sizeof info.textB);
            std::memcpy(info.textB, v, n);
            break;
        case 0x15:
            if (n != 1 || (v[0] != 1 && v[0] != 2)) return {kBirBadOrder, 0};
            record.order = info.order = v[0];
            break;
        // Tag 0x17 sets the station count, not the number of 0x30 elements read; NumberLogicIds
        // uses at most 16 of it.
        default: record.stationCount = n ? v[0] : 0; break;
        }
        at += 3u + n;
    }
    return {};
}

void RegBaseInfo(const std::uint8_t* p, std::uint32_t length, ComapiReplyHandle reply) {
    GroupInfoRecord record{};
    std::uint32_t userAddress = 0;
    std::uint16_t userPort = 0;
    bool hostTags = false;
    BaseInfoRecord& info = BaseInfo();
    const Result r = ReadRegistration(p, length, record, info, userAddress, userPort, hostTags);
    if (r.code) return Reply(reply, nullptr, 0, r.code, r.sub);
    ERROR_INFO st{};
    // This must come before the numbering, because it writes into the record the own station
    // number that NumberLogicIds needs. A failure at any step ends the registration with that
    // step's codes, and earlier steps are not undone.
    if (!COMC_SetLineTable(&record, &st)) return Reply(reply, nullptr, 0, st.ErrCode, st.SubErrCode);
    NumberLogicIds(record, record.ownStation);
    if (!GRPB_SetGroupInfo(&LineStore(), &st)) return Reply(reply, nullptr, 0, st.ErrCode, st.SubErrCode);
    // A registration without the host's tags leaves the host as it is.
    if (hostTags && !ZUM_CheckHostChange(kWaiterCode, userAddress, userPort, &st))
        return Reply(reply, nullptr, 0, st.ErrCode, st.SubErrCode);
    BIR_WriteFile_BaseInfo(&record);
    Reply(reply, nullptr, 0, 0, 0);
}

// --- the others ---

void MacConstruction(std::uint32_t code, ComapiReplyHandle reply) {
    // The sender is answered before the relay, so its result does not depend on whether the
    // modules could be reached. The lock is held across all sends, which keeps the set of present
    // modules fixed meanwhile.
    Reply(reply, nullptr, 0, 0, 0);
    LockModules();
    for (std::uint32_t module = 1; module <= kModules; ++module)
        if (Modules()[module - 1].present) SendToModule(module, code | 0x2000000u, nullptr, 0);
    UnlockModules();
}

// The step's return value is not used; the reply passes on whatever codes the step left in the
// status.
void Group(int (*step)(ERROR_INFO*), ComapiReplyHandle reply) {
    ERROR_INFO st{};
    step(&st);
    Reply(reply, nullptr, 0, st.ErrCode, st.SubErrCode);
}

}  // namespace

void ServeCommand(std::uint32_t code, const std::uint8_t* request, std::uint32_t length, ComapiReplyHandle reply,
                  const ERROR_INFO& readStatus) {
    // Only the low 16 bits choose the command. The full code is kept for MacConstruction, which
    // relays it with 0x2000000 added: 0x2D goes out as 0x200002D.
    const std::uint16_t command = static_cast<std::uint16_t>(code & 0xFFFF);
    switch (command) {
    case 0x0021: return GetBaseInfo(reply);
    case 0x0022: return RegBaseInfo(request, length, reply);
    case 0x002D: return MacConstruction(code, reply);
    case 0x002E: return Group(GRPB_SetGroupStart, reply);
    case 0x002F: return Group(GRPB_SetGroupEnd, reply);
    case 0x0030: return Reply(reply, nullptr, 0, 0, 0);
    case 0x2002: return Reply(reply, nullptr, 0, kBirDone, 0);
    default:
        if (command >= 0x2004 && command <= 0x200D)
            return ServeFileCommand(command, request, length, reply, readStatus);
        Reply(reply, nullptr, 0, kBirUnknownCommand, 0);
    }
}

void Reply(ComapiReplyHandle reply, const void* data, std::uint32_t size, std::uint32_t result, std::uint32_t sub) {
    // A handle without a slot or request has nowhere to send an answer, so nothing is sent and
    // nothing is traced.
    if (reply.slot == 0 || reply.request == nullptr) return;
    ERROR_INFO st{};
    if (!COMAPIB_SendData(data, size, reply, 0, result, sub, &st)) TracePrintf("BIR reply NG 0x%X", st.ErrCode);
}

}  // namespace bir

using namespace bir;

// Reads one request at a time into g_request and serves it to the end before waiting again, so the
// handlers may work directly in that buffer. A failed wait or read stops the base through Stop.
void BIR_Task(void*) {
    ERROR_INFO st{};
    if (!COMAPIB_SetEvent(0x0000, kFlag, &st)) Stop("COMAPIB_SetEvent NG %s %d\n", 1329);
    for (;;) {
        Trace("BIR_Task wait");
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        if (!OSWaitAnyEvent(kWaiterCode, 1, &kFlag, KW_FOREVER, &fired, &value, &st, 0))
            Stop("OSWaitAnyEvent NG %s %d\n", 1351);
        if (fired != kFlag) Stop("Event Illeagal %s %d\n", 1365);
        // The event's value is the code of the waiting command and is needed to read its data.
        const std::uint32_t code = static_cast<std::uint32_t>(value);
        st = {0, 0};
        // Clearing the whole buffer keeps bytes of the previous request out of a shorter one. The
        // read fills at most kBirRequestBytes, so the extra byte behind stays zero.
        std::memset(g_request, 0, sizeof g_request);
        std::uint32_t read = 0, left = 0;
        ComapiReplyHandle reply;
        if (!COMAPIB_ReadData(code, kBirRequestBytes, g_request, &read, &left, &reply, &st))
            Stop("COMAPIB_ReadData NG %s %d\n", 1387);
        if (left > 0) {
            // Longer than the buffer: the rest is read and dropped and the request refused.
            while (left > 0) {
                // The further reads get their own handle so that the one from the first read is
                // kept for the refusal. They overwrite g_request, which no longer matters because
                // the request is not served.
                ComapiReplyHandle again;
                if (!COMAPIB_ReadData(code, kBirRequestBytes, g_request, &read, &left, &again, &st))
                    Stop("COMAPIB_ReadData NG %s %d\n", 1387);
            }
            Reply(reply, nullptr, 0, kBirRequestTooLong, 0);
            char text[64];
            std::snprintf(text, sizeof text, "RecvIllCommand %s %d\n", "bir", 1402);
            TRS_SysLog(kModuleKind, text);
            continue;
        }
        // st still holds the status of the read, which the file commands return as their success
        // result.
        ServeCommand(code, g_request, read, reply, st);
    }
}

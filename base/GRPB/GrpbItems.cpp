// The items of a group command: the parser of the received message and the builders of the
// messages group management sends. An item is a tag, a length form (0: u8 length, 1: u16
// length) and the value; the 'A' to 'D' items lie inside containers (tag 0x40).
#include "base/GRPB/GrpbInternal.h"

#include "platform/LittleEndian.h"

#include <cstring>

namespace grpb {
namespace {

constexpr std::uint8_t kContainer = 0x40, kItemA = 0x41, kItemB = 0x42, kItemC = 0x43, kItemD = 0x44;
constexpr std::uint8_t kSetA = 1, kSetB = 2, kSetC = 4, kSetD = 8;

struct Head {
    std::uint8_t tag = 0;
    std::size_t header = 0;
    std::size_t length = 0;
};
enum class Read { TooShort, Bad, Good };

// The head of the item at `at` in data that ends at `end`: too short for its tag, form and
// length, a bad length form, or read.
Read ReadHead(const std::uint8_t* d, std::size_t at, std::size_t end, Head& h) {
    if (end - at < 2) return Read::TooShort;
    h.tag = d[at];
    switch (d[at + 1]) {
    case 0:
        if (end - at < 3) return Read::TooShort;
        h.header = 3;
        h.length = d[at + 2];
        return Read::Good;
    case 1:
        if (end - at < 4) return Read::TooShort;
        h.header = 4;
        h.length = GetLe16(d + at + 2);
        return Read::Good;
    default: return Read::Bad;
    }
}

ERROR_INFO Fault(std::uint32_t code, std::size_t offset) { return {code, static_cast<std::uint32_t>(offset)}; }

// One inner item's value: checks its length and value and takes it into the state block.
ERROR_INFO TakeItem(StateBlock& b, const Head& h, const std::uint8_t* v, std::size_t at, std::uint8_t& set) {
    switch (h.tag) {
    case kItemA:
        if (h.length != 1) return Fault(0x61B4, at);
        if (v[0] < 1 || v[0] > kMaxGroup) return Fault(0x61BC, at);
        b.group = v[0];
        set |= kSetA;
        break;
    case kItemB:
        if (h.length != 1 && h.length != 2) return Fault(0x61B5, at);
        if (h.length == 2) {
            if (v[1] < 1 || v[1] > kSlots) return Fault(0x61BE, at);
            b.slotBit = static_cast<std::uint8_t>(1u << (v[1] - 1));
        }
        b.requester = v[0];
        set |= kSetB;
        break;
    case kItemC:
        if (h.length != 1 && h.length != 2) return Fault(0x61B6, at);
        b.command = v[0];
        if (h.length == 2) b.sequence = v[1];
        set |= kSetC;
        break;
    case kItemD:
        if (h.length != 9) return Fault(0x61B7, at);
        b.dId = v[0];
        b.dResult = GetLe32(v + 1);
        b.dSubResult = GetLe32(v + 5);
        set |= kSetD;
        break;
    default: break;
    }
    return {kOk, kOk};
}

// The items of the container whose value lies at [start, end).
ERROR_INFO WalkContainer(StateBlock& b, std::size_t container, std::size_t start, std::size_t end, std::uint8_t& set) {
    const std::uint8_t* d = b.message;
    std::size_t at = start;
    while (at < end) {
        Head h;
        const Read r = ReadHead(d, at, end, h);
        if (r == Read::TooShort) break;
        if (r == Read::Bad || h.length < 1 || h.length > end - at - h.header) return Fault(0x61B3, at);
        const ERROR_INFO taken = TakeItem(b, h, d + at + h.header, at, set);
        if (taken.ErrCode != kOk) return taken;
        at += h.header + h.length;
        if (h.tag < kItemA || h.tag > 0x4F) break;  // an unknown tag ends the container
    }
    if (at != end) return Fault(0x61B1, container);
    return {kOk, kOk};
}

// The group of a module of the line by its logical id: the first matching entry of a station,
// the last station with one; 0 for none.
std::uint8_t GroupOfModule(std::uint8_t logicalId) {
    const StateBlock& b = State();
    std::uint8_t group = 0;
    for (int s = 0; s < b.stationCount && s < kStations; ++s) {
        const StationRecord& st = b.tables.stations[s];
        for (int e = 0; e < st.count && e < kSlots; ++e)
            if (st.entries[e].logicalId == logicalId) {
                group = st.entries[e].group;
                break;
            }
    }
    return group;
}

int KindOf(std::uint8_t set) {
    switch (set) {
    case kSetA: return 1;
    case kSetB: return 2;
    case kSetA | kSetC: return 3;
    case kSetB | kSetC: return 4;
    case kSetC | kSetD: return 5;
    default: return 0;
    }
}

std::size_t PutItem(std::uint8_t* p, std::uint8_t tag, const std::uint8_t* value, std::size_t n) {
    p[0] = tag;
    p[1] = 0;
    p[2] = static_cast<std::uint8_t>(n);
    std::memcpy(p + 3, value, n);
    return 3 + n;
}

// Closes a container opened at the buffer's start: its u16 length and the message length.
void CloseContainer(StateBlock& b, std::size_t end) {
    b.message[0] = kContainer;
    b.message[1] = 1;
    PutLe16(b.message + 2, static_cast<std::uint16_t>(end - 4));
    b.messageLength = static_cast<std::uint16_t>(end);
}

std::size_t PutBlock(std::uint8_t* p, std::uint8_t id, std::uint32_t code, std::uint32_t sub) {
    p[0] = id;
    PutLe32(p + 1, code);
    PutLe32(p + 5, sub);
    return 9;
}

}  // namespace

int MessageKind() { return KindOf(State().itemSet); }

ERROR_INFO ParseItems() {
    StateBlock& b = State();
    b.group = 0;
    b.requester = 0;
    const std::uint8_t* d = b.message;
    const std::size_t n = b.messageLength;
    std::uint8_t set = 0;
    std::size_t at = 0;
    while (at < n) {
        Head h;
        const Read r = ReadHead(d, at, n, h);
        if (r == Read::TooShort) break;
        if (r == Read::Bad || h.length < 1 || h.length > n - at - h.header) return Fault(0x61B2, at);
        if (h.tag == kContainer) {
            const ERROR_INFO inner = WalkContainer(b, at, at + h.header, at + h.header + h.length, set);
            if (inner.ErrCode != kOk) return inner;
        }
        at += h.header + h.length;
    }
    if (at != n) return Fault(0x61B0, at);
    b.itemSet = set;
    const int kind = KindOf(set);
    if (kind == 0) return Fault(0x61B8, 0);
    if (b.configState != kConfigured || kind == 1 || kind == 3) return {kOk, kOk};
    if (kind == 2 && b.requester == 0) return {kNotConfigured, kOk};
    if (kind == 5) b.requester = b.dId;
    b.group = GroupOfModule(b.requester);
    if (b.group == 0) return Fault(kNoGroup, 0);
    return {kOk, kOk};
}

void BuildStatusMessage(std::uint32_t code, std::uint32_t sub) {
    StateBlock& b = State();
    std::uint8_t* p = b.message + 4;
    p[0] = kItemD;
    p[1] = 1;
    PutLe16(p + 2, 9);
    CloseContainer(b, 8 + PutBlock(p + 4, 0, code, sub));
}

void BuildRequesterMessage(std::uint8_t requester) {
    StateBlock& b = State();
    CloseContainer(b, 4 + PutItem(b.message + 4, kItemB, &requester, 1));
}

void BuildCommandMessage(std::uint8_t requester, std::uint8_t command, std::uint8_t sequence) {
    StateBlock& b = State();
    std::size_t at = 4 + PutItem(b.message + 4, kItemB, &requester, 1);
    const std::uint8_t c[2] = {command, sequence};
    CloseContainer(b, at + PutItem(b.message + at, kItemC, c, 2));
}

ERROR_INFO BuildResultMessage(int g, const ERROR_INFO* all) {
    StateBlock& b = State();
    GroupRecord& gr = b.tables.groups[g];
    // The 'D' blocks go behind the container's head and its 'A' and 'C' items.
    std::uint8_t* p = b.message;
    std::size_t at = 4;
    if (gr.requester == 0) {
        const std::uint8_t group = static_cast<std::uint8_t>(g);
        at += PutItem(p + at, kItemA, &group, 1);
    }
    at += PutItem(p + at, kItemC, &gr.command, 1);
    const std::size_t dHead = at;
    std::size_t blocks = dHead + 4;
    int listed = 0;
    ForEachMember(g, [&](int, MemberEntry& m) {
        if (all) {
            blocks += PutBlock(p + blocks, m.logicalId, all->ErrCode, all->SubErrCode);
            ++listed;
        } else if (!m.answered) {
            blocks += PutBlock(p + blocks, m.logicalId, kNoAnswer, kOk);
            ++listed;
        } else if (m.result != 0) {
            blocks += PutBlock(p + blocks, m.logicalId, m.result, m.subResult);
            ++listed;
        }
        m.answered = 0;
    });
    gr.outstanding = 0;
    if (listed == 0) {
        b.messageLength = 0;
        return {0, 0};
    }
    p[dHead] = kItemD;
    p[dHead + 1] = 1;
    PutLe16(p + dHead + 2, static_cast<std::uint16_t>(blocks - dHead - 4));
    CloseContainer(b, blocks);
    return {kFailedMembers, 0};
}

}  // namespace grpb

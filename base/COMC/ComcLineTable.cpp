// The line table: the check of a line a module registers, CTL's storing of it with the station
// links it implies, and the next and previous module of the line for relative routing.
#include "base/COMC/ComcInternal.h"
#include "base/COMC/ComcLinkTables.h"

#include "base/Platform/BaseConsole.h"
#include "base/Platform/TrsControl.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace comc {
namespace {

// Result codes of the check of a registered line.
enum : std::uint32_t {
    kNoRecord = 0x61D8,
    kBadOrder = 0x61D9,
    kBadCount = 0x61DA,
    kBadAddress = 0x61DB,
    kTwiceAddress = 0x61DC,
    kOwnAbsent = 0x61DD,
    kOwnKind = 0x61DE,
    kBadKind = 0x61DF,
    kSlotCount = 0x61E0,
    kOwnSlots = 0x61E2,
    kBadSlots = 0x61E3,
    kCounted = 0x61E4,
};

// Marks the second slot of a module that takes two slots. CheckStation writes it, and Next and
// Back rely on it to step over such a module.
constexpr std::uint8_t kDoubleSecond = 255;
constexpr std::uint8_t kDualLane = 17;  // slot mark of a kind-5 station in a kind-2 request

GroupInfoRecord g_line{};
// 1-based position of this station in g_line, 0 while no table is stored. Both are changed
// together under kLineSem when a table is stored.
std::uint8_t g_ownStation = 0;

// Slots per station kind 1 to 5; 0 for any other kind.
int SlotsOf(std::uint8_t kind) {
    constexpr int kSlots[] = {0, 2, 4, 6, 8, 2};
    return kind <= 5 ? kSlots[kind] : 0;
}

std::uint32_t OwnAddress() {
    std::uint32_t a = 0;
    COMP_GetIpAddress(&a, nullptr);
    return a;
}

BirIOInfo OwnIO() {
    BirIOInfo io{};
    if (!BIR_ReadIOInfo(&io, nullptr)) {
        BasePrintf("BIR_ReadIOInfo ERROR !! \n");
        COMC_Fatal();
    }
    return io;
}

// Limits loops to the 16 entries of the array, whatever count the record carries.
int Stations(const GroupInfoRecord& r) { return r.stationCount <= 16 ? r.stationCount : 16; }

// The 1-based position of the address among the record's stations, 0 when absent.
int PositionOf(const GroupInfoRecord& r, std::uint32_t address) {
    for (int s = 0; s < Stations(r); ++s)
        if (r.stations[s].address == address) return s + 1;
    return 0;
}

// Checks one station and rewrites it into the stored form on the way; 0 means it passed. With
// `own` set, the station must also agree with this station's own IO record.
std::uint32_t CheckStation(GroupStation& st, bool own, const BirIOInfo& io) {
    int slots = 0;
    switch (st.kind) {
    case 1: slots = 2; break;
    case 2: slots = 4; break;
    case 3: slots = 6; break;
    case 4: slots = 8; break;
    default: return kBadKind;
    }
    // Kind 5 cannot be requested directly, as the switch refuses it. It is asked for as kind 2
    // with 17 in the first slot, so the count compared next is still 4.
    if (st.kind == 2 && st.slotKind[0] == kDualLane) st.kind = 5;
    if (st.slotCount != slots) return kSlotCount;
    if (st.kind == 5) {
        const std::uint8_t dual[4] = {kDualLane, 0, kDualLane, 0};
        if (std::memcmp(st.slotKind, dual, 4) != 0) return kBadSlots;
        // A request of count 4 with slots 17, 0, 17, 0 is stored as count 2 with slots 1, 1.
        st.slotCount = 2;
        std::memset(st.slotKind, 0, sizeof st.slotKind);
        st.slotKind[0] = st.slotKind[1] = 1;
        if (!own) return 0;
        if (io.stationKind != 5) return kOwnKind;
        for (int j = 0; j < 2; ++j)
            if (io.slotKind[j] != 0 && io.slotKind[j] != 6 && io.slotKind[j] != 7) return kOwnSlots;
        return 0;
    }
    int counted = 0;
    for (int j = 0; j < slots;) {
        if (st.slotKind[j] == 1) {
            ++counted;
            // A one-slot module moves on by one and a two-slot module by two: slots 1, 2, 0, 1
            // count 1 + 2 + 1 = 4 and become 1, 2, 255, 1.
            ++j;
        } else if (st.slotKind[j] == 2 && j + 1 < 8 && st.slotKind[j + 1] == 0) {
            st.slotKind[j + 1] = kDoubleSecond;
            counted += 2;
            j += 2;
        } else {
            return kBadSlots;
        }
    }
    // Catches a two-slot module starting in the last slot: with 2 slots holding 1, 2 and a 0 after
    // them, the count is 3.
    if (counted != slots) return kCounted;
    if (!own) return 0;
    if (io.stationKind != st.kind) return kOwnKind;
    // A 0 in the own IO record matches anything. Other values are compared after the 255 marks
    // were written, so the second slot of a two-slot module is compared as 255.
    for (int j = 0; j < 8; ++j)
        if (io.slotKind[j] != 0 && io.slotKind[j] != st.slotKind[j]) return kOwnSlots;
    return 0;
}

// Returns 0 or the first code that applies. It fills in ownStation and normalises the stations in
// the caller's record, so a failed check can leave the record partly changed.
std::uint32_t CheckRecord(GroupInfoRecord* r) {
    if (!r) return kNoRecord;
    if (r->order != 1 && r->order != 2) return kBadOrder;
    if (r->stationCount == 0 || r->stationCount > 16) return kBadCount;
    for (int s = 0; s < r->stationCount; ++s) {
        const std::uint32_t a = r->stations[s].address;
        if (a == 0 || a == 0xFFFFFFFFu) return kBadAddress;
        // Each address is compared with those before it, so a duplicate is found at its second
        // occurrence.
        for (int t = 0; t < s; ++t)
            if (r->stations[t].address == a) return kTwiceAddress;
    }
    const int own = PositionOf(*r, OwnAddress());
    if (own == 0) return kOwnAbsent;
    r->ownStation = static_cast<std::uint8_t>(own);
    const BirIOInfo io = OwnIO();
    for (int s = 0; s < r->stationCount; ++s)
        if (const std::uint32_t code = CheckStation(r->stations[s], s + 1 == own, io)) return code;
    return 0;
}

bool LogCheck(int point) {
    char line[64];
    std::snprintf(line, sizeof line, "COMC_Cnt ParameterCheck ERROR!! %s %d\n", "Comc_compo", point);
    TRS_SysLogWrite(kComcCtlKind, line);
    return false;
}

// CTL's own check of a table it is to store; failures only log.
bool TableSound(const GroupInfoRecord& r, std::uint32_t own) {
    if (r.order != 1 && r.order != 2) return LogCheck(315);
    if (r.stationCount == 0 || r.stationCount > 16) return LogCheck(326);
    for (int s = 0; s < r.stationCount; ++s) {
        const std::uint32_t a = r.stations[s].address;
        if (a == 0 || a == 0xFFFFFFFFu) return LogCheck(340);
        for (int t = 0; t < s; ++t)
            if (r.stations[t].address == a) return LogCheck(354);
    }
    if (PositionOf(r, own) == 0) return LogCheck(376);
    for (int s = 0; s < r.stationCount; ++s) {
        const GroupStation& st = r.stations[s];
        const int slots = SlotsOf(st.kind);
        if (slots == 0) return LogCheck(454);
        if (st.slotCount != slots) return LogCheck(466);
        int counted = 0;
        for (int j = 0; j < slots; ++j) {
            const std::uint8_t k = st.slotKind[j];
            if (k != 1 && k != 2 && k != kDoubleSecond) return LogCheck(495);
            // The first slot of a two-slot module counts for both and its 255 mark for nothing: 1,
            // 2, 255, 1 gives 1 + 2 + 0 + 1 = 4.
            counted += k == 1 ? 1 : k == 2 ? 2 : 0;
        }
        if (counted != slots) return LogCheck(504);
    }
    return true;
}

// Closes the links to stations the new table no longer holds and opens those this station is
// to open to the stations it newly holds.
void UpdateStationLinks(const GroupInfoRecord& next, int ownNext, std::uint32_t own) {
    for (const ComcLink& link : StationLinks())
        if (link.address != 0 && PositionOf(next, link.address) == 0)
            COMP_CloseBase(link.address, link.peerPort, link.localPort, nullptr);
    for (int s = 0; s < Stations(next); ++s) {
        const std::uint32_t a = next.stations[s].address;
        // Of two stations the one with the higher address opens the link, so a pair does not open
        // it twice: 0x0A000002 opens to 0x0A000001 but not to 0x0A000003. PeerOf applies the same
        // rule.
        if (s + 1 == ownNext || a == 0 || PositionOf(g_line, a) != 0 || a >= own) continue;
        COMP_OpenBase(a, nullptr);
    }
}

struct Neighbour {
    int module;
    std::uint32_t station;
};

// The own slot record: this station's kind and its modules' slot kinds.
BirIOInfo OwnSlots() {
    BirIOInfo io = OwnIO();
    // A kind-5 station's own record uses other slot values than the stored line, so they are
    // replaced by 1, 1, which Next and Back can walk.
    if (io.stationKind == 5) {
        std::memset(io.slotKind, 0, sizeof io.slotKind);
        io.slotKind[0] = io.slotKind[1] = 1;
    }
    return io;
}

void LockLine(const char* caller) {
    // Retries after any failure, printing a line each time, whereas Lock treats everything but a
    // time-out as fatal.
    for (;;) {
        ERROR_INFO st{};
        if (OSLockObject(kLineSem, 3000, &st, 0)) return;
        BasePrintf("OSLockObject ERROR !! in %s()\n", caller);
    }
}

void UnlockLine(const char* caller) {
    if (OSUnlockObject(kLineSem, nullptr, 0)) return;
    BasePrintf("OSUnlockObject ERROR !! in %s()\n", caller);
    COMC_Fatal();
}

bool Next(int m, const BirIOInfo& io, Neighbour& out) {
    // With slots 1, 2, 255, 1, module 2 leads to 4 and module 1 to 2. A slot holding 0 or 255
    // starts no module and has no successor.
    const int candidate = io.slotKind[m - 1] == 2 ? m + 2 : io.slotKind[m - 1] == 1 ? m + 1 : 0;
    if (candidate == 0) return false;
    // Within this station the neighbour's station address is given as 0.
    if (candidate <= SlotsOf(io.stationKind)) {
        out = {candidate, 0};
        return true;
    }
    // Past the last slot the search goes to module 1 of the following station. The 1-based own
    // position, used as an index, already names that station; the last station of the line has
    // none.
    if (g_ownStation == 0 || g_ownStation >= Stations(g_line)) return false;
    out = {1, g_line.stations[g_ownStation].address};
    return true;
}

bool Back(int m, const BirIOInfo& io, Neighbour& out) {
    if (io.slotKind[m - 1] != 1 && io.slotKind[m - 1] != 2) return false;
    if (m >= 2) {
        // With slots 1, 2, 255, 1, module 4 finds 255 before it and goes back to 2, the slot where
        // that module starts.
        const int candidate = io.slotKind[m - 2] == kDoubleSecond ? m - 2 : m - 1;
        out = {candidate, 0};
        return candidate != 0;
    }
    if (g_ownStation < 2 || g_ownStation > Stations(g_line)) return false;
    // Two less than the 1-based own position is the index of the preceding station; the test above
    // keeps it from going below 0.
    const GroupStation& prev = g_line.stations[g_ownStation - 2];
    int n = SlotsOf(prev.kind);
    if (n == 0) return false;
    // If the preceding station ends in 2, 255, its last module starts one slot earlier: with 4
    // slots the answer is 3.
    if (prev.slotKind[n - 1] == kDoubleSecond) --n;
    if (n < 1 || (prev.slotKind[n - 1] != 1 && prev.slotKind[n - 1] != 2)) return false;
    out = {n, prev.address};
    return true;
}

// Shared frame of both lookups: `find` does the search under the line semaphore, and the output
// pointers, either of which may be null, are written on success alone.
int FindNeighbour(int m, int* module, std::uint32_t* station, ERROR_INFO* status, const char* caller,
              bool (*find)(int, const BirIOInfo&, Neighbour&)) {
    if (status) *status = {0, 0};
    if (m < 1 || m > 8) {
        if (status) *status = {COMC_E_NO_MODULE, 0};
        return 0;
    }
    // Read before the semaphore is taken, so that the line table is not held during the IO record
    // read.
    const BirIOInfo io = OwnSlots();
    LockLine(caller);
    Neighbour n{};
    const bool found = find(m, io, n);
    UnlockLine(caller);
    if (!found) {
        if (status) *status = {COMC_E_NO_MODULE, 0};
        return 0;
    }
    if (module) *module = n.module;
    if (station) *station = n.station;
    return 1;
}

}  // namespace

void ResetLineTable() {
    g_line = GroupInfoRecord{};
    g_ownStation = 0;
}

Peer PeerOf(std::uint32_t address) {
    const std::uint32_t own = OwnAddress();
    Lock(kLineSem);
    // Without a stored table no address counts as a peer.
    const int at = g_ownStation != 0 ? PositionOf(g_line, address) : 0;
    const bool isPeer = at != 0 && at != g_ownStation;
    Unlock(kLineSem);
    return {isPeer, isPeer && address < own};
}

void CntSetLineTable(CmmBlock* block) {
    GroupInfoRecord next{};
    // The copy stops at the block's size, and the size test below then refuses a short block
    // instead of storing a half-filled record.
    std::memcpy(&next, block->pst_data, std::min<std::size_t>(sizeof next, block->us_size));
    const std::uint32_t own = OwnAddress();
    if (block->us_size < sizeof next || !TableSound(next, own)) {
        COMC_ReleaseMsg(block, nullptr);
        return;
    }
    Lock(kLineSem);
    const int ownNext = PositionOf(next, own);
    // Must run before g_line is replaced; afterwards every station would look known and no link
    // would be opened.
    UpdateStationLinks(next, ownNext, own);
    g_line = next;
    g_ownStation = static_cast<std::uint8_t>(ownNext);
    g_line.ownStation = g_ownStation;
    Unlock(kLineSem);
    if (block->us_msg_type == kSavedLineTable) BIR_SetLogicId(&g_line, g_ownStation, nullptr);
    COMC_ReleaseMsg(block, nullptr);
}

}  // namespace comc

using namespace comc;

// Runs in the registering task. An answer of 1 means the table was queued, not yet stored: the
// control task checks it again with TableSound and may still drop it.
int COMC_SetLineTable(GroupInfoRecord* record, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (const std::uint32_t code = CheckRecord(record)) {
        if (status) *status = {code, 0};
        return 0;
    }
    std::uint16_t task = 0;
    Kw_GetTaskId(&task, nullptr, 0);
    CmmBlock* block = nullptr;
    ERROR_INFO st{};
    if (!CMM_Get_Mem(task, CMM_POOL_LARGE, 1, &block, &st)) {
        // A short pool is reported to the caller at once, whereas TakeBlocks would wait for
        // blocks; any other failure is fatal.
        if (st.ErrCode != CMM_E_SHORT) COMC_Fatal();
        if (status) *status = st;
        return 0;
    }
    block->us_size = sizeof(GroupInfoRecord);
    block->us_msg_type = kLineTable;
    block->us_module = kComcCtlKind;
    std::memcpy(block->pst_data, record, sizeof(GroupInfoRecord));
    TRS_TraceBlock(kComcCtlKind, TRS_SENT, block);
    const ComcQueueInfo q = COMC_Queue(COMC_CONTROL_QUEUE);
    if (!COMC_TryPostQueue(q.queue, block, kComcCtlKind, q.sem, q.flag, 0, status)) return 0;
    return 1;
}

int COMC_GetModuleNoNext(int module, int* next, std::uint32_t* station, ERROR_INFO* status) {
    return FindNeighbour(module, next, station, status, "COMC_GetModuleNoNext", Next);
}

int COMC_GetModuleNoBack(int module, int* back, std::uint32_t* station, ERROR_INFO* status) {
    return FindNeighbour(module, back, station, status, "COMC_GetModuleNoBack", Back);
}

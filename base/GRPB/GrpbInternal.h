#pragma once
// Group management's state: the one state block (its first 5520 bytes are GrpInfo.cfg, so its
// layout is a file format), the tables of stations, members and groups inside it, and what the
// sources of the module share. Everything here is touched under semaphore 185 only.
#include "base/BIR/BIR.h"
#include "base/COMAPI/COMAPIB.h"
#include "platform/CmmTimer.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

namespace grpb {

inline constexpr int kStateSem = 185, kQueueSem = 186;
inline constexpr std::uint16_t kCommandFlag = 985, kTimerFlag = 986;
inline constexpr std::uint16_t kWaiterCode = 14;
inline constexpr std::uint16_t kLogModule = 23;  // "GROUPAPB"
inline constexpr std::uint16_t kCommandGroup = 0x0400;
inline constexpr std::size_t kMessageBytes = 2468;
inline constexpr int kStations = 16, kSlots = 8, kGroups = 33, kMaxGroup = 32;
inline constexpr std::uint8_t kNoStation = 255, kGroupUnused = 255;

inline constexpr std::uint32_t kOk = 0x6100;
inline constexpr std::uint32_t kRegisterFailed = 0x61A2, kBusy = 0x61A3, kTooLong = 0x61A4, kOwnGroupInUse = 0x61A6,
                               kWrongState = 0x61A7, kNotConfigured = 0x61A8, kConfiguring = 0x61A9,
                               kNotHome = 0x61AA, kTimerFailed = 0x61AB, kSendFailed = 0x61AC,
                               kReplyFailed = 0x61AD, kNoAnswer = 0x61AE, kGroupTooHigh = 0x61B9,
                               kNoGroup = 0x61BA, kNotContiguous = 0x61BB, kFailedMembers = 0x61BF,
                               kFileFailed = 0x61F2;

// Command codes.
inline constexpr std::uint32_t kReserve = 0x40000C1, kStatusNotice = 0x40000C2, kCarryOut = 0x40000C3,
                               kCarryOutMembers = 0x40000C4, kRelease = 0x40000C5;

// Events: configuration 1 to 4 (4 the configuration time-out), group commands 5 to 13.
enum Event : std::uint8_t {
    kBegin = 1, kData, kEnd, kConfigTimeout, kReserveA, kReserveB, kHoldTimeout, kCarryA, kCarryB, kAnswer,
    kAnswerTimeout, kReleaseA, kReleaseB
};
// Configuration states.
enum ConfigState : std::uint8_t { kUnconfigured, kConfiguringNew, kConfigured, kConfiguringTables };
// Group states.
enum GroupState : std::uint8_t { kIdle, kReserved, kExecuting, kCancelRequested };

// Timer ids: the event in the upper 16 bits, the group in the low byte.
inline constexpr std::uint32_t kConfigTimerId = 0x40000, kHoldTimerId = 0x70000, kAnswerTimerId = 0xB0000;
inline constexpr std::int32_t kConfigTicks = 600, kHoldTicks = 300, kAnswerTicks = 40;

struct MemberEntry {
    std::uint8_t slotBit;
    std::uint8_t logicalId;
    std::uint8_t group;
    std::uint8_t answered;
    std::uint32_t result;
    std::uint32_t subResult;
};
struct StationRecord {
    std::uint32_t address;  // host order
    std::uint8_t reserved[3];
    std::uint8_t count;
    MemberEntry entries[kSlots];
};
struct GroupRecord {
    std::uint8_t state;
    std::uint8_t requester;
    std::uint8_t command;
    std::uint8_t sequence;
    std::uint8_t firstStation;
    std::uint8_t firstEntry;
    std::uint8_t entryCount;
    std::uint8_t outstanding;
    std::uint8_t dropCount;
    std::uint8_t reserved[3];
    std::uint32_t timer;          // the file's timer word; always 0 here (see Runtime)
    std::uint32_t replyHandle[2];  // the file's reply handle; always 0 here (see Runtime)
};
// The station and group tables, as they lie in the state block from offset 16.
struct Tables {
    StationRecord stations[kStations];
    std::uint8_t reserved[3];
    std::uint8_t highestGroup;
    GroupRecord groups[kGroups];
};
struct StateBlock {
    std::uint16_t commandFlag;
    std::uint16_t timerFlag;
    std::uint16_t task;
    std::uint8_t reserved6;
    std::uint8_t updateKind;
    std::uint8_t configState;
    std::uint8_t stationCount;
    std::uint8_t ownStation;  // index
    std::uint8_t configDropCount;
    std::uint32_t configTimer;  // always 0 here (see Runtime)
    Tables tables;
    std::uint8_t lastDest[16];
    std::uint8_t lastSource[16];
    GroupInfoRecord stored;
    std::uint32_t recordAddress;  // a memory address on the machine: written 0
    std::uint32_t replyHandle[2];  // always 0 here (see Runtime)
    std::uint32_t commandCode;
    std::uint8_t message[kMessageBytes];
    std::uint16_t messageLength;
    std::uint8_t event;
    std::uint8_t itemSet;
    std::uint8_t reserved5512;
    std::uint8_t group;
    std::uint8_t requester;
    std::uint8_t slotBit;
    std::uint8_t command;
    std::uint8_t sequence;
    std::uint8_t dId;
    std::uint8_t reserved5519;
    std::uint32_t dResult;
    std::uint32_t dSubResult;
};
static_assert(sizeof(MemberEntry) == 12 && sizeof(StationRecord) == 104 && sizeof(GroupRecord) == 24);
static_assert(offsetof(StateBlock, tables) == 16 && offsetof(StateBlock, tables.highestGroup) == 1683 &&
              offsetof(StateBlock, tables.groups) == 1684 && offsetof(StateBlock, lastDest) == 2476 &&
              offsetof(StateBlock, stored) == 2508 && offsetof(StateBlock, recordAddress) == 3024 &&
              offsetof(StateBlock, commandCode) == 3036 && offsetof(StateBlock, message) == 3040 &&
              offsetof(StateBlock, messageLength) == 5508 && offsetof(StateBlock, dResult) == 5520 &&
              sizeof(StateBlock) == 5528);
inline constexpr std::size_t kFileBytes = 5520;

// What the file cannot hold on this machine: reply handles and the record are pointers (the
// timers' records are kept by the timer code in GrpbTask.cpp).
struct Runtime {
    ComapiReplyHandle reply;                // of the command being served
    ComapiReplyHandle groupReply[kGroups];  // of the 'A' requester waiting for a group's result
    const GroupInfoRecord* record = nullptr;  // the record being applied
};

StateBlock& State();
Runtime& Run();

// --- items (GrpbItems.cpp) ---
// Parses the message buffer's items; fills the current message's fields of the state block.
// Answers {kOk, kOk} or the item error with its offset.
ERROR_INFO ParseItems();
// The kind of the last parsed message (1 to 5), 0 for a set of items that has none.
int MessageKind();
// Message builders into the message buffer (length stored).
void BuildStatusMessage(std::uint32_t code, std::uint32_t sub);
void BuildRequesterMessage(std::uint8_t requester);
void BuildCommandMessage(std::uint8_t requester, std::uint8_t command, std::uint8_t sequence);
// The result message of group g; with `all` every member is listed with `code, sub`. Answers
// the status: {0, 0} when no member is listed, else {kFailedMembers, 0}.
ERROR_INFO BuildResultMessage(int g, const ERROR_INFO* all);

// --- members and sending (GrpbSend.cpp) ---
// Calls fn(station index, entry) for each member of g in entry order.
template <typename Fn>
void ForEachMember(int g, Fn fn);
// Sends `code` with the message buffer to a module slot of a station, or to a station's base.
bool SendToModule(int station, std::uint8_t slotBit, std::uint32_t code, int point, ERROR_INFO* status);
bool SendToBase(int station, std::uint32_t code, const void* data, std::uint32_t size, int point,
                ERROR_INFO* status);
// Replies through a handle with the message buffer (or nothing) and the status; 0x6100 goes as 0.
void Reply(ComapiReplyHandle handle, bool withMessage, std::uint32_t code, std::uint32_t sub, int point);
void ErrorLog(int point, std::uint32_t main, std::uint32_t sub);

// --- timers (GrpbTask.cpp) ---
// Starts a one-shot timer of the id; false with the timer's status on failure.
bool StartTimer(std::uint32_t id, std::int32_t ticks, ERROR_INFO* status);
// Cancels a timer of the id; false (and the matching drop count raised) when it had already fired.
bool CancelTimer(std::uint32_t id);

// --- configuration (GrpbConfig.cpp) and groups (GrpbGroups.cpp) ---
// Runs an event through the configuration table; answers 1 or 0 with the status.
int DispatchConfig(Event ev, ERROR_INFO* status);
// A group command (events 5 to 13) in configuration state 2, or a group time-out.
void GroupStep(Event ev);
// A group command in configuration states 0, 1 and 3.
void RefuseWhileConfiguring(Event ev);

template <typename Fn>
void ForEachMember(int g, Fn fn) {
    StateBlock& b = State();
    if (g <= 0 || g > kMaxGroup) return;
    const GroupRecord& gr = b.tables.groups[g];
    int s = gr.firstStation, e = gr.firstEntry;
    while (s < b.stationCount && s < kStations) {
        StationRecord& st = b.tables.stations[s];
        if (e >= st.count) {
            ++s;
            e = 0;
            continue;
        }
        if (st.entries[e].group != g) return;
        fn(s, st.entries[e]);
        ++e;
    }
}

}  // namespace grpb

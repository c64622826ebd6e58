#pragma once
// Inside the host-channel task: the channel records, the boxes and the handlers of its state
// machine. Only the task touches the channels; other tasks only append to the boxes.
#include "base/ZIBPC/HostBox.h"
#include "base/ZIBPC/ZIBPC.h"
#include "platform/CmmTimer.h"

#include <cstdint>

namespace zibpc {

enum State : std::uint32_t { kIdle = 0, kConnecting = 1, kLogonSent = 2, kOnline = 3 };
// Send states 0-2 nothing to do, 3 ready, 4 a frame half sent; receive states 2 header, 3 waiting
// for blocks, 4 data.
inline constexpr std::uint32_t kSendIdle = 0, kSendWatch = 2, kSendReady = 3, kSendBlocked = 4;
inline constexpr std::uint32_t kRecvIdle = 0, kRecvHeader = 2, kRecvWaitBlocks = 3, kRecvData = 4;
// Timer kinds, ORed with the channel's kind bit in a time-out's kind word.
inline constexpr std::uint32_t kTimerConnect = 1, kTimerKeepAlive = 2, kTimerRecvBlock = 3;

struct Timer {
    bool active = false;
    TimRecord* id = nullptr;
};

struct Channel {
    std::uint8_t code = 0;
    std::uint32_t state = kIdle;
    std::uint32_t sendState = kSendIdle;
    std::uint32_t recvState = kRecvIdle;
    std::int32_t socket = -1;
    std::uint32_t connectCount = 0;
    Timer connectTimer;
    std::uint32_t keepAliveMisses = 0;
    Timer keepAliveTimer;
    std::uint32_t recvRetries = 0;
    Timer recvTimer;
    CmmBlock* report = nullptr;  // kept for the one report of the connection's end
    std::uint32_t reserved[2] = {0, 0};
    std::uint32_t logonId = 0;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    CmmBlock* sending = nullptr;  // block being sent, from sendOffset
    std::uint32_t sendOffset = 0;
    CmmBlock* sendHead = nullptr;  // blocks still to send, linked through pst_link
    CmmBlock* sendTail = nullptr;
    CmmBlock* recvFirst = nullptr;
    std::uint32_t recvTotal = 0;
    std::uint32_t recvRemaining = 0;
    CmmBlock* recvCurrent = nullptr;
    std::uint32_t headerCount = 0;
    std::uint8_t header[kZibpcHeaderSize] = {};
};

// Channel records in the order USER, JOB, LINE.
inline constexpr int kChannels = 3;
Channel& ChannelAt(int index);
// Index of a channel code (-1 for another code); kind bit of its time-outs.
int ChannelIndex(std::uint8_t code);
std::uint32_t ChannelKindBit(int index);
const char* ChannelName(int index);

// The task's identity and status record.
std::uint16_t TaskId();
ERROR_INFO& TaskStatus();

// Fatal stop of the task: the code goes into the task's status, then the fatal-error report.
[[noreturn]] void Fatal(std::uint32_t code);
void FatalNoReturn(std::uint32_t code);  // the same, as a plain function pointer for the boxes

// Boxes: index 0 time-outs (901), 1 to 3 requests of USER, JOB, LINE (902 to 904).
inline constexpr int kBoxes = 4;
HostBox& BoxAt(int index);

// Starts a timer of the channel with its kind word; a failure is fatal 24863.
void StartTimer(Channel& ch, Timer& timer, std::uint32_t kind, std::int32_t ticks);
// Cancels the timer when active (a timer no longer running is fine) and forgets it.
void CancelTimer(Timer& timer);

// Hands a message to the data-request manager (toData) or to the channel owner; false when the
// receiver refused it.
bool HandOver(bool toData, CmmBlock* block);

// Frees a chain; a failure is written to the trace only (the block is lost, not reused).
void FreeChain(CmmBlock* block);

// Event dispatch through the state matrix: answers the handler's answer.
struct Input {
    Channel* ch;
    int event;
    CmmBlock* block;  // the request or time-out; null for socket events; the handler may take it
};
void Dispatch(Input& in);

// Reset of a channel: frees what it holds, cancels its timers, clears its fields (code kept).
void ResetChannel(Channel& ch);

}  // namespace zibpc

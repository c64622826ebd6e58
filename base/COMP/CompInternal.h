#pragma once
// The socket package's settings, connection table and event log, shared by its files.
#include "base/COMP/COMP.h"
#include "platform/CmmBlock.h"

#include <atomic>
#include <cstdint>

namespace comp {

inline constexpr std::uint16_t kModuleId = 9;  // "COMP"
inline constexpr int kSendSem = 111, kRequestSem = 184;
inline constexpr int kSendFlag = 946, kConnectFlag = 983, kCloseFlag = 984;
inline constexpr int kEntries = 20;
inline constexpr int kListenPorts = 20;
// The socket layer's status word that no caller survives: the task stops.
inline constexpr std::uint32_t kSocketDead = 0xD803;

struct Settings {
    std::uint32_t ownAddress = 0x7F000001;  // host order
    std::uint32_t servicePort = 0;
    std::uint32_t exclusivePort = 0;
    std::uint32_t listenPorts[kListenPorts] = {};  // up to the first 0
    std::uint32_t intervalA = 300, retryA = 1, intervalB = 300, retryB = 1;
};
// Read once by COMP_CmmRoot: the defaults, or the [COMP] section of WoxBase.ini.
const Settings& TheSettings();
void LoadSettings();

enum State : std::uint32_t { kFree = 0, kListening = 1, kAccepted = 2, kConnecting = 3, kConnected = 4 };
enum KeepAlive : std::uint32_t { kNoKeepAlive = 0, kRequestDue = 1, kWaiting = 2, kExpired = 3 };

// The log reasons used here (their texts are in CompLog.cpp).
enum Reason {
    kRecvZero = 0, kRecvError = 1, kSendError = 2, kConnectError = 3, kCSocketError = 4, kAcceptError = 5,
    kConnectTimeout = 7, kLengthOver = 8, kKeepAliveTimeout = 9, kRequest = 10, kSamePort = 11, kTracePort = 12,
    kTypeError = 13, kListen = 14, kAccept = 15, kConnect = 16, kConnectWait = 17, kSSocketError = 18,
    kSendToClose = 19, kLengthUnmatch = 20, kNullPointer = 21, kNoMemory = 22, kOsError = 23,
    kGetMemError = 26, kRelMemError = 27, kSSocketDead = 28, kCSocketDead = 29, kAcceptDead = 30, kConnectDead = 31,
    kSelectDead = 32, kSendDead = 33, kRecvDead = 34, kStartTimerError = 35, kCancelTimerError = 36, kCloseBaseError = 37,
    kOtherError = 38,
};
// " <text> <%08lx:%08lx>" and, for a connection, "IP:%08lx SPORT:%d BPORT:%d".
void Log(Reason reason, std::uint32_t word0 = 0, std::uint32_t word1 = 0);
void LogConnection(Reason reason, std::uint32_t peer, std::uint32_t peerPort, std::uint32_t localPort,
                   std::uint32_t word0 = 0, std::uint32_t word1 = 0);
// Logs and ends the task with the fatal-error report of module 3.
[[noreturn]] void Dead(Reason reason, std::uint32_t code);

// The ticks of a timer on the base's test time scale.
std::int32_t Ticks(std::int32_t ticks);

// The requests of COMC's tasks, taken by the task.
struct CloseRequest {
    std::uint32_t address, peerPort, localPort;
};
int TakeConnects(std::uint32_t out[30]);
int TakeCloses(CloseRequest out[30]);
CmmBlock* TakeSendRequest();
void QueueSendRequest(CmmBlock* block);

// The connection table's public view (for the socket list).
struct PublicEntry {
    std::atomic<std::uint32_t> state{0}, peer{0}, localPort{0}, peerPort{0};
};
PublicEntry* PublicEntries();

}  // namespace comp

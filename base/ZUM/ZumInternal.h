#pragma once
// Inside the logon manager: its context and the handlers of the user and server machines.
#include "base/ZIBPC/HostBox.h"
#include "base/ZUM/ZUM.h"
#include "base/ZUM/ZumLogon.h"
#include "platform/CmmTimer.h"

#include <cstdint>

namespace zum {

// User states (2 and 6 are not used) and server states.
enum UserState : std::uint16_t { kUserLogoff = 0, kWaitLogon = 1, kUserLogon = 3, kUserErrLogoff = 4, kUserErrWaitLogoff = 5 };
enum ServState : std::uint16_t { kOffline = 0, kLogonSent = 1, kLogoffSent = 2, kOnline = 3, kCancelling = 4 };
// Pending request kinds.
inline constexpr int kNone = -1, kInit = 0, kLogonJob = 1, kLogonLine = 2, kLogoff = 3;
inline constexpr int kServerNone = 9;  // no server event

struct Server {
    std::uint8_t channel = 0;
    std::uint16_t state = kOffline;
    TimRecord* timer = nullptr;
    CmmBlock* reserve = nullptr;  // one small block held while online
};

struct Context {
    std::uint16_t userState = kUserLogoff;
    int pending = kNone;
    CmmBlock* pendingBlock = nullptr;
    HostBox smallReserve, largeReserve;  // used by the task only, without semaphore
    TimRecord* userTimer = nullptr;
    LogonData logon;  // settings, addresses, errors, logon ids, hand-over
    Server job{130}, line{132};
    bool processEnd = false;  // the LOGOFF in progress is the process end's
};

Context& Ctx();
std::uint16_t TaskId();
[[noreturn]] void Fatal(std::uint32_t code, long line);
void FatalNoReturn(std::uint32_t code);

// One input: the block and its three events.
struct Input {
    CmmBlock* block;
    int userEvent;
    int jobEvent;
    int lineEvent;
};

// Runs the user handler of the event and state.
int RunUser(Input& in);

// Blocks.
CmmBlock* TakeReserve(HostBox& reserve);
void PutReserve(HostBox& reserve, CmmBlock* block);
void EmptyReserves();
void FreeChain(CmmBlock* block);
// Answers the pending request (by its kind) with the result, in its block; pending becomes none.
void AnswerPending(std::uint32_t result, std::uint32_t sub);
// Answers a request of `kind` in block `b` at once.
void AnswerRequest(int kind, CmmBlock* b, std::uint32_t result, std::uint32_t sub);
// Sends a logon or logoff frame for the channel (128 user, 130/132 servers) and starts its timer.
void SendRequest(std::uint8_t channel, bool logon);
// Sends a logoff indication of the server in the block (or a small reserve block).
void SendLogoffIndication(Server& s, CmmBlock* b);
// Cancels a timer of this task (a timer no longer running is fine) and forgets it.
void CancelTimer(TimRecord*& timer);
// Context reset; the servers' states stay.
void ResetContext();

LogonServer& ServerData(const Server& s);

// The process-end LOGOFF was asked for; the logoff-complete flag.
bool ProcessEnding();
void SetLogoffComplete();

}  // namespace zum

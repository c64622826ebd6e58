#pragma once
// The data-request manager's contexts and the helpers its receivers and handlers share. Only the
// ZDM task touches the contexts.
#include "base/ZDM/ZDM.h"
#include "base/ZIBPC/HostBox.h"
#include "platform/LittleEndian.h"

#include <cstdint>

namespace zdm {

inline constexpr int kRequestBlocks = 255;
inline constexpr int kCloseEntries = 8;
inline constexpr int kModules = 8;
inline constexpr int kBoxSemaphore = 102;         // guards the boxes and the notice slots
inline constexpr std::uint32_t kFatalSemaphore = 24877;
// The task's boxes (and their event flags): module requests, link errors, server answers, logon
// messages and time-outs.
inline constexpr std::uint16_t kRequestBox = 907, kLinkErrorBox = 908, kAnswerBox = 909, kLogonBox = 910,
                               kTimeOutBox = 911;

// Context states.
enum : std::uint8_t { kWaitLogon = 0, kLogonRequested = 1, kOnline = 2, kAnswerLost = 3 };
// Events of the state matrix.
enum : std::uint8_t {
    kEvLogonTimeOut = 0, kEvLogonOk, kEvLogonNg, kEvLogoff, kEvLostRetry, kEvRequest, kEvLinkFailed,
    kEvAnswer, kEvResponseTimeOut, kEvCloseRetry, kEvHoldTimeOut, kEventCount
};
// Timer kinds (timer parameter).
enum : std::uint8_t {
    kTimerResponse = 1, kTimerLogon = 2, kTimerLostRetry = 3, kTimerCloseRetry = 4, kTimerHold = 5
};
// Request block kinds.
enum : std::uint8_t { kOther = 0, kJobOpen = 1, kJobOpenOfFailedModule = 2 };

struct RequestBlock {
    bool inUse = false;
    std::uint8_t kind = kOther;
    std::uint8_t dataType = 0;
    std::uint16_t requestNo = 0;
    std::uint16_t echo = 0;
    std::uint32_t word4 = 0, module = 0, word12 = 0;
    TimRecord* timer = nullptr;
};

struct CloseEntry {
    std::uint8_t fileId[4] = {};
    std::uint32_t module = 0;  // 0: free
    bool pending = false;
    std::uint8_t dataType = 0;
};

struct Context {
    std::uint8_t state = kWaitLogon;
    std::uint8_t event = 0;
    std::uint8_t channel = 0;
    std::uint8_t linkType = 0;
    std::uint16_t api = 0;
    std::uint16_t number = 0;
    RequestBlock requests[kRequestBlocks];
    CloseEntry closes[kCloseEntries];
    std::uint32_t logonId = 0;
    TimRecord* logonTimer = nullptr;
    TimRecord* lostTimer = nullptr;
    TimRecord* closeTimer = nullptr;
    bool closeTimerActive = false;
    std::uint16_t counter = 0;
    std::uint16_t outstanding = 0;
    // Requests that arrived before the first logon of the context was answered (a logon refused
    // only because the logon manager was busy does not count): they wait for that answer instead
    // of being refused while the base is still starting, but no longer than the logon manager
    // waits for one answer of a server (the hold timer, started with the first logon request of
    // the context): a user server that never answers would otherwise keep them through a second
    // logon of its own.
    bool firstLogonAnswered = false;
    HostBox held;
    TimRecord* holdTimer = nullptr;
};

struct FailedModule {
    std::uint32_t module = 0;
    std::uint32_t errorWord = 0;
};

Context& JobContext();
Context& LineContext();
// Modules whose link failed, for the event being handled (count entries).
const FailedModule* FailedModules(int* count);
bool ModuleFailed(std::uint32_t module);

std::uint16_t TaskId();
[[noreturn]] void Exception(std::uint32_t code);
void FatalBox(std::uint32_t code);  // Exception as a plain function pointer for the boxes
void SysLog(const char* text);

// Runs the handler of the matrix cell {event, state} with the block (which may be null).
void Handle(Context& c, std::uint8_t event, CmmBlock* block);
// Serves what the box whose flag fired holds, as the task does for each event.
void Serve(std::uint16_t box);

// Platform helpers whose failures are fatal.
void FreeBlock(CmmBlock* block);
TimRecord* StartTimer(const Context& c, std::uint8_t kind, std::uint16_t index, std::int32_t ticks);
void CancelTimer(TimRecord* timer);  // a timer that has already run out is tolerated
CmmBlock* TakeSmallBlock();          // null when the pool is empty

// Bytes of a chain as one sequence (offsets across its blocks from pst_data on).
std::uint32_t ChainSize(const CmmBlock* chain);
bool ChainByte(const CmmBlock* chain, std::uint32_t offset, std::uint8_t* out);


}  // namespace zdm

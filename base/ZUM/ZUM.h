#pragma once
// The logon manager: keeps the base logged on to the host's user server and, on request of the
// data-request manager, to its job and line servers; answers every request once, tells the
// data-request manager when a job or line logon ends on its own, and logs everything off at the
// end of the process.
#include "platform/CmmBlock.h"

#include <cstdint>

// Message kinds of the logon manager's requests and answers (type 0 request, 1 answer).
inline constexpr std::uint16_t kZumMsgInit = 17;
inline constexpr std::uint16_t kZumMsgLogoff = 18;
inline constexpr std::uint16_t kZumMsgLogon = 19;
inline constexpr std::uint16_t kZumMsgLogoffInd = 20;  // type 2: a job or line logon ended
inline constexpr std::uint16_t kZumModuleKind = 4;
inline constexpr std::uint16_t kZumModuleCode = 5;
inline constexpr std::uint16_t kZumBox = 905;
inline constexpr std::uint16_t kZumTimeoutFlag = 906;

// Status codes of the logon manager.
inline constexpr std::uint32_t kZumBadBox = 24937;
inline constexpr std::uint32_t kZumNoAnswer = 24940;     // no answer within 180 s
inline constexpr std::int32_t kZumAnswerTicks = 1800;    // the 180 s of that wait, in timer ticks
inline constexpr std::uint32_t kZumRefused = 24942;      // the user machine does not take it now
inline constexpr std::uint32_t kZumNoPending = 24943;    // no pending request, or a reserve empty
inline constexpr std::uint32_t kZumNoResource = 24955;   // reserve blocks cannot be had
inline constexpr std::uint32_t kZumConflict = 24956;     // another request still pending
// Fatal stop codes.
inline constexpr std::uint32_t kZumFatalBox = 24865;
inline constexpr std::uint32_t kZumFatalSemaphore = 24866;
inline constexpr std::uint32_t kZumFatalTaskId = 24867;
inline constexpr std::uint32_t kZumFatalHandOver = 24868;
inline constexpr std::uint32_t kZumFatalFree = 24869;
inline constexpr std::uint32_t kZumFatalTimer = 24870;
inline constexpr std::uint32_t kZumFatalServer = 24871;
inline constexpr std::uint32_t kZumFatalState = 24872;

// Offsets of result and sub-code in the message header of INIT and LOGOFF answers.
inline constexpr std::size_t kZumUpperResult = 12;
inline constexpr std::size_t kZumUpperSubCode = 16;

// Receiver of the logon manager's messages; answers 1 when it took the block.
using ZumReceiver = int (*)(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status);
// Where LOGON answers and logoff indications go (the data-request manager; null frees them), and
// where INIT and LOGOFF answers go (by default COMC_SendMsgFromZUM). Set before the task runs.
void ZUM_SetReceivers(ZumReceiver dataManager, ZumReceiver upper);

// Creates semaphores 101 and 175, the box queue and the event flags 905 and 906.
int ZUM_Init(ERROR_INFO* status);
// The task (priority 98): logs on to the user server at once, then serves requests until the
// process-end logoff is complete.
void ZUM_Main(void* unused);
// Queues a block in the logon manager's box and sets flag 905 on behalf of `sender`.
int ZUM_SendMsgToZUM(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status);
// The process-end LOGOFF request.
int ZUM_RequestLogoff(ERROR_INFO* status);
// 1 once the process-end logoff is complete.
int ZUM_IsLogoffComplete();
// Waits at most `ms` for the process-end logoff to complete; answers the flag as then.
int ZUM_WaitLogoffComplete(std::uint32_t ms);
// Reads the host configuration and asks for a LOGOFF when it names another user server than
// address/port or cannot be read; answers 1, or whether the hand-over of the LOGOFF worked.
int ZUM_CheckHostChange(std::uint16_t sender, std::uint32_t address, std::uint16_t port, ERROR_INFO* status);
// The status as the task last left it (any task may read it), 21 words: user-server address,
// port, user state, USER logon id, USER error, sub-code, 0; then for JOB and LINE: address, port,
// state, logon id, error, sub-code, 0.
int ZUM_GetStatus(std::uint32_t out[21]);

// The receiver of INIT and LOGOFF answers: a LOGOFF answer with a result is sent again as a
// LOGOFF request after 20 ms (at most 101 times in a row); a LOGOFF answer with result 0 becomes
// an INIT request, so that the base logs on again; anything else is freed.
int COMC_SendMsgFromZUM(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status);

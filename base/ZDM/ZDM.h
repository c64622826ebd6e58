#pragma once
// The data-request manager: the base side of the modules' data-manager interface. It forwards
// every job or line data request that a module sends over the module link (data type 4) as a
// frame to the host's job or line server, sends each server answer back to the module that asked,
// answers every request exactly once (with the server's answer or an error code), keeps the two
// server logons up through the logon manager and closes on the server every file that a module
// opened and can no longer close because its link failed.
//
// ZDM_Init and ZDM_Main are declared in base/Main/ApEntries.h; ZDM_SendMsgFromBMCC and
// ZDM_NotifyLinkError (the module link's receiver and error callback) in base/BMCC/BmccUsers.h.
#include "base/Main/ApEntries.h"
#include "platform/CmmBlock.h"
#include "platform/CmmTimer.h"

#include <cstddef>
#include <cstdint>

// Result codes of the error answers to modules (result word at offset 16 of the answer header).
inline constexpr std::uint32_t kZdmLogonLost = 24964;    // the server logon ended while outstanding
inline constexpr std::uint32_t kZdmNoAnswer = 24965;     // no server answer within 50 s
inline constexpr std::uint32_t kZdmNotOnline = 24966;    // the context is not online
inline constexpr std::uint32_t kZdmTableFull = 24967;    // all 255 request blocks in use
// Status codes of the box functions.
inline constexpr std::uint32_t kZdmBadModule = 24961;    // module number outside 1 to 8
inline constexpr std::uint32_t kZdmNoBlock = 24962;      // no message block given

inline constexpr std::size_t kZdmAnswerHeader = 32;      // module header of requests and answers
inline constexpr std::size_t kZdmRequestHeader = 48;     // module header and room for the frame header
inline constexpr std::uint16_t kZdmModuleKind = 3;       // "ZDM" in the blocks it produces
inline constexpr std::uint16_t kZdmModuleCode = 6;       // its identity towards the OS layer and the link

// The ZIBPC task's receiver of JOB and LINE data answers (box 909).
int ZDM_SendMsgFromZIBPC(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status);
// The logon manager's receiver of LOGON answers and logoff indications (box 910).
int ZDM_SendMsgFromZUM(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status);
// 24 bytes: for the job and then the line context: state, event, channel code, link type (u8
// each), outstanding count and request counter (u16 each). 0 when `length` is below 24.
int ZDM_GetStatus(void* buffer, std::uint32_t* length);
// The timer callback of the manager's timers: queues the time-out in box 911.
int ZDM_TimerExpired(std::uint16_t owner, TimRecord* timer, std::uint32_t parameter);

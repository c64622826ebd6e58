#pragma once
// The host-channel task: the base's TCP client connections USER, JOB and LINE to the host's user,
// job and line servers. The logon manager hands it logon, logoff and data requests in message
// blocks; it connects, sends, keeps each connection alive and hands every frame the server sends
// back to the channel's owner.
//
// A message block about a channel starts its data area with a ZibpcMsgHeader (32 bytes); a frame
// follows it: pst_data points at the frame header and us_size counts header and data in the first
// block (at most kZibpcFirstBlockData data bytes), further blocks of the chain hold 4096 bytes
// each from the start of their data area.
#include "base/ZIBPC/ZibpcFrame.h"
#include "platform/CmmBlock.h"

#include <cstdint>

// Status codes of the channels (result code of the messages this task produces).
inline constexpr std::uint32_t kZibpcLogonRefused = 24925;    // negative answer to the logon
inline constexpr std::uint32_t kZibpcNotIdle = 24926;         // logon request for a busy channel
inline constexpr std::uint32_t kZibpcBadHeader = 24927;       // invalid frame header received
inline constexpr std::uint32_t kZibpcKeepAliveLost = 24928;   // frame still half sent twice
inline constexpr std::uint32_t kZibpcNoResource = 24929;      // memory, socket or connect failed
inline constexpr std::uint32_t kZibpcConnectTimeout = 24931;  // connection not made in time
inline constexpr std::uint32_t kZibpcLogonCancelled = 24932;  // logoff during a logon
inline constexpr std::uint32_t kZibpcServerClosed = 24933;    // server closed or ended the link
// Fatal stop codes.
inline constexpr std::uint32_t kZibpcFatalBadBox = 24856;
inline constexpr std::uint32_t kZibpcFatalSemaphore = 24857;
inline constexpr std::uint32_t kZibpcFatalTaskId = 24858;
inline constexpr std::uint32_t kZibpcFatalHandOver = 24859;
inline constexpr std::uint32_t kZibpcFatalFetch = 24860;
inline constexpr std::uint32_t kZibpcFatalSweep = 24861;
inline constexpr std::uint32_t kZibpcFatalTimer = 24863;
inline constexpr std::uint32_t kZibpcFatalHandler = 24864;

// Message kinds (us_msg_kind) and types (us_msg_type) of the channel messages.
inline constexpr std::uint16_t kZibpcMsgLogon = 1;
inline constexpr std::uint16_t kZibpcMsgLogoff = 2;
inline constexpr std::uint16_t kZibpcMsgAlarm = 3;
inline constexpr std::uint16_t kZibpcMsgData = 4;
inline constexpr std::uint16_t kZibpcMsgTimeout = 128;
inline constexpr std::uint16_t kZibpcTypeRequest = 0;
inline constexpr std::uint16_t kZibpcTypeAnswer = 1;
inline constexpr std::uint16_t kZibpcTypeIndication = 2;

inline constexpr std::uint16_t kZibpcModuleKind = 5;  // module kind id of the blocks it produces
inline constexpr std::uint16_t kZibpcModuleCode = 4;  // its identity towards the OS layer
inline constexpr int kZibpcSemaphore = 100;
inline constexpr std::uint16_t kZibpcTimeoutBox = 901;  // 902 USER, 903 JOB, 904 LINE

inline constexpr std::size_t kZibpcMsgHeaderSize = 32;
inline constexpr std::size_t kZibpcFrameOffset = kZibpcMsgHeaderSize;  // frame header in the data area
inline constexpr std::size_t kZibpcFirstBlockData = CMM_LARGE_DATA - kZibpcMsgHeaderSize - kZibpcHeaderSize;

// The message header at the start of a block's data area.
struct ZibpcMsgHeader {
    std::uint8_t code = 0;
    std::uint32_t logonId = 0;
    std::uint32_t result = 0;
    std::uint32_t subCode = 0;
    std::uint32_t address = 0;  // logon requests: server IPv4 address, host order
    std::uint16_t port = 0;     // logon requests: server port
};

// Start of a block's data area, whatever pst_data points at now.
inline std::uint8_t* CmmDataArea(CmmBlock* b) { return reinterpret_cast<std::uint8_t*>(b + 1); }
inline const std::uint8_t* CmmDataArea(const CmmBlock* b) { return reinterpret_cast<const std::uint8_t*>(b + 1); }

ZibpcMsgHeader ZibpcReadMsgHeader(const CmmBlock* b);
// Writes all 32 bytes (the reserved ones 0).
void ZibpcWriteMsgHeader(CmmBlock* b, const ZibpcMsgHeader& m);
// The frame header of a block whose pst_data points at it.
inline std::uint8_t* ZibpcFrameArea(CmmBlock* b) { return CmmDataArea(b) + kZibpcFrameOffset; }

// Receiver of the messages this task produces: answers 1 when it took the block.
using ZibpcReceiver = int (*)(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status);
// Where messages go: data answers and indications of JOB and LINE to `data` (the data-request
// manager), every other message to `owner` (by default the logon manager). A null `data`
// receiver frees those messages. Set before the task runs.
void ZIBPC_SetReceivers(ZibpcReceiver owner, ZibpcReceiver data);

// Creates semaphore 100, the box queues and event flags 901 to 904; answers 0 when the semaphore
// or the flags cannot be made.
int ZIBPC_Init(ERROR_INFO* status);
// The task (priority 98); never returns.
void ZIBPC_Main(void* unused);
// Queues a request block in the box of the channel its message header names and sets the box's
// flag on behalf of `sender`. Another channel code is a fatal stop (24856).
int ZIBPCSendMessage(std::uint16_t sender, CmmBlock* block, ERROR_INFO* status);
// The status as the task last left it (any task may read it): ten words per channel (USER, JOB,
// LINE): address, port, state, send state, receive state, socket, logon id, the two reserved
// words, 0.
int ZIBPC_GetStatus(std::uint32_t out[30]);

#pragma once
// The module-link server: one TCP server link per module and port (link index = (module - 1) x 2
// + port). Each link has a send task that runs the link state machine (listen, accept, send,
// close, reconnect) and a receive task that reads link frames and hands them to BMCC. Link frames
// are a 20-byte little-endian header, the payload, pad bytes to a multiple of 4 and the end word
// 0xFFFFFFFF; a received payload above 1,048,576 bytes breaks the receive side.
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t BMCP_E_PORT_COUNT = 0x618B;    // a port count other than 2
inline constexpr std::uint32_t BMCP_E_NOT_SEND_OK = 0x618C;   // the link is not connected
inline constexpr std::uint32_t BMCP_E_SYNC_FAILED = 0x618D;   // a synchronous send was not sent

inline constexpr std::uint32_t kBmcpMaxRecvPayload = 1048576;
inline constexpr int kBmcpSendSem = 106;
inline constexpr int kBmcpRecvSem = 107;
inline constexpr int kBmcpWakeFlagBase = 914;
inline constexpr int kBmcpDoneFlagBase = 930;
inline constexpr std::uint16_t kBmcpModuleKind = 1;  // "BMCP_B"

// Link error bits reported to BMCC.
inline constexpr std::uint32_t BMCP_ERR_SEND = 1;
inline constexpr std::uint32_t BMCP_ERR_RECV = 2;
inline constexpr std::uint32_t BMCP_ERR_HEALTH = 4;
inline constexpr std::uint32_t BMCP_ERR_PULLED_OUT = 8;
inline constexpr std::uint32_t BMCP_ERR_CONNECT = 0x10;

// Link states of the send side.
enum BmcpLinkState : std::int32_t { S_INIT = 0, S_SEND_OK = 1, S_OBSTACLE = 2 };

// Creates the links of `modules` modules with `ports` ports each (ports must be 2, else
// BMCP_E_PORT_COUNT) and their tasks, then sends every link the module-connected event. Platform
// failures go to the fatal-error report (class 9).
int BMCP_Init(std::uint32_t baseId, std::uint32_t modules, std::uint32_t ports, ERROR_INFO* status);

// Queues a chain (link header in its first block) on the link's send task. Refused with
// BMCP_E_NOT_SEND_OK unless the link is connected (the chain stays with the caller). Sync 1 waits
// until the frame has been sent and hands the chain back (BMCP_E_SYNC_FAILED when it was not);
// urgent 1 queues an asynchronous send before the normal requests.
int BMCP_SendData(CmmBlock* chain, std::uint32_t module, std::uint32_t port, std::uint32_t sync,
                  std::uint32_t urgent, ERROR_INFO* status);

// The link's module no longer answers: clears its ready flag, shuts the connection down when it
// is still `socket`, and queues a health-check failure, so the link closes and listens anew.
// 0 when the module has no link.
int BMCP_CommErr(std::uint32_t module, std::uint32_t port, std::int32_t socket, ERROR_INFO* status);

// 256-byte status table of modules 1 to 8 for the maintenance report; 0 when the buffer is
// smaller (nothing written).
int BMCP_ReadLinkStatus(void* buffer, std::uint32_t* length);

// Send-side state of a link (S_INIT when there is none), for diagnostics and tests.
std::int32_t BMCP_LinkState(std::uint32_t module, std::uint32_t port);

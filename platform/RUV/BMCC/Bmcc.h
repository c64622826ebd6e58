#pragma once
// The data channel between the module's message users and the two module links: sends a message
// by its link type on the link that serves it, hands each received frame to the receiver of its
// link type, keeps a status per link type from the link statuses, warns a type's user at its
// link's first failure, and checks both links with a keep-alive.
//
// Send API for the module's users (the command layer, the data-manager channels):
//   BMCC_SendData(caller, first block, length = sum of us_size, device 0, link type, sync, status)
// An asynchronous send hands the chain to the link; a refused or synchronous send leaves it with
// the caller. Codes: 0x6188 the link of the type is not up, 0x6189 a bad argument, 0x618A a
// synchronous send was not sent (also when it could not be handed to the link in time).
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t kBmccLinkDown = 0x6188;
inline constexpr std::uint32_t kBmccBadArgument = 0x6189;
inline constexpr std::uint32_t kBmccSyncNotSent = 0x618A;

// Trace module ids of the link layers.
inline constexpr std::uint16_t kModuleIdBmcp = 14;
inline constexpr std::uint16_t kModuleIdBmcc = 15;
inline constexpr std::uint16_t kModuleIdComapi = 16;

// Creates the channel's objects and its keep-alive task, then the two links; 1 or 0.
int BMCC_Init(std::uint32_t spare, ERROR_INFO* status);
// Releases the channel's flags, semaphores and queues (after its tasks have ended).
void BMCC_Term();

int BMCC_SendData(std::uint32_t caller, CmmBlock* first, std::uint32_t length, std::uint32_t device,
                  std::uint32_t linkType, std::uint32_t sync, ERROR_INFO* status);
// Hands a received chain to its link type's receiver; 0 leaves the chain with the caller.
int BMCC_RecvDispatch(std::uint32_t caller, CmmBlock* chain, std::uint32_t device, ERROR_INFO* status);
// Merges a link status of a port (0 connected, else failure bits) into its link types.
int BMCC_LinkStatus(std::uint32_t device, std::uint32_t port, std::int32_t handle, std::uint32_t value);
// Hands out a type's reported failure bits and re-arms its first-failure notice.
int BMCC_ConsumeLinkReport(std::uint32_t caller, std::uint32_t linkType, std::uint32_t spare,
                           std::uint32_t* bits, ERROR_INFO* status);
// A type's status bits: 0 while its port is up, 0xF0000000 before its first connect.
int BMCC_ReadLinkStatusBits(std::uint32_t caller, std::uint32_t linkType, std::uint32_t spare,
                            std::uint32_t* bits, ERROR_INFO* status);
// Tells the base the module's position and group on link type 2 after a connect of a port; while
// port 0 is not up the message is owed and sent with port 0's own when it connects.
void BMCC_SendLinkUp();

// Takes the keep-alive echoes received since the last call (the keep-alive task's look for its
// echo): true when one carries the sequence number. The last echo's first block becomes the held
// block of the next keep-alive; the block held before and the rest of each echo are freed.
bool BMCC_TakeKeepAliveEchoes(std::uint32_t seq, CmmBlock** held);

// Takes one small block for the calling task, trying again every second while the pool is empty.
CmmBlock* BMCC_TakeSmallBlock();

#pragma once
// BMCC, the data channel between the base and its modules on top of the module links: messages
// are chains of message blocks with a data type 0 to 5 that chooses the link's port and, on the
// base, the receiver. It echoes the modules' health checks, keeps a table of link errors per data
// type and module, tells the data types' users when a module's link goes down or comes up, closes
// a link whose health check stops for 10 s, and resets the links between runs.
//
// BMCC_Init, IsConnectionReady and BMCC_ResetLinks are declared in base/Main/ApEntries.h.
#include "base/Main/ApEntries.h"
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t BMCC_E_NOT_CONNECTED = 0x6188;  // the link is not connected
inline constexpr std::uint32_t BMCC_E_PARAM = 0x6189;          // a bad argument
inline constexpr std::uint32_t BMCC_E_SYNC_FAILED = 0x618A;    // a synchronous send failed

inline constexpr std::uint32_t kBmccNeverConnected = 0xF0000000u;
inline constexpr int kBmccTypeCount = 6;
inline constexpr int kBmccModules = 8;
inline constexpr std::uint16_t kBmccModuleKind = 2;  // "BMCC_B"
inline constexpr int kBmccQueueSem = 103;
inline constexpr int kBmccErrorSem = 104;
inline constexpr int kBmccSuperviseSem = 105;
inline constexpr int kBmccSuperviseFlag = 912;
inline constexpr std::int32_t kBmccSuperviseCount = 10;  // supervision ticks of 1 s

// Sends a chain of `size` bytes (the sum of its blocks' us_size) to a module (1 to 8) with the
// data type (0 to 5) on the type's port; sync 0 or 1. An asynchronous chain that was sent belongs
// to the link; a refused one (BMCC_E_PARAM, BMCC_E_NOT_CONNECTED, BMCC_E_SYNC_FAILED) and a
// synchronous one stay with the caller.
int BMCC_SendData(std::uint32_t caller, CmmBlock* chain, std::uint32_t size, std::uint32_t module,
                  std::uint32_t type, std::uint32_t sync, ERROR_INFO* status);

// Hands a received frame to the receiver of its data type (link header word 2). Takes the chain
// in every case; 0 with BMCC_E_PARAM for a bad module number or data type (the chain released).
int BMCC_RecvDispatch(std::uint32_t caller, CmmBlock* chain, std::uint32_t module, ERROR_INFO* status);

// A link's new state: bits 0 when a module connected (its socket kept), else the failure bits.
// Calls the error and ready callbacks of the port's data types (with no BMCC semaphore held).
int BMCC_SetLinkState(std::uint32_t caller, std::uint32_t module, std::uint32_t port, std::int32_t socket,
                      std::uint32_t bits, ERROR_INFO* status);

// Acknowledges a reported link error of a data type: the reported bits; the ready callback when
// the link is already up again.
int BMCC_AckLinkErr(std::uint32_t caller, std::uint32_t type, std::uint32_t module, std::uint32_t* bits,
                    ERROR_INFO* status);

// The current error bits of a data type and module (0 connected, 0xF0000000 never connected).
int BMCC_ReadPresentErr(std::uint32_t caller, std::uint32_t type, std::uint32_t module, std::uint32_t* bits,
                        ERROR_INFO* status);

// Marks a link's listening socket as made (1) or gone (0); an index outside the table is ignored.
void SetConnectionReady(std::uint32_t index, std::uint32_t value);

// Test-only time scale of the link supervision: the environment variable WOX_LINK_TIME_SCALE, a
// whole number from 1 to 10, divides the timer ticks of one supervision tick (10 ticks of
// 100 ms), so that the 10 s supervision takes about 2 s at scale 10. Unset or invalid: 1.
std::int32_t BmccSupervisionTimerTicks();

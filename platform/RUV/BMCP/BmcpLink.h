#pragma once
// The module side of the module links: one TCP connection per (device, port) that the module
// opens to the base, each run by a send task (the link state machine) and a receive task (frames
// in, to the data channel), plus one bus-reset observer that reports the base as present.
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t kBmcpQueueOrSocket = 0x613F;
inline constexpr std::uint32_t kBmcpOsCall = 0x6140;
inline constexpr std::uint32_t kBmcpPortsPerDevice = 0x618B;
inline constexpr std::uint32_t kBmcpNotUp = 0x618C;
inline constexpr std::uint32_t kBmcpSyncNotSent = 0x618D;

// Event flag that wakes the bus-reset observer.
inline constexpr int kBmcpBusResetFlag = 913;

// Creates the links of a module position (ports per device must be 2) with their queues, flags
// and tasks, all registered with the module; 1, or 0 with the failing call's status.
int BMCP_Init(std::uint32_t position, std::uint32_t devices, std::uint32_t portsPerDevice,
              ERROR_INFO* status);
// Shuts every link connection down so that tasks blocked on them return.
void BMCP_ShutdownLinks();
// Closes what is left and releases the links' flags (after their tasks have ended).
void BMCP_Term();

// Posts a message (header filled) to a link: refused with 0x618C unless the link is up. An
// asynchronous post gives the chain to the link. A synchronous post waits until the link has
// sent it (0x618D when it was not sent, or could not be handed over within the reply time
// limit) and leaves the chain with the caller.
int BMCP_Post(CmmBlock* chain, std::uint32_t device, std::uint32_t port, std::uint32_t sync,
              std::uint32_t priority, ERROR_INFO* status);
// A failed health check of a port: the connection is shut down if it is still the link's, and
// the link goes through its health-check failure.
int BMCP_CommErr(std::uint32_t device, std::uint32_t port, std::int32_t handle, ERROR_INFO* status);

// Link state of a port (for tests and diagnostics).
std::int32_t BMCP_LinkState(std::uint32_t device, std::uint32_t port);

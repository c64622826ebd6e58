#pragma once
// Client side of the module-link sockets over Winsock 1.1. Every call traces its steps; the data
// calls also dump the bytes moved. Failures answer 0 with {-1, Winsock error} or a 0xD8xx socket
// status and the Winsock error.
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr std::uint32_t kCommSendRecvFailed = 0xD80D;
inline constexpr std::uint32_t kCommConnectInProgress = 0xD813;
inline constexpr std::int32_t kCommNoHandle = -1;

// Mode of CommCSocket: address and port as given, else device index and port index.
inline constexpr int kCommDirect = 1;

// Once per process: starts Winsock 1.1 ({-1, error} on failure) and reads the link ports of
// WoxBase.ini (the defaults stay when they are missing or invalid). Answers 1 once Winsock runs.
int CommInit(ERROR_INFO* status);

// Opens a TCP connection. Mode 1: `address` (host order) and `port` as given; any other mode:
// the address of device `address` (device 0 is 127.0.0.1) and link port `port` (0 or 1, else
// {-1, 0}). A non-blocking connect still under way answers 0 with {0xD813, error} and the handle.
// A `localAddress` other than 0 (host order) is bound first, so that the peer sees the connection
// come from it.
int CommCSocket(std::uint32_t address, std::uint32_t port, int nonBlocking, int spare, int mode,
                std::int32_t* handle, ERROR_INFO* status, std::uint32_t localAddress = 0);
// Sends once (a partial send shows in the count; a send that would block counts 0).
int CommSendData(std::int32_t handle, const void* data, std::uint32_t length, std::uint32_t* sent,
                 ERROR_INFO* status);
// Receives once; 0 bytes means the peer closed the connection.
int CommRecvData(std::int32_t handle, void* buffer, std::uint32_t size, std::uint32_t* received,
                 ERROR_INFO* status);
// Closes the connection; answers 1.
int CommClose(std::int32_t handle, ERROR_INFO* status = nullptr);
// Shuts both directions of a connection down, so that a task blocked on it returns; answers 1.
int CommShutdown(std::int32_t handle);

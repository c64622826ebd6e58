#pragma once
// Server side of the base programs' socket layer over Winsock 1.1, beside the client calls of the
// platform (platform/Socket/CommSocket.h: CommInit, CommCSocket, CommSendData, CommRecvData,
// CommClose). Every call traces its steps and answers 1 for success, 0 for failure with the
// status {-1, Winsock error} (detail 0 for a bad port index), {0xD801, error} for a failed select
// or {0xD808, error} for a select that found nothing ready.
#include "platform/ErrorInfo.h"
#include "w32/winsock.h"

#include <cstdint>

inline constexpr std::uint32_t kCommSelectFailed = 0xD801;
inline constexpr std::uint32_t kCommNothingReady = 0xD808;

// What the local wait waits for (both bits allowed).
inline constexpr int kCommWaitRead = 1;
inline constexpr int kCommWaitWrite = 2;

// A listening TCP socket. Unless `direct` is 1, `port` is the index (0 or 1) of a module-link
// port and the socket listens on 127.0.0.1 only; with `direct` 1 it is the port number and the
// socket listens on `address` (host order; a loopback address: the base serves this machine
// only). `reuse` 1 sets the address-reuse option.
int CommSSocket(std::uint32_t port, int backlog, std::uint16_t reuse, std::uint16_t direct, std::int32_t* socketOut,
                ERROR_INFO* status, std::uint32_t address = INADDR_LOOPBACK);

// Accepts one connection, waiting while none is there; the peer's IPv4 address and port in host
// order. `nonBlocking` 1 makes the new socket non-blocking.
int CommAccept(std::int32_t listening, std::uint16_t nonBlocking, std::uint32_t* peerAddress, std::uint16_t* peerPort,
               std::int32_t* socketOut, ERROR_INFO* status);

// (Re)connects a socket to the address (host order) and port; a connection already made answers 1.
// While the connect is under way it waits until the socket is writable and tries again, so a
// connection that failed meanwhile is reported with its error.
int CommConnect(std::int32_t socket, std::uint32_t address, std::uint16_t port, ERROR_INFO* status);

// One select; the count of ready sockets on success.
int CommSelect(int count, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout,
               int* found, ERROR_INFO* status);

// Waits without time limit until the socket is readable and/or writable (kCommWait* bits),
// selecting 1 s at a time; a socket in error also ends the wait. The count of ready sets on
// success, 0 when a select failed.
int CommLocalWait(std::int32_t socket, int what, int* found);

/*
 * Opens, uses and closes TCP connections for callers that hold only a 32-bit handle, which is the
 * Winsock socket itself cast to an integer. CommCSocket makes the socket and hands it out; the
 * send, receive, shutdown and close calls cast the handle back and keep no table of open ones, so
 * the caller owns the connection until CommClose. Failures to open, send or receive go through
 * Fail, with the Winsock error read before a trace call could replace it.
 */
#include "Socket/CommSocket.h"

#include "Socket/CommDump.h"
#include "VirtualModule/LinkPorts.h"
#include "platform/Trace.h"
#include "w32/winsock.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// One IPv4 address per device; the checker's only device is the base on this machine.
constexpr std::uint32_t kDeviceAddress[] = {0x7F000001u};

// Answers 0 so that a caller can fill the status and return its failure in one statement; a null
// status is skipped.
int Fail(ERROR_INFO* status, std::uint32_t code, int error) {
    if (status) *status = {code, static_cast<std::uint32_t>(error)};
    return 0;
}

// Winsock counts the successful WSAStartup calls of a process, so a call for each connection is
// allowed and only raises the count.
bool StartWinsock(int* error) {
    WSADATA data;
    *error = WSAStartup(MAKEWORD(1, 1), &data);
    return *error == 0;
}

// Closes a new socket unless the call hands it out, also when the calling task is ended while
// the connect waits (the task's end unwinds through the call).
struct NewSocket {
    SOCKET sd;
    ~NewSocket() {
        if (sd != INVALID_SOCKET) closesocket(sd);
    }
    // With sd set to INVALID_SOCKET the destructor closes nothing; from here the receiver of the
    // value owns the socket.
    SOCKET Release() {
        const SOCKET out = sd;
        sd = INVALID_SOCKET;
        return out;
    }
};

}  // namespace

int CommInit(ERROR_INFO* status) {
    static std::once_flag once;
    // Static, so that later calls report the result of the one attempt; callers that arrive during
    // it wait in call_once.
    static int error = 0;
    std::call_once(once, [] {
        StartWinsock(&error);
        vmodule::LoadLinkPorts();
    });
    if (status) *status = {error == 0 ? 0u : 0xFFFFFFFFu, static_cast<std::uint32_t>(error)};
    return error == 0 ? 1 : 0;
}

int CommCSocket(std::uint32_t address, std::uint32_t port, int nonBlocking, int, int mode,
                std::int32_t* handle, ERROR_INFO* status, std::uint32_t localAddress) {
    if (mode == kCommDirect) {
        Trace("CommCSocket");
    } else {
        TracePrintf("CommCSocket Port:%d", static_cast<int>(port));
        // Both values are checked before they serve as an index: kDeviceAddress has one entry, so
        // address 1 or port 2 ends here.
        if (port > 1 || address >= std::size(kDeviceAddress)) {
            if (handle) *handle = kCommNoHandle;
            return Fail(status, 0xFFFFFFFFu, 0);
        }
        address = kDeviceAddress[address];
        port = vmodule::LinkPort(static_cast<int>(port));
    }
    if (status) *status = {0, 0};
    // Set before the first step that can fail, so that a failed call leaves no stale handle with
    // the caller.
    if (handle) *handle = kCommNoHandle;

    int error = 0;
    if (!StartWinsock(&error)) return Fail(status, 0xFFFFFFFFu, error);
    const SOCKET sd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (sd == INVALID_SOCKET) {
        error = WSAGetLastError();
        TracePrintf("socket create error errno = %d", error);
        return Fail(status, 0xFFFFFFFFu, error);
    }
    TracePrintf("socket create sd = %d", static_cast<int>(sd));
    NewSocket guard{sd};
    // Each frame goes out in one send; none waits for the acknowledgement of the one before.
    const int noDelay = 1;
    setsockopt(sd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    if (nonBlocking == 1) {
        u_long on = 1;
        ioctlsocket(sd, FIONBIO, &on);
    }
    if (localAddress != 0) {
        sockaddr_in own{};
        own.sin_family = AF_INET;
        // sin_port stays 0, which lets the system pick a free local port.
        own.sin_addr.s_addr = htonl(localAddress);
        if (bind(sd, reinterpret_cast<sockaddr*>(&own), sizeof own) == SOCKET_ERROR) {
            error = WSAGetLastError();
            TracePrintf("bind error errno = %d sd = %d", error, static_cast<int>(sd));
            return Fail(status, 0xFFFFFFFFu, error);
        }
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(address);
    peer.sin_port = htons(static_cast<u_short>(port));
    // Each pair shows host order, then network order: 0x7F000001 prints as "7f000001, 100007f" on
    // a little-endian machine.
    TracePrintf("ip = %x, %x", address, static_cast<unsigned>(peer.sin_addr.s_addr));
    TracePrintf("port = %x, %x", port, static_cast<unsigned>(peer.sin_port));
    bool completed = true;
    if (connect(sd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == SOCKET_ERROR) {
        error = WSAGetLastError();
        // These two codes mean that the connect goes on in the background, so the socket must stay
        // open.
        if (error != WSAEINPROGRESS && error != WSAEWOULDBLOCK) {
            TracePrintf("sockeid= %d connect error errno = %d", static_cast<int>(sd), error);
            return Fail(status, 0xFFFFFFFFu, error);
        }
        completed = false;
    }
    sockaddr_in local{};
    int len = sizeof local;
    getsockname(sd, reinterpret_cast<sockaddr*>(&local), &len);
    TracePrintf("socket connect sd = %d, LocalPort:%d", static_cast<int>(sd), ntohs(local.sin_port));
    // The guard lets go only here, so each earlier return closes the socket. With a null handle it
    // keeps the socket and closes it on return.
    if (handle) *handle = static_cast<std::int32_t>(guard.Release());
    if (completed) return 1;
    // error still holds the code of connect; nothing has assigned it since.
    Trace(error == WSAEINPROGRESS ? "connect WSAEINPROGRESS" : "connect WSAEWOULDBLOCK");
    return Fail(status, kCommConnectInProgress, error);
}

int CommSendData(std::int32_t handle, const void* data, std::uint32_t length, std::uint32_t* sent,
                 ERROR_INFO* status) {
    TracePrintf("CommSendData Handle:%d", handle);
    if (sent) *sent = 0;
    // A length of 0 skips send and ends as a success with 0 bytes.
    const int n = length == 0 ? 0 : send(static_cast<SOCKET>(handle), static_cast<const char*>(data),
                                          static_cast<int>(length), 0);
    if (n == SOCKET_ERROR) {
        const int error = WSAGetLastError();
        // A send that would block answers 1 with a count of 0, so the caller must look at the
        // count and offer the bytes again.
        if (error != WSAEWOULDBLOCK) {
            TracePrintf("socket send error  = %d", error);
            return Fail(status, kCommSendRecvFailed, error);
        }
    } else if (sent) {
        *sent = static_cast<std::uint32_t>(n);
    }
    // n is -1 after a send that would block; the test keeps that from turning into a huge size.
    comm::TraceDump(data, n > 0 ? static_cast<std::size_t>(n) : 0);
    return 1;
}

int CommRecvData(std::int32_t handle, void* buffer, std::uint32_t size, std::uint32_t* received,
                 ERROR_INFO* status) {
    TracePrintf("CommRecvData Handle:%d", handle);
    if (received) *received = 0;
    const int n = recv(static_cast<SOCKET>(handle), static_cast<char*>(buffer), static_cast<int>(size), 0);
    // Unlike in CommSendData, WSAEWOULDBLOCK counts as a failure here; a non-blocking reader finds
    // it as the error in the status.
    if (n < 0) {
        const int error = WSAGetLastError();
        TracePrintf("socket recv error  = %d", error);
        return Fail(status, kCommSendRecvFailed, error);
    }
    if (received) *received = static_cast<std::uint32_t>(n);
    comm::TraceDump(buffer, static_cast<std::size_t>(n));
    return 1;
}

int CommClose(std::int32_t handle, ERROR_INFO*) {
    TracePrintf("CommClose Handle:%d", handle);
    closesocket(static_cast<SOCKET>(handle));
    return 1;
}

int CommShutdown(std::int32_t handle) {
    // The handle stays open after this; CommClose must still follow to release it.
    shutdown(static_cast<SOCKET>(handle), SD_BOTH);
    return 1;
}

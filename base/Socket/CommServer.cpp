/*
 * Opens a listening socket, accepts and connects TCP connections and waits on sockets with select.
 * CommAccept and CommConnect both work as loops: they try the call, and when Winsock says it would
 * block they let CommLocalWait sleep until the socket is ready, then try again. A caller therefore
 * sees a finished result even on a non-blocking socket. Errors end in Fail, which fills the
 * optional status and supplies the 0 that the caller returns.
 */
#include "base/Socket/CommServer.h"

#include "VirtualModule/LinkPorts.h"
#include "platform/Trace.h"

namespace {

constexpr std::uint32_t kWinsockFailed = 0xFFFFFFFFu;

int Fail(ERROR_INFO* status, std::uint32_t code, int error) {
    if (status) *status = {code, static_cast<std::uint32_t>(error)};
    return 0;
}

bool WouldBlock(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }

sockaddr_in Address(std::uint32_t address, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(port);
    return a;
}

}  // namespace

int CommSSocket(std::uint32_t port, int backlog, std::uint16_t reuse, std::uint16_t direct, std::int32_t* socketOut,
                ERROR_INFO* status, std::uint32_t address) {
    if (direct == 1) {
        Trace("CommSSocket");
    } else {
        TracePrintf("CommSSocket Port:%d", static_cast<int>(port));
        // The index is unsigned, so a negative number handed in by a caller becomes a huge one and
        // is refused here as well.
        if (port > 1) return Fail(status, kWinsockFailed, 0);
        port = vmodule::LinkPort(static_cast<int>(port));
        address = INADDR_LOOPBACK;  // the checker's virtual module connects on this machine only
    }
    if (status) *status = {0, 0};
    // Set before the first Winsock call, so a failure further down leaves -1 and not a stale
    // handle.
    if (socketOut) *socketOut = -1;

    const SOCKET sd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (sd == INVALID_SOCKET) {
        const int error = WSAGetLastError();
        TracePrintf("socket create error errno = %d", error);
        return Fail(status, kWinsockFailed, error);
    }
    const int s = static_cast<int>(sd);
    TracePrintf("socket create sd = %d", s);
    // Each failure after the creation closes the socket again.
    auto failClosed = [&](const char* format) {
        // The error is read first because tracing and closesocket may change the thread's last
        // error. The formats take the error and then the socket, in this order.
        const int error = WSAGetLastError();
        TracePrintf(format, error, s);
        closesocket(sd);
        return Fail(status, kWinsockFailed, error);
    };
    if (reuse == 1) {
        const int on = 1;
        // The option has to be set before bind, as it decides whether bind accepts an address
        // still in use.
        if (setsockopt(sd, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on) == SOCKET_ERROR)
            return failClosed("setsockopt error errno = %d sd = %d");
    }
    TracePrintf("sin_port=%hu", static_cast<unsigned short>(port));
    const sockaddr_in local = Address(address, static_cast<std::uint16_t>(port));
    if (bind(sd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR)
        return failClosed("bind error errno = %d sd = %d");
    TracePrintf("socket bind sd = %d", s);
    if (listen(sd, backlog) == SOCKET_ERROR) return failClosed("listen error errno = %d sd = %d");
    TracePrintf("socket listen sd = %d", s);
    if (socketOut) *socketOut = s;
    return 1;
}

int CommAccept(std::int32_t listening, std::uint16_t nonBlocking, std::uint32_t* peerAddress, std::uint16_t* peerPort,
               std::int32_t* socketOut, ERROR_INFO* status) {
    TracePrintf("CommAccept Handle:%d", listening);
    for (;;) {
        if (socketOut) *socketOut = -1;
        sockaddr_in peer{};
        // accept overwrites the length, so it is set again for every try.
        int len = sizeof peer;
        const SOCKET sd = accept(static_cast<SOCKET>(listening), reinterpret_cast<sockaddr*>(&peer), &len);
        if (sd != INVALID_SOCKET) {
            const int s = static_cast<int>(sd);
            TracePrintf("socket accept sd = %d", s);
            const std::uint32_t address = ntohl(peer.sin_addr.s_addr);
            const std::uint16_t port = ntohs(peer.sin_port);
            if (peerAddress) *peerAddress = address;
            if (peerPort) *peerPort = port;
            // Each frame goes out in one send; none waits for the acknowledgement of the one before.
            const int noDelay = 1;
            // The result is not checked: without the option the connection still works, only small
            // sends may be delayed.
            setsockopt(sd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
            if (nonBlocking == 1) {
                u_long on = 1;
                ioctlsocket(sd, FIONBIO, &on);
            }
            if (socketOut) *socketOut = s;
            TracePrintf("CommAccept ret. Handle:%d, Address:%X, Port:%d", s, address, port);
            return 1;
        }
        const int error = WSAGetLastError();
        if (!WouldBlock(error)) {
            TracePrintf("socket accept error errno = %d", error);
            return Fail(status, kWinsockFailed, error);
        }
        // A pending connection makes the listening socket readable. If it has gone again before
        // the next accept, the loop simply waits once more. When the wait itself fails, the status
        // carries the error of accept, not that of select.
        int found = 0;
        if (!CommLocalWait(listening, kCommWaitRead, &found)) return Fail(status, kWinsockFailed, error);
    }
}

int CommConnect(std::int32_t socket, std::uint32_t address, std::uint16_t port, ERROR_INFO* status) {
    TracePrintf("CommConnect Handle:%d, Address:%X, Port:%d", socket, address, port);
    const sockaddr_in peer = Address(address, port);
    for (;;) {
        if (status) *status = {0, 0};
        if (connect(static_cast<SOCKET>(socket), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) !=
            SOCKET_ERROR) {
            Trace("socket connect ok");
            return 1;
        }
        const int error = WSAGetLastError();
        // The usual end on a non-blocking socket: the first connect answers WSAEWOULDBLOCK, the
        // wait ends when the socket is writable, and the second connect finds the connection made.
        if (error == WSAEISCONN) {
            TracePrintf("sockeid= %d connect WSAEISCONN", socket);
            return 1;
        }
        if (!WouldBlock(error) && error != WSAEALREADY) {
            TracePrintf("sockeid= %d connect error errno = %d", socket, error);
            return Fail(status, kWinsockFailed, error);
        }
        int found = 0;
        if (!CommLocalWait(socket, kCommWaitWrite, &found)) return Fail(status, kWinsockFailed, error);
    }
}

int CommSelect(int count, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout,
               int* found, ERROR_INFO* status) {
    const int n = select(count, readSet, writeSet, exceptSet, timeout);
    if (n == SOCKET_ERROR) return Fail(status, kCommSelectFailed, WSAGetLastError());
    // A time-out counts as a failure but has its own code, so a caller that polls can tell it from
    // a failed select. In both cases the caller's count is left as it was.
    if (n == 0) return Fail(status, kCommNothingReady, WSAGetLastError());
    if (found) *found = n;
    TracePrintf("CommSelect ret. found:%d", n);
    return 1;
}

int CommLocalWait(std::int32_t socket, int what, int* found) {
    const SOCKET sd = static_cast<SOCKET>(socket);
    for (;;) {
        // select leaves only the ready sockets in the sets, so they are built anew for each round.
        fd_set readSet, writeSet, exceptSet;
        FD_ZERO(&readSet);
        FD_ZERO(&writeSet);
        FD_ZERO(&exceptSet);
        if (what & kCommWaitRead) FD_SET(static_cast<int>(sd), &readSet);
        if (what & kCommWaitWrite) FD_SET(static_cast<int>(sd), &writeSet);
        // Winsock reports a failed connect in the exception set and not in the write set; without
        // this line a wait for a refused connection would never end.
        FD_SET(static_cast<int>(sd), &exceptSet);
        const timeval second{1, 0};
        const int n = select(static_cast<int>(sd) + 1, &readSet, &writeSet, &exceptSet, &second);
        if (n == SOCKET_ERROR) {
            TracePrintf("(Local)socket select error errno = %d", WSAGetLastError());
            return 0;
        }
        if (n > 0) {
            // The count runs over the sets: a socket that is readable and writable at once gives
            // 2.
            if (found) *found = n;
            return 1;
        }
    }
}

/*
 * Offers the Winsock calls on top of the net functions. Calls on a socket turn the SOCKET into a
 * descriptor and pass it on, and calls that create one turn the new descriptor back into a SOCKET.
 * Error codes live in the same slot as GetLastError, since the WSA error functions only forward to
 * it. Address parsing is done here, while host lookup keeps its result in storage owned by the
 * calling thread.
 */
#include "w32/winsock.h"

#include <cstring>
#include <string>
#include <vector>

#include "posix_net.h"

#undef select  // defined here by its plain name

namespace w32::winsock {
namespace {

// Values too large for an int, INVALID_SOCKET among them, become -1 instead of being cut down to a
// number that might be another open descriptor.
int as_fd(SOCKET s) { return s > 0x7FFFFFFF ? -1 : static_cast<int>(s); }

SOCKET as_socket(std::intptr_t fd) { return fd < 0 ? INVALID_SOCKET : static_cast<SOCKET>(fd); }

}  // namespace

int WSAStartup(WORD version, WSADATA* data) {
    if (!data) return WSAEFAULT;
    std::memset(data, 0, sizeof *data);
    data->wHighVersion = MAKEWORD(2, 2);
    // The low byte is the major version and the high byte the minor: 0x0101 is 1.1 and is echoed
    // back, 0x0001 is 1.0 and is refused, and anything above 2.2 is answered with 2.2.
    const int major = version & 0xFF, minor = version >> 8;
    if (major < 1 || (major == 1 && minor < 1)) {
        data->wVersion = MAKEWORD(2, 2);
        return WSAVERNOTSUPPORTED;
    }
    data->wVersion = major > 2 || (major == 2 && minor > 2) ? MAKEWORD(2, 2) : version;
    std::strcpy(data->szDescription, "WinSock 2.0");
    std::strcpy(data->szSystemStatus, "Running");
    data->iMaxSockets = 0;
    data->iMaxUdpDg = 0;
    return 0;
}

int WSACleanup() { return 0; }
int WSAGetLastError() { return static_cast<int>(GetLastError()); }
void WSASetLastError(int error) { SetLastError(static_cast<DWORD>(error)); }

SOCKET socket(int af, int type, int protocol) { return as_socket(net::open_socket(af, type, protocol)); }
int bind(SOCKET s, const struct sockaddr* name, int namelen) {
    return net::bind_socket(as_fd(s), name, namelen);
}
int listen(SOCKET s, int backlog) { return net::listen_socket(as_fd(s), backlog); }
SOCKET accept(SOCKET s, struct sockaddr* addr, int* addrlen) {
    return as_socket(net::accept_socket(as_fd(s), addr, addrlen));
}
int connect(SOCKET s, const struct sockaddr* name, int namelen) {
    return net::connect_socket(as_fd(s), name, namelen);
}
int send(SOCKET s, const char* buf, int len, int flags) { return net::send_bytes(as_fd(s), buf, len, flags); }
int recv(SOCKET s, char* buf, int len, int flags) { return net::recv_bytes(as_fd(s), buf, len, flags); }
int closesocket(SOCKET s) { return net::close_socket(as_fd(s)); }
int shutdown(SOCKET s, int how) { return net::shutdown_socket(as_fd(s), how); }
int getsockname(SOCKET s, struct sockaddr* name, int* namelen) {
    return net::socket_name(as_fd(s), name, namelen);
}
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen) {
    return net::set_option(as_fd(s), level, optname, optval, optlen);
}

int ioctlsocket(SOCKET s, long cmd, u_long* argp) {
    if (!argp) {
        WSASetLastError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    if (cmd == FIONBIO) return net::set_nonblocking(as_fd(s), *argp != 0);
    if (cmd == FIONREAD) return net::bytes_readable(as_fd(s), argp);
    WSASetLastError(WSAEINVAL);
    return SOCKET_ERROR;
}

// The first argument is ignored, as in Winsock itself.
int select(int, fd_set* readfds, fd_set* writefds, fd_set* exceptfds, const struct timeval* timeout) {
    return net::select_sockets(readfds, writefds, exceptfds, timeout);
}

struct hostent* gethostbyname(const char* name) {
    struct Record {
        std::string name;
        std::vector<std::uint32_t> addrs;
        std::vector<char*> list;
        char* no_alias = nullptr;
        hostent h{};
    };
    // The returned hostent points into this record, so it holds only until the same thread calls
    // again; callers must not free it.
    thread_local Record r;
    if (!net::resolve(name, &r.addrs, &r.name)) return nullptr;
    r.list.clear();
    // Pointers are taken only once addrs is filled, since growth could move its elements, and by
    // reference, so they point into the vector and not at a loop copy.
    for (std::uint32_t& a : r.addrs) r.list.push_back(reinterpret_cast<char*>(&a));
    r.list.push_back(nullptr);
    r.h = hostent{r.name.data(), &r.no_alias, AF_INET, 4, r.list.data()};
    return &r.h;
}

std::uint32_t inet_addr(const char* cp) {
    // Dotted decimal a.b.c.d only; anything else is INADDR_NONE.
    if (!cp) return INADDR_NONE;
    std::uint32_t parts[4];
    int n = 0;
    const char* p = cp;
    while (n < 4) {
        if (*p < '0' || *p > '9') return INADDR_NONE;
        std::uint32_t v = 0;
        int digits = 0;
        // Stopping at four digits keeps v at 9999 or less, so it cannot overflow; a fifth digit
        // fails the next test. Leading zeros stay decimal: 010 is 10.
        for (; *p >= '0' && *p <= '9' && digits < 4; ++p, ++digits) v = v * 10 + static_cast<std::uint32_t>(*p - '0');
        if (v > 255 || (*p >= '0' && *p <= '9')) return INADDR_NONE;
        parts[n++] = v;
        if (n < 4 && *p++ != '.') return INADDR_NONE;
    }
    // A space also ends the address, and whatever follows it is not read.
    if (*p != '\0' && *p != ' ') return INADDR_NONE;
    return htonl(parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3]);
}

}  // namespace w32::winsock

#pragma once
// Winsock 1.1 on this machine's sockets. A SOCKET is the file descriptor. The calls carry their
// Windows names and signatures; they live in w32::winsock, brought into the global namespace by
// a using-directive, so that they never collide with the C library's functions of the same
// names (a file must not include both this header and the POSIX socket headers).
// fd_set, FD_ZERO/FD_SET/FD_CLR/FD_ISSET and timeval are this machine's; select() ignores its
// first argument, as on Windows. Errors: WSAGetLastError() (the thread's last error).
// Blocking accept, connect, send, recv and select wait in the thread layer's waits, so
// TerminateThread ends a thread blocked in them.
#include <sys/select.h>
#include <sys/types.h>

#include <cstdint>

#include "w32/types.h"

using SOCKET = UINT_PTR;
#define INVALID_SOCKET (~static_cast<SOCKET>(0))
#define SOCKET_ERROR (-1)

#define AF_INET 2
#define PF_INET AF_INET
#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#define IPPROTO_IP 0
#define IPPROTO_TCP 6
#define INADDR_ANY 0x00000000u
#define INADDR_LOOPBACK 0x7F000001u
#define INADDR_NONE 0xFFFFFFFFu
#define SOMAXCONN 5

#define SOL_SOCKET 0xFFFF
#define SO_REUSEADDR 0x0004
#define SO_KEEPALIVE 0x0008
#define SO_LINGER 0x0080
#define SO_SNDBUF 0x1001
#define SO_RCVBUF 0x1002
#define TCP_NODELAY 0x0001

#define SD_RECEIVE 0
#define SD_SEND 1
#define SD_BOTH 2
#define MSG_OOB 0x1
#define MSG_PEEK 0x2

#define FIONREAD 0x4004667FL
#define FIONBIO (static_cast<long>(0x8004667EUL))

#define MAKEWORD(lo, hi) (static_cast<WORD>((static_cast<BYTE>(lo)) | (static_cast<WORD>(static_cast<BYTE>(hi)) << 8)))

// Error codes (values as on Windows).
#define WSABASEERR 10000
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAEOPNOTSUPP 10045
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAEHOSTUNREACH 10065
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_DATA 11004

struct in_addr {
    union {
        struct {
            std::uint8_t s_b1, s_b2, s_b3, s_b4;
        } S_un_b;
        struct {
            std::uint16_t s_w1, s_w2;
        } S_un_w;
        std::uint32_t S_addr;  // network byte order
    } S_un;
};
#define s_addr S_un.S_addr

struct sockaddr {
    std::uint16_t sa_family;
    char sa_data[14];
};

struct sockaddr_in {
    std::int16_t sin_family;
    std::uint16_t sin_port;  // network byte order
    struct in_addr sin_addr;
    char sin_zero[8];
};

struct hostent {
    char* h_name;
    char** h_aliases;
    std::int16_t h_addrtype;
    std::int16_t h_length;
    char** h_addr_list;
};
#define h_addr h_addr_list[0]

struct linger {
    std::uint16_t l_onoff;
    std::uint16_t l_linger;
};

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[257];
    char szSystemStatus[129];
    std::uint16_t iMaxSockets;
    std::uint16_t iMaxUdpDg;
    char* lpVendorInfo;
};
using LPWSADATA = WSADATA*;

namespace w32::winsock {

// Version 1.1 up to 2.2 is granted; a lower one answers WSAVERNOTSUPPORTED.
int WSAStartup(WORD version, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const struct sockaddr* name, int namelen);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, struct sockaddr* addr, int* addrlen);
// A non-blocking connect that is under way answers WSAEWOULDBLOCK, as on Windows.
int connect(SOCKET s, const struct sockaddr* name, int namelen);
int send(SOCKET s, const char* buf, int len, int flags);
int recv(SOCKET s, char* buf, int len, int flags);
int closesocket(SOCKET s);
int shutdown(SOCKET s, int how);
int getsockname(SOCKET s, struct sockaddr* name, int* namelen);
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int ioctlsocket(SOCKET s, long cmd, u_long* argp);
int select(int nfds, fd_set* readfds, fd_set* writefds, fd_set* exceptfds, const struct timeval* timeout);
// IPv4 addresses of a host name or dotted address; the record belongs to the calling thread
// and lasts until its next call.
struct hostent* gethostbyname(const char* name);
std::uint32_t inet_addr(const char* cp);

inline std::uint16_t htons(std::uint16_t v) { return static_cast<std::uint16_t>(v << 8 | v >> 8); }
inline std::uint16_t ntohs(std::uint16_t v) { return htons(v); }
inline std::uint32_t htonl(std::uint32_t v) {
    return (v & 0xFF) << 24 | (v & 0xFF00) << 8 | (v >> 8 & 0xFF00) | v >> 24;
}
inline std::uint32_t ntohl(std::uint32_t v) { return htonl(v); }

}  // namespace w32::winsock

using namespace w32::winsock;

// The C library declares select() for this machine's fd sets; the Winsock one is meant.
#define select w32::winsock::select

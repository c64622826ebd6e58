/*
 * Carries Winsock-style calls out on POSIX sockets, translating option numbers, flags and errno
 * values on the way. Sockets opened or accepted here are non-blocking to the system, and a
 * mutex-guarded set records which of them the caller wants non-blocking. When a call would block,
 * it consults that set: a listed socket gets the error at once, any other waits in the thread
 * layer and tries again. A second set under the same mutex remembers connects under way, so that a
 * later connect can be answered as Windows does. Failures leave a Winsock code as the thread's
 * last error.
 */
#include "posix_net.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>

#include "w32/thread.h"
#include "w32/types.h"

namespace w32::net {
namespace {

// Several errno values may share one code: EPIPE and ECONNRESET both give 10054, since Winsock
// reports either as a reset connection. An errno without a row becomes 10022.
int wsa_from_errno(int err) {
    struct Row {
        int err, wsa;
    };
    static constexpr Row kRows[] = {
        {EINTR, 10004},        {EBADF, 10038},         {EACCES, 10013},       {EFAULT, 10014},
        {EINVAL, 10022},       {EMFILE, 10024},        {ENFILE, 10024},       {EAGAIN, 10035},
        {EINPROGRESS, 10036},  {EALREADY, 10037},      {ENOTSOCK, 10038},     {EDESTADDRREQ, 10039},
        {EMSGSIZE, 10040},     {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043},
        {EOPNOTSUPP, 10045},   {EAFNOSUPPORT, 10047},  {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},
        {ENETDOWN, 10050},     {ENETUNREACH, 10051},   {ECONNABORTED, 10053}, {ECONNRESET, 10054},
        {EPIPE, 10054},        {ENOBUFS, 10055},       {ENOMEM, 10055},       {EISCONN, 10056},
        {ENOTCONN, 10057},     {ESHUTDOWN, 10058},     {ETIMEDOUT, 10060},    {ECONNREFUSED, 10061},
        {EHOSTUNREACH, 10065},
    };
    for (const Row& r : kRows)
        if (r.err == err) return r.wsa;
    return 10022;
}

// Answers -1 so that a caller can set the error and return in one statement; resolve() ignores the
// value and returns false.
int fail(int wsa) {
    SetLastError(static_cast<DWORD>(wsa));
    return -1;
}
// Must come directly after the failed call, before anything else can change errno.
int fail_errno() { return fail(wsa_from_errno(errno)); }

// Every socket is non-blocking underneath; the sockets the caller made non-blocking are listed
// here, the others wait in the thread layer (so that TerminateThread can end the waiter).
// Never destroyed: link tasks may still close sockets while the process exits.
std::mutex& g_mutex = *new std::mutex;
std::set<int>& g_nonblocking = *new std::set<int>;
std::set<int>& g_connecting = *new std::set<int>;  // non-blocking connects answered WSAEWOULDBLOCK

// Whether fd had a connect under way; forgets it.
bool was_connecting(int fd) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_connecting.erase(fd) != 0;
}

// Asked only after a call reported EAGAIN or EINPROGRESS, so the usual path takes no lock.
bool caller_nonblocking(int fd) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_nonblocking.count(fd) != 0;
}

// Waits for `events` on a blocking socket; false with the error set when the wait failed.
bool wait_for(int fd, short events) {
    // Readiness is no promise: another thread may take the data or the connection first. The
    // accept, send and recv loops therefore repeat their call after this and may come back here.
    if (w32::wait_fd(fd, events, INFINITE) >= 0) return true;
    fail_errno();
    return false;
}

// 0xFFFF is Winsock's SOL_SOCKET; other levels, such as 6 for TCP, pass unchanged.
int level_of(int level) { return level == 0xFFFF ? SOL_SOCKET : level; }

// Answers this machine's option number, or -1 for an unknown socket or TCP option. Options of
// other levels keep their number.
int option_of(int level, int name) {
    struct Row {
        int win, posix;
    };
    static constexpr Row kSocket[] = {
        {0x0004, SO_REUSEADDR}, {0x0008, SO_KEEPALIVE}, {0x0080, SO_LINGER},
        {0x1001, SO_SNDBUF},    {0x1002, SO_RCVBUF},
    };
    if (level == 6) return name == 0x0001 ? TCP_NODELAY : -1;
    if (level != 0xFFFF) return name;
    for (const Row& r : kSocket)
        if (r.win == name) return r.posix;
    return -1;
}

}  // namespace

// The new socket is in neither set, so to its caller it blocks until set_nonblocking() lists it.
std::intptr_t open_socket(int af, int type, int protocol) {
    const int fd = ::socket(af, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (fd < 0) return fail_errno();
    return fd;
}

int bind_socket(int fd, const void* addr, int len) {
    // Checked before the system call so that a null or short address gives 10014 rather than
    // whatever errno would map to.
    if (!addr || len < static_cast<int>(sizeof(sockaddr_in))) return fail(10014);
    if (::bind(fd, static_cast<const sockaddr*>(addr), static_cast<socklen_t>(len)) != 0) return fail_errno();
    return 0;
}

int listen_socket(int fd, int backlog) {
    if (::listen(fd, backlog) != 0) return fail_errno();
    return 0;
}

std::intptr_t accept_socket(int fd, void* addr, int* len) {
    for (;;) {
        // Set anew on each pass, because accept4 may write to it; the caller's *len changes only
        // on success.
        socklen_t l = len ? static_cast<socklen_t>(*len) : 0;
        const int s = ::accept4(fd, addr && len ? static_cast<sockaddr*>(addr) : nullptr,
                                addr && len ? &l : nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (s >= 0) {
            if (addr && len) *len = static_cast<int>(l);
            return s;
        }
        // ECONNABORTED means that this one client gave up while queued; the listener is still
        // good, so the next connection is tried.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno != EAGAIN || caller_nonblocking(fd)) return fail_errno();
        if (!wait_for(fd, POLLIN)) return -1;
    }
}

// A non-blocking caller may see 10035 first, 10037 while the attempt runs and 10056 once it has
// completed. A blocking caller gets only the final result.
int connect_socket(int fd, const void* addr, int len) {
    if (!addr || len < static_cast<int>(sizeof(sockaddr_in))) return fail(10014);
    if (::connect(fd, static_cast<const sockaddr*>(addr), static_cast<socklen_t>(len)) == 0)
        // Windows answers a connect that completed in the background as already connected.
        return was_connecting(fd) ? fail(10056) : 0;
    if (errno == EALREADY) return fail(10037);
    // Any other error ends the attempt, so its mark is dropped and cannot turn a later success
    // into 10056.
    if (errno != EINPROGRESS) {
        was_connecting(fd);
        return fail_errno();
    }
    if (caller_nonblocking(fd)) {
        // A connect that completed within the call (as on this machine's loopback) is answered
        // as done, as Windows answers it.
        // A failed one (error or hang-up beside) stays under way, its error kept for the caller.
        // Either way this machine answers the next connect of the socket once with success,
        // which Windows answers as already connected.
        pollfd p{fd, POLLOUT, 0};
        const bool done = ::poll(&p, 1, 0) == 1 && p.revents == POLLOUT;
        std::lock_guard<std::mutex> lock(g_mutex);
        g_connecting.insert(fd);
        return done ? 0 : fail(10035);  // Windows' answer for a connect under way
    }
    // Writable only means that the attempt is over. Whether it worked is in SO_ERROR, where 0
    // stands for connected.
    if (!wait_for(fd, POLLOUT)) return -1;
    int err = 0;
    socklen_t l = sizeof err;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &l);
    if (err != 0) return fail(wsa_from_errno(err));
    return 0;
}

int send_bytes(int fd, const char* buf, int len, int flags) {
    if (len < 0 || (!buf && len > 0)) return fail(10014);
    for (;;) {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE, reported as 10054; without
        // it SIGPIPE would by default end the process.
        const ssize_t n = ::send(fd, buf, static_cast<std::size_t>(len), (flags & 1 ? MSG_OOB : 0) | MSG_NOSIGNAL);
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN || caller_nonblocking(fd)) return fail_errno();
        if (!wait_for(fd, POLLOUT)) return -1;
    }
}

int recv_bytes(int fd, char* buf, int len, int flags) {
    if (len < 0 || (!buf && len > 0)) return fail(10014);
    // Only the bits 1 (out of band) and 2 (peek) are translated; others are dropped.
    const int f = (flags & 1 ? MSG_OOB : 0) | (flags & 2 ? MSG_PEEK : 0);
    for (;;) {
        const ssize_t n = ::recv(fd, buf, static_cast<std::size_t>(len), f);
        // Zero is passed on as a result, not an error: on a stream it tells that the peer has
        // finished sending.
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN || caller_nonblocking(fd)) return fail_errno();
        if (!wait_for(fd, POLLIN)) return -1;
    }
}

int close_socket(int fd) {
    {
        // The marks go before the close. Once closed, the number may be given at once to a socket
        // of another thread, whose fresh mark a later erase would remove.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_nonblocking.erase(fd);
        g_connecting.erase(fd);
    }
    if (::close(fd) != 0) return fail_errno();
    return 0;
}

int shutdown_socket(int fd, int how) {
    // 0 ends receiving, 1 ends sending, and any other value ends both.
    const int h = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
    if (::shutdown(fd, h) != 0) return fail_errno();
    return 0;
}

int socket_name(int fd, void* addr, int* len) {
    if (!addr || !len || *len < static_cast<int>(sizeof(sockaddr_in))) return fail(10014);
    socklen_t l = static_cast<socklen_t>(*len);
    if (::getsockname(fd, static_cast<sockaddr*>(addr), &l) != 0) return fail_errno();
    *len = static_cast<int>(l);
    return 0;
}

int set_option(int fd, int level, int name, const char* value, int len) {
    const int opt = option_of(level, name);
    if (opt < 0) return fail(10042);
    if (!value || len <= 0) return fail(10014);
    // The level is compared too, since an option of another level may have the same number as
    // SO_LINGER.
    if (opt == SO_LINGER && level == 0xFFFF) {
        if (len < 4) return fail(10014);
        // The caller passes two 16-bit words, on/off and seconds, while linger here holds two
        // ints. The words 1 and 5 become {1, 5}; copying the four bytes straight across would
        // misplace them.
        std::uint16_t w[2];
        std::memcpy(w, value, sizeof w);
        const ::linger l{w[0], w[1]};
        if (::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l) != 0) return fail_errno();
        return 0;
    }
    // Windows reads a BOOL or int option from up to four bytes.
    int v = 0;
    // v starts as zero, so a one-byte value of 1 fills only the lowest byte on a little-endian
    // machine and reads as 1.
    std::memcpy(&v, value, len < 4 ? static_cast<std::size_t>(len) : 4);
    if (::setsockopt(fd, level_of(level), opt, &v, sizeof v) != 0) return fail_errno();
    return 0;
}

// Changes only the record of what the caller wants; the descriptor stays non-blocking. The SO_TYPE
// query is there to refuse a descriptor that is no socket with 10038 before it is listed.
int set_nonblocking(int fd, bool on) {
    int type = 0;
    socklen_t l = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &l) != 0) return fail_errno();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (on)
        g_nonblocking.insert(fd);
    else
        g_nonblocking.erase(fd);
    return 0;
}

int bytes_readable(int fd, unsigned long* count) {
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) != 0) return fail_errno();
    *count = static_cast<unsigned long>(n);
    return 0;
}

// Translates the three sets into one poll list, waits, then rewrites the sets with what is ready.
// A null timeout waits without end, and a zero one polls once.
int select_sockets(fd_set* r, fd_set* w, fd_set* e, const timeval* timeout) {
    std::vector<pollfd> fds;
    fd_set* sets[3] = {r, w, e};
    const short events[3] = {POLLIN, POLLOUT, POLLPRI};
    for (int fd = 0; fd < FD_SETSIZE; ++fd) {
        short ev = 0;
        for (int k = 0; k < 3; ++k)
            if (sets[k] && FD_ISSET(fd, sets[k])) ev = static_cast<short>(ev | events[k]);
        if (ev) fds.push_back({fd, ev, 0});
    }
    if (fds.empty() && !timeout) return fail(10022);  // Windows refuses a select on nothing
    using namespace std::chrono;
    const auto deadline = timeout ? steady_clock::now() + seconds(timeout->tv_sec) +
                                        microseconds(timeout->tv_usec)
                                  : steady_clock::time_point::max();
    // Waits in short slices so that an end request of the thread is seen.
    for (;;) {
        w32::end_point();
        const auto left = deadline - steady_clock::now();
        // A timeout of 120 ms is waited as about 50, 50 and 20, then a last poll with 0 ends the
        // loop. Rounding up matters: 0.3 ms left cut down to 0 would end the wait early.
        const int slice = left <= nanoseconds(0) ? 0
                          : left > milliseconds(50) ? 50
                                                    : static_cast<int>(ceil<milliseconds>(left).count());
        const int n = ::poll(fds.data(), fds.size(), slice);
        if (n < 0 && errno != EINTR) return fail_errno();
        if (n > 0 || slice == 0) break;
    }
    // Cleared only now, so a failed poll leaves the caller's sets as they were.
    for (fd_set* s : sets)
        if (s) FD_ZERO(s);
    int count = 0;
    for (const pollfd& p : fds) {
        // A hang-up or error counts as readable, so that the caller goes on to recv and learns of
        // it there.
        const short hit[3] = {static_cast<short>(POLLIN | POLLHUP | POLLERR), POLLOUT,
                              static_cast<short>(POLLPRI | POLLERR)};
        for (int k = 0; k < 3; ++k)
            if (sets[k] && (p.events & events[k]) && (p.revents & hit[k])) {
                FD_SET(p.fd, sets[k]);
                // Counts set entries, not sockets: one that is both readable and writable adds 2.
                ++count;
            }
    }
    return count;
}

bool resolve(const char* name, std::vector<std::uint32_t>* addrs, std::string* canonical) {
    if (!name) {
        fail(10014);
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing an address once per type. AF_INET
    // above is what makes the cast to sockaddr_in below valid.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* res = nullptr;
    const int rc = ::getaddrinfo(name, nullptr, &hints, &res);
    if (rc != 0) {
        // 11002 invites another try, 11001 means an unknown host, and the rest become 11004. The
        // output arguments are untouched on these paths.
        fail(rc == EAI_AGAIN ? 11002 : rc == EAI_NONAME ? 11001 : 11004);
        return false;
    }
    *canonical = res->ai_canonname ? res->ai_canonname : name;
    addrs->clear();
    for (addrinfo* a = res; a; a = a->ai_next)
        addrs->push_back(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(res);
    return true;
}

}  // namespace w32::net

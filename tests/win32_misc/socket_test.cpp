/*
 * Checks the Winsock calls over loopback connections inside one process. SocketTest opens a
 * listening socket on a free port, and pair connects a client to it and accepts the other end. The
 * tests then cover data transfer, error codes, non-blocking use and the ending of a thread that
 * waits in recv. Address conversion needs no connection and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_root.h"
#include "w32/handle.h"
#include "w32/sync.h"
#include "w32/thread.h"
#include "w32/winsock.h"

namespace {

// Port and address are stored in network byte order, as the socket calls expect.
sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    return a;
}

// Keeps a listening socket for the length of each test; the sockets a test opens itself are closed
// by that test.
class SocketTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, so tests can rely on a listening server.
    void SetUp() override {
        WSADATA wsa;
        ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &wsa), 0);
        EXPECT_EQ(wsa.wVersion, MAKEWORD(1, 1));
        // The number is chosen before bind because the tests need it later to connect.
        port = woxtest::free_tcp_port();
        server = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_NE(server, INVALID_SOCKET);
        sockaddr_in a = loopback(port);
        ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(listen(server, 1), 0);
    }
    void TearDown() override {
        closesocket(server);
        WSACleanup();
    }
    // A connected pair: client side and accepted side.
    void pair(SOCKET* client, SOCKET* peer) {
        *client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in a = loopback(port);
        // A single thread can do both sides: the system completes the connection through the
        // listen queue, so connect returns before accept is called.
        ASSERT_EQ(connect(*client, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        sockaddr_in from{};
        // In Winsock the length is an int, and it must hold the size of the address before the
        // call.
        int len = sizeof from;
        *peer = accept(server, reinterpret_cast<sockaddr*>(&from), &len);
        ASSERT_NE(*peer, INVALID_SOCKET);
        EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    }
    int port = 0;
    SOCKET server = INVALID_SOCKET;
};

TEST_F(SocketTest, PairExchangesBytesBothWays) {
    SOCKET c, p;
    pair(&c, &p);
    sockaddr_in local{};
    int len = sizeof local;
    ASSERT_EQ(getsockname(c, reinterpret_cast<sockaddr*>(&local), &len), 0);
    // The client was never bound, so connect must have given it a local port.
    EXPECT_NE(local.sin_port, 0);

    EXPECT_EQ(send(c, "hello", 5, 0), 5);
    fd_set r;
    FD_ZERO(&r);
    FD_SET(p, &r);
    timeval tv{1, 0};
    // Winsock ignores the first argument, so callers may pass 0 and the sockets must be taken from
    // the set itself.
    EXPECT_EQ(select(0, &r, nullptr, nullptr, &tv), 1);
    EXPECT_TRUE(FD_ISSET(p, &r));
    u_long avail = 0;
    // FIONREAD only reports the waiting bytes; the recv below still gets all five.
    EXPECT_EQ(ioctlsocket(p, FIONREAD, &avail), 0);
    EXPECT_EQ(avail, 5u);
    char buf[16] = {};
    EXPECT_EQ(recv(p, buf, sizeof buf, 0), 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(send(p, "ok", 2, 0), 2);
    EXPECT_EQ(recv(c, buf, sizeof buf, 0), 2);

    u_long on = 1;
    ASSERT_EQ(ioctlsocket(p, FIONBIO, &on), 0);
    // The data has been read, so a non-blocking recv must fail at once instead of waiting.
    EXPECT_EQ(recv(p, buf, sizeof buf, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    // select overwrites the set with its result, so it is filled again before each call.
    FD_ZERO(&r);
    FD_SET(p, &r);
    timeval zero{0, 0};
    EXPECT_EQ(select(0, &r, nullptr, nullptr, &zero), 0);

    EXPECT_EQ(shutdown(c, SD_SEND), 0);
    EXPECT_EQ(closesocket(c), 0);
    // Back to blocking mode, so that recv waits for the close to arrive rather than failing with
    // WSAEWOULDBLOCK.
    on = 0;
    ioctlsocket(p, FIONBIO, &on);
    EXPECT_EQ(recv(p, buf, sizeof buf, 0), 0);  // peer closed
    EXPECT_EQ(closesocket(p), 0);
}

TEST_F(SocketTest, ErrorsCarryWinsockCodes) {
    SOCKET again = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    EXPECT_EQ(bind(again, reinterpret_cast<sockaddr*>(&a), sizeof a), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
    closesocket(again);

    SOCKET c = socket(AF_INET, SOCK_STREAM, 0);
    // A free port has no listener, so the connection is refused.
    sockaddr_in closed = loopback(woxtest::free_tcp_port());
    EXPECT_EQ(connect(c, reinterpret_cast<sockaddr*>(&closed), sizeof closed), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    closesocket(c);

    // A number that belongs to no open socket.
    EXPECT_EQ(closesocket(static_cast<SOCKET>(100000)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(setsockopt(server, SOL_SOCKET, 0x7777, "\1\0\0\0", 4), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
    const int one = 1;
    EXPECT_EQ(setsockopt(server, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&one), sizeof one), 0);
    WSADATA wsa;
    // Version 0.1 is refused through the return value itself, and a failed start needs no matching
    // WSACleanup.
    EXPECT_EQ(WSAStartup(MAKEWORD(0, 1), &wsa), WSAVERNOTSUPPORTED);
}

TEST_F(SocketTest, NonBlockingConnectCompletesThroughSelect) {
    SOCKET c = socket(AF_INET, SOCK_STREAM, 0);
    u_long on = 1;
    ASSERT_EQ(ioctlsocket(c, FIONBIO, &on), 0);
    sockaddr_in a = loopback(port);
    const int rc = connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // On loopback the connect may finish at once, so waiting is needed only when it reports an
    // error.
    if (rc == SOCKET_ERROR) {
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        fd_set w;
        FD_ZERO(&w);
        FD_SET(c, &w);
        timeval tv{2, 0};
        // Writability signals that the pending connect has finished; the wait is limited to two
        // seconds.
        EXPECT_EQ(select(0, nullptr, &w, nullptr, &tv), 1);
    }
    // A second connect tells whether the first one succeeded: only a connected socket answers
    // WSAEISCONN.
    EXPECT_EQ(connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEISCONN);
    SOCKET p = accept(server, nullptr, nullptr);
    EXPECT_NE(p, INVALID_SOCKET);
    closesocket(p);
    closesocket(c);
}

TEST(Winsock, AddressesAndNames) {
    struct Case {
        const char* text;
        std::uint32_t host_order;
    };
    const Case cases[] = {{"127.0.0.1", 0x7F000001u}, {"10.1.2.3", 0x0A010203u},
                          {"255.255.255.255", 0xFFFFFFFFu}, {"1.2.3", 0xFFFFFFFFu},
                          {"1.2.3.256", 0xFFFFFFFFu},      {"a.b.c.d", 0xFFFFFFFFu},
                          {"", 0xFFFFFFFFu}};
    for (const Case& c : cases) EXPECT_EQ(ntohl(inet_addr(c.text)), c.host_order) << c.text;
    // Holds on a little-endian host, where the two bytes are swapped.
    EXPECT_EQ(htons(0x1234), 0x3412);

    hostent* h = gethostbyname("127.0.0.1");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->h_addrtype, AF_INET);
    EXPECT_EQ(h->h_length, 4);
    std::uint32_t addr;
    // Copied because h_addr is a char pointer with no promised alignment for a 32-bit read.
    std::memcpy(&addr, h->h_addr, 4);
    EXPECT_EQ(ntohl(addr), 0x7F000001u);
    // The top-level domain "invalid" is reserved and never resolves.
    EXPECT_EQ(gethostbyname("no-such-host.invalid"), nullptr);
}

// Reads the socket through the caller's pointer, so that variable must live until the thread has
// ended. The return value 7 differs from the code given to TerminateThread, which shows how the
// thread ended.
unsigned blocked_receiver(void* arg) {
    char buf[4];
    recv(*static_cast<SOCKET*>(arg), buf, sizeof buf, 0);
    return 7;  // not reached: the thread is ended inside recv
}

TEST_F(SocketTest, TerminateThreadEndsABlockedReceive) {
    SOCKET c, p;
    pair(&c, &p);
    HANDLE t = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, blocked_receiver, &p, 0, nullptr));
    ASSERT_NE(t, nullptr);
    // The timeout shows that the thread is still running, and gives it time to enter recv.
    EXPECT_EQ(WaitForSingleObject(t, 100), WAIT_TIMEOUT);
    ASSERT_TRUE(TerminateThread(t, 3));
    // The exit code is final only after the thread has ended, and p must not go out of scope
    // before that.
    ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 3u);
    CloseHandle(t);
    closesocket(c);
    closesocket(p);
}

}  // namespace

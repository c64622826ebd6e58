// The server side of the socket layer: listening on the module-link ports, accepting, connecting
// and selecting.
#include "Socket/CommSocket.h"
#include "base/Socket/CommServer.h"
#include "test_root.h"
#include "w32/handle.h"
#include "w32/sync.h"
#include "w32/thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

constexpr std::uint32_t kWinsockFailed = 0xFFFFFFFFu;

// This machine's getsockopt: the Winsock stand-in has none.
extern "C" int getsockopt(int, int, int, void*, unsigned*) noexcept;

// Whether a connection sends each write at once (TCP_NODELAY), read from the socket itself.
bool SendsAtOnce(std::int32_t socket) {
    int on = 0;
    unsigned len = sizeof on;
    return getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, &len) == 0 && on != 0;
}

// Open sockets of this process.
int SocketCount() {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec))
        if (std::filesystem::read_symlink(e.path(), ec).string().rfind("socket:", 0) == 0 && !ec) ++n;
    return n;
}

// The link ports are read once per process: one root serves the whole suite.
class CommServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<woxtest::TestRoot>();
        ERROR_INFO status{};
        ASSERT_EQ(CommInit(&status), 1);
    }
    static void TearDownTestSuite() { root_.reset(); }
    static int Port(int index) { return root_->link_port(index); }
    static std::unique_ptr<woxtest::TestRoot> root_;
};
std::unique_ptr<woxtest::TestRoot> CommServerTest::root_;

TEST_F(CommServerTest, BadPortIndexCreatesNoSocket) {
    std::int32_t s = 1234;
    ERROR_INFO status{7, 7};
    EXPECT_EQ(CommSSocket(2, 1, 0, 0, &s, &status), 0);
    EXPECT_EQ(status.ErrCode, kWinsockFailed);
    EXPECT_EQ(status.SubErrCode, 0u);
    EXPECT_EQ(s, 1234);
}

TEST_F(CommServerTest, LinkPortListensOnLoopbackAndASecondBindFails) {
    std::int32_t listening = -1;
    ERROR_INFO status{7, 7};
    ASSERT_EQ(CommSSocket(0, 1, 0, 0, &listening, &status), 1);
    EXPECT_EQ(status.ErrCode, 0u);
    sockaddr_in local{};
    int len = sizeof local;
    ASSERT_EQ(getsockname(static_cast<SOCKET>(listening), reinterpret_cast<sockaddr*>(&local), &len), 0);
    EXPECT_EQ(ntohl(local.sin_addr.s_addr), INADDR_LOOPBACK);
    EXPECT_EQ(ntohs(local.sin_port), Port(0));

    std::int32_t second = 1234;
    EXPECT_EQ(CommSSocket(0, 1, 0, 0, &second, &status), 0);
    EXPECT_EQ(status.ErrCode, kWinsockFailed);
    EXPECT_EQ(status.SubErrCode, static_cast<std::uint32_t>(WSAEADDRINUSE));
    EXPECT_EQ(second, -1);
    CommClose(listening);
}

TEST_F(CommServerTest, AcceptConnectAndSelect) {
    std::int32_t listening = -1;
    ERROR_INFO status{};
    ASSERT_EQ(CommSSocket(1, 1, 1, 0, &listening, &status), 1);

    fd_set read;
    FD_ZERO(&read);
    FD_SET(listening, &read);
    const timeval none{0, 0};
    int found = -1;
    EXPECT_EQ(CommSelect(listening + 1, &read, nullptr, nullptr, &none, &found, &status), 0);
    EXPECT_EQ(status.ErrCode, kCommNothingReady);

    // A non-blocking connect is under way, or done at once on this machine's loopback.
    std::int32_t client = -1;
    const int connected = CommCSocket(0, 1, 1, 0, 0, &client, &status);
    ASSERT_NE(client, -1);
    if (!connected) {
        EXPECT_EQ(status.ErrCode, kCommConnectInProgress);
    }

    FD_ZERO(&read);
    FD_SET(listening, &read);
    const timeval second{1, 0};
    ASSERT_EQ(CommSelect(listening + 1, &read, nullptr, nullptr, &second, &found, &status), 1);
    EXPECT_EQ(found, 1);

    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::int32_t accepted = -1;
    ASSERT_EQ(CommAccept(listening, 1, &address, &port, &accepted, &status), 1);
    EXPECT_EQ(address, INADDR_LOOPBACK);
    EXPECT_NE(port, 0);
    EXPECT_NE(accepted, -1);
    // Neither end holds a frame's write back for the acknowledgement of the one before.
    EXPECT_TRUE(SendsAtOnce(client));
    EXPECT_TRUE(SendsAtOnce(accepted));

    // Completing the connection: already connected answers 1.
    EXPECT_EQ(CommConnect(client, INADDR_LOOPBACK, static_cast<std::uint16_t>(Port(1)), &status), 1);
    EXPECT_EQ(CommConnect(client, INADDR_LOOPBACK, static_cast<std::uint16_t>(Port(1)), &status), 1);
    CommClose(accepted);
    CommClose(client);
    CommClose(listening);
}

TEST_F(CommServerTest, ConnectThatFailsWhileUnderWayIsReported) {
    const SOCKET sd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(sd, INVALID_SOCKET);
    u_long on = 1;
    ioctlsocket(sd, FIONBIO, &on);
    ERROR_INFO status{};
    const int nobody = woxtest::free_tcp_port();
    EXPECT_EQ(CommConnect(static_cast<std::int32_t>(sd), INADDR_LOOPBACK, static_cast<std::uint16_t>(nobody), &status), 0);
    EXPECT_EQ(status.ErrCode, kWinsockFailed);
    EXPECT_EQ(status.SubErrCode, static_cast<std::uint32_t>(WSAECONNREFUSED));
    closesocket(sd);
}

// A task ended while its blocking connect waits leaves no socket behind: the connect is held up
// by a listener whose backlog is full, so that the kernel leaves the new connection unanswered.
TEST_F(CommServerTest, ATaskEndedWhileItsConnectWaitsLeavesNoSocket) {
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(listener, INVALID_SOCKET);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    int len = sizeof at;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len), 0);
    const std::uint32_t port = ntohs(at.sin_port);
    std::vector<std::int32_t> queued;  // fill the backlog
    for (int i = 0; i < 2; ++i) {
        std::int32_t h = -1;
        ERROR_INFO st{};
        CommCSocket(INADDR_LOOPBACK, port, 1, 0, kCommDirect, &h, &st);
        queued.push_back(h);
    }
    const int before = SocketCount();
    struct Call {
        std::uint32_t port;
        std::atomic<bool> returned{false};
    } call{port};
    HANDLE task = reinterpret_cast<HANDLE>(_beginthreadex(
        nullptr, 0,
        [](void* p) -> unsigned {
            auto* c = static_cast<Call*>(p);
            std::int32_t h = -1;
            ERROR_INFO st{};
            CommCSocket(INADDR_LOOPBACK, c->port, 0, 0, kCommDirect, &h, &st);
            c->returned = true;
            return 0;
        },
        &call, 0, nullptr));
    ASSERT_NE(task, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SocketCount() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(SocketCount(), before + 1) << "the task's socket";
    EXPECT_TRUE(TerminateThread(task, 0));
    EXPECT_EQ(WaitForSingleObject(task, 10000), WAIT_OBJECT_0);
    CloseHandle(task);
    EXPECT_FALSE(call.returned) << "the connect did not wait";
    EXPECT_EQ(SocketCount(), before);
    for (std::int32_t h : queued) CommClose(h);
    closesocket(listener);
}

}  // namespace

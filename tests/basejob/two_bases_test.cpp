// Two real bases forming a line over loopback (127.0.0.1 and 127.0.0.2, one service port), each
// with a scripted module: the higher address opens the station link, a connection in the wrong
// direction is closed, a lost link is opened again once the station is back, and a group command
// for a group homed on the other station is forwarded there. The bases' timers run ten times
// faster. What the socket package holds is read from each base's maintenance information.
#include "BaseHarness.h"
#include "JobServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace basejob {
namespace {

constexpr std::uint32_t kLow = 0x7F000001, kHigh = 0x7F000002;

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

struct Frame {
    std::uint8_t type;
    std::uint32_t code, result;
    Bytes payload;
};

// One station: its root (with the [COMP] settings), host servers, base and module.
class Station {
public:
    Station(std::uint32_t address, int servicePort) {
        root_ = std::make_unique<woxtest::TestRoot>();
        root_->write_file("C:\\Jobs\\.keep", "");
        const std::string ini = std::string(woxtest::TestRoot::kInstall) + "\\Client\\Ini\\WoxBase.ini";
        char own[32];
        std::snprintf(own, sizeof own, "127.0.0.%u", address & 0xFF);
        root_->write_file(ini, root_->read_file(ini) + "\r\n[COMP]\r\nOwnAddress=" + own +
                                   "\r\nServicePort=" + std::to_string(servicePort) +
                                   "\r\nListenPorts=" + std::to_string(servicePort) + "\r\n");
        server_ = std::make_unique<JobServer>(*root_, root_->host("C:\\Jobs"));
        base_ = std::make_unique<BaseProgram>(*root_);
        module_ = std::make_unique<Module>(*root_);
    }
    ~Station() {
        module_.reset();
        base_.reset();
        server_.reset();
        root_.reset();
    }
    bool Up() const { return server_->Running() && base_->Started() && module_->Connected(); }

    bool Send(std::uint8_t type, std::uint32_t code, const Bytes& payload) {
        Bytes f = {0x40, type, 0, 0, 0x80, 0, 0, 0};
        for (std::uint32_t w : {0u, 0u, 0u, 0u, 1u, 0u, 0u, 0u, code, ++requestId_, 0u, 0u,
                                static_cast<std::uint32_t>(payload.size())})
            Be32(f, w);
        f.insert(f.end(), payload.begin(), payload.end());
        return module_->Send(3, f);
    }
    // The next frame of the code, of the type when one is given.
    std::optional<Frame> NextOf(std::uint32_t code, int type = -1, int timeoutMs = 10000) {
        for (;;) {
            const auto f = module_->Receive(0, timeoutMs);
            if (!f) return std::nullopt;
            const Bytes& p = f->payload;
            if (p.size() < 60 || GetBe32(p, 40) != code || (type >= 0 && p[1] != type)) continue;
            return Frame{p[1], GetBe32(p, 40), GetBe32(p, 48), Bytes(p.begin() + 60, p.end())};
        }
    }
    std::optional<Frame> Ask(std::uint32_t code, const Bytes& payload) {
        if (!Send(128, code, payload)) return std::nullopt;
        return NextOf(code, 129);
    }
    // The socket package's connections {peer, local port, peer port} from the maintenance
    // information.
    struct Connection {
        std::uint32_t peer, localPort, peerPort;
    };
    std::vector<Connection> Connections() {
        std::vector<Connection> list;
        const auto info = Ask(0x10000001, {});
        if (!info || info->payload.size() != 1932) return list;
        const Bytes& p = info->payload;
        const std::uint32_t n = GetLe32(p, 876);
        for (std::uint32_t i = 0; i < n && i < 32; ++i) {
            const std::size_t at = 880 + 20 * i;
            list.push_back({GetLe32(p, at), GetLe32(p, at + 4), GetLe32(p, at + 8)});
        }
        return list;
    }
    // A connection with the peer that this station opened (to the peer's service port) or
    // accepted (on its own).
    bool LinkedTo(std::uint32_t peer, bool opened) {
        const std::uint32_t service = static_cast<std::uint32_t>(servicePort_);
        for (const Connection& c : Connections())
            if (c.peer == peer && (opened ? c.peerPort == service && c.localPort != service : c.localPort == service))
                return true;
        return false;
    }
    void SetServicePort(int port) { servicePort_ = port; }

private:
    std::unique_ptr<woxtest::TestRoot> root_;
    std::unique_ptr<JobServer> server_;
    std::unique_ptr<BaseProgram> base_;
    std::unique_ptr<Module> module_;
    std::uint32_t requestId_ = 0;
    int servicePort_ = 0;
};

// The line: station 0 at 127.0.0.1, station 1 at 127.0.0.2, four single slots each (logical ids
// 1 to 4 and 5 to 8); group 1 is slot 4 of station 0 and slot 1 of station 1 (homed on
// station 0), the other slots have no group.
Bytes StationElement(std::uint32_t address, std::uint8_t firstGroup, std::uint8_t lastGroup) {
    const Bytes s = {0x31, 0, 4, static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                     static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24),
                     0x32, 0, 1, 2, 0x33, 0, 4, 1, 1, 1, 1, 0x34, 0, 4, firstGroup, 0, 0, lastGroup};
    Bytes e = s;
    e.insert(e.begin(), {0x30, 0, static_cast<std::uint8_t>(s.size()), 0});
    return e;
}
Bytes Line() {
    Bytes reg = {0x15, 0, 1, 1, 0x17, 0, 1, 2};
    const Bytes low = StationElement(kLow, 0, 1), high = StationElement(kHigh, 1, 0);
    reg.insert(reg.end(), low.begin(), low.end());
    reg.insert(reg.end(), high.begin(), high.end());
    return reg;
}

// A step answered busy (the group manager holds its state, as while its task starts) is asked
// again until answered otherwise, within a bound.
bool Register(Station& s) {
    constexpr std::uint32_t kBusy = 0x61A3;
    for (std::uint32_t code : {0x002Eu, 0x0022u, 0x002Fu}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto r = s.Ask(code, code == 0x0022 ? Line() : Bytes{});
        while (r && r->result == kBusy && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            r = s.Ask(code, code == 0x0022 ? Line() : Bytes{});
        }
        if (!r || (r->result != 0 && r->result != 0x6100)) return false;
    }
    return true;
}

// A connection to the station's service port from the given loopback address: true when the
// station closed it within the time.
bool ClosedByTheStation(std::uint32_t from, std::uint32_t to, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(to);
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    bool closed = false;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) {
        // Whatever the station sends first (a keep-alive) is read over until the end.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        char buffer[256];
        while (!closed && std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 1000) == 1) closed = ::recv(fd, buffer, sizeof buffer, 0) <= 0;
        }
    }
    ::close(fd);
    return closed;
}

Bytes Container(const Bytes& items) {
    Bytes c = {0x40, 1};
    Le16(c, static_cast<std::uint16_t>(items.size()));
    c.insert(c.end(), items.begin(), items.end());
    return c;
}

TEST(TwoBases, TheHigherAddressOpensTheLinkAndGroupRequestsGoToTheHomeStation) {
    ::setenv("WOX_HOST_TIME_SCALE", "10", 1);
    const int port = woxtest::free_tcp_port();
    auto low = std::make_unique<Station>(kLow, port);
    Station high(kHigh, port);
    low->SetServicePort(port);
    high.SetServicePort(port);
    ASSERT_TRUE(low->Up() && high.Up());
    ASSERT_TRUE(Register(*low));
    ASSERT_TRUE(Register(high));

    // The higher address opened the link; the lower one took it on its service port.
    EXPECT_TRUE(WaitUntil([&] { return high.LinkedTo(kLow, true); }));
    EXPECT_TRUE(WaitUntil([&] { return low->LinkedTo(kHigh, false); }));
    // A connection from the lower address to the higher one is the wrong direction: closed.
    EXPECT_TRUE(ClosedByTheStation(kLow, kHigh, port));

    // A module request on station 1 for group 1 goes to station 0, which reserves the group:
    // its member on station 1 (this module, logical id 5) gets the reserve.
    const Bytes reserve = Container({0x42, 0, 1, 5});
    ASSERT_TRUE(high.Send(130, 0x40000C1, reserve));
    const auto member = high.NextOf(0x40000C1, 130);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->payload, reserve);
    // A requester naming the group is answered there that this is not the home station.
    const auto notHome = high.Ask(0x40000C1, Container({0x41, 0, 1, 1}));
    ASSERT_TRUE(notHome);
    EXPECT_EQ(notHome->result, 0x61AAu);

    // Station 0 goes away and comes back: station 1 opens the link again.
    low.reset();
    EXPECT_TRUE(WaitUntil([&] { return !high.LinkedTo(kLow, true); }));
    low = std::make_unique<Station>(kLow, port);
    low->SetServicePort(port);
    ASSERT_TRUE(low->Up());
    ASSERT_TRUE(Register(*low));
    EXPECT_TRUE(WaitUntil([&] { return high.LinkedTo(kLow, true); }));
    EXPECT_TRUE(WaitUntil([&] { return low->LinkedTo(kHigh, false); }));
    low.reset();
    ::unsetenv("WOX_HOST_TIME_SCALE");
}

}  // namespace
}  // namespace basejob

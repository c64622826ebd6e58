#pragma once
// A host program of the tests: a TCP connection to the base's socket package from its own
// loopback address, sending command frames to the base and answering the base's keep-alives.
#include "BaseHarness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

namespace basejob {

// A command frame to this base (destination flags 0x80) with the payload.
inline Bytes Command(std::uint32_t code, std::uint32_t requestId, const Bytes& payload,
                     std::optional<std::uint32_t> length = std::nullopt) {
    Bytes f = {0x40, 128, 0, 0, 0x80, 0, 0, 0};
    for (std::uint32_t w : {0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, code, requestId, 0u, 0u,
                            length.value_or(static_cast<std::uint32_t>(payload.size()))})
        for (int i = 3; i >= 0; --i) f.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    f.resize(60);
    f[4] = 0x80;
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

// A host program on a TCP connection from its own loopback address.
class Host {
public:
    Host(std::uint32_t ownAddress, int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = htonl(ownAddress);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&own), sizeof own);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(0x7F000001);
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        for (int i = 0; i < 300 && ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0; ++i) {
            ::close(fd_);
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&own), sizeof own);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~Host() { ::close(fd_); }
    bool Send(const Bytes& b) {
        return ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
    }
    // The next frame other than a keep-alive request (which is answered); none when the time ran
    // out or the base closed the connection.
    std::optional<Bytes> Receive(int timeoutMs = 5000) {
        for (;;) {
            Bytes f(60);
            if (!Read(f.data(), 60, timeoutMs)) return std::nullopt;
            f.resize(60 + GetBe32(f, 56));
            if (!Read(f.data() + 60, f.size() - 60, timeoutMs)) return std::nullopt;
            if (f[1] != 64) return f;
            f[1] = 65;
            Send(f);
        }
    }
    // True when the base closes the connection within the time.
    bool Closed(int timeoutMs = 5000) {
        while (Receive(timeoutMs)) {
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        std::uint8_t c;
        return ::recv(fd_, &c, 1, MSG_DONTWAIT) == 0;
    }
    // A request and its reply's result code (0xFFFFFFFF when none came).
    std::uint32_t Ask(std::uint32_t code, const Bytes& payload, Bytes* reply = nullptr) {
        if (!Send(Command(code, ++requestId_, payload))) return 0xFFFFFFFFu;
        const auto r = Receive();
        if (!r) return 0xFFFFFFFFu;
        if (reply) *reply = *r;
        // Error codes come back marked with bit 31.
        const std::uint32_t result = GetBe32(*r, 48);
        return result == 0 || (result & 0x80000000u) ? result & 0x7FFFFFFFu : 0xFFFFFFFEu;
    }

private:
    bool Read(std::uint8_t* p, std::size_t n, int timeoutMs) {
        while (n > 0) {
            pollfd pfd{fd_, POLLIN, 0};
            if (::poll(&pfd, 1, timeoutMs) <= 0) return false;
            const ssize_t r = ::recv(fd_, p, n, 0);
            if (r <= 0) return false;
            p += r;
            n -= static_cast<std::size_t>(r);
        }
        return true;
    }
    int fd_ = -1;
    std::uint32_t requestId_ = 0x7000;
};

}  // namespace basejob

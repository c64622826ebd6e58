#pragma once
// A module of the tests' own on the far end of the base's module links: plain TCP connections to
// the two link ports, speaking link frames byte by byte.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace baselinks {

using Bytes = std::vector<std::uint8_t>;

struct Frame {
    std::uint32_t words[5] = {0, 0, 0, 0, 0};  // link header: length, module, type, position, kind
    Bytes payload;
};

// The bytes of a link frame: header (length from the payload unless given), payload, pad and
// end word.
Bytes EncodeFrame(std::uint32_t type, const Bytes& payload, std::uint32_t endWord = 0xFFFFFFFFu,
                  std::optional<std::uint32_t> length = std::nullopt);

class ModuleLink {
public:
    ModuleLink() = default;
    ~ModuleLink();
    ModuleLink(const ModuleLink&) = delete;
    ModuleLink& operator=(const ModuleLink&) = delete;

    // Connects to the port, retrying for up to 5 s while the base is not listening.
    bool Connect(int port, int receiveBuffer = 0);
    bool SendBytes(const Bytes& bytes);
    bool Send(std::uint32_t type, const Bytes& payload) { return SendBytes(EncodeFrame(type, payload)); }
    // The next frame, or none when the connection closed, a frame is malformed or the time ran out.
    std::optional<Frame> Receive(int timeoutMs = 5000);
    // True when the base closes the connection within the time (frames before that are skipped).
    bool WaitClosed(int timeoutMs);
    // Closes the connection; `reset` sends a reset instead of an orderly close.
    void Close(bool reset = false);

private:
    bool ReadAll(std::uint8_t* data, std::size_t size, int timeoutMs);
    int fd_ = -1;
};

// A command frame: 60-byte big-endian header and payload.
struct Command {
    std::uint8_t type = 128;
    std::uint8_t destFlags = 0;
    std::uint32_t destMask = 0;
    std::uint32_t destStation = 0;
    std::uint32_t destPort = 0;
    std::uint8_t srcFlags = 0;
    std::uint32_t srcMask = 1;
    std::uint32_t freeWord = 0;
    std::uint32_t code = 0;
    std::uint32_t requestId = 0;
    std::uint32_t result = 0;
    std::uint32_t subResult = 0;
    Bytes payload;
};

Bytes EncodeCommand(const Command& c);
std::optional<Command> DecodeCommand(const Bytes& bytes);

}  // namespace baselinks

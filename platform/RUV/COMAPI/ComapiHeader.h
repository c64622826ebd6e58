#pragma once
// The 60-byte header of a command frame; multi-byte numbers are big-endian on the wire.
#include <array>
#include <cstddef>
#include <cstdint>

namespace comapi {

inline constexpr std::size_t kHeaderSize = 60;
inline constexpr std::uint8_t kMarker = 0x40;

enum RequestType : std::uint8_t {
    kCommandWithReply = 128,
    kReply = 129,
    kCommandNoReply = 130,
};

using Address = std::array<std::uint8_t, 16>;

struct ComapiHeader {
    std::uint8_t marker = kMarker;
    std::uint8_t type = 0;
    std::uint16_t reserved = 0;
    Address destination{};
    Address source{};
    std::uint32_t freeWord = 0;
    std::uint32_t commandCode = 0;
    std::uint32_t requestId = 0;  // low 16 bits reply slot, high 16 bits sequence
    std::uint32_t result = 0;
    std::uint32_t subResult = 0;
    std::uint32_t payloadLength = 0;
};

void EncodeHeader(const ComapiHeader& h, std::uint8_t out[kHeaderSize]);
ComapiHeader DecodeHeader(const std::uint8_t in[kHeaderSize]);

std::uint32_t LoadBe32(const std::uint8_t* p);
void StoreBe32(std::uint8_t* p, std::uint32_t v);

}  // namespace comapi

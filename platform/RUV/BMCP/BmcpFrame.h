#pragma once
// The link frame that carries one message over a module-link TCP connection:
// a 20-byte header of five little-endian words, the payload, zero pad bytes up to a multiple of 4,
// and the end word 0xFFFFFFFF.
#include "platform/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bmcp {

inline constexpr std::size_t kFrameHeaderSize = 20;
inline constexpr std::uint32_t kFrameEndWord = 0xFFFFFFFFu;
// Longest payload a received frame may carry; a longer one breaks the receive side.
inline constexpr std::uint32_t kMaxRecvPayload = 22528000u;

// The five header words, in wire order.
struct FrameHeader {
    std::uint32_t length;    // payload bytes
    std::uint32_t reserved;  // 0 from the module side
    std::uint32_t linkType;  // 0 to 5
    std::uint32_t position;  // sender's module position
    std::uint32_t moduleId;  // trace module id of the message's first block
};

// Writes the header as 20 little-endian bytes.
void EncodeFrameHeader(const FrameHeader& h, std::uint8_t out[kFrameHeaderSize]);
// Reads 20 little-endian bytes.
FrameHeader DecodeFrameHeader(const std::uint8_t in[kFrameHeaderSize]);

// Pad bytes that follow a payload of `length` bytes (0 to 3).
constexpr std::size_t FramePadBytes(std::uint64_t length) { return (4 - length % 4) % 4; }

// Starts a frame in `out`: the header, with room kept for its payload and end.
void BeginFrame(const FrameHeader& h, std::vector<std::uint8_t>& out);
// Ends a frame whose payload of `length` bytes is in `out`: the pad bytes and the end word.
void EndFrame(std::uint64_t length, std::vector<std::uint8_t>& out);

}  // namespace bmcp

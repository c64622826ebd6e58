#pragma once
// Reading and writing the header fields of a command frame held in a chain of message blocks.
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

namespace comapib {

inline constexpr std::size_t kHeaderBytes = 60;

// Header offsets.
inline constexpr std::size_t kType = 1;
inline constexpr std::size_t kDestination = 4;
inline constexpr std::size_t kSource = 20;
inline constexpr std::size_t kFreeWord = 36;
inline constexpr std::size_t kCommandCode = 40;
inline constexpr std::size_t kRequestId = 44;
inline constexpr std::size_t kResult = 48;
inline constexpr std::size_t kSubResult = 52;
inline constexpr std::size_t kPayloadLength = 56;

inline constexpr std::uint8_t kCommandWithReply = 128;
inline constexpr std::uint8_t kReply = 129;
inline constexpr std::uint8_t kCommandNoReply = 130;

// True when the first block holds a whole header.
bool HasHeader(const CmmBlock* chain);
std::uint8_t FrameType(const CmmBlock* chain);
// A big-endian word of the header, in host order.
std::uint32_t Field(const CmmBlock* chain, std::size_t offset);
void SetField(CmmBlock* chain, std::size_t offset, std::uint32_t value);
// Payload bytes the chain really holds behind the header.
std::uint64_t ChainPayload(const CmmBlock* chain);

// A chain of 4096-byte blocks for a header and `size` payload bytes, the payload copied in and
// every block's us_size set; module kind 12. 0 with the pool's status.
int BuildFrame(const void* data, std::uint32_t size, CmmBlock** chain, ERROR_INFO* status);

}  // namespace comapib

#pragma once
// Frames of the host link: a 16-byte header followed by the bytes it counts. Every multi-byte
// field is little-endian on the wire.
#include "platform/LittleEndian.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kZibpcHeaderSize = 16;
inline constexpr std::uint32_t kZibpcMaxData = 0x180000;  // 1,572,864 bytes

// Channel codes: the first byte of every frame of a channel and of every message about it.
inline constexpr std::uint8_t kZibpcUser = 128;
inline constexpr std::uint8_t kZibpcJob = 130;
inline constexpr std::uint8_t kZibpcLine = 132;
inline constexpr std::uint8_t kZibpcKeepAliveCode = 143;

// Frame flags: phase in bits 7-6, kind in bits 1-0.
inline constexpr std::uint8_t kPhaseLogon = 0, kPhaseData = 1, kPhaseLogoff = 2, kPhaseInvalid = 3;
inline constexpr std::uint8_t kKindIndication = 0, kKindRequest = 1, kKindNegative = 2, kKindPositive = 3;
inline constexpr std::uint8_t ZibpcFlags(std::uint8_t phase, std::uint8_t kind) {
    return static_cast<std::uint8_t>(phase << 6 | kind);
}
inline constexpr std::uint8_t kFlagsLogonRequest = ZibpcFlags(kPhaseLogon, kKindRequest);    // 0x01
inline constexpr std::uint8_t kFlagsDataRequest = ZibpcFlags(kPhaseData, kKindRequest);      // 0x41
inline constexpr std::uint8_t kFlagsLogoffRequest = ZibpcFlags(kPhaseLogoff, kKindRequest);  // 0x81

struct ZibpcHeader {
    std::uint8_t code = 0;
    std::uint8_t flags = 0;
    std::uint16_t control = 0;
    std::uint32_t logonId = 0;
    std::uint16_t requestNo = 0;
    std::uint16_t word = 1;  // always 1 in frames the base builds
    std::uint32_t length = 0;

    std::uint8_t phase() const { return static_cast<std::uint8_t>(flags >> 6); }
    std::uint8_t kind() const { return static_cast<std::uint8_t>(flags & 3); }
};

void ZibpcEncodeHeader(const ZibpcHeader& h, std::uint8_t out[kZibpcHeaderSize]);
ZibpcHeader ZibpcDecodeHeader(const std::uint8_t in[kZibpcHeaderSize]);

// The receive check of a header on the channel with that code and logon id: true when byte 0 is
// the channel's code, the phase is valid, a logon or logoff frame is an answer, the control bits
// 15/14/13 are clear as the kind demands, the length is within kZibpcMaxData and a data or
// logoff frame carries the channel's logon id.
bool ZibpcHeaderAcceptable(const ZibpcHeader& h, std::uint8_t channelCode, std::uint32_t logonId);


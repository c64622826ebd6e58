// Byte layouts that cross the module-link sockets: the link frame header and the command header.
#include "RUV/BMCP/BmcpFrame.h"
#include "RUV/COMAPI/ComapiHeader.h"
#include "Socket/CommDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Encoding is compared with fixed bytes, not just decoded again, because a byte-order error made
// in both directions would cancel out. The length 0x11223344 has four different bytes, so any swap
// shows: it must go out as 44 33 22 11.
TEST(BmcpFrame, HeaderIsFiveLittleEndianWords) {
    const bmcp::FrameHeader h{0x11223344, 0, 4, 1, 17};
    std::uint8_t bytes[bmcp::kFrameHeaderSize];
    bmcp::EncodeFrameHeader(h, bytes);
    const std::uint8_t expected[] = {0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 4, 0,
                                     0,    0,    1,    0,    0, 0, 17, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof expected));
    const auto back = bmcp::DecodeFrameHeader(bytes);
    EXPECT_EQ(back.length, h.length);
    EXPECT_EQ(back.linkType, 4u);
    EXPECT_EQ(back.position, 1u);
    EXPECT_EQ(back.moduleId, 17u);
}

// The pad is what the length lacks to the next multiple of four, and 0 when it is already one:
// 8202 leaves remainder 2 and needs 2 bytes, 4096 needs none.
TEST(BmcpFrame, PadBytesReachAMultipleOfFour) {
    const struct { std::uint64_t length; std::size_t pad; } cases[] = {
        {0, 0}, {1, 3}, {2, 2}, {3, 1}, {4, 0}, {8202, 2}, {4096, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(bmcp::FramePadBytes(c.length), c.pad) << c.length;
}

TEST(ComapiHeader, NumbersAreBigEndianAndAddressesRaw) {
    comapi::ComapiHeader h;
    h.type = comapi::kCommandWithReply;
    // Each address byte gets its own value, 0 to 15 and 0x80 to 0x8F, so a shifted or reversed
    // copy is noticed.
    for (int i = 0; i < 16; ++i) {
        h.destination[i] = static_cast<std::uint8_t>(i);
        h.source[i] = static_cast<std::uint8_t>(0x80 + i);
    }
    h.commandCode = 0x00002022;
    h.requestId = 0x00070003;
    h.result = 0x7025;
    h.subResult = 1;
    h.payloadLength = 41;
    std::uint8_t b[comapi::kHeaderSize];
    comapi::EncodeHeader(h, b);
    EXPECT_EQ(b[0], 0x40);
    EXPECT_EQ(b[1], 128);
    // The destination fills bytes 4 to 19 and the source starts right after it at 20.
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[19], 15);
    EXPECT_EQ(b[20], 0x80);
    // Five words from offset 40, high byte first: command code, request id, result, sub-result and
    // payload length, where 41 is 0x29.
    const std::uint8_t code[] = {0x00, 0x00, 0x20, 0x22, 0x00, 0x07, 0x00, 0x03,
                                 0x00, 0x00, 0x70, 0x25, 0x00, 0x00, 0x00, 0x01,
                                 0x00, 0x00, 0x00, 0x29};
    EXPECT_EQ(0, std::memcmp(b + 40, code, sizeof code));
    const auto back = comapi::DecodeHeader(b);
    EXPECT_EQ(back.commandCode, h.commandCode);
    EXPECT_EQ(back.requestId, h.requestId);
    EXPECT_EQ(back.payloadLength, 41u);
    EXPECT_EQ(back.source, h.source);
}

TEST(CommDump, LinesBySize) {
    std::vector<std::uint8_t> data(100);
    std::iota(data.begin(), data.end(), 0);
    const struct {
        std::size_t size;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"Size:0"}},
        {5, {"Size:5", "0x0000 00010203 04"}},
        {16, {"Size:16", "0x0000 00010203 04050607 08090A0B 0C0D0E0F"}},
        {17, {"Size:17", "0x0000 00010203 04050607 08090A0B 0C0D0E0F", "0x0001 10"}},
        {40,
         {"Size:40", "0x0000 00010203 04050607 08090A0B 0C0D0E0F",
          "0x0001 10111213 14151617 18191A1B 1C1D1E1F", "0x0002 20212223 24252627"}},
        {64,
         {"Size:64", "0x0000 00010203 04050607 08090A0B 0C0D0E0F",
          "0x0001 10111213 14151617 18191A1B 1C1D1E1F", "0x0002 20212223 24252627 28292A2B 2C2D2E2F",
          "0x0003 30313233 34353637 38393A3B 3C3D3E3F", "0x0004 ..."}},
        {100,
         {"Size:100", "0x0000 00010203 04050607 08090A0B 0C0D0E0F",
          "0x0001 10111213 14151617 18191A1B 1C1D1E1F", "0x0002 20212223 24252627 28292A2B 2C2D2E2F",
          "0x0003 30313233 34353637 38393A3B 3C3D3E3F", "0x0004 ..."}},
    };
    for (const auto& c : cases) EXPECT_EQ(comm::DumpLines(data.data(), c.size), c.lines) << c.size;
}

}  // namespace

#include "RUV/BMCP/BmcpFrame.h"

namespace bmcp {

std::uint32_t LoadLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void StoreLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void EncodeFrameHeader(const FrameHeader& h, std::uint8_t out[kFrameHeaderSize]) {
    const std::uint32_t words[5] = {h.length, h.reserved, h.linkType, h.position, h.moduleId};
    for (int i = 0; i < 5; ++i) StoreLe32(out + 4 * i, words[i]);
}

FrameHeader DecodeFrameHeader(const std::uint8_t in[kFrameHeaderSize]) {
    return {LoadLe32(in), LoadLe32(in + 4), LoadLe32(in + 8), LoadLe32(in + 12), LoadLe32(in + 16)};
}

}  // namespace bmcp

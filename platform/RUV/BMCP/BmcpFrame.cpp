/*
 * Builds a link frame in a byte vector in three steps: BeginFrame writes the header, the caller
 * appends the payload, EndFrame closes it.
 */
#include "RUV/BMCP/BmcpFrame.h"

namespace bmcp {

void EncodeFrameHeader(const FrameHeader& h, std::uint8_t out[kFrameHeaderSize]) {
    const std::uint32_t words[5] = {h.length, h.reserved, h.linkType, h.position, h.moduleId};
    for (int i = 0; i < 5; ++i) PutLe32(out + 4 * i, words[i]);
}

FrameHeader DecodeFrameHeader(const std::uint8_t in[kFrameHeaderSize]) {
    return {GetLe32(in), GetLe32(in + 4), GetLe32(in + 8), GetLe32(in + 12), GetLe32(in + 16)};
}

void BeginFrame(const FrameHeader& h, std::vector<std::uint8_t>& out) {
    out.clear();
    // The 8 spare bytes cover at most 3 pad bytes and the 4-byte end word.
    out.reserve(kFrameHeaderSize + h.length + 8);
    out.resize(kFrameHeaderSize);
    EncodeFrameHeader(h, out.data());
}

void EndFrame(std::uint64_t length, std::vector<std::uint8_t>& out) {
    // A 5-byte payload gets 3 pad bytes, making a frame of 20 + 5 + 3 + 4 = 32 bytes.
    out.resize(out.size() + FramePadBytes(length), 0);
    const std::size_t at = out.size();
    out.resize(at + 4);
    PutLe32(out.data() + at, kFrameEndWord);
}

}  // namespace bmcp

/*
 * Converts command headers between the struct and their 60-byte wire form field by field, so that
 * the host's byte order and struct padding play no part.
 */
#include "RUV/COMAPI/ComapiHeader.h"

#include <cstring>

namespace comapi {

std::uint32_t LoadBe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

void StoreBe32(std::uint8_t* p, std::uint32_t v) {
    // The highest byte goes first: 0x2022 is stored as 00 00 20 22.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void EncodeHeader(const ComapiHeader& h, std::uint8_t out[kHeaderSize]) {
    out[0] = h.marker;
    out[1] = h.type;
    out[2] = static_cast<std::uint8_t>(h.reserved >> 8);
    out[3] = static_cast<std::uint8_t>(h.reserved);
    std::memcpy(out + 4, h.destination.data(), 16);
    std::memcpy(out + 20, h.source.data(), 16);
    const std::uint32_t words[6] = {h.freeWord, h.commandCode, h.requestId,
                                    h.result,   h.subResult,   h.payloadLength};
    // The six words lie at offsets 36, 40 and so on up to 56, so the last ends at byte 60;
    // DecodeHeader has to read them in the same order.
    for (int i = 0; i < 6; ++i) StoreBe32(out + 36 + 4 * i, words[i]);
}

// Neither marker nor type is checked here, so the caller has to judge them.
ComapiHeader DecodeHeader(const std::uint8_t in[kHeaderSize]) {
    ComapiHeader h;
    h.marker = in[0];
    h.type = in[1];
    h.reserved = static_cast<std::uint16_t>(in[2] << 8 | in[3]);
    std::memcpy(h.destination.data(), in + 4, 16);
    std::memcpy(h.source.data(), in + 20, 16);
    h.freeWord = LoadBe32(in + 36);
    h.commandCode = LoadBe32(in + 40);
    h.requestId = LoadBe32(in + 44);
    h.result = LoadBe32(in + 48);
    h.subResult = LoadBe32(in + 52);
    h.payloadLength = LoadBe32(in + 56);
    return h;
}

}  // namespace comapi

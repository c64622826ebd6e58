/*
 * Converts the 16-byte frame header between its little-endian wire form and a struct, and judges
 * whether a received header fits the channel. Decoding checks nothing, so the acceptance test
 * belongs before any use of the length.
 */
#include "base/ZIBPC/ZibpcFrame.h"

void ZibpcEncodeHeader(const ZibpcHeader& h, std::uint8_t out[kZibpcHeaderSize]) {
    out[0] = h.code;
    out[1] = h.flags;
    PutLe16(out + 2, h.control);
    PutLe32(out + 4, h.logonId);
    PutLe16(out + 8, h.requestNo);
    PutLe16(out + 10, h.word);
    PutLe32(out + 12, h.length);
}

ZibpcHeader ZibpcDecodeHeader(const std::uint8_t in[kZibpcHeaderSize]) {
    ZibpcHeader h;
    h.code = in[0];
    h.flags = in[1];
    h.control = GetLe16(in + 2);
    h.logonId = GetLe32(in + 4);
    h.requestNo = GetLe16(in + 8);
    h.word = GetLe16(in + 10);
    h.length = GetLe32(in + 12);
    return h;
}

bool ZibpcHeaderAcceptable(const ZibpcHeader& h, std::uint8_t channelCode, std::uint32_t logonId) {
    const std::uint8_t phase = h.phase(), kind = h.kind();
    const bool answerKind = kind == kKindNegative || kind == kKindPositive;
    if (h.code != channelCode || phase == kPhaseInvalid) return false;
    if ((phase == kPhaseLogon || phase == kPhaseLogoff) && !answerKind) return false;
    // Control bit 0x8000 may appear only in answers, 0x4000 only in other kinds, and 0x2000 in
    // neither.
    if (!answerKind && (h.control & 0x8000)) return false;
    if (answerKind && (h.control & 0x4000)) return false;
    if (h.control & 0x2000) return false;
    if (h.length > kZibpcMaxData) return false;
    // Only data and logoff frames must carry the current logon id.
    if ((phase == kPhaseData || phase == kPhaseLogoff) && h.logonId != logonId) return false;
    return true;
}

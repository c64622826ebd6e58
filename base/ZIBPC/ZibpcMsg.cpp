/*
 * Reads and writes the message header at the start of a block's data area, with fixed
 * little-endian offsets; writing zeroes the whole header first, so bytes between the fields hold
 * no old contents.
 */
#include "base/ZIBPC/ZIBPC.h"

#include <cstring>

ZibpcMsgHeader ZibpcReadMsgHeader(const CmmBlock* b) {
    const std::uint8_t* p = CmmDataArea(b);
    ZibpcMsgHeader m;
    m.code = p[0];
    m.logonId = GetLe32(p + 4);
    m.result = GetLe32(p + 8);
    m.subCode = GetLe32(p + 12);
    m.address = GetLe32(p + 16);
    m.port = GetLe16(p + 20);
    return m;
}

void ZibpcWriteMsgHeader(CmmBlock* b, const ZibpcMsgHeader& m) {
    std::uint8_t* p = CmmDataArea(b);
    std::memset(p, 0, kZibpcMsgHeaderSize);
    p[0] = m.code;
    PutLe32(p + 4, m.logonId);
    PutLe32(p + 8, m.result);
    PutLe32(p + 12, m.subCode);
    PutLe32(p + 16, m.address);
    PutLe16(p + 20, m.port);
}

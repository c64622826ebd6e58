// Fuzz target: the frames of the host link as the base receives them. The input is one received
// frame: a 16-byte header, then its data (the receive reads exactly the bytes the header counts,
// so the header's length is set to the data the input has). The header goes through the receive
// check of every channel, and the frame, laid out in blocks as the receive lays it out, through
// the readers of the logon answers of the user, job and line servers and the item search.
// Input: one byte for the channel's result and the logon id to check against (bit 0: the frame's
// own id), then the frame.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/ZIBPC/ZIBPC.h"
#include "base/ZIBPC/ZibpcFrame.h"
#include "base/ZUM/ZumLogon.h"
#include "platform/CmmBlock.h"
#include "platform/Trace.h"

namespace {

// The frame in blocks: the first holds the header and up to kZibpcFirstBlockData bytes of data,
// every further block up to 4096.
struct Frame {
    std::vector<std::vector<std::uint8_t>> areas;
    std::vector<CmmBlock> blocks;

    Frame(const std::uint8_t* data, std::size_t size) {
        std::size_t at = 0;
        while (at < size || areas.empty()) {
            const std::size_t room = areas.empty() ? kZibpcHeaderSize + kZibpcFirstBlockData : CMM_LARGE_DATA;
            const std::size_t take = std::min(room, size - at);
            areas.emplace_back(data + at, data + at + take);
            at += take;
        }
        blocks.resize(areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) {
            blocks[i] = CmmBlock{};
            blocks[i].pst_data = areas[i].data();
            blocks[i].us_size = static_cast<std::uint16_t>(areas[i].size());
            blocks[i].pst_next = i + 1 < areas.size() ? &blocks[i + 1] : nullptr;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (TraceSetMode(TRACE_MODE_SET, 1), true);  // the trace off
    (void)quiet;
    if (size < 1 + kZibpcHeaderSize) return 0;
    const std::uint8_t control = data[0];
    const ZibpcHeader h = ZibpcDecodeHeader(data + 1);
    for (const std::uint8_t code : {kZibpcUser, kZibpcJob, kZibpcLine, kZibpcKeepAliveCode})
        ZibpcHeaderAcceptable(h, code, (control & 1) ? h.logonId : 0x12345678u);
    std::vector<std::uint8_t> received(data + 1, data + size);
    PutLe32(received.data() + 12, static_cast<std::uint32_t>(received.size() - kZibpcHeaderSize));
    const Frame frame(received.data(), received.size());
    const CmmBlock* answer = &frame.blocks.front();
    const std::uint32_t result = (control >> 1) & 3;
    ERROR_INFO st{};
    LogonData d;
    ZUM_ParseUserLogonAnswer(d, answer, result, &st);
    ZUM_ParseServerLogonAnswer(d, answer, result, kZibpcJob, &st);
    ZUM_ParseServerLogonAnswer(d, answer, result, kZibpcLine, &st);
    bool found = false;
    std::uint32_t length = 0;
    std::uint8_t buffer[kFindBuffer];
    for (const std::uint8_t tag : {kItemUserServer, kItemReason, kItemWideLength, control})
        ZUM_FindItem(answer, tag, &found, &length, buffer, &st);
    return 0;
}

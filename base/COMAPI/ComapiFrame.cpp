/*
 * Builds command frames as chains of message blocks and gives access to the big-endian header at
 * the front of the first block. BuildFrame leaves that header zeroed, so its caller fills the
 * fields afterwards with SetField. FrameType, Field and SetField check nothing, so a received
 * chain has to pass HasHeader first.
 */
#include "base/COMAPI/ComapiFrame.h"

#include "RUV/COMAPI/ComapiHeader.h"
#include "base/COMAPI/COMAPIB.h"
#include "platform/KwOsInterface.h"

#include <algorithm>
#include <cstring>

namespace comapib {

bool HasHeader(const CmmBlock* chain) { return chain && chain->us_size >= kHeaderBytes; }

std::uint8_t FrameType(const CmmBlock* chain) { return chain->pst_data[kType]; }

std::uint32_t Field(const CmmBlock* chain, std::size_t offset) { return comapi::LoadBe32(chain->pst_data + offset); }

void SetField(CmmBlock* chain, std::size_t offset, std::uint32_t value) {
    comapi::StoreBe32(chain->pst_data + offset, value);
}

std::uint64_t ChainPayload(const CmmBlock* chain) {
    std::uint64_t n = 0;
    for (const CmmBlock* b = chain; b; b = b->pst_next) n += b->us_size;
    // A chain shorter than the header counts as no payload; the unsigned subtraction would
    // otherwise wrap.
    return n >= kHeaderBytes ? n - kHeaderBytes : 0;
}

int BuildFrame(const void* data, std::uint32_t size, CmmBlock** chain, ERROR_INFO* status) {
    const std::uint64_t total = std::uint64_t(size) + kHeaderBytes;
    // Rounds up to whole blocks, header included: 4036 payload bytes fill one block, 4037 need
    // two.
    const int count = static_cast<int>((total + CMM_LARGE_DATA - 1) / CMM_LARGE_DATA);
    std::uint16_t task = 0;
    Kw_GetTaskId(&task, nullptr, 0);
    if (count > CMM_LARGE_COUNT) {
        if (status) *status = {CMM_E_PARAM, 0};
        return 0;
    }
    if (!CMM_Get_Mem(task, CMM_POOL_LARGE, count, chain, status)) return 0;
    std::memset((*chain)->pst_data, 0, kHeaderBytes);
    const auto* src = static_cast<const std::uint8_t*>(data);
    std::uint64_t left = size;
    for (CmmBlock* b = *chain; b; b = b->pst_next) {
        const std::size_t start = b == *chain ? kHeaderBytes : 0;
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(left, CMM_LARGE_DATA - start));
        // With size 0 nothing is copied, so data may then be null.
        if (take) std::memcpy(b->pst_data + start, src, take);
        src += take;
        left -= take;
        b->us_size = static_cast<std::uint16_t>(start + take);
        b->us_module = kComapiModuleKind;
    }
    return 1;
}

}  // namespace comapib

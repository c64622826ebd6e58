/*
 * Lays out request chains and reads response chains in one record format. BuildRequest writes the
 * fixed head and packs whole parameters into blocks. ScanResponse walks the parameters of a
 * response but keeps only their offsets and lengths, so a caller fetches the data afterwards with
 * CopyParamBytes from the same chain. ParamBytes joins the blocks into one run of bytes, so a
 * response parameter may cross a block boundary.
 */
#include "RUV/DATAAPI/DmMessage.h"

#include "platform/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace dmmsg {
namespace {

// The parameter bytes of a chain: the first block from the end of the head, then every
// following block, each up to its used size.
class ParamBytes {
public:
    explicit ParamBytes(const DmChain& c) : chain_(c) {}
    // Copies up to `n` bytes from logical offset `off`; answers the number copied.
    std::size_t Copy(std::size_t off, std::size_t n, std::uint8_t* out) const {
        std::size_t done = 0;
        std::size_t base = 0;
        // base is the logical offset of the current block's first parameter byte. A full first
        // block holds 4096 - 57 = 4039 of them, so offset 4039 is byte 0 of the second block.
        for (std::size_t b = 0; b < chain_.size() && done < n; ++b) {
            const std::size_t start = b == 0 ? kHeadSize : 0;
            const std::size_t used = std::min(chain_[b].used, chain_[b].data.size());
            // A first block that ends within the head adds nothing; skipping it also keeps used -
            // start from wrapping.
            if (used <= start) continue;
            const std::size_t len = used - start;
            if (off + done < base + len) {
                const std::size_t from = off + done - base;
                const std::size_t take = std::min(len - from, n - done);
                std::memcpy(out + done, chain_[b].data.data() + start + from, take);
                done += take;
            }
            base += len;
        }
        return done;
    }

private:
    const DmChain& chain_;
};

// Longest data a response parameter may carry, by tag; 0 for a tag that is not read.
std::size_t Limit(std::uint8_t tag) {
    switch (tag) {
        case kTagData: return SIZE_MAX;
        case kTagDataId: case 235: case 231: case 164: return 4;
        default: return 0;
    }
}

}  // namespace

Param Byte(std::uint8_t tag, std::uint8_t value) { return {tag, {value}}; }
Param Text(std::uint8_t tag, const char* text) {
    const std::size_t n = text ? std::strlen(text) : 0;
    return {tag, std::vector<std::uint8_t>(text, text + n)};
}
Param Bytes(std::uint8_t tag, std::vector<std::uint8_t> data) { return {tag, std::move(data)}; }

DmChain BuildRequest(int managerType, std::uint8_t code, std::uint32_t position, std::uint32_t stamp,
                     const std::vector<Param>& params) {
    DmChain chain(1);
    std::uint8_t* h = chain[0].data.data();
    h[0] = managerType == 1 ? 0 : 1;
    PutLe32(h + 8, position);
    PutLe32(h + 12, stamp);
    h[48] = code;
    std::uint32_t total = 0;
    // Tag and length take 5 bytes per parameter: a one-byte value and a 3-character text give 6 +
    // 8 = 14.
    for (const Param& p : params) total += static_cast<std::uint32_t>(5 + p.data.size());
    PutLe32(h + 53, total);
    chain[0].used = kHeadSize;
    for (const Param& p : params) {
        const std::size_t need = 5 + p.data.size();
        // With 4090 bytes used, a parameter of 8 moves to a new block and the last 6 bytes stay
        // outside `used`.
        if (chain.back().used + need > DmBlock::kSize) chain.emplace_back();
        DmBlock& b = chain.back();
        std::uint8_t* d = b.data.data() + b.used;
        d[0] = p.tag;
        PutLe32(d + 1, static_cast<std::uint32_t>(p.data.size()));
        if (!p.data.empty()) std::memcpy(d + 5, p.data.data(), p.data.size());
        b.used += need;
    }
    return chain;
}

const Found* Response::Get(std::uint8_t tag) const {
    for (const Found& f : params)
        if (f.tag == tag) return &f;
    return nullptr;
}

Response ScanResponse(const DmChain& chain) {
    Response r;
    if (chain.empty() || chain[0].used < kAnswerHeaderSize || chain[0].data.size() < kHeadSize) return r;
    const std::uint8_t* h = chain[0].data.data();
    r.wellFormed = true;
    r.errorCode = GetLe32(h + 16);
    r.errorSubCode = GetLe32(h + 20);
    // A bare answer header leaves flags at 0, so Affirmative() is false for it.
    if (chain[0].used < kHeadSize) return r;
    r.flags = h[33];
    r.result = h[52];
    const std::size_t total = GetLe32(h + 53);
    const ParamBytes bytes(chain);
    std::size_t off = 0;
    // An accepted length is at most total - off - 5, so off never passes total and the unsigned
    // subtraction cannot wrap.
    while (total - off >= 5) {
        std::uint8_t head[5];
        if (bytes.Copy(off, 5, head) != 5) break;
        const std::size_t len = GetLe32(head + 1);
        if (len > Limit(head[0]) || len > total - off - 5) break;
        r.params.push_back({head[0], off + 5, len});
        off += 5 + len;
    }
    return r;
}

bool CopyParamBytes(const DmChain& chain, std::size_t offset, std::size_t length, std::uint8_t* out) {
    return ParamBytes(chain).Copy(offset, length, out) == length;
}

}  // namespace dmmsg

/*
 * Collects request parameters as pieces, then lays them out over a chain of message blocks.
 * Callers add pieces, check Fits, provide BlockCount() blocks and call Write last. BlockCount and
 * Write apply the same break rule and must be changed together, or the chain will not match the
 * layout.
 */
#include "legacy/DataManager/RequestWriter.h"

#include "platform/LittleEndian.h"

#include <cstring>

namespace legacydm {

namespace {
constexpr std::uint32_t kHead = 57;
constexpr std::uint32_t kBlock = CMM_LARGE_DATA;
}  // namespace

// Copies the value, so callers may pass short-lived buffers, as Byte and Word do.
void RequestWriter::Raw(std::uint8_t tag, const std::uint8_t* value, std::uint32_t length) {
    Piece p;
    p.tag = tag;
    if (length != 0) p.value.assign(value, value + length);
    pieces_.push_back(std::move(p));
}
void RequestWriter::Text(std::uint8_t tag, const char* text) {
    Raw(tag, reinterpret_cast<const std::uint8_t*>(text), text ? static_cast<std::uint32_t>(std::strlen(text)) : 0u);
}
void RequestWriter::Byte(std::uint8_t tag, std::uint32_t value) {
    const std::uint8_t b = static_cast<std::uint8_t>(value);
    Raw(tag, &b, 1);
}
void RequestWriter::Word(std::uint8_t tag, std::uint32_t value) {
    std::uint8_t b[4];
    PutLe32(b, value);
    Raw(tag, b, 4);
}
// The content length is unknown at this point, so Write fills it in when the group closes.
void RequestWriter::GroupStart(std::uint8_t tag) {
    Piece p;
    p.group = true;
    p.tag = tag;
    pieces_.push_back(std::move(p));
}
void RequestWriter::GroupEnd() {
    Piece p;
    p.end = true;
    pieces_.push_back(std::move(p));
}

// Leaves out the 57-byte head and any unused block ends.
std::uint32_t RequestWriter::PayloadLength() const {
    std::uint32_t n = 0;
    for (const Piece& p : pieces_) n += p.Size();
    return n;
}

int RequestWriter::BlockCount() const {
    int blocks = 1;
    std::uint32_t offset = kHead;
    for (const Piece& p : pieces_) {
        if (p.end) continue;
        // The first block has 4096 - 57 = 4039 bytes for pieces: one of 4039 still fits, one of
        // 4040 opens a second block.
        if (offset + p.Size() > kBlock) {
            ++blocks;
            offset = p.Size();
        } else {
            offset += p.Size();
        }
    }
    return blocks;
}

bool RequestWriter::Fits() const {
    for (const Piece& p : pieces_)
        if (p.Size() > kBlock) return false;
    return true;
}

void RequestWriter::Write(CmmBlock* chain, std::uint8_t managerType, std::uint8_t kind, std::uint32_t position,
                          std::uint32_t stamp) const {
    std::memset(chain->pst_data, 0, kBlock);
    std::uint8_t* h = chain->pst_data;
    h[0] = managerType == 1 ? 0 : 1;
    PutLe32(h + 8, position);
    PutLe32(h + 12, stamp);
    h[48] = kind;
    PutLe32(h + 53, PayloadLength());

    CmmBlock* block = chain;
    std::uint32_t at = kHead;
    // The open outer and inner groups: their head positions and content lengths.
    struct Open {
        bool open = false;
        std::uint8_t* head = nullptr;
        std::uint32_t length = 0;
    } outer, inner;
    // Pieces are not split. The used size is recorded before moving on, and pst_next is followed
    // unchecked, so the chain needs BlockCount() blocks.
    auto room = [&](std::uint32_t size) {
        if (at + size <= kBlock) return;
        block->us_size = static_cast<std::uint16_t>(at);
        block = block->pst_next;
        at = 0;
    };
    auto close = [&](Open& g) {
        // The head may lie in an earlier block by now; its saved pointer still reaches the length
        // field.
        PutLe32(g.head + 1, g.length);
        g.open = false;
    };
    for (const Piece& p : pieces_) {
        if (p.end) {
            if (inner.open) close(inner);
            else if (outer.open) close(outer);
            continue;
        }
        room(p.Size());
        std::uint8_t* d = block->pst_data + at;
        d[0] = p.tag;
        PutLe32(d + 1, static_cast<std::uint32_t>(p.value.size()));
        if (p.group) {
            // A group head counts toward its outer group only; a third level counts nowhere.
            if (!outer.open) {
                outer = {true, d, 0};
            } else if (!inner.open) {
                outer.length += 5;
                inner = {true, d, 0};
            }
        } else {
            if (!p.value.empty()) std::memcpy(d + 5, p.value.data(), p.value.size());
            // Content of an inner group counts in both groups. A Byte (6), then an inner group
            // (head 5) holding a Word (9), gives outer 20 and inner 9.
            if (outer.open) outer.length += p.Size();
            if (inner.open) inner.length += p.Size();
        }
        at += p.Size();
    }
    // Sets the last block's size, since room does so only for blocks it leaves.
    block->us_size = static_cast<std::uint16_t>(at);
}

}  // namespace legacydm

#pragma once
// A block request of the data manager: the 57-byte request head, then parameters {u8 tag, u32
// length, value} and parameter groups {u8 tag below 0x80, u32 content length, content}, laid out
// over 4096-byte blocks. A parameter or group head that does not fit into the rest of a block
// starts the next block.
#include <cstdint>
#include <vector>

#include "platform/CmmBlock.h"

namespace legacydm {

class RequestWriter {
public:
    // Parameters: a text without its NUL (null: length 0), the low byte of a word, a word in
    // little-endian order.
    void Text(std::uint8_t tag, const char* text);
    void Byte(std::uint8_t tag, std::uint32_t value);
    void Word(std::uint8_t tag, std::uint32_t value);
    void Raw(std::uint8_t tag, const std::uint8_t* value, std::uint32_t length);
    // Opens a group (an outer one, or an inner one inside the open outer group) and closes the
    // innermost open group.
    void GroupStart(std::uint8_t tag);
    void GroupEnd();

    // Layout pass: the payload length and the number of 4096-byte blocks the request takes.
    std::uint32_t PayloadLength() const;
    int BlockCount() const;
    // False when a piece cannot fit into one block.
    bool Fits() const;

    // Writes the request into a chain of BlockCount() message blocks: the head with the manager
    // type, module position, stamp, request kind and payload length, then every piece; each
    // block's used size is set.
    void Write(CmmBlock* chain, std::uint8_t managerType, std::uint8_t kind, std::uint32_t position,
               std::uint32_t stamp) const;

private:
    struct Piece {
        bool group = false;  // a group head (start) ...
        bool end = false;    // ... or a group end (no bytes)
        std::uint8_t tag = 0;
        std::vector<std::uint8_t> value;
        std::uint32_t Size() const { return end ? 0u : 5u + static_cast<std::uint32_t>(value.size()); }
    };
    std::vector<Piece> pieces_;
};

}  // namespace legacydm

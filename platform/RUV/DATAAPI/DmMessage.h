#pragma once
// Byte layout of data-manager requests and responses: a 57-byte head, then tagged parameters
// (u8 tag, u32 length, data), laid out over a chain of 4096-byte blocks.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "RUV/DATAAPI/DataApiChannel.h"

namespace dmmsg {

inline constexpr std::size_t kHeadSize = 57;
inline constexpr std::size_t kAnswerHeaderSize = 32;  // the base's answer header
inline constexpr std::uint8_t kOpen = 17, kClose = 18, kRead = 33;
inline constexpr std::uint8_t kTagDataId = 152, kTagData = 161;

struct Param {
    std::uint8_t tag;
    std::vector<std::uint8_t> data;
};

// A request chain: head with the request code, module position and stamp, then the parameters;
// a parameter that does not fit the rest of a block starts the next block.
DmChain BuildRequest(int managerType, std::uint8_t code, std::uint32_t position, std::uint32_t stamp,
                     const std::vector<Param>& params);

Param Byte(std::uint8_t tag, std::uint8_t value);
Param Text(std::uint8_t tag, const char* text);  // without its terminating zero
Param Bytes(std::uint8_t tag, std::vector<std::uint8_t> data);

// What a response says. `params` are the accepted parameters up to the first one the scan
// stops at; their data offsets are positions in the chain's parameter bytes.
struct Found {
    std::uint8_t tag;
    std::size_t offset;  // in the concatenated parameter bytes of the chain
    std::size_t length;
};
struct Response {
    // The first block holds the base's 32-byte answer header, which carries the error code: an
    // error answer of the base is that header alone. Flags, result and parameters are read only
    // from a whole head.
    bool wellFormed = false;
    std::uint32_t errorCode = 0, errorSubCode = 0;
    std::uint8_t flags = 0;
    std::uint8_t result = 0;
    std::vector<Found> params;
    const Found* Get(std::uint8_t tag) const;
    bool Affirmative() const { return (flags & 3) == 3; }
};
Response ScanResponse(const DmChain& chain);

// Copies `length` bytes of the chain's parameter bytes from `offset` into `out`; false when the
// chain ends first.
bool CopyParamBytes(const DmChain& chain, std::size_t offset, std::size_t length, std::uint8_t* out);

}  // namespace dmmsg

#pragma once
// The socket package's frame reader: reassembles the COMAPI frames a connection receives into
// message blocks (the header, then the payload it counts, in large blocks filled in order). A
// frame that does not begin with the frame mark, or counts more payload than COMP_MAX_PAYLOAD,
// ends the connection.
#include "base/COMP/CompInternal.h"
#include "w32/types.h"

#include <cstdint>

namespace comp {

inline constexpr std::uint8_t kFrameMark = 0x40;  // the first byte of every frame

// The frame being assembled on one connection.
struct FrameAssembly {
    CmmBlock* first = nullptr;
    CmmBlock* current = nullptr;
    std::uint32_t received = 0, expected = 0;
    bool headerDone = false;
};

struct ReadResult {
    enum What { kWait, kFrame, kClosed } what;
    CmmBlock* frame = nullptr;  // kFrame: the whole frame, the caller's now
    Reason reason = kOtherError;  // kClosed: why, and the log words
    std::uint32_t word0 = 0, word1 = 0;
};

// Reads what the socket holds until a frame is whole, the socket has nothing more (or no block
// is free: kWait), or the connection must end (kClosed; the partial frame stays in `frame` for the
// caller to release). `socket` is a non-blocking SOCKET; blocks are taken for `task`.
ReadResult ReadFrame(UINT_PTR socket, FrameAssembly& frame, std::uint16_t task);

}  // namespace comp

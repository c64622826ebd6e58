/*
 * Collects the bytes of one frame from a non-blocking socket across as many calls as it takes. All
 * progress lives in the FrameAssembly, so a call that finds nothing to read returns kWait and the
 * next one continues from there. The header is read first, and its length field then sets how much
 * more to expect.
 */
#include "base/COMP/CompFrameReader.h"

#include "base/COMAPI/ComapiFrame.h"
#include "platform/CmmBlock.h"
#include "platform/Socket/CommSocket.h"
#include "w32/winsock.h"

#include <algorithm>

using namespace comapib;

namespace comp {

ReadResult ReadFrame(UINT_PTR socket, FrameAssembly& a, std::uint16_t task) {
    for (;;) {
        if (!a.current || a.current->us_size == CMM_LARGE_DATA) {
            CmmBlock* b = nullptr;
            ERROR_INFO st{};
            if (!CMM_Get_Mem(task, CMM_POOL_LARGE, 1, &b, &st)) {
                if (st.ErrCode == CMM_E_SHORT) return {ReadResult::kWait};
                Dead(kGetMemError, 0x6107);
            }
            b->us_size = 0;
            if (!a.first) {
                a.first = b;
                a.received = 0;
                a.expected = kHeaderBytes;
                a.headerDone = false;
            } else {
                a.current->pst_next = b;
            }
            a.current = b;
        }
        const std::uint32_t room = static_cast<std::uint32_t>(CMM_LARGE_DATA - a.current->us_size);
        // Stops at the end of the header or frame, so bytes of a following frame stay in the
        // socket.
        const std::uint32_t want = std::min(room, a.expected - a.received);
        std::uint32_t got = 0;
        ERROR_INFO st{};
        if (!CommRecvData(static_cast<std::int32_t>(socket), a.current->pst_data + a.current->us_size, want, &got,
                          &st)) {
            if (st.SubErrCode == WSAEWOULDBLOCK) return {ReadResult::kWait};
            if (st.ErrCode == kSocketDead) Dead(kRecvDead, 0x6113);
            return {ReadResult::kClosed, nullptr, kRecvError, st.ErrCode, st.SubErrCode};
        }
        if (got == 0) return {ReadResult::kClosed, nullptr, kRecvZero};
        a.current->us_size = static_cast<std::uint16_t>(a.current->us_size + got);
        a.received += got;
        // True once per frame, because expected equals the header size until here. With an empty
        // payload the frame is already whole, and the test below returns it.
        if (!a.headerDone && a.received == kHeaderBytes) {
            a.headerDone = true;
            if (a.first->pst_data[0] != kFrameMark) return {ReadResult::kClosed, nullptr, kTypeError};
            const std::uint32_t payload = Field(a.first, kPayloadLength);
            if (payload > COMP_MAX_PAYLOAD) return {ReadResult::kClosed, nullptr, kLengthOver, payload, 0};
            a.expected += payload;
        }
        if (a.headerDone && a.received == a.expected) {
            CmmBlock* frame = a.first;
            // Forgets the blocks, which now belong to the caller, and lets the next call start a
            // new frame.
            a = {};
            return {ReadResult::kFrame, frame};
        }
    }
}

}  // namespace comp

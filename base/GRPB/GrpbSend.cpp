// What group management sends: commands to a module slot or a station's base, and replies to
// the command being served. Success goes to peers as {0, 0}.
#include "base/GRPB/GrpbInternal.h"

#include <cstring>

namespace grpb {
namespace {

// The station's address word in network order at bytes 8 to 11, when it is not this station.
void PutStation(std::uint8_t* address, int station) {
    const StateBlock& b = State();
    if (station == b.ownStation || station < 0 || station >= kStations) return;
    const std::uint32_t a = b.tables.stations[station].address;
    for (int i = 0; i < 4; ++i) address[8 + i] = static_cast<std::uint8_t>(a >> (24 - 8 * i));
}

bool Send(const std::uint8_t (&dest)[16], std::uint32_t code, const void* data, std::uint32_t size, int point,
          ERROR_INFO* status) {
    StateBlock& b = State();
    std::uint8_t source[16] = {0x80};
    std::memcpy(b.lastDest, dest, 16);
    std::memcpy(b.lastSource, source, 16);
    if (status && status->ErrCode == kOk) *status = {0, 0};
    ERROR_INFO st{};
    const bool sent = COMAPIB_SendAsyncCommand(dest, dest + 8, source, source + 8, 0, code, data, size, &st) == 1;
    if (status) *status = st;
    if (!sent) {
        ErrorLog(point, st.ErrCode, st.SubErrCode);
        if (status) *status = {kSendFailed, st.ErrCode};
    }
    return sent;
}

}  // namespace

bool SendToModule(int station, std::uint8_t slotBit, std::uint32_t code, int point, ERROR_INFO* status) {
    const StateBlock& b = State();
    std::uint8_t dest[16] = {};
    dest[7] = slotBit;
    PutStation(dest, station);
    return Send(dest, code, b.messageLength ? b.message : nullptr, b.messageLength, point, status);
}

bool SendToBase(int station, std::uint32_t code, const void* data, std::uint32_t size, int point,
                ERROR_INFO* status) {
    std::uint8_t dest[16] = {0x80};
    PutStation(dest, station);
    return Send(dest, code, size ? data : nullptr, size, point, status);
}

void Reply(ComapiReplyHandle handle, bool withMessage, std::uint32_t code, std::uint32_t sub, int point) {
    if (handle.request == nullptr) return;  // a command sent without reply
    const StateBlock& b = State();
    if (code == kOk) code = sub = 0;
    const std::uint32_t size = withMessage ? b.messageLength : 0;
    ERROR_INFO st{};
    if (!COMAPIB_SendData(size ? b.message : nullptr, size, handle, 0, code, sub, &st))
        ErrorLog(point, st.ErrCode, st.SubErrCode);
}

}  // namespace grpb

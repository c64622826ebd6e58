// How CMD routes a frame by its destination address, and the error replies to its sender.
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"

#include "base/BMCC/BMCC.h"
#include "base/COMAPI/COMAPIB.h"
#include "base/COMAPI/ComapiFrame.h"
#include "base/Platform/TrsControl.h"
#include "platform/CmmTrace.h"

#include <bit>
#include <cstring>

using namespace comapib;

namespace {

// Address words (offsets in the frame).
constexpr std::size_t kDestMask = kDestination + 4, kDestStation = kDestination + 8, kDestPort = kDestination + 12;
constexpr std::size_t kSrcMask = kSource + 4, kSrcStation = kSource + 8, kSrcPort = kSource + 12;

constexpr std::uint8_t kToBase = 0x80, kToPrevious = 0x40, kToNext = 0x20, kToPartner = 0x10, kToNone = 0x08,
                       kToHost = 0x04;
// The bits that name a target by its position relative to the sending module.
constexpr std::uint8_t kRelative = kToPrevious | kToNext | kToPartner | kToNone;
constexpr std::uint32_t kCaller = 10;

enum class Origin { kModule, kBase, kHost };

void Log(const char* text) { TRS_SysLogWrite(kComcCmdKind, text); }

void Release(CmmBlock* frame) { COMC_ReleaseMsg(frame, nullptr); }

std::uint8_t& DestFlags(CmmBlock* f) { return f->pst_data[kDestination]; }

std::uint32_t OwnAddress() {
    std::uint32_t a = 0;
    COMP_GetIpAddress(&a, nullptr);
    return a;
}

// A failed send is fatal here, so callers treat the frame as gone once this returns.
void Send(CmmBlock* f, int (*send)(CmmBlock*, ERROR_INFO*)) {
    f->us_module = kComcCmdKind;
    if (!send(f, nullptr)) COMC_Fatal();
}

// Sends the chain to a module over BMCC; false when the mask is no module or the send failed.
bool SendToModule(CmmBlock* f, std::uint32_t mask) {
    const int module = COMC_MaskToModule(mask);
    if (module < 0) return false;
    f->us_module = kComcCmdKind;
    std::uint32_t size = 0;
    for (const CmmBlock* b = f; b; b = b->pst_next) size += b->us_size;
    return BMCC_SendData(kCaller, f, size, static_cast<std::uint32_t>(module), 3, 0, nullptr) == 1;
}

// The station table is asked first, so an address in both tables goes out as a station frame. Only
// that case rewrites the ports and the source station. On false the frame is unchanged and still
// the caller's.
bool RouteHostByAddress(CmmBlock* f) {
    const std::uint32_t address = Field(f, kDestStation);
    ComcLink link{};
    if (COMC_FindStationLink(address, &link)) {
        SetField(f, kDestPort, link.peerPort);
        SetField(f, kSrcStation, OwnAddress());
        SetField(f, kSrcPort, link.localPort);
        Send(f, COMP_SendMessage);
        return true;
    }
    if (COMC_FindHostLink(address, &link)) {
        Send(f, COMP_SendMessageMarked);
        return true;
    }
    return false;
}

bool RouteHostById(CmmBlock* f) {
    ComcLink link{};
    // The frame's source port word serves as the key here: it holds the local port of the host
    // link to use. It is overwritten by nothing below, so it still names that link when the frame
    // goes out.
    if (!COMC_FindHostLinkByLocalPort(Field(f, kSrcPort), &link)) return false;
    SetField(f, kDestStation, link.address);
    SetField(f, kDestPort, link.peerPort);
    SetField(f, kSrcStation, OwnAddress());
    DestFlags(f) = 0;
    Send(f, COMP_SendMessageMarked);
    return true;
}

// Answers a request of type 128 with the result code; anything else is dropped.
void ErrorReply(CmmBlock* f, std::uint32_t result, Origin origin) {
    if (FrameType(f) != kCommandWithReply) {
        Log("COMC_Cmd MemoryRelease ReqestType Error\n");
        Release(f);
        return;
    }
    // The reply is a bare header, so the first block is cut to that length and the payload length
    // below is set to 0.
    f->us_size = kHeaderBytes;
    std::uint8_t swap[16];
    // Exchanges the two 16-byte addresses, so that the reply travels back to the sender.
    std::memcpy(swap, f->pst_data + kDestination, 16);
    std::memcpy(f->pst_data + kDestination, f->pst_data + kSource, 16);
    std::memcpy(f->pst_data + kSource, swap, 16);
    f->pst_data[kType] = kReply;
    SetField(f, kResult, result);
    SetField(f, kSubResult, 0);
    SetField(f, kPayloadLength, 0);
    // The rest of the chain held payload. The link must be cleared after the release, or the send
    // would walk into freed blocks. A frame from the base keeps its chain for COMAPIB_Dispatch.
    if (origin != Origin::kBase && f->pst_next) {
        Release(f->pst_next);
        f->pst_next = nullptr;
    }
    bool sent = false;
    switch (origin) {
    case Origin::kModule:
        // After the exchange this word is the sender's own mask; if it names no module there is
        // nobody to answer.
        if (COMC_MaskToModule(Field(f, kDestMask)) < 0) {
            Log("COMC_Cmd MemoryRelease Destination Unknown\n");
            Release(f);
            return;
        }
        sent = SendToModule(f, Field(f, kDestMask));
        break;
    case Origin::kBase:
        f->us_module = kComcCmdKind;
        sent = COMAPIB_Dispatch(kCaller, f, nullptr) == 1;
        break;
    case Origin::kHost:
        sent = RouteHostByAddress(f);
        break;
    }
    // Whichever way the reply was tried, an unsent frame ends here, so callers must not touch it
    // after ErrorReply.
    if (!sent) {
        Log("COMC_Cmd MemoryRelease Destination Alarm\n");
        Release(f);
    }
}

// Forwards to the module of destination word 1, or answers 0x61C1 / 0x61C4.
void ForwardToModule(CmmBlock* f, Origin origin) {
    const std::uint32_t mask = Field(f, kDestMask);
    if (COMC_MaskToModule(mask) < 0) ErrorReply(f, COMC_E_MASK, origin);
    else if (!SendToModule(f, mask)) ErrorReply(f, COMC_E_NOT_SENT, origin);
}

void ToTask(CmmBlock* f, ComcQueueId id, std::uint16_t kind) {
    // Blocks from the retry timer reach the control queue with kRetry in this field, so a routed
    // frame must not arrive with an old value in it.
    f->us_msg_type = 0;
    TRS_TraceBlock(kind, TRS_SENT, f);
    const ComcQueueInfo q = COMC_Queue(id);
    COMC_PostQueue(q.queue, f, kComcCmdKind, q.sem, q.flag, 0, nullptr);
}

void ToBaseTask(CmmBlock* f, Origin origin) {
    // An answer of 0 leaves the frame here to be turned into a reply.
    if (!COMAPIB_Dispatch(kCaller, f, nullptr)) ErrorReply(f, COMC_E_NOT_SENT, origin);
}

void RouteRelative(CmmBlock* f) {
    const std::uint8_t flags = DestFlags(f) & kRelative;
    const int sender = COMC_MaskToModule(Field(f, kSrcMask));
    // Exactly one direction is allowed: 0x60 asks for previous and next at once and is refused, as
    // is kToNone alone or a source mask that is no single module.
    if (std::popcount(flags) != 1 || flags == kToNone || sender < 0) {
        ErrorReply(f, COMC_E_RELATIVE, Origin::kModule);
        return;
    }
    // Partners are the pairs 1-2, 3-4, 5-6 and 7-8: sender 3 gets 4 and sender 4 gets 3. The
    // look-up below replaces this value for next and previous, while a partner keeps station 0 and
    // so stays on this station.
    int target = sender % 2 == 1 ? sender + 1 : sender - 1;
    std::uint32_t station = 0;
    if (flags != kToPartner) {
        const auto find = flags == kToNext ? COMC_GetModuleNoNext : COMC_GetModuleNoBack;
        if (!find(sender, &target, &station, nullptr) || COMC_ModuleToMask(target) < 0) {
            ErrorReply(f, COMC_E_RELATIVE, Origin::kModule);
            return;
        }
    }
    SetField(f, kDestMask, static_cast<std::uint32_t>(COMC_ModuleToMask(target)));
    // From here on the frame carries an absolute mask. Flags left standing would take precedence
    // over it in a later routing step.
    DestFlags(f) = 0;
    if (station == 0) {
        if (!SendToModule(f, Field(f, kDestMask))) ErrorReply(f, COMC_E_NOT_SENT, Origin::kModule);
        return;
    }
    ComcLink link{};
    // The neighbouring module sits on another station, which can be reached only over an existing
    // link; none is opened here.
    if (!COMC_FindStationLink(station, &link)) {
        ErrorReply(f, COMC_E_NO_ROUTE, Origin::kModule);
        return;
    }
    SetField(f, kDestStation, station);
    SetField(f, kDestPort, link.peerPort);
    // The source is completed with this station's address and port, which the other end needs to
    // send a reply back.
    SetField(f, kSrcStation, OwnAddress());
    SetField(f, kSrcPort, link.localPort);
    Send(f, COMP_SendMessage);
}

// A frame too short for its header cannot be routed or answered.
bool Usable(CmmBlock* f) {
    if (HasHeader(f)) return true;
    Log("COMC_Cmd MemoryRelease Frame Error\n");
    Release(f);
    return false;
}

}  // namespace

void COMC_RouteFromModule(CmmBlock* f) {
    if (!Usable(f)) return;
    const std::uint8_t flags = DestFlags(f);
    // The order of the tests sets the precedence: a station address beats the flags, then come
    // base, relative and host, and a frame with none of these goes by its module mask.
    if (Field(f, kDestStation) != 0) {
        if (!RouteHostByAddress(f)) ErrorReply(f, COMC_E_NO_ROUTE, Origin::kModule);
    } else if (flags & kToBase) {
        f->us_module = kComcCmdKind;
        // Only the low 16 bits select the command, so 0x00010063 counts as 99.
        const std::uint32_t command = Field(f, kCommandCode) & 0xFFFF;
        if (command == 99) ToTask(f, COMC_CONTROL_QUEUE, kComcCtlKind);
        else if (command == 100) ToTask(f, COMC_MOI_QUEUE, kComcMoiKind);
        else ToBaseTask(f, Origin::kModule);
    } else if (flags & kRelative) {
        RouteRelative(f);
    } else if (flags & kToHost) {
        if (!RouteHostById(f)) ErrorReply(f, COMC_E_NO_ROUTE, Origin::kModule);
    } else {
        ForwardToModule(f, Origin::kModule);
    }
}

// The base and relative flags are not looked at here: without a station address or the host flag,
// the frame goes by its mask.
void COMC_RouteFromBase(CmmBlock* f) {
    if (!Usable(f)) return;
    if (Field(f, kDestStation) != 0) {
        if (!RouteHostByAddress(f)) ErrorReply(f, COMC_E_NO_ROUTE, Origin::kBase);
    } else if (DestFlags(f) & kToHost) {
        if (!RouteHostById(f)) ErrorReply(f, COMC_E_NO_ROUTE, Origin::kBase);
    } else {
        ForwardToModule(f, Origin::kBase);
    }
}

void COMC_RouteFromHost(CmmBlock* f) {
    if (!Usable(f)) return;
    // The destination station word is not tested, unlike in the other two entries: a frame from
    // another station carries the receiver's own address there, as RouteRelative fills it in.
    if (DestFlags(f) & kToBase) {
        f->us_module = kComcCmdKind;
        const std::uint32_t command = Field(f, kCommandCode) & 0xFFFF;
        // Code 100 is not in this list, so from a host it goes to COMAPIB_Dispatch, whereas from a
        // module it goes to the MOI task.
        if (command == 97 || command == 98 || command == 99 || command == 101) ToTask(f, COMC_CONTROL_QUEUE, kComcCtlKind);
        else ToBaseTask(f, Origin::kHost);
    } else {
        ForwardToModule(f, Origin::kHost);
    }
}

#pragma once
// Link records shared by the link tasks of the module-link server.
#include "base/BMCP/BMCP.h"

#include <atomic>
#include <cstdint>

namespace bmcpb {

// Link request kinds (the first block's ul_evt_code).
enum RequestKind : std::uint32_t {
    kReqDevIns = 1,      // module connected (topology)
    kReqDevOut = 2,      // module gone (topology)
    kReqSendAsync = 3,
    kReqSendSync = 4,
    kReqReconnect = 5,
    kReqHealthNg = 6,    // health check failed; ul_evt_arg the socket concerned
};

// Activity bits: set while a socket call of the link runs.
enum Activity : std::uint32_t { kActListen = 1, kActClose = 2, kActAccept = 4, kActSend = 8, kActRecv = 16 };

// Receive states.
enum RecvState : std::int32_t { kRecvNone = 0, kRecvConnected = 1, kRecvBroken = 2 };

struct Link {
    std::uint32_t module = 0;
    std::uint32_t index = 0;          // (module - 1) x 2 + port; the port index of the socket
    std::uint16_t sendTask = 0;
    std::uint16_t recvTask = 0;
    int wakeFlag = 0;                 // set whenever something is queued for the send task
    int doneFlag = 0;                 // set when a synchronous send has been done
    std::uint32_t requestQueue = 0;
    std::uint32_t doneQueue = 0;
    std::uint32_t urgentQueue = 0;
    std::atomic<std::int32_t> state{S_INIT};
    std::atomic<std::int32_t> socket{0};      // listening socket, then the connection; 0 none
    std::atomic<std::uint32_t> sendActivity{0};
    std::atomic<std::uint32_t> framesSent{0};
    std::atomic<std::int32_t> recvState{kRecvNone};
    std::atomic<std::int32_t> recvSocket{0};  // the accepted connection; 0 none
    std::atomic<std::int32_t> recvBusy{0};    // the connection the receive task is reading; 0 none
    std::atomic<std::uint32_t> recvActivity{0};
    std::atomic<std::uint32_t> framesReceived{0};

    std::uint32_t port() const { return index % 2; }
};

inline constexpr std::uint16_t kWaiterCode = 1;
inline constexpr std::uint32_t kLockTryMs = 1000;

// The link of a module and port, or null.
Link* FindLink(std::uint32_t module, std::uint32_t port);
// Sets the link's wake flag.
void Wake(const Link& l);
// Takes one small block of the kind, waiting while the pool is empty; fatal on other failures.
CmmBlock* RequestBlock(std::uint32_t kind, std::uintptr_t arg, std::uint16_t point);
// Closes a socket after shutting it down, so that a task blocked on it returns.
void CloseSocket(std::int32_t socket);

// Tasks of a link (argument: the Link).
void SendTask(void* link);
void RecvTask(void* link);

// Frame routines: 0 sent, 1 the connection is closed or failed.
int SendFrame(Link& l, const CmmBlock* chain);
// Reads one frame: the chain (link header in its first block), or null when the read failed or
// the frame is malformed.
CmmBlock* RecvFrame(Link& l, std::int32_t socket);
// A chain for `size` payload bytes (small blocks for 64 bytes or less, else 4096-byte blocks);
// with wait 1 tries again every 1000 ms while the pool is empty.
int GetBlocks(std::uint32_t size, int wait, CmmBlock** chain, ERROR_INFO* status);

}  // namespace bmcpb

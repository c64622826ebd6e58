#pragma once
// State and helpers that COMC's control and MOI tasks, its line table and its link tables share.
#include "base/BIR/BIR.h"
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"

#include <cstdint>

namespace comc {

// Semaphores and flags of the control side.
inline constexpr int kTableSem = 116;     // registrations and subscriptions
inline constexpr int kLinkUpSem = 117;    // link-up marks of modules 1 to 8
inline constexpr int kLineSem = 118;      // line table
inline constexpr int kLinkTableSem = 178; // station and host link tables
inline constexpr int kLinkUpFlag = 981;

// Control-queue message types.
enum ControlMessage : std::uint16_t { kCommand = 0, kLineTable = 1, kRetry = 2, kSavedLineTable = 3 };

// Takes the semaphore in tries of `tryMs` until it is taken; a failure other than the time-out
// is fatal. Unlock treats a failed release as fatal.
void Lock(int sem, std::uint32_t tryMs = 10000);
void Unlock(int sem);
// A chain of `count` blocks of the pool for the calling task, waiting 100 ms while the pool is
// short; other failures are fatal.
CmmBlock* TakeBlocks(std::uint16_t pool, int count);

// Start state (called by COMC_Root).
void ResetLineTable();
void ResetLinkTables();
void ResetUnitTable();

// CTL's handlers of the control queue.
void CntCommand(CmmBlock* block);
void CntSetLineTable(CmmBlock* block);
void CntRetryLink(CmmBlock* block);
// Sends the current unit/id table to module 1 to 8; `logFailure` writes the system-log line of
// a failed send.
void CntSendUnitTable(int module, bool logFailure = true);

// The peer test of an address against the stored line table: a station of the table other than
// this one, and whether this station opens the link (its address is below the own one).
struct Peer {
    bool isPeer;
    bool weOpen;
};
Peer PeerOf(std::uint32_t address);

// A copy of the station link table (free entries have address 0).
struct StationLinkCopy {
    ComcLink links[16];
    const ComcLink* begin() const { return links; }
    const ComcLink* end() const { return links + 16; }
};
StationLinkCopy StationLinks();

// Removes the host registration and MOI subscription of a connection (its address and local
// port, host order).
void DropHostKey(std::uint32_t address, std::uint32_t localPort);

// The MOI subscriptions, read by the MOI task under kTableSem.
inline constexpr int kTableEntries = 4;
inline constexpr int kMaxIds = 25;
struct Subscription {
    std::uint8_t header[60];
    std::uint32_t count;
    std::uint32_t ids[kMaxIds];
};
Subscription* Subscriptions();

}  // namespace comc

// Answers a request of type 128 with the result (a reply without payload through the socket
// package); a frame of any other type is logged and released.
int COMC_CntReply(CmmBlock* block, std::uint32_t result, std::uint32_t sub);

// The MOI task's steps: the 16-byte timestamp (UTC digits, CR, LF), the log rotation when the
// log has reached its size, and the copies to the subscribers of the id (answers 1).
void COMC_SetMoiDate(std::uint8_t* place);
void COMC_RotateMoiLog();
int COMC_ForwardMoi(const CmmBlock* message, std::uint32_t id);

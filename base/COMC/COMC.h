#pragma once
// COMC, the base's command distributor: every command frame that crosses the base (from the
// modules over BMCC, from hosts and stations over COMP, from the base's own tasks over COMAPI)
// passes the command-distribution task (CMD), which routes it by its destination address to a
// module, a host or station, a task of this base, or COMC's control and MOI tasks. A request that
// cannot be delivered is answered to its sender with an error reply (0x61C1 to 0x61C4).
//
// COMC_Root and the task entries are declared in base/Main/ApEntries.h.
#include "base/Main/ApEntries.h"
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

// Result codes of the error replies.
inline constexpr std::uint32_t COMC_E_MASK = 0x61C1;       // destination mask not one module
inline constexpr std::uint32_t COMC_E_NO_ROUTE = 0x61C2;   // no route to the station or host
inline constexpr std::uint32_t COMC_E_RELATIVE = 0x61C3;   // the relative destination does not exist
inline constexpr std::uint32_t COMC_E_NOT_SENT = 0x61C4;   // the frame was not handed on
inline constexpr std::uint32_t COMC_E_BAD_FLAG = 0x6114;   // CMD woken by another flag

inline constexpr std::uint16_t kComcCmdKind = 6;  // "COMC_CMD"
inline constexpr std::uint16_t kComcCtlKind = 7;  // "COMC_CTL"
inline constexpr std::uint16_t kComcMoiKind = 8;  // "COMC_MOI"

// COMC's five queues, each with its guard semaphore and the event flag of the task draining it.
enum ComcQueueId { COMC_HOST_QUEUE, COMC_MODULE_QUEUE, COMC_BASE_QUEUE, COMC_CONTROL_QUEUE, COMC_MOI_QUEUE };

struct ComcQueue {
    CmmBlock* head = nullptr;  // linked through each block's pst_link
    CmmBlock* tail = nullptr;
};

struct ComcQueueInfo {
    ComcQueue* queue;
    int sem;
    int flag;
};
ComcQueueInfo COMC_Queue(ComcQueueId id);

// Frames into CMD's queues. PostHostMsg and PostModuleMsg answer 1; PostBaseMsg 0 when the
// semaphore release or the flag failed.
int COMC_PostHostMsg(CmmBlock* block, ERROR_INFO* status);
int COMC_PostModuleMsg(std::uint32_t caller, CmmBlock* block, ERROR_INFO* status);
int COMC_PostBaseMsg(std::uint32_t caller, CmmBlock* block, ERROR_INFO* status);

// BMCC's link-error callback for COMAPI frames: acknowledges the error at once.
int COMC_ModuleLinkError(std::uint32_t caller, std::uint32_t module, ERROR_INFO* status);

// Queue operations of the COMC tasks. PostQueue treats a failed release or flag as fatal;
// TryPostQueue answers 0 instead. TakeQueue answers 0 when the queue is empty.
int COMC_PostQueue(ComcQueue* queue, CmmBlock* block, std::uint16_t setter, int sem, int flag, std::uintptr_t value,
                   ERROR_INFO* status);
int COMC_TryPostQueue(ComcQueue* queue, CmmBlock* block, std::uint16_t setter, int sem, int flag,
                      std::uintptr_t value, ERROR_INFO* status);
int COMC_TakeQueue(ComcQueue* queue, CmmBlock** block, int sem, ERROR_INFO* status);
// Returns a chain to the message pools; a failed free is fatal.
int COMC_ReleaseMsg(CmmBlock* chain, ERROR_INFO* status);
// The fatal-error report with code 0x40000; does not return.
[[noreturn]] void COMC_Fatal();

// Module masks 1, 2, 4 ... 128 and module numbers 1 to 8; -1 for any other value.
int COMC_MaskToModule(std::uint32_t mask);
std::int64_t COMC_ModuleToMask(int module);

// Routes one frame taken from a queue (what CMD does with each block).
void COMC_RouteFromModule(CmmBlock* frame);
void COMC_RouteFromBase(CmmBlock* frame);
void COMC_RouteFromHost(CmmBlock* frame);

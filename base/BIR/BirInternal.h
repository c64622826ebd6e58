#pragma once
// State and helpers that the base information service's files share.
#include "base/BIR/BIR.h"
#include "base/COMAPI/COMAPIB.h"

#include <cstdint>

namespace bir {

inline constexpr int kModules = 8;
inline constexpr std::uint16_t kModuleKind = 13;  // "BIR_AP"
inline constexpr int kModuleSem = 183;

struct ModuleEntry {
    std::uint16_t number = 0;  // while attached, else 0
    std::uint8_t present = 0;
    std::uint8_t type = 0;
    std::uint32_t logicalId = 0;
    std::uint32_t numberedKind = 0;
};

// The base information record of the last registration.
struct BaseInfoRecord {
    char textA[16];
    std::uint8_t order;
    char textB[16];
    std::uint8_t spare[3];
};
static_assert(sizeof(BaseInfoRecord) == 36);

// Semaphore 183, taken in tries of 2000 ms until it is taken.
void LockModules();
void UnlockModules();
ModuleEntry* Modules();  // modules 1 to 8 at index 0 to 7; under the lock
std::uint8_t StationKind();
BaseInfoRecord& BaseInfo();  // BIR_Task only

// Sends a module its logical-id notification (under the module lock).
void Notify(std::uint32_t module);
// Numbers the logical ids of the line in the record, with its own station (always succeeds).
void NumberLogicIds(const GroupInfoRecord& record, std::uint8_t ownStation);
// The line store as numbered last.
const GroupInfoRecord& LineStore();

// Sends a command without reply and payload-free or with data to local module (1 to 8).
int SendToModule(std::uint32_t module, std::uint32_t code, const void* data, std::uint32_t size);

// Serves one command of group 0x0000 (its full code): the request's payload (with a zero byte
// behind it), its length, the reply handle and the status of the request's read.
void ServeCommand(std::uint32_t code, const std::uint8_t* request, std::uint32_t length, ComapiReplyHandle reply,
                  const ERROR_INFO& readStatus);

// The remote file commands 0x2004 to 0x200D: the request's payload, its length, the reply handle.
void ServeFileCommand(std::uint16_t command, const std::uint8_t* request, std::uint32_t length,
                      ComapiReplyHandle reply, const ERROR_INFO& readStatus);

// Answers a request; a failed send is traced and dropped.
void Reply(ComapiReplyHandle reply, const void* data, std::uint32_t size, std::uint32_t result, std::uint32_t sub);

}  // namespace bir

#pragma once
// Section access of the vision readers. The readers speak in blocks, data handles, sections and
// items; with access mode 2 every call goes to the local job API over the job image, in any
// other mode the names the readers open are kept and every item is asked of the host's
// simple-item reader by its composed dotted path (block path, section suffix, item name).
// Handles are signed words, 0 meaning none; in the host-reader mode block and data handles are
// -1 and the handle of section i is -1 - i. One process-wide state, used by the check thread.
#include "platform/ErrorInfo.h"

#include <cstdint>

inline constexpr int kVaImageAccess = 2;
inline constexpr int kVaSectionSlots = 12;
inline constexpr std::size_t kVaPathSize = 512;
inline constexpr std::size_t kVaRecordNameSize = 128;

// Status codes the readers test (the local job API's pass through unchanged).
inline constexpr std::uint32_t kVaNoItem = 97;
inline constexpr std::uint32_t kVaValueTooLong = 145;
inline constexpr std::uint32_t kVaBadArgument = 17;

struct VaSectionAccessState {
    char blockPath[kVaPathSize];
    std::int32_t accessMode;
    std::int32_t recordKind;
    char sectionPaths[kVaSectionSlots][kVaPathSize];
    char recordName[kVaRecordNameSize];
};
VaSectionAccessState& VaGetSectionAccessState();

void VaSetAccessMode(std::int32_t mode);
// Block path "PARTSHAPE." + prefix, or "PARTNO."; record kind and name kept (every mode).
void VaSetPartShapeBlock(std::int32_t recordKind, const char* blockPrefix, const char* recordName);
void VaSetPartNoBlock(std::int32_t recordKind, const char* recordName);

std::int32_t VaReadBlock(std::int32_t jobHandle, std::int32_t recordKind, const char* recordName,
                         const char* blockPath, std::int32_t* blockHandle, ERROR_INFO* status);
std::int32_t VaCreateData(std::int32_t blockHandle, std::int32_t* dataHandle, ERROR_INFO* status);
std::int32_t VaCloseData(std::int32_t dataHandle, ERROR_INFO* status);
// Host-reader mode, naming flag 1: the slot of the index gets the block path followed by the
// section name from its first "." on. An index (modulo 2^24) outside the slots gives status 17.
std::int32_t VaOpenSection(std::int32_t dataHandle, const char* sectionName, std::int32_t* sectionHandle,
                           ERROR_INFO* status, std::int32_t namingFlag, std::uint32_t sectionIndex);
std::int32_t VaCloseSection(std::int32_t dataHandle, std::int32_t sectionHandle, ERROR_INFO* status,
                            std::int32_t unused, std::uint32_t sectionIndex);
// Host-reader mode: no value 97; a value of n >= capacity characters 145 with the length set to
// n (buffer untouched); otherwise the text copied and the length set to n. A composed path that
// does not fit its 512 bytes is answered as a missing item.
std::int32_t VaGetItem(std::int32_t dataHandle, std::int32_t sectionHandle, const char* itemName, char* buffer,
                       std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status,
                       std::int32_t namingFlag, std::uint32_t sectionIndex);

#pragma once
// The base information service: the station's kind and its attached modules, the line
// description that a module registers and the logical ids numbered from it, and the remote file
// service through which modules use the station's disk. Its task serves the COMAPI commands of
// group 0x0000.
//
// BIR_Init, BIRB_Init and BIR_Task are declared in base/Main/ApEntries.h; BIR_SetModInfo,
// BIR_ModuleLinkError and BIR_ModuleLinkReady (BMCC's calls) in base/BMCC/BmccUsers.h.
#include "base/Main/ApEntries.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

// The line description (the same layout in BIR, COMC and GRPB).
struct GroupStation {
    std::uint32_t address;  // IPv4, host order
    std::uint8_t kind;
    std::uint8_t slotCount;
    std::uint8_t reserved[2];
    std::uint8_t slotKind[8];
    std::uint8_t logicalId[8];
    std::uint8_t group[8];
};
struct GroupInfoRecord {
    std::uint8_t order;         // numbering order of the logical ids: 1 or 2
    std::uint8_t stationCount;  // 1 to 16
    std::uint8_t ownStation;    // 1-based, written by the line table's check
    std::uint8_t reserved;
    GroupStation stations[16];
};
static_assert(sizeof(GroupStation) == 32 && sizeof(GroupInfoRecord) == 516);

// Result codes of the register request (command 0x0022).
inline constexpr std::uint32_t kBirBadOrder = 0x61F0;
inline constexpr std::uint32_t kBirBadTag = 0x61F1;
inline constexpr std::uint32_t kBirUnknownCommand = 0x61D2;
inline constexpr std::uint32_t kBirRequestTooLong = 0x61D4;
inline constexpr std::uint32_t kBirDone = 0x6100;
inline constexpr std::uint32_t kBirRequestBytes = 131272;  // 0x200C8
inline constexpr std::uint32_t kBirLogicIdCommand = 0x2022;

// {u8 station kind, u8 present modules, 2 spare, u8 slot kind of slots 1 to 8}.
struct BirIOInfo {
    std::uint8_t stationKind;
    std::uint8_t presentCount;
    std::uint8_t spare[2];
    std::uint8_t slotKind[8];
};
int BIR_ReadIOInfo(BirIOInfo* out, ERROR_INFO* status);
// The logical ids of modules 1 to 8.
void BIR_GetLogicIds(std::uint32_t out[8]);
// Numbers the logical ids of a stored line table and hands it to group management.
int BIR_SetLogicId(const GroupInfoRecord* record, std::uint8_t ownStation, ERROR_INFO* status);
// This base keeps no saved line table: the read answers 0, the save keeps nothing and answers 1.
int BIR_ReadFile_BaseInfo(GroupInfoRecord* out, ERROR_INFO* status);
int BIR_WriteFile_BaseInfo(const GroupInfoRecord* record);
// Writes a memory area to a trace file (this base has no trace memory: nothing is stored).
int BIRB_WriteTraceFile(const char* name, const void* data, std::int32_t size, ERROR_INFO* status);

// Entries of the modules BIR calls (group management and the line table of COMC).
int GRPB_SetGroupStart(ERROR_INFO* status);
int GRPB_SetGroupInfo(const GroupInfoRecord* record, ERROR_INFO* status);
int GRPB_SetGroupEnd(ERROR_INFO* status);
int COMC_SetLineTable(GroupInfoRecord* record, ERROR_INFO* status);

#pragma once
// The job-image side of the job-access calls: each call is timed and goes to the local job API,
// with the module-number filtering of glue and inspection sections (marker handles standing
// for remembered state) and the filtered record moves of the sequence data types.
#include <cstdint>
#include <string>

#include <platform/ErrorInfo.h>

namespace zibjob {

inline constexpr std::uint32_t kModuleCountFilter = 0xF0F0F0F0;   // result of a module-number count
inline constexpr std::uint32_t kRememberedFilter = 0xF0F0F0F1;    // result of JobSetBlockFilterByMode
inline constexpr std::uint32_t kModuleCountBlock = 0xF0F0F0F2;    // the block behind kModuleCountFilter

// State of the job-image mode (library-wide, one lane at a time).
struct State {
    int coreIndex = 0;
    std::int32_t rememberedKind = 0;
    std::string rememberedBlock, rememberedSection;
    std::uint32_t keptLocalData = 0;
    long moduleNumber = 0;
    std::int32_t moduleCount = 0;
};
State& GetState();

}  // namespace zibjob

int ZibJobOpen(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
               const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
               ERROR_INFO* status, int coreIndex);
int ZibJobClose(std::uint32_t jobHandle, ERROR_INFO* status);
int ZibJobReadBlock(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                    std::uint32_t* blockHandle, ERROR_INFO* status);
// Sections holding "MARK" or "PLACEMENT" are counted by the local job API; any other (glue,
// inspection) counts the records of the item's module number and answers kModuleCountFilter.
int ZibJobCountBlockFilter(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                           const char* item, const char* value, std::int32_t compare, const char* item2,
                           const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t* count,
                           std::uint32_t* filterId, ERROR_INFO* status);
int ZibJobSetBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, std::int32_t* count,
                         std::uint32_t* filterId);
int WrapJobReadBlockFilterId(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                             ERROR_INFO* status);
int ZibJobFreeFilterId(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status);
int ZibJobCountRefListId(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                         const char* item, const char* value, std::int32_t compare, const char* item2,
                         const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t kind2,
                         const char* blockName2, const char* sectionName2, std::int32_t* count,
                         std::uint32_t* filterId, ERROR_INFO* status);
int ZibJobLocalCreateData(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status);
int ZibJobLocalCloseData(std::uint32_t localHandle, ERROR_INFO* status);
int ZibJobLocalOpenSection(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                           ERROR_INFO* status);
int ZibJobLocalCloseSection(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status);
// Data types 5, 6, 10 to 13 move through the records that pass their filter (move types 1 and
// 3 only; 2 and 4 answer 0 without a status).
int ZibJobLocalMoveRecord(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                          std::int32_t steps, ERROR_INFO* status, std::int32_t dataType);
int ZibJobLocalGetItemValue(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item, char* buffer,
                            std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status);

#pragma once
// The host-reader side of the job-access calls (JobAccessByMode.h): section names composed from
// the last block read, one host cursor, and the record filters of the sequence data types.
#include <cstdint>
#include <string>
#include <vector>

#include <platform/ErrorInfo.h>

namespace hostmode {

struct State {
    std::int32_t kind = 0;
    std::string blockName;          // "BOARD" kept as "BoardLocation"
    std::string sectionBase;
    std::string composedSection;
    std::string itemPath;  // section and item of a simple item read, kept to reuse its room
    std::int32_t cursor = 0;        // 0: none
    long moduleNumber = 0;
    std::int32_t lastCount = 0;
    std::vector<std::int32_t> refIds;  // sorted
    bool byRefIds = false;  // the last reference-list count selected the reference ids (not data type 7)
};
State& GetState();

int ReadBlock(std::int32_t kind, const char* blockName, const char* sectionName, std::uint32_t* blockHandle);
int CountBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, const char* item,
                     const char* value, std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status);
int SetBlockFilter(std::int32_t kind, const char* blockName, const char* sectionName, std::int32_t* count,
                   std::uint32_t* filterId);
int FreeFilter(std::int32_t dataType);
int CountRefList(std::int32_t kind2, const char* blockName2, const char* sectionName2, std::int32_t* count,
                 std::uint32_t* filterId, std::int32_t dataType);
int OpenSection(const char* path, std::uint32_t* sectionHandle, ERROR_INFO* status, std::int32_t dataType);
int CloseSection(std::int32_t dataType);
int MoveRecord(std::int32_t moveType, ERROR_INFO* status, std::int32_t dataType);
int GetItemValue(const char* item, char* buffer, std::uint32_t* length, ERROR_INFO* status, std::int32_t dataType);

}  // namespace hostmode

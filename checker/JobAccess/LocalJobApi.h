#pragma once
// The local job API: the job-image side of the job access. Each entry checks its arguments,
// takes the parsed job of the current cache slot and runs its query (JobQueries.h) on it.
// Answers 1, or 0 with a job status code in status->ErrCode: 17 for a missing pointer or a
// value out of range, 146 when the current slot holds no parsed job; a missing status record
// answers 0 and writes nothing.
#include <cstdint>

#include <platform/ErrorInfo.h>

// Sets up the data-request channel of the job data (JOBAPI). Answers 1.
int JobDataAccessInit();

// Finds the job (name + revision) in the cache, or fetches its image through the data manager,
// decodes it and caches it in the current slot. Data-manager codes pass through unchanged;
// 22 for an image that does not decode.
int NcJobOpen(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
              const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
              ERROR_INFO* status);
// A cached job stays cached: answers 1.
int NcJobClose(std::uint32_t jobHandle, ERROR_INFO* status);
int NcJobReadBlock(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                   std::uint32_t* blockHandle, ERROR_INFO* status);
// Compare types 1-5 and combine mode 0 only.
int NcJobCountBlockFilter(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                          const char* item, const char* value, std::int32_t compare, const char* item2,
                          const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t* count,
                          std::uint32_t* filterId, ERROR_INFO* status);
// Combine modes 0-2; with 1 or 2 the second condition must be whole.
int NcJobCountRefListId(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                        const char* item, const char* value, std::int32_t compare, const char* item2,
                        const char* value2, std::int32_t compare2, std::int32_t combine, std::int32_t kind2,
                        const char* blockName2, const char* sectionName2, std::int32_t* count,
                        std::uint32_t* filterId, ERROR_INFO* status);
int NcJobCountBlockConnect(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                           const char* item, std::int32_t kind2, const char* blockName2, const char* sectionName2,
                           const char* item2, std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status);
int NcJobReadBlockFilterId(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                           ERROR_INFO* status);
int NcJobFreeFilterId(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status);
int NcJobLocalCreateData(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status);
int NcJobLocalCloseData(std::uint32_t localHandle, ERROR_INFO* status);
int NcJobLocalOpenSection(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                          ERROR_INFO* status);
int NcJobLocalCloseSection(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status);
int NcJobLocalMoveRecord(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                         std::int32_t steps, ERROR_INFO* status);
int NcJobLocalGetItemValue(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item, char* buffer,
                           std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status);

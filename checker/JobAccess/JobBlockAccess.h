#pragma once
// The final access of the job-image mode in the builds that read the job block by block from the
// virtual base: the release profile's setup installs one (legacy/JobApi), and every local
// job-API call then ends in it instead of in the decoded whole image. Arguments as the local
// job API's (LocalJobApi.h); each call answers 1, or 0 with the data manager's code word.
#include <cstdint>

#include <platform/ErrorInfo.h>

class IJobBlockAccess {
public:
    virtual ~IJobBlockAccess() = default;
    virtual int Open(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
                     const char* revision, std::int32_t upperType, const char* upperName, std::uint32_t* jobHandle,
                     ERROR_INFO* status) = 0;
    virtual int Close(std::uint32_t jobHandle, ERROR_INFO* status) = 0;
    virtual int ReadBlock(std::uint32_t jobHandle, std::int32_t kind, const char* blockName, const char* sectionName,
                          std::uint32_t* blockHandle, ERROR_INFO* status) = 0;
    virtual int CountBlockFilter(std::uint32_t jobHandle, std::int32_t kind, const char* blockName,
                                 const char* sectionName, const char* item, const char* value, std::int32_t compare,
                                 const char* item2, const char* value2, std::int32_t compare2, std::int32_t combine,
                                 std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status) = 0;
    virtual int CountRefListId(std::uint32_t jobHandle, std::int32_t kind, const char* blockName,
                               const char* sectionName, const char* item, const char* value, std::int32_t compare,
                               const char* item2, const char* value2, std::int32_t compare2, std::int32_t combine,
                               std::int32_t kind2, const char* blockName2, const char* sectionName2,
                               std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status) = 0;
    virtual int CountBlockConnect(std::uint32_t jobHandle, std::int32_t kind, const char* blockName,
                                  const char* sectionName, const char* item, std::int32_t kind2,
                                  const char* blockName2, const char* sectionName2, const char* item2,
                                  std::int32_t* count, std::uint32_t* filterId, ERROR_INFO* status) = 0;
    virtual int ReadBlockFilterId(std::uint32_t jobHandle, std::uint32_t filterId, std::uint32_t* blockHandle,
                                  ERROR_INFO* status) = 0;
    virtual int FreeFilterId(std::uint32_t jobHandle, std::uint32_t filterId, ERROR_INFO* status) = 0;
    virtual int LocalCreateData(std::uint32_t blockHandle, std::uint32_t* localHandle, ERROR_INFO* status) = 0;
    virtual int LocalCloseData(std::uint32_t localHandle, ERROR_INFO* status) = 0;
    virtual int LocalOpenSection(std::uint32_t localHandle, const char* path, std::uint32_t* sectionHandle,
                                 ERROR_INFO* status) = 0;
    virtual int LocalCloseSection(std::uint32_t localHandle, std::uint32_t sectionHandle, ERROR_INFO* status) = 0;
    virtual int LocalMoveRecord(std::uint32_t localHandle, std::uint32_t sectionHandle, std::int32_t moveType,
                                std::int32_t steps, ERROR_INFO* status) = 0;
    virtual int LocalGetItemValue(std::uint32_t localHandle, std::uint32_t sectionHandle, const char* item,
                                  char* buffer, std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status) = 0;
};

// The installed block access; null: the job-image mode reads the decoded whole image.
inline IJobBlockAccess*& JobBlockAccess() {
    static IJobBlockAccess* access = nullptr;
    return access;
}

#pragma once
// One open job on the data manager: open it, read its image, take the image, close it again.
#include <cstdint>

#include <platform/ErrorInfo.h>

class IJobAccess {
public:
    virtual ~IJobAccess() = default;
    virtual int Open(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
                     const char* revision, std::int32_t upperType, const char* upperName, ERROR_INFO* status) = 0;
    virtual int Close() = 0;
    virtual int Read(ERROR_INFO* status) = 0;
    virtual int GetNcData(const void** image, std::uint32_t* size, ERROR_INFO* status) = 0;
};

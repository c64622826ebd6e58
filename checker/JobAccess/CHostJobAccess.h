#pragma once
// IJobAccess over the data-manager interface (job manager, data type 3).
#include "JobAccess/IJobAccess.h"

class CHostJobAccess : public IJobAccess {
public:
    ~CHostJobAccess() override = default;
    // Opens the job; answers 0 without a call when one is open already.
    int Open(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
             const char* revision, std::int32_t upperType, const char* upperName, ERROR_INFO* status) override;
    // Closes the open job (answers 1 when none is open) and forgets its file id and key.
    int Close() override;
    // Reads the open job's image into the NC data area; 0 when no job is open.
    int Read(ERROR_INFO* status) override;
    // The image of the last read; 0 before a job is open and read.
    int GetNcData(const void** image, std::uint32_t* size, ERROR_INFO* status) override;

private:
    std::uint32_t FileID = 0;
    std::uint32_t NCDataKey = 0;
};

/*
 * Runs one job at a time through the data manager: Open obtains the file id, Read uses it to
 * obtain the data key, and GetNcData needs both. Zero in either means there is none.
 */
#include "JobAccess/CHostJobAccess.h"

#include "RUV/DATAAPI/ZDMAPI.h"

int CHostJobAccess::Open(const char* logonId, std::int32_t openType, std::int32_t serverType, const char* jobName,
                         const char* revision, std::int32_t upperType, const char* upperName, ERROR_INFO* status) {
    if (FileID != 0) return 0;
    return ZDMAPI_MgrOpen(ZDMAPI_MGR_JOB, logonId, static_cast<std::uint32_t>(openType),
                          static_cast<std::uint32_t>(serverType), jobName, revision,
                          static_cast<std::uint32_t>(upperType), upperName, 3, &FileID, status);
}

int CHostJobAccess::Close() {
    if (FileID == 0) return 1;
    ERROR_INFO own{};
    const int r = ZDMAPI_MgrClose(ZDMAPI_MGR_JOB, FileID, &own);
    // Both are cleared whatever the close answered, so even a failed close leaves the object ready
    // for another Open.
    FileID = 0;
    NCDataKey = 0;
    return r;
}

int CHostJobAccess::Read(ERROR_INFO* status) {
    if (FileID == 0) return 0;
    return ZDMAPI_MgrRead(ZDMAPI_MGR_JOB, FileID, &NCDataKey, status);
}

int CHostJobAccess::GetNcData(const void** image, std::uint32_t* size, ERROR_INFO* status) {
    if (FileID == 0 || NCDataKey == 0) return 0;
    return ZDMAPI_GetNcData(ZDMAPI_MGR_JOB, NCDataKey, image, size, status);
}

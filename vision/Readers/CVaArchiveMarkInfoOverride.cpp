/*
 * Builds the override mark reader: the caller's override name serves as the qualifier, and the
 * tolerant flag is set before anything is read.
 */
#include "Readers/CVaArchiveMarkInfoOverride.h"

CVaArchiveMarkInfoOverride::CVaArchiveMarkInfoOverride(const char* markName, std::int32_t jobHandle,
                                                       const char* overrideName, ERROR_INFO* status,
                                                       std::int32_t* result)
    : BVaArchiveMarkInfo(markName, overrideName, jobHandle, 1) {
    // The sections need the data made here, so another answer than 1 skips them.
    const std::int32_t read = ProReadAndCreateData(status);
    *result = read == 1 ? ProOpenSections(status) : read;
}

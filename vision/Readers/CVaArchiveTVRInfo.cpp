/*
 * Builds the generic TVR reader for a part shape or for a part number; the order of the arguments
 * selects the form.
 */
#include "Readers/CVaArchiveTVRInfo.h"

CVaArchiveTVRInfo::CVaArchiveTVRInfo(const char* shapeName, std::int32_t jobHandle, ERROR_INFO* status,
                                     std::int32_t* result)
    : BVaArchiveTVRInfo(shapeName, kQualifier, jobHandle, 0) {
    const std::int32_t read = ProReadAndCreateData(status);
    *result = read == 1 ? ProOpenSections(status) : read;
}

CVaArchiveTVRInfo::CVaArchiveTVRInfo(std::int32_t jobHandle, const char* partNumber, ERROR_INFO* status,
                                     std::int32_t* result)
    : BVaArchiveTVRInfo(jobHandle, partNumber) {
    // The part-number form needs its own pair of calls, since it reads another block with a single
    // section.
    const std::int32_t read = ProReadAndCreateData_PartNumber(status);
    *result = read == 1 ? ProOpenSections_PartNumber(status) : read;
}

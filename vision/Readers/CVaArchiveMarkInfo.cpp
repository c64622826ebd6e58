/*
 * Builds the generic mark reader: fixed qualifier, no tolerance, then the block read followed by
 * the opening of the sections.
 */
#include "Readers/CVaArchiveMarkInfo.h"

CVaArchiveMarkInfo::CVaArchiveMarkInfo(const char* markName, std::int32_t jobHandle, ERROR_INFO* status,
                                       std::int32_t* result)
    : BVaArchiveMarkInfo(markName, kQualifier, jobHandle, 0) {
    // Sections are opened only after a 1; any other answer becomes the result.
    const std::int32_t read = ProReadAndCreateData(status);
    *result = read == 1 ? ProOpenSections(status) : read;
}

/*
 * Builds the override part-shape reader, either by reading the block itself or on handles made
 * elsewhere. Both ways set the tolerant flag and the caller's prefix in the base first, then open
 * the sections.
 */
#include "Readers/CVaArchivePartInfoOverride.h"

CVaArchivePartInfoOverride::CVaArchivePartInfoOverride(const char* shapeName, std::int32_t jobHandle,
                                                       const char* overridePrefix, ERROR_INFO* status,
                                                       std::int32_t* result)
    : BVaArchivePartInfo(shapeName, overridePrefix, jobHandle, 1) {
    // A failed block read does not stop the construction; the section opening alone sets the
    // result.
    ProReadAndCreateData(status);
    *result = ProOpenSections(status);
}

CVaArchivePartInfoOverride::CVaArchivePartInfoOverride(const char* shapeName, std::int32_t jobHandle,
                                                       std::int32_t blockHandle, std::int32_t dataHandle,
                                                       const char* overridePrefix, ERROR_INFO* status,
                                                       std::int32_t* result)
    : BVaArchivePartInfo(shapeName, overridePrefix, jobHandle, 1) {
    // The handles must be set before the sections are opened on them.
    ProSetDataHandles(blockHandle, dataHandle);
    *result = ProOpenSections(status);
}

#pragma once
// The override part-shape reader: the sections under an override prefix ("OVERRIDE_" and the
// machine kind). A missing block, section or item leaves the caller's value and answers success,
// and nothing is reported for missing data; the image and special items are not read.
#include "Readers/BVaArchivePartInfo.h"

class CVaArchivePartInfoOverride : public BVaArchivePartInfo {
public:
    CVaArchivePartInfoOverride(const char* shapeName, std::int32_t jobHandle, const char* overridePrefix,
                               ERROR_INFO* status, std::int32_t* result);
    CVaArchivePartInfoOverride(const char* shapeName, std::int32_t jobHandle, std::int32_t blockHandle,
                               std::int32_t dataHandle, const char* overridePrefix, ERROR_INFO* status,
                               std::int32_t* result);
};

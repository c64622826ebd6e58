#pragma once
// The override TVR reader: a machine-kind override of a part shape's TVR data (qualifier such as
// "OVERRIDE_WOX"). A missing item, or missing override data, answers 1 and leaves the caller's
// value, so that the generic value stays.
#include "Readers/BVaArchiveTVRInfo.h"

class CVaArchiveTVRInfoOverride : public BVaArchiveTVRInfo {
public:
    // Result 1 for a usable reader (also without override data), 0 when a section failed to open.
    CVaArchiveTVRInfoOverride(const char* shapeName, std::int32_t jobHandle, const char* overrideName,
                              ERROR_INFO* status, std::int32_t* result);
};

#pragma once
// The override mark reader: a machine-kind override of a mark's data (qualifier such as
// "OVERRIDE_WOX"). A missing item, or missing override data, answers 1 and leaves the caller's
// value, so that the generic value stays.
#include "Readers/BVaArchiveMarkInfo.h"

class CVaArchiveMarkInfoOverride : public BVaArchiveMarkInfo {
public:
    // Result 1 for a usable reader (also without override data), 0 when a section failed to open.
    CVaArchiveMarkInfoOverride(const char* markName, std::int32_t jobHandle, const char* overrideName,
                               ERROR_INFO* status, std::int32_t* result);
};

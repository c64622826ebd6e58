#pragma once
// The generic mark reader: the "GENERIC" data of a mark. A missing item answers 0 and leaves the
// caller's value.
#include "Readers/BVaArchiveMarkInfo.h"

class CVaArchiveMarkInfo : public BVaArchiveMarkInfo {
public:
    static constexpr const char* kQualifier = "GENERIC";
    // Block read, data made, sections opened; result 1 for a usable reader (also without data for
    // the mark, reported as kMsg213B), 0 when a section failed to open.
    CVaArchiveMarkInfo(const char* markName, std::int32_t jobHandle, ERROR_INFO* status, std::int32_t* result);
};

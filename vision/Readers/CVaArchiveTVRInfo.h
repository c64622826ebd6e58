#pragma once
// The generic TVR reader: the "GENERIC" TVR data of a part shape, or the TVR data of a part
// number. A missing item answers 0 and leaves the caller's value.
#include "Readers/BVaArchiveTVRInfo.h"

class CVaArchiveTVRInfo : public BVaArchiveTVRInfo {
public:
    static constexpr const char* kQualifier = "GENERIC";
    // The shape's data: block read, data made, sections opened; result 1 for a usable reader (also
    // without data for the shape, reported as kMsg2130), 0 when a section failed to open.
    CVaArchiveTVRInfo(const char* shapeName, std::int32_t jobHandle, ERROR_INFO* status, std::int32_t* result);
    // The part number's data ("PARTNO.TVR", section "TVR"), result as above.
    CVaArchiveTVRInfo(std::int32_t jobHandle, const char* partNumber, ERROR_INFO* status, std::int32_t* result);
};

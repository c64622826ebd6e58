#pragma once
// The holder of one open job: its own status, whether the job is open and its handle. Destroying
// the holder closes an open job.
#include "JobAccess/JobAccessByMode.h"

#include <cstdint>

class CJobFileRead {
public:
    CJobFileRead() = default;
    CJobFileRead(const CJobFileRead&) = delete;
    CJobFileRead& operator=(const CJobFileRead&) = delete;
    ~CJobFileRead() {
        if (m_lOpen != 0) JobCloseByMode(m_ulJob, &m_status);
        m_lOpen = 0;
    }

    ERROR_INFO m_status{0, 0};
    std::int32_t m_lOpen = 0;
    std::uint32_t m_ulJob = 0;
};

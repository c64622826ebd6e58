#pragma once
// The state of a download as the block update and the machine-configuration check see it.
#include "platform/ErrorReport.h"

#include <cstdint>

class BJobDownloadObject {
public:
    virtual ~BJobDownloadObject() = default;
    // The job area of the core index (0 and 1: 0, 2 and 3: 1, 4 and 5: 2, any other: 3).
    virtual int GetJobArea() const = 0;
    virtual std::int32_t IsDownloadCompleted() const = 0;
    // The largest data-check result recorded since the last download.
    virtual std::int32_t GetMaxDataCheckResult() const = 0;
    // Runs the machine-configuration check and records its result code; its 1 or 0.
    virtual int RunMachineConfigCheck(ErrStatus* status) = 0;
    virtual void SetDataCheckResult(std::int32_t result) = 0;
};

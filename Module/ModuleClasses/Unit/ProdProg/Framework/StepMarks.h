#pragma once
// Whether a step stayed silent: the trace lines written, the units' reports made and the status,
// taken before and after it. A result made silently may be kept and used again in place of the
// step, as using it drops no line and changes no status.
#include "platform/ErrorReport.h"

#include <cstdint>

// The trace lines, reports and status at one moment of a step.
struct StepMarks {
    std::uint64_t traces = 0;
    std::uint64_t reports = 0;
    ErrStatus status{0, 0};
    static StepMarks Now(const ErrStatus* status);
    // Nothing was written or reported and the status is as it was at `before`.
    bool Silent(const StepMarks& before) const;
    // The status is the one of this moment.
    bool SameStatus(const ErrStatus* now) const {
        return now != nullptr && now->ErrCode == status.ErrCode && now->SubErrCode == status.SubErrCode;
    }
};

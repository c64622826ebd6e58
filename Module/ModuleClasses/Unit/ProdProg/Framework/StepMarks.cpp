/*
 * Samples two running counters and copies the status, so a later change to the caller's status
 * leaves the marks alone.
 */
#include "ModuleClasses/Unit/ProdProg/Framework/StepMarks.h"

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "platform/Trace.h"

StepMarks StepMarks::Now(const ErrStatus* status) {
    StepMarks now;
    now.traces = TraceWriteCount();
    now.reports = BUnitProdProg::ReportCount();
    // Without a status the marks hold 0, 0 and compare as that.
    if (status != nullptr) now.status = *status;
    return now;
}

bool StepMarks::Silent(const StepMarks& before) const {
    return traces == before.traces && reports == before.reports && before.SameStatus(&status);
}

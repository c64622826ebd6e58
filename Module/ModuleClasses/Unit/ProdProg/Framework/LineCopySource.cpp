#include "ModuleClasses/Unit/ProdProg/Framework/LineCopySource.h"

#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "platform/Trace.h"

bool LineCopySource::Use(const char* path) {
    const jobaccess::Context& context = jobaccess::GetContext();
    const std::uint64_t generation = JobDataGeneration();
    if (generation == m_generation && context.mode == m_mode && context.jobArea == m_jobArea &&
        context.reader == m_reader && (path != nullptr) == m_inUse && (path == nullptr || m_path == path))
        return true;
    m_generation = generation;
    m_mode = context.mode;
    m_jobArea = context.jobArea;
    m_reader = context.reader;
    m_inUse = path != nullptr;
    m_path = path != nullptr ? path : "";
    return false;
}

StepMarks StepMarks::Now(const ErrStatus* status) {
    StepMarks now;
    now.traces = TraceWriteCount();
    now.reports = BUnitProdProg::ReportCount();
    if (status != nullptr) now.status = *status;
    return now;
}

bool StepMarks::Silent(const StepMarks& before) const {
    return traces == before.traces && reports == before.reports && status.ErrCode == before.status.ErrCode &&
           status.SubErrCode == before.status.SubErrCode;
}

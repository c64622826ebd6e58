#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkLineCopies.h"

#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "platform/Trace.h"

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

void MarkLineCopies::Use(const char* path) {
    const jobaccess::Context& context = jobaccess::GetContext();
    const std::uint64_t generation = JobDataGeneration();
    if (generation == m_generation && context.mode == m_mode && context.jobArea == m_jobArea &&
        context.reader == m_reader && (path != nullptr) == m_inUse && (path == nullptr || m_path == path))
        return;
    m_generation = generation;
    m_mode = context.mode;
    m_jobArea = context.jobArea;
    m_reader = context.reader;
    m_inUse = path != nullptr;
    m_path = path != nullptr ? path : "";
    m_lines.clear();
}

MarkLineCopies::Line* MarkLineCopies::At(std::int32_t place) {
    if (!m_inUse || place < 0) return nullptr;
    const auto at = static_cast<std::size_t>(place);
    if (at >= m_lines.size()) m_lines.resize(at + 1);
    return &m_lines[at];
}

/*
 * Compares the source with the one last taken and, on any difference, takes over every part before
 * answering false.
 */
#include "ModuleClasses/Unit/ProdProg/Framework/LineCopySource.h"

#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"

bool LineCopySource::Use(const char* path) {
    const jobaccess::Context& context = jobaccess::GetContext();
    const std::uint64_t generation = JobDataGeneration();
    // A null path matches by m_inUse alone, so m_path is never compared with a null pointer.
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

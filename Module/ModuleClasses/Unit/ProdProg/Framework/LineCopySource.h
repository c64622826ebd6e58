#pragma once
// What a loader keeps of a section's lines for the next module of a run is kept under its source:
// the job data's generation (JobDataGeneration), the lane's job access and the section's path.
// A step is kept only when it wrote no trace line, made no report and left the status as it was
// (StepMarks), so that copying it instead of reading again drops no line and changes no status.
#include "ModuleClasses/Unit/ProdProg/Framework/StepMarks.h"

#include <cstdint>
#include <string>

class LineCopySource {
public:
    // Makes the source that of the section at `path` (null: none) in the current job data and job
    // access: true when it was so already (what was kept holds), false when what was kept must go.
    bool Use(const char* path);
    bool InUse() const { return m_inUse; }

private:
    std::uint64_t m_generation = 0;
    int m_mode = 0;
    int m_jobArea = 0;
    const void* m_reader = nullptr;
    bool m_inUse = false;
    std::string m_path;
};

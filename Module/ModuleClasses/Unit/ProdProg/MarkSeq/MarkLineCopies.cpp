#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkLineCopies.h"

void MarkLineCopies::Use(const char* path) {
    if (m_source.Use(path)) return;
    m_lines.clear();
    m_count = Count{};
    for (Pass& pass : m_passes) pass = Pass{};
}

MarkLineCopies::Line* MarkLineCopies::At(std::int32_t place) {
    if (!m_source.InUse() || place < 0) return nullptr;
    const auto at = static_cast<std::size_t>(place);
    if (at >= m_lines.size()) m_lines.resize(at + 1);
    return &m_lines[at];
}

/*
 * Keeps line and pass results by place for one section at a time, dropping them all when
 * LineCopySource answers that its source is not the one in use.
 */
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkLineCopies.h"

#include <atomic>

void MarkLineCopies::Use(const char* path) {
    if (m_source.Use(path)) return;
    m_lines.clear();
    m_count = Count{};
    for (Pass& pass : m_passes) pass = Pass{};
}

void MarkLineCopies::Expect(std::int32_t lines) {
    if (m_source.InUse() && lines > 0) m_lines.reserve(static_cast<std::size_t>(lines));
}

MarkLineCopies::Line* MarkLineCopies::At(std::int32_t place) {
    if (!m_source.InUse() || place < 0) return nullptr;
    const auto at = static_cast<std::size_t>(place);
    // Growing may move the lines, so a pointer from an earlier call holds only while no later
    // place lies beyond the size.
    if (at >= m_lines.size()) m_lines.resize(at + 1);
    return &m_lines[at];
}

std::uint64_t MarkLineCopies::NewState() {
    // Counting starts at kFreshRecords (1), so the first state named is 2, and 0 and 1 keep their
    // own meanings in Pass::from.
    static std::atomic<std::uint64_t> last{kFreshRecords};
    return ++last;
}

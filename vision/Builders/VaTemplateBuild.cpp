/*
 * Builds a template record in pool memory by running the caller's set of calls in a fixed order:
 * count, then the header, position and check counts, then parse. The line arrays are sized from
 * those counts and hung into the record before parse sees it. One entry point starts from a new
 * record; the other works on a held one and replaces only the arrays that have a new count.
 */
#include "Builders/VaTemplateBuild.h"

#include "MemoryAllocator/BAlloc.h"

#include <cstddef>

namespace {

VaModelRecord* NewModel(BVaAlloc* pool) {
    auto* model = static_cast<VaModelRecord*>(PoolAlloc(static_cast<std::uint32_t>(sizeof(VaModelRecord)), pool));
    // Pool memory comes without a constructor run, so Clear must set the fields before use.
    if (model != nullptr) model->Clear();
    return model;
}

// `count` cleared lines, or none (null) for 0 or when the pool has no room.
VaTemplateLine* NewLines(BVaAlloc* pool, std::uint32_t count) {
    // The product is formed in 64 bits so that a large count is refused instead of wrapping to a
    // block that is too small.
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * sizeof(VaTemplateLine);
    if (count == 0 || bytes > 0xFFFFFFFFu) return nullptr;
    auto* lines = static_cast<VaTemplateLine*>(PoolAlloc(static_cast<std::uint32_t>(bytes), pool));
    if (lines != nullptr)
        for (std::uint32_t i = 0; i < count; ++i) lines[i].Clear();
    return lines;
}

// Hangs new lines into the record; an array the pool cannot give is absent with a count of 0.
void HangLines(BVaAlloc* pool, std::uint32_t count, VaTemplateLine*& lines, std::uint32_t& lineCount) {
    lines = NewLines(pool, count);
    lineCount = lines != nullptr ? count : 0;
}

struct Counts {
    std::uint32_t header = 0, position = 0, check = 0;
};

Counts TakeCounts(const VaTemplateCalls& calls, ERROR_INFO* status) {
    Counts c;
    calls.header(&c.header, status);
    calls.position(&c.position, status);
    calls.check(&c.check, status);
    return c;
}

}  // namespace

VaModelRecord* VaReadTemplate(BVaAlloc* pool, const VaTemplateCalls& calls, VaCountAnswer answer,
                              std::uint32_t& positionCount, ERROR_INFO* status) {
    positionCount = 0;
    VaModelRecord* model = NewModel(pool);
    if (model == nullptr) return nullptr;
    if (calls.count(status) != 1 && answer == VaCountAnswer::Required) return nullptr;
    const Counts c = TakeCounts(calls, status);
    // This is the count asked for, even if the pool has no room: 12 positions then give
    // positionCount 12 but alignmentLineCount 0, and parse is told 0.
    positionCount = c.position;
    HangLines(pool, c.position, model->alignmentLines, model->alignmentLineCount);
    HangLines(pool, c.check, model->inspectionLines, model->inspectionLineCount);
    calls.parse(model, c.header, model->alignmentLineCount, model->inspectionLineCount, status);
    return model;
}

VaModelRecord* VaReadOverrideTemplate(BVaAlloc* pool, VaModelRecord* held, const VaTemplateCalls& calls,
                                      VaCountAnswer answer, std::uint32_t& positionCount, ERROR_INFO* status) {
    if (calls.count(status) != 1 && answer == VaCountAnswer::Required) return nullptr;
    VaModelRecord* model = held != nullptr ? held : NewModel(pool);
    if (model == nullptr) return nullptr;
    const Counts c = TakeCounts(calls, status);
    // A count of 0 leaves the held lines and positionCount as they were; parse then gets 0 for
    // that array.
    if (c.position != 0) {
        positionCount = c.position;
        HangLines(pool, c.position, model->alignmentLines, model->alignmentLineCount);
    }
    if (c.check != 0) HangLines(pool, c.check, model->inspectionLines, model->inspectionLineCount);
    calls.parse(model, c.header, c.position != 0 ? model->alignmentLineCount : 0,
                c.check != 0 ? model->inspectionLineCount : 0, status);
    return model;
}

#pragma once
// The template of a top-view, direction-check-mark or mark build: a model record and its position
// and check line arrays from the vision data pool, sized by the counts its reader gives, and the
// reader's parse into them. The override reader's template goes on top of the generic one: only
// a table whose override count is not 0 gets new lines.
#include "Readers/VaShapeRecords.h"
#include "platform/ErrorInfo.h"

#include <cstdint>
#include <functional>

class BVaAlloc;

// One reader's template operations.
struct VaTemplateCalls {
    std::function<std::int32_t(ERROR_INFO*)> count;
    std::function<std::int32_t(std::uint32_t*, ERROR_INFO*)> header, position, check;
    std::function<std::int32_t(VaModelRecord*, std::uint32_t, std::uint32_t, std::uint32_t, ERROR_INFO*)> parse;
};

// Whether a count that does not answer 1 drops the template (top views) or is not looked at (marks).
enum class VaCountAnswer { Required, Ignored };

// The generic template: a new cleared model record (null when the pool has none, then nothing is
// parsed), its lines sized by the counts, then the parse. `positionCount` becomes the position
// count (0 first). Null, with no parse, when a required count does not answer 1.
VaModelRecord* VaReadTemplate(BVaAlloc* pool, const VaTemplateCalls& calls, VaCountAnswer answer,
                              std::uint32_t& positionCount, ERROR_INFO* status);
// The override template on top of `held` (a new record when none is held): a table whose count is
// not 0 gets new lines of that count (and the position count is stored), then the parse with the
// override's counts. Null when a required count does not answer 1.
VaModelRecord* VaReadOverrideTemplate(BVaAlloc* pool, VaModelRecord* held, const VaTemplateCalls& calls,
                                      VaCountAnswer answer, std::uint32_t& positionCount, ERROR_INFO* status);

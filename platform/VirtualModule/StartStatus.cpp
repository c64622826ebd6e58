/*
 * Translates causes and stage numbers into the two fields of the status record, the detail by a
 * table search and the stage kind by an index.
 */
#include "VirtualModule/StartStatus.h"

namespace vmodule {

namespace {

struct CauseRow {
    std::uint32_t cause;
    std::uint32_t detail;
};

constexpr CauseRow kCauses[] = {
    {kCauseNone, 0},
    {kCauseNoWindir, 3},
    {kCauseNoInstall, 3},
    {kCauseNoLauncher, 4},
    {kCauseObject, 1},
    {kCauseEventsNotHeld, 1},
    {kCauseCommStart, 1},
    {kCauseProcess, 5},
    {kCauseNoAnswer, 6},
    {kCauseNotEnded, 7},
    // base exit codes
    {1, 2}, {7, 2},
    {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1},
};

}  // namespace

std::uint32_t CauseDetail(std::uint32_t cause) {
    for (const auto& row : kCauses)
        if (row.cause == cause) return row.detail;
    // A new cause needs its own row above, or it ends up here.
    return 0x9000;
}

std::uint32_t StageKindOf(int stage) {
    // Indexed without a check, so stage must be 0, 1 or 2.
    constexpr std::uint32_t kinds[] = {kStagePrepare, kStageCreate, kStageBaseFailed};
    return kinds[stage];
}

}  // namespace vmodule

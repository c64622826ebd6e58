#pragma once
// The start records that the host passes to the start calls, as the public header WoxChk.h lays
// them out, and the names the engine uses for their sizes and lane kinds.
#include <cstddef>

#include "WoxChk.h"

inline constexpr int kLaneNameSize = WOXCHK_LANE_NAME_SIZE;
inline constexpr int kLaneKindHost = WOXCHK_LANE_HOST;
inline constexpr int kLaneKindBase = WOXCHK_LANE_BASE;

// The module entries that follow an extended start record's fixed part.
inline const DtchkModuleEntry* StartExModules(const DtchkStartExRecord* record) {
    return reinterpret_cast<const DtchkModuleEntry*>(reinterpret_cast<const std::byte*>(record) +
                                                     sizeof(DtchkStartExRecord));
}

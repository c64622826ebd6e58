#pragma once
// The start records that the host passes to the start calls. Their byte layout is a binary
// interface with the host: little-endian, zero-terminated texts, offsets as asserted below.
#include <cstddef>
#include <cstdint>

inline constexpr int kLaneNameSize = 128;

// One production lane (648 bytes).
struct DtchkLaneEntry {
    char jobName[kLaneNameSize];
    char revision[kLaneNameSize];
    std::uint16_t side;             // 0 top, any other value bottom
    std::uint16_t secondNameFlag;   // non-zero: the job is opened with name 3 as its second name
    char name3[kLaneNameSize];
    char name4[kLaneNameSize];
    char name5[kLaneNameSize];
    std::int32_t laneKind;          // 1 host reader, 2 virtual base, any other value: not checked
};
static_assert(sizeof(DtchkLaneEntry) == 648);
static_assert(offsetof(DtchkLaneEntry, side) == 256 && offsetof(DtchkLaneEntry, secondNameFlag) == 258);
static_assert(offsetof(DtchkLaneEntry, name3) == 260 && offsetof(DtchkLaneEntry, name4) == 388);
static_assert(offsetof(DtchkLaneEntry, name5) == 516 && offsetof(DtchkLaneEntry, laneKind) == 644);

inline constexpr int kLaneKindHost = 1;
inline constexpr int kLaneKindBase = 2;

// DtchkStart and DtchkStartTempJob: two lanes.
struct DtchkStartRecord {
    DtchkLaneEntry lane[2];
};
static_assert(sizeof(DtchkStartRecord) == 1296);

// One listed module of DtchkStartEx (8 bytes).
struct DtchkModuleEntry {
    std::int16_t moduleNumber;
    std::int16_t companion;
    std::uint8_t unused[4];
};
static_assert(sizeof(DtchkModuleEntry) == 8);

// DtchkStartEx and DtchkStartExTempJob: two lanes and the modules to check, which follow the
// record's fixed part back to back (moduleCount entries from offset 1312).
struct DtchkStartExRecord {
    DtchkLaneEntry lane[2];
    std::int32_t unused1;
    std::uint8_t unused2[4];
    std::int32_t unused3;
    std::int16_t moduleCount;
    std::int16_t pad;

    const DtchkModuleEntry* Modules() const {
        return reinterpret_cast<const DtchkModuleEntry*>(reinterpret_cast<const std::byte*>(this) + 1312);
    }
};
static_assert(offsetof(DtchkStartExRecord, moduleCount) == 1308 && sizeof(DtchkStartExRecord) == 1312);

// DtchkmultiStart: lane entries back to back and their number (1 to 3), in natural layout.
struct DtchkMultiStartRecord {
    const DtchkLaneEntry* lanes;
    std::int32_t count;
};

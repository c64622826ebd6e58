#pragma once
// The entry records that a nest and an auto-tool station type both have: its marks and its
// nozzle-ID reading places (MARK and NOZZLEID).
#include <cstdint>

inline constexpr int kStationToolTypeSize = 8;  // a tool type, 7 characters kept

// The record areas of a station unit's rows: the station type's record, its mark and nozzle-ID
// entries and its sockets, at the read's index.
struct StationAreas {
    static constexpr std::uint8_t kTypeArea = 0;
    static constexpr std::uint8_t kMarkArea = 1;
    static constexpr std::uint8_t kNozzleIDArea = 2;
    static constexpr std::uint8_t kSocketArea = 3;
};

struct StationMark {
    std::int16_t number;
    double x, y;  // mm
};

struct StationNozzleID {
    std::int16_t number;
    double x, y;  // mm
    char toolType[kStationToolTypeSize];
};

#pragma once
// What a nest and an auto-tool station type both have: the entry records of its marks and its
// nozzle-ID reading places (MARK and NOZZLEID), the record areas of its rows and the names of its
// item tables.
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

// The item tables of a station unit's sections (members of its table struct), each ended by a
// row of id 0.
#define WOX_STATION_TABLES                                                                           \
    static const UnitRow kNestConfig[]; /* NESTCONFIG: NECNICK and NECNAME of the station's record */ \
    static const UnitRow kHeader[];     /* NESTSPEC.<type>.HEADER */                                 \
    static const UnitRow kMark[];       /* NESTSPEC.<type>.MARK */                                   \
    static const UnitRow kNozzleID[];   /* NESTSPEC.<type>.NOZZLEID */                               \
    static const UnitRow kSocketNumber; /* NESTSPEC.<type>.NEST: NESN, read first (one row) */       \
    static const UnitRow kSocket[];     /* NESTSPEC.<type>.NEST: the items of the socket it names */

struct StationMark {
    std::int16_t number;
    double x, y;  // mm
};

struct StationNozzleID {
    std::int16_t number;
    double x, y;  // mm
    char toolType[kStationToolTypeSize];
};

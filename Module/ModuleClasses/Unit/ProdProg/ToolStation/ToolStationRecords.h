#pragma once
// The records of a loaded auto-tool station: its header (nickname, station name, header
// values, marks, nozzle-ID entries) and its sockets. Both are cleared when taken from the pool.
#include "ModuleClasses/Unit/ProdProg/Shared/StationRecords.h"

#include <cstdint>

inline constexpr int kToolStations = 2;        // station positions 0 and 1
inline constexpr int kStationNameSize = 36;    // nickname and station name, 35 characters kept
inline constexpr int kStationEntries = 2;      // marks and nozzle-ID entries per station
inline constexpr int kSocketTypeSize = 24;     // socket type, 23 characters kept
inline constexpr int kToolTypeSize = 8;        // unit ID and tool types, 7 characters kept

using ToolStationMark = StationMark;
using ToolStationToolID = StationNozzleID;

struct ToolStationSpecRecord {
    char nickname[kStationNameSize];
    char specName[kStationNameSize];
    char unitId[kToolTypeSize];
    std::int16_t socketTotal;
    std::int16_t moduleType;  // 1 when the station serves "JAV/JEK"
    std::int16_t stageType;   // 1 when the station serves "Feeder/Tray"
    ToolStationMark m_rgstToolStationMark[kStationEntries];
    ToolStationToolID m_rgstToolStationToolID[kStationEntries];
    std::int32_t sizeSet;  // 1 once a size or the calibration-unit position was stored
    double sizeTop, sizeBottom, sizeLeft, sizeRight;  // mm, read as whole numbers
    double tdsX, tdsY;                                // calibration-unit position, mm
};

struct ToolStationSocketRecord {
    std::int16_t number;
    double x, y, height;  // mm
    double q;             // degrees
    char socketType[kSocketTypeSize];
    char toolType[kToolTypeSize];
};

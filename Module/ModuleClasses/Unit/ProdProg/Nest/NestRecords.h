#pragma once
// The records of a loaded nest (nozzle changer or autotool station at a nest position): its
// header (names, unit, use head, marks, nozzle-ID places) and its sockets with the nozzle that
// the nest set-up puts in each. Both are cleared when taken from the pool.
#include "ModuleClasses/Unit/ProdProg/Shared/StationRecords.h"

#include <cstdint>

inline constexpr int kNestPositions = 6;     // nest positions 0 to 5
inline constexpr int kNestNameSize = 36;     // nickname and type name, 35 characters kept
inline constexpr int kNestUnitIDSize = 8;    // unit ID and tool types, 7 characters kept
inline constexpr int kNestMarks = 2;         // marks per nest
inline constexpr int kNestNozzleIDs = 4;     // nozzle-ID reading places per nest
inline constexpr int kNestSocketTypeSize = 24;
inline constexpr int kNestNozzleNameSize = 16;  // nozzle nickname of a socket, 15 characters kept
inline constexpr int kNestMaxSockets = 255;     // the largest socket total

using NestMark = StationMark;
using NestNozzleID = StationNozzleID;

struct NestRecord {
    char NestNickname[kNestNameSize];
    char NestSpecName[kNestNameSize];
    char UnitID[kNestUnitIDSize];
    std::int16_t SocketTotal;
    std::int16_t HeadType;    // the head type of the use-head code
    std::int16_t ModuleType;  // 3 "JAV/JEK", 2 "JAV", 1 "JEK"
    std::int16_t StageType;   // 3 "Feeder/Tray", 2 "Feeder", 1 "Tray"
    double NzlClnBrushPosX, NzlClnBrushPosY;  // mm
    NestMark m_rgstNestMark[kNestMarks];
    std::int16_t MarkCount;  // the marks read into m_rgstNestMark
    NestNozzleID m_rgstNestNozzleID[kNestNozzleIDs];
};

struct NestSocketRecord {
    std::int16_t SocketNum;
    double SocketPosX, SocketPosY, SocketHeight;  // mm
    double SocketPosQ;                            // degrees
    double ClawMaxX, ClawMaxY;                    // mm
    char SocketType[kNestSocketTypeSize];
    char SocketToolType[kNestUnitIDSize];
    char NzlNickname[kNestNozzleNameSize];
    std::int16_t SocketInterfereStatus;
};

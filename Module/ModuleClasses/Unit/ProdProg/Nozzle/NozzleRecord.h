#pragma once
// One available nozzle of MACHINECONFIG.NOZZLEAVAIL. Texts end with a NUL in their last byte;
// lengths are in millimetres.
#include <cstdint>

inline constexpr int kNozzleNicknameSize = 16;
inline constexpr int kNozzleSpecNameSize = 36;
inline constexpr int kNozzleUnitIdSize = 16;
inline constexpr int kNozzleUnitIdKept = 11;  // characters of a unit ID the setters keep

// Fitting head type of a record that names none (fits no module head type).
inline constexpr std::int32_t kFittingHeadUnset = 2;
// Fitting head type of a use-head code that is not in the list.
inline constexpr std::int32_t kFittingHeadOther = 17;

struct NozzleSpecRecord {
    std::int32_t available;  // 0 when NozzleAvailable is "NO"
    char nickname[kNozzleNicknameSize];
    char specName[kNozzleSpecNameSize];
    double diameter;
    double diameterX;
    double diameterY;
    std::int32_t nozzleType;  // 0 Custom, 1 Standard, 2 Tool
    char unitId[kNozzleUnitIdSize];
    double backlightDiameter;
    std::int32_t lighting;
    double bendTolerance;
    std::int32_t fittingHeadType;
    double nozzleLength;
    double lengthTolerance;
    std::int32_t socketType;  // 0 Standard, 1 Chuck, 3 Claw
    std::int32_t pressureControl;
    std::uint32_t idColour;
    double chuckDepth;
    double clawType;  // 1 external clamp, 2 internal clamp
    double claw1Height;
    double claw2Height;
    double claw1Length;
    double claw2Length;
    double claw1Width;
    double claw2Width;
    double claw1Offset;
    double claw2Offset;
    std::int32_t tipPosition;
    std::int32_t toolType;  // 1 VK, 2 VY, 3 VYJ, 0 other
    std::int32_t widePartRangeType;
    std::int32_t tipShape;  // 0 Auto, 1 Rect
};

// The initial values of a new record: all zero, a Standard nozzle of no fitting head type.
void InitNozzleSpecRecord(NozzleSpecRecord* record);

#pragma once
// One package of the job: its packaging type, the tape and feeding values, the tray geometry and
// cavity map, the marks on the package and the trough design, from the sections
// PACKAGE.GENERIC.INFORMATION, PROCESS and TRAYINF. Texts end with a NUL in their last byte;
// lengths and positions in mm.
#include <cstdint>

inline constexpr int kPackageNameSize = 64;
inline constexpr int kPackTypeSize = 24;
inline constexpr int kTapeWidthSize = 12;
inline constexpr int kBulkCaseTypeSize = 36;
inline constexpr int kMarksOnPackage = 4;
inline constexpr int kMarkNameSize = 32;
inline constexpr int kTrayMapRows = 64;      // rows of the cavity map a record keeps
inline constexpr int kTrayMapRowSize = 68;   // of which the first 64 characters are columns
inline constexpr int kTrayMapColumns = 64;
inline constexpr int kTrayInfoSize = 128;    // rows and columns of the map as GetProgTrayInfo gives it
inline constexpr int kTroughNameSize = 7;

struct PackageRecord {
    char packageName[kPackageNameSize];
    char packType[kPackTypeSize];    // "FeederType": Paper, Emboss, Tray, ...
    char tapeWidth[kTapeWidthSize];  // "TAPEWIDTH": "8mm", ...
    // Wafer packages of the builds with die pickup; nothing reads the first four after loading.
    std::int16_t waferDiameter;   // "Diameter": a diameter code 0 or 1
    std::int16_t waferMaxColumn;  // die columns of the wafer
    std::int16_t waferMaxRow;     // die rows of the wafer
    std::int16_t pickupPattern;   // a pickup-pattern code 0 or 1
    std::int32_t useWaferMap;     // 0 No, 1 Yes
    std::int16_t feedPitch;
    std::int16_t trayColumnQty;
    std::int16_t trayRowQty;
    std::int16_t trayStackPartQty;
    double tapeDepth;
    double trayLength;  // X
    double trayWidth;   // Y
    double trayColumnPitch;
    double trayRowPitch;
    double trayThickness;
    double firstPickupX;
    double firstPickupY;
    double dumpPickupX;
    double dumpPickupY;
    double dumpPickupZ;
    std::int16_t indexingSpeed;
    std::int32_t assignFeederIndexingSettings;
    double cavityCenterOffsetX;
    double cavityCenterOffsetY;
    double bodyBottomToHoleCenter;
    std::int16_t markCount;  // 0, or 2 to 4 marks on the package
    char markName[kMarksOnPackage][kMarkNameSize];
    double markX[kMarksOnPackage];
    double markY[kMarksOnPackage];
    std::int32_t doAdvancedVacuum;
    std::int32_t tapeCheckBeforeFeed;
    std::int32_t tapeArmLength;
    double tapeCavityPitchX;
    double tapeCavityPitchY;
    std::int16_t feederOption;
    std::int16_t tapeCavityQtyX;
    std::int16_t trayType;  // 0 Matrix-Dump, 4 No Matrix, 6 Ref Cavity Info-Dump, 7 Ref Cavity Info
    std::int32_t doPairParts;
    std::int16_t blankCavityOfPairParts;
    std::int16_t carrierTapeColor;  // 0 black, 1 white
    std::int32_t checkTypeWithVision;
    std::int16_t numberOfSlotsOccupied;
    std::int32_t doTrayCollisionCheck;
    char bulkCaseType[kBulkCaseTypeSize];
    char trayMap[kTrayMapRows][kTrayMapRowSize];  // one row per tray row, one character per column
    char troughDesignName[kTroughNameSize];
    std::uint8_t troughType;  // 1 to 7
};

// A new or cleared record: texts and the map empty, numbers 0 but the stack part quantity,
// indexing speed, blank cavity of pair parts, carrier tape colour, check type with vision, slots
// occupied and tray collision check (1) and the body bottom to hole centre (18.0).
void InitPackageRecord(PackageRecord* record);

#pragma once
// One feeder of the module: where it sits (FeederID, unit position, sub-slot), what it carries
// and how (MACHINECONFIG.FEEDERSETUP), joined by feeder name with its availability data
// (MACHINECONFIG.FEEDERAVAIL). Texts end with a NUL in their last byte.
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederUnitTables.h"

#include <cstdint>

inline constexpr int kFeederTextSize = 64;   // part number, AVL, package and group-device names
inline constexpr int kFeederStyleSize = 12;  // FdrAvailStyle
inline constexpr int kFeederIdTextSize = 16;
inline constexpr int kFeederSlotTextSize = 16;   // the slot text of GetSlotNoText
inline constexpr int kRefListSize = 6500;    // placement sequence numbers of all feeders of a module

// Position codes of a FeederID: module x 10000 + stage digit x 1000 + position.
inline std::int32_t FeederSlot(std::int32_t feederId) { return feederId % 1000; }
inline std::int32_t FeederStageDigit(std::int32_t feederId) { return (feederId % 10000) / 1000; }
inline std::int32_t FeederModule(std::int32_t feederId) { return feederId / 10000; }
// Positions 1 to 67 are the module's slots and units on them; above are trays and other units.
inline constexpr std::int32_t kLastSlotPosition = 67;
inline bool IsTrayPosition(std::int32_t feederId) { return FeederSlot(feederId) > kLastSlotPosition; }

struct FeederRecord {
    std::int32_t FeederID;
    std::int32_t UnitPosID;  // 0 the module's slots; 1-9 tray units by the hundreds digit; 10, 15, 16 other units
    std::int32_t SubSlot;    // 0-6
    char PartNumber[kFeederTextSize];
    char AVLName[kFeederTextSize];
    char FeederStyle[kFeederStyleSize];
    char FeederName[kFeederNameSize];
    char PackageName[kFeederTextSize];
    char GroupDeviceName[kFeederTextSize];
    std::int16_t PartNumIndex;
    std::int16_t AVLIndex;       // -1: the feeder names no AVL
    std::int16_t TrayDirection;  // 0-3: 0, 90, 180, 270 degrees
    std::int16_t SeqNum;         // sequence numbers of the feeder in the RefList table
    std::int32_t Skip;
    double FeedPitch;
    double ReelWidth;
    std::int16_t GroupRelation;  // 0 slave, 1 master
    std::int32_t RecogCode;      // number part of FdrRecogCode (255: none given)
    char RecogText[kFeederNameSize];
};

// The initial values of a feeder that the job may leave unset.
void InitFeederRecord(FeederRecord* record);

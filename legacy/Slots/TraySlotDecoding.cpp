/*
 * Turns a position code into a side and a slot index by number ranges that differ per stage type.
 * ConvertPosCodeToSlotByStage picks the decoder; each decoder writes the side whatever the
 * position, then the slot, so a valid side can come with slot -1.
 */
#include "legacy/Slots/TraySlotDecoding.h"

namespace traySlots {
namespace {

std::int16_t Side(std::int32_t posCode) {
    // Code 21045 leaves 1045, digit 1, side 0; digit 0 falls to -1 through the subtraction.
    const std::int32_t digit = posCode % 10000 / 1000;
    return static_cast<std::int16_t>(digit > 2 ? -1 : digit - 1);
}

void Put(std::int16_t* out, std::int32_t value) {
    // A caller that needs only one of the two results may pass null for the other.
    if (out != nullptr) *out = static_cast<std::int16_t>(value);
}

}  // namespace

void ConvertPosCodeToSlotA(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot) {
    const std::int32_t n = posCode % 1000;
    Put(side, Side(posCode));
    // 901 to 948 fill slots 0 to 47, and 39 to 45 follow on as 48 to 54 for any unit type.
    if (n >= 39 && n <= 45) Put(slot, n + 9);
    else if (n >= 901 && n <= 948 && unitType == 9) Put(slot, n % 900 - 1);
    else Put(slot, -1);
}

void ConvertPosCodeToSlotS(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot) {
    const std::int32_t n = posCode % 1000;
    Put(side, Side(posCode));
    if (n >= 1 && n <= 45) Put(slot, n - 1);
    else if (n == 901 && unitType == 15) Put(slot, 0);
    else if (n == 901 && unitType == 16) Put(slot, 25);
    else Put(slot, -1);
}

void ConvertPosCodeToSlotDov(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot) {
    const std::int32_t n = posCode % 1000;
    Put(side, Side(posCode));
    // 37 gives slot 42 and 45 gives 50; 901 to 940 give 0 to 39, so slots 40 and 41 never result.
    if (n >= 37 && n <= 45 && unitType == 0) Put(slot, n + 5);
    else if (n >= 901 && n <= 940 && (unitType == 11 || unitType == 12)) Put(slot, n % 900 - 1);
    else Put(slot, -1);
}

void ConvertPosCodeToSlotKz1(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot) {
    const std::int32_t n = posCode % 1000;
    Put(side, Side(posCode));
    if (n >= 25 && n <= 45) Put(slot, n - 1);
    else if (n >= 901 && n <= 924 && unitType == 10) Put(slot, n % 900 - 1);
    else Put(slot, -1);
}

// The answer 1 means that the stage type has a decoder, not that a slot was found.
int ConvertPosCodeToSlotByStage(std::int16_t stageType, std::int16_t unitType, std::int32_t posCode,
                                std::int16_t* side, std::int16_t* slot) {
    switch (stageType) {
        case 6: ConvertPosCodeToSlotA(unitType, posCode, side, slot); return 1;
        case 7: ConvertPosCodeToSlotKz1(unitType, posCode, side, slot); return 1;
        case 8:
        case 9: ConvertPosCodeToSlotDov(unitType, posCode, side, slot); return 1;
        case 1001:
        case 1002: ConvertPosCodeToSlotS(unitType, posCode, side, slot); return 1;
        default: return 0;
    }
}

}  // namespace traySlots

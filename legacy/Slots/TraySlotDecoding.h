#pragma once
// The position-code decoding of the tray-type stages in its release-0200 form: each decoder
// gives the side and the slot index of a position code as they stand, without the sub-slot
// mapping of later builds. Position code: the side digit (code % 10000) / 1000 (1: side 0, 2:
// side 1, any other: -1) and the position number code % 1000.
#include <cstdint>

namespace traySlots {

// Stage type 6: positions 39 to 45 give slot position + 9; 901 to 948 on unit type 9 give
// position % 900 - 1; anything else -1.
void ConvertPosCodeToSlotA(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot);
// Stage types 1001 and 1002: positions 1 to 45 give position - 1; 901 gives 0 on unit type 15
// and 25 on unit type 16; anything else -1.
void ConvertPosCodeToSlotS(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot);
// Stage types 8 and 9 (DOV8i, DOV12i): positions 37 to 45 give position + 5 with unit type 0;
// 901 to 940 on unit types 11 and 12 give position % 900 - 1; anything else -1.
void ConvertPosCodeToSlotDov(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot);
// Stage type 7: positions 25 to 45 give position - 1; 901 to 924 on unit type 10 give
// position % 900 - 1; anything else -1.
void ConvertPosCodeToSlotKz1(std::int16_t unitType, std::int32_t posCode, std::int16_t* side, std::int16_t* slot);

// The decoder of the stage type (6, 7, 8, 9, 1001, 1002): 1 with side and slot written; 0 for
// any other stage type, writing nothing.
int ConvertPosCodeToSlotByStage(std::int16_t stageType, std::int16_t unitType, std::int32_t posCode,
                                std::int16_t* side, std::int16_t* slot);

}  // namespace traySlots

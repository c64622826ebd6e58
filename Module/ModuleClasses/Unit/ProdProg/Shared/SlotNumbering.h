#pragma once
// Slot and position numbering of the feeder stages. The job and the units name one place of a
// stage in three ways: a slot index (0-based over the whole stage), a position code of the job
// (side digit and position number, such as 1005 or 2905) and a display text for messages. These
// pure functions convert between them for every stage type.
//
// Position code: (code % 10000) / 1000 is the side digit (1: side 0, 2: side 1, anything else:
// side -1); code % 1000 is the position number.
#include <cstddef>
#include <cstdint>

// The hundreds digit of a position code, (code % 1000) / 100; a digit 9 stands for 10 on stage
// type 7, 12 on stage type 9 and 11 on stage type 11 (the inter-module position checks of
// releases 0130 to 0150).
std::int32_t GetHundredsDigit(std::int16_t stageType, std::int32_t positionCode);

// What a slot index holds on a stage type.
enum SlotKind : std::int16_t {
    kSlotNone = -1,
    kSlotFeeder = 0,
    kSlotTUK = 1,      // TU-K
    kSlotTUWA = 2,     // TU-W(A)
    kSlotTUWB = 3,     // TU-W(B)
    kSlotTFWA = 4,     // TFW(A)
    kSlotTFWB = 5,     // TFW(B)
    kSlotTFWC = 6,     // TFW(C)
    kSlotTFKA = 7,     // TFK(A)
    kSlotTFKB = 8,     // TFK(B)
    kSlotTUKZ2 = 9,    // TUKZ with two sub-slots
    kSlotTUKZ1 = 10,   // TUKZ with one sub-slot
    kSlotTFJA = 15,    // TFJ(A)
    kSlotTFJB = 16,    // TFJ(B)
};

// The place of a tray-unit or tray-feeder slot: unit (or unit side), slot from 1, sub-slot 1 or 2.
struct SlotPosition {
    std::int16_t unit;
    std::int16_t slot;
    std::int16_t subSlot;
};

// The kind of a slot index on a stage type (kSlotNone for an index the stage does not have).
std::int16_t GetSlotKind(std::int16_t stageType, std::int16_t index);
// The unit, slot and sub-slot of a tray index: 1 with *pos filled; 0 for a feeder index, an
// index of a tray range without numbers or no slot at all (*pos untouched).
int ConvertSlotIndexToPos(std::int16_t stageType, std::int16_t index, SlotPosition* pos);

// Range tests of a slot index; each answers 1 or 0.
int IsTrayUnitSlotIndex(std::int16_t stageType, std::int16_t index, std::int16_t* unit);  // TU-W; unit may be null
int IsTrayUnitKZSlotIndex(std::int16_t stageType, std::int16_t index);
int IsTrayFeederSSlotIndex(std::int16_t stageType, std::int16_t index);
int IsTrayFeederSlotIndex(std::int16_t stageType, std::int16_t index);
// 1 when the index lies outside the stage's tray ranges (always 0 on stages without plain slots).
int IsPlainSlotIndex(std::int16_t stageType, std::int16_t index);
// 1 for position numbers 1 to 45.
int IsFeederSlotPos(std::int32_t posCode);
// The side digit minus 1 (1xxx: 0, 2xxx: 1, others -1).
std::int16_t GetPosSide(std::int32_t posCode);

// The slot index of main-bank slot a (0-based) at a segment unit's sub-position (0 to 6).
std::int16_t SlotIndexOfSubPos(std::int16_t stageType, std::int16_t a, std::int16_t subPos);
// Position code to slot index by the general table; *index is -1 for a position the table does
// not know. The answer is the table's (the index, 1 or the position number; see the source).
int ConvertPosCodeToSlot(std::int16_t stageType, std::int16_t slotKind, std::int32_t posCode, std::int16_t subPos,
                         std::int16_t* side, std::int16_t* index);
// The stage-specific conversions (stage types 6 and 20, 7, 1001 and 1002): 1 with *side and
// *index (-1 when the position is not on the stage); 0 for the other stage types (outputs untouched).
int ConvertPosCodeToSlotByType(std::int16_t stageType, std::int16_t slotKind, std::int32_t posCode,
                               std::int16_t subPos, std::int16_t* side, std::int16_t* index);
// The stage-specific conversion where there is one, else the general table; answers the slot
// index (-1 none). side may be null.
std::int16_t GetSideSlotOfPos(std::int16_t stageType, std::int16_t slotKind, std::int32_t posCode,
                              std::int16_t subPos, std::int16_t* side);
// The general table on a bare position number; for numbers 1 to 45 on stage types 6 and 20 the
// numbers from 39 up stand for the main bank's slots 48 and up. Answers as ConvertPosCodeToSlot.
int ConvertPosNumToSlot(std::int16_t stageType, std::int16_t slotKind, std::int16_t posNum, std::int16_t subPos,
                        std::int16_t* index);
// The side of a TUKZ tray position: with *side given answers 1 (kind 9 outside its positions
// leaves *side as it is); without it answers the position number.
int GetTrayPosSide(std::int16_t slotKind, std::int32_t posCode, std::int16_t* side);

// Stage types 6 and 20 number their main bank's slots 48 to 56 as 38 to 46 in the feeder layout.
std::int16_t ToBaseSlotIndex(std::int16_t stageType, std::int16_t index);
std::int16_t FromBaseSlotIndex(std::int16_t stageType, std::int16_t index);

// ((side x 4096 + tens digit x 16 + units digit) x 256) + sub-slot: the slot in BCD for detail codes.
std::uint32_t MakeBcdSlotCode(std::int32_t side, std::int32_t slotNumber, std::int32_t subSlot);

// The display text of a slot index ("12", "12-2", "B-6", "WA-3", "A-4-2", "A-1" ...), with
// "<lane + 1>-" first when withLane is 1; slot kind 0 or -1 takes the kind of the index. An index
// of a tray range without numbers gives no slot text.
void MakeSlotPosText(std::int16_t stageType, std::int16_t lane, std::int16_t index, std::int16_t slotKind,
                     std::int16_t subNumber, char* text, std::size_t size, int withLane);
// The unit name ("Feeder", "TU-K", "TFW(A)", "TUKZ(B)" ...) and the slot text of a slot index of
// the kind given; both empty for any other kind.
void MakeFeederUnitText(std::int16_t stageType, std::int16_t index, std::int16_t slotKind, std::int16_t subNumber,
                        char* unitName, std::size_t unitSize, char* slotText, std::size_t slotSize);

/*
 * Translates between position codes, slot indexes of a feeder stage and display texts, all by
 * stage type. Slot ranges give an index its kind, unit, slot and sub-slot, while index spans
 * answer the yes-or-no tests. In the other direction the low three digits of a position code
 * select a main-bank slot or a tray block, and the thousands digit gives the side. The text
 * functions take their numbers from the same slot ranges. No function here stores state, so they
 * can be called in any order.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"

#include "legacy/Release/ReleaseProfile.h"
#include "legacy/Slots/TraySlotDecoding.h"

#include <cstdio>

namespace {

constexpr std::int16_t kOpen = 0x7FFF;  // "and above"

// How a range numbers its indexes.
enum class Numbering : std::uint8_t {
    kFeeder,    // a feeder slot: no position, the number comes from the index
    kSlots,     // slot = index - first + 1, sub-slot 1
    kPairs,     // slot = (index - first) / 2 + 1, sub-slot (index - first) % 2 + 1
    kNoNumber,  // the kind is given but there is no position
};

// Both bounds belong to the range. The unit reaches callers only through ConvertSlotIndexToPos,
// and only for the numberings that have a position.
struct SlotRange {
    std::int16_t first, last;
    std::int16_t kind;
    std::int16_t unit;
    Numbering numbering;
};

constexpr Numbering F = Numbering::kFeeder, S = Numbering::kSlots, P = Numbering::kPairs, N = Numbering::kNoNumber;

// The slot ranges of each stage type; an index outside every range of its stage holds nothing.
constexpr SlotRange kFeederOnly[] = {{0, kOpen, kSlotFeeder, 0, F}};
// Index 30 lies in the second range: 30 - 25 + 1 gives unit 1, slot 6, sub-slot 1.
constexpr SlotRange kTUW[] = {{0, 24, kSlotFeeder, 0, F}, {25, 44, kSlotTUWB, 1, S}, {45, kOpen, kSlotFeeder, 0, F}};
constexpr SlotRange kTUW2[] = {{0, 19, kSlotTUWA, 0, S}, {20, 24, kSlotFeeder, 0, F}, {25, 44, kSlotTUWB, 1, S},
                               {45, kOpen, kSlotFeeder, 0, F}};
constexpr SlotRange kTUK[] = {{0, kOpen, kSlotTUK, 0, P}};
// Two indexes share a slot here. Index 27 has offset 3 in the second range, which gives unit 1,
// slot 3 / 2 + 1 = 2 and sub-slot 3 % 2 + 1 = 2.
constexpr SlotRange kTUKZ[] = {{0, 23, kSlotTUKZ2, 0, P}, {24, 47, kSlotTUKZ2, 1, P}, {48, kOpen, kSlotFeeder, 0, F}};
constexpr SlotRange kTUKZE[] = {{0, 11, kSlotTUKZ1, 0, S}, {12, 23, kSlotTUKZ1, 1, S}, {24, kOpen, kSlotFeeder, 0, F}};
// Index 9 is in no range and so has no kind, while 16 to 19 have a kind but no position. The other
// tables with gaps work the same way.
constexpr SlotRange kSOKAW[] = {{0, 8, kSlotFeeder, 0, F}, {10, 15, kSlotTFWA, 0, S}, {16, 19, kSlotTFWA, 0, N}};
constexpr SlotRange kSOVEW[] = {{0, 24, kSlotFeeder, 0, F}, {26, 31, kSlotTFWC, 2, S}, {32, 36, kSlotTFWC, 2, N},
                                {37, 44, kSlotFeeder, 0, F}};
constexpr SlotRange kTUWW[] = {{0, 13, kSlotFeeder, 0, F}, {15, 20, kSlotTFWB, 1, S}, {21, 24, kSlotTFWB, 1, N},
                               {25, 44, kSlotTUWB, 1, S}};
constexpr SlotRange kSOVEW2[] = {{0, 13, kSlotFeeder, 0, F}, {15, 20, kSlotTFWB, 1, S}, {21, 25, kSlotTFWB, 1, N},
                                 {26, 31, kSlotTFWC, 2, S}, {32, 36, kSlotTFWC, 2, N}, {37, 44, kSlotFeeder, 0, F}};
constexpr SlotRange kTUWW2[] = {{5, 10, kSlotTFWA, 0, S}, {11, 14, kSlotTFWA, 0, N}, {15, 20, kSlotTFWB, 1, S},
                                {21, 24, kSlotTFWB, 1, N}, {25, 44, kSlotTUWB, 1, S}};
constexpr SlotRange kSOVEW3[] = {{5, 10, kSlotTFWA, 0, S}, {11, 14, kSlotTFWA, 0, N}, {15, 20, kSlotTFWB, 1, S},
                                 {21, 25, kSlotTFWB, 1, N}, {26, 31, kSlotTFWC, 2, S}, {32, 36, kSlotTFWC, 2, N}};
constexpr SlotRange kSOVEK[] = {{0, 24, kSlotFeeder, 0, F}, {28, 37, kSlotTFKB, 4, S}, {38, 41, kSlotTFKB, 4, N}};
constexpr SlotRange kTUWK[] = {{3, 12, kSlotTFKA, 3, S}, {13, 16, kSlotTFKA, 3, N}, {25, 44, kSlotTUWB, 1, S}};
constexpr SlotRange kSOVEWK[] = {{0, 13, kSlotFeeder, 0, F}, {15, 20, kSlotTFWB, 1, S}, {21, 25, kSlotTFWB, 1, N},
                                 {28, 37, kSlotTFKB, 4, S}, {38, 41, kSlotTFKB, 4, N}};
constexpr SlotRange kSOVEW2K[] = {{5, 10, kSlotTFWA, 0, S}, {11, 14, kSlotTFWA, 0, N}, {15, 20, kSlotTFWB, 1, S},
                                  {21, 25, kSlotTFWB, 1, N}, {28, 37, kSlotTFKB, 4, S}, {38, 41, kSlotTFKB, 4, N}};
constexpr SlotRange kSOVEK2[] = {{3, 12, kSlotTFKA, 3, S}, {13, 16, kSlotTFKA, 3, N}, {17, 24, kSlotFeeder, 0, F},
                                 {28, 37, kSlotTFKB, 4, S}, {38, 41, kSlotTFKB, 4, N}};
constexpr SlotRange kSOVES[] = {{0, 24, kSlotFeeder, 0, F}, {25, 25, kSlotTFJB, 1, S}, {26, kOpen, kSlotFeeder, 0, F}};
constexpr SlotRange kSOVES2[] = {{0, 0, kSlotTFJA, 0, S}, {1, 24, kSlotFeeder, 0, F}, {25, 25, kSlotTFJB, 1, S},
                                 {26, kOpen, kSlotFeeder, 0, F}};

struct StageRanges {
    std::int16_t stageType;
    const SlotRange* ranges;
    std::size_t count;
};

// Takes the count from the array type, so a range added to a table is picked up without a second
// edit. The row keeps only a pointer, so the array must have static lifetime, as the tables above
// have.
template <std::size_t N>
constexpr StageRanges Stage(std::int16_t type, const SlotRange (&r)[N]) {
    return {type, r, N};
}

constexpr StageRanges kStages[] = {
    Stage(1, kFeederOnly), Stage(2, kFeederOnly), Stage(3, kTUW),      Stage(4, kTUW2),       Stage(5, kTUK),
    Stage(6, kTUKZ),       Stage(20, kTUKZ),      Stage(7, kTUKZE),    Stage(11, kSOKAW),     Stage(12, kSOVEW),
    Stage(13, kTUWW),      Stage(22, kSOVEW2),    Stage(23, kTUWW2),   Stage(32, kSOVEW3),    Stage(102, kSOVEK),
    Stage(103, kTUWK),     Stage(112, kSOVEWK),   Stage(122, kSOVEW2K), Stage(202, kSOVEK2), Stage(1001, kSOVES),
    Stage(1002, kSOVES2),
};

// Answers null for a negative index, an unlisted stage type or a gap between the ranges. The first
// matching range wins, so the ranges of one stage must not overlap. An open range ends at the
// largest 16-bit value and thus takes in every higher index.
const SlotRange* FindRange(std::int16_t stageType, std::int16_t index) {
    if (index < 0) return nullptr;
    for (const StageRanges& s : kStages) {
        if (s.stageType != stageType) continue;
        for (std::size_t i = 0; i < s.count; ++i)
            if (index >= s.ranges[i].first && index <= s.ranges[i].last) return &s.ranges[i];
        return nullptr;
    }
    return nullptr;
}

// An index range test: 1 when the index lies in one of the pairs of bounds given for the stage.
struct IndexSpan {
    std::int16_t stageType;
    std::int16_t first, last;
    std::int16_t unit;
};

// The unit column is read only for this table, by IsTrayUnitSlotIndex. The tests on the other
// three span tables look only at whether a span was found.
constexpr IndexSpan kTrayUnit[] = {{4, 0, 19, 0}, {4, 25, 44, 1}, {3, 25, 44, 1},
                                   {13, 25, 44, 1}, {23, 25, 44, 1}, {103, 25, 44, 1}};
constexpr IndexSpan kTrayUnitKZ[] = {{6, 0, 47, 0}, {20, 0, 47, 0}, {7, 0, 23, 0}};
// These spans are wider than the kinds in the slot ranges: at stage 1001 index 30 passes this
// test, although GetSlotKind answers kSlotFeeder for it.
constexpr IndexSpan kTrayFeederS[] = {{1001, 25, 44, 0}, {1002, 0, 19, 0}, {1002, 25, 44, 0}};
constexpr IndexSpan kTrayFeeder[] = {{11, 10, 19, 0},  {12, 26, 36, 0},  {13, 15, 25, 0},  {22, 15, 36, 0},
                                     {23, 5, 25, 0},   {32, 5, 36, 0},   {102, 28, 41, 0}, {103, 3, 16, 0},
                                     {112, 15, 25, 0}, {112, 28, 41, 0}, {122, 5, 25, 0},  {122, 28, 41, 0},
                                     {202, 3, 16, 0},  {202, 28, 41, 0}};

template <std::size_t N>
const IndexSpan* InSpan(const IndexSpan (&spans)[N], std::int16_t stageType, std::int16_t index) {
    // A stage can have several spans, such as 0 to 19 and 25 to 44 for stage 4, so a miss in one
    // must not end the search.
    for (const IndexSpan& s : spans)
        if (s.stageType == stageType && index >= s.first && index <= s.last) return &s;
    return nullptr;
}

bool IsKZStage(std::int16_t stageType) { return stageType == 6 || stageType == 20; }

std::int16_t SideOfCode(std::int32_t posCode) {
    // Only the thousands digit counts: 2012 and 12012 both give side 1. A digit other than 1 or 2
    // gives -1.
    switch ((posCode % 10000) / 1000) {
        case 1: return 0;
        case 2: return 1;
        default: return -1;
    }
}

// A tray position's index by the general table: the index, or -1 when the number is not a tray
// position of the table.
struct TrayBlock {
    std::int16_t first, last;
    std::int16_t offset;  // index = number - offset
};
// Each offset moves a block of numbers onto the indexes of its tray: 601 becomes 601 - 575 = 26
// and 305 becomes 305 - 276 = 29. The stage type is not checked here.
constexpr TrayBlock kTrayBlocks[] = {{101, 142, 101}, {201, 210, 201}, {301, 310, 276}, {401, 406, 391},
                                     {501, 506, 486}, {601, 606, 575}, {701, 710, 698}, {801, 810, 773}};

// The general table for a position number once the main-bank slot (0-based) is known.
int PosNumToSlot(std::int16_t stageType, std::int16_t kind, std::int16_t n, std::int16_t mainSlot,
                 std::int16_t subPos, std::int16_t* index) {
    if (n >= 1 && n <= 45) {
        *index = SlotIndexOfSubPos(stageType, mainSlot, subPos);
        return *index;
    }
    for (const TrayBlock& b : kTrayBlocks) {
        if (n >= b.first && n <= b.last) {
            *index = static_cast<std::int16_t>(n - b.offset);
            return 1;
        }
    }
    if ((kind == kSlotTUKZ2 && n >= 901 && n <= 948) || (kind == kSlotTUKZ1 && n >= 901 && n <= 924)) {
        *index = static_cast<std::int16_t>(n - 901);
        return 1;
    }
    if (n == 901 && kind == kSlotTFJA) {
        *index = 0;
        return 0;
    }
    if (n == 901 && kind == kSlotTFJB) {
        *index = 25;
        return n;
    }
    *index = -1;
    return n;
}

// The feeder number that a feeder index shows.
int FeederNumber(std::int16_t stageType, std::int16_t index) {
    // On these stages indexes 48 to 56 show as 39 to 47, which undoes the + 9 used when a position
    // number is converted. Elsewhere index 0 shows as 1.
    return IsKZStage(stageType) && index >= 48 && index <= 56 ? index - 9 : index + 1;
}

void FeederText(std::int16_t stageType, std::int16_t index, std::int16_t subNumber, char* text, std::size_t size) {
    if (subNumber != 0)
        std::snprintf(text, size, "%d-%d", FeederNumber(stageType, index), subNumber);
    else
        std::snprintf(text, size, "%d", FeederNumber(stageType, index));
}

}  // namespace

std::int16_t GetSlotKind(std::int16_t stageType, std::int16_t index) {
    const SlotRange* r = FindRange(stageType, index);
    return r != nullptr ? r->kind : static_cast<std::int16_t>(kSlotNone);
}

// Leaves *pos untouched whenever it answers 0, which includes feeder slots and ranges without a
// number. The text functions rely on this and pass a zeroed position.
int ConvertSlotIndexToPos(std::int16_t stageType, std::int16_t index, SlotPosition* pos) {
    const SlotRange* r = FindRange(stageType, index);
    if (r == nullptr || pos == nullptr) return 0;
    const int offset = index - r->first;
    switch (r->numbering) {
        case Numbering::kSlots:
            *pos = {r->unit, static_cast<std::int16_t>(offset + 1), 1};
            return 1;
        case Numbering::kPairs:
            *pos = {r->unit, static_cast<std::int16_t>(offset / 2 + 1), static_cast<std::int16_t>(offset % 2 + 1)};
            return 1;
        case Numbering::kFeeder:
        case Numbering::kNoNumber:
            return 0;
    }
    return 0;
}

// The unit is written only on answer 1, and callers that need just the test may pass null.
int IsTrayUnitSlotIndex(std::int16_t stageType, std::int16_t index, std::int16_t* unit) {
    const IndexSpan* s = InSpan(kTrayUnit, stageType, index);
    if (s == nullptr) return 0;
    if (unit != nullptr) *unit = s->unit;
    return 1;
}

int IsTrayUnitKZSlotIndex(std::int16_t stageType, std::int16_t index) {
    return InSpan(kTrayUnitKZ, stageType, index) != nullptr ? 1 : 0;
}

int IsTrayFeederSSlotIndex(std::int16_t stageType, std::int16_t index) {
    return InSpan(kTrayFeederS, stageType, index) != nullptr ? 1 : 0;
}

int IsTrayFeederSlotIndex(std::int16_t stageType, std::int16_t index) {
    return InSpan(kTrayFeeder, stageType, index) != nullptr ? 1 : 0;
}

// For the stages with spans this is the complement of the tray tests, so an index in a gap, such
// as 9 at stage 11, answers 1. Stages 1 and 2 answer 1 without looking at the index, and a stage
// type not listed here answers 0 for every index.
int IsPlainSlotIndex(std::int16_t stageType, std::int16_t index) {
    switch (stageType) {
        case 1:
        case 2: return 1;
        case 3:
        case 4: return IsTrayUnitSlotIndex(stageType, index, nullptr) ? 0 : 1;
        case 6:
        case 7:
        case 20: return IsTrayUnitKZSlotIndex(stageType, index) ? 0 : 1;
        case 13:
            // This stage has both tray units (25 to 44) and tray feeders (15 to 25), so both tests
            // must fail.
            return IsTrayUnitSlotIndex(stageType, index, nullptr) || IsTrayFeederSlotIndex(stageType, index) ? 0 : 1;
        case 11:
        case 12:
        case 22:
        case 102:
        case 112:
        case 202: return IsTrayFeederSlotIndex(stageType, index) ? 0 : 1;
        case 1001:
        case 1002: return IsTrayFeederSSlotIndex(stageType, index) ? 0 : 1;
        default: return 0;
    }
}

int IsFeederSlotPos(std::int32_t posCode) {
    const std::int32_t n = posCode % 1000;
    return n >= 1 && n <= 45 ? 1 : 0;
}

std::int16_t GetPosSide(std::int32_t posCode) { return SideOfCode(posCode); }

// Sub-positions 0 to 4 shift the slot a by at most two places. Other values go to a separate index
// area, where groups of four main slots advance the result by two.
std::int16_t SlotIndexOfSubPos(std::int16_t stageType, std::int16_t a, std::int16_t subPos) {
    switch (subPos) {
        case 0:
        case 2: return a;
        case 1: return static_cast<std::int16_t>(a - 1);
        case 3: return static_cast<std::int16_t>(a + 1);
        case 4: return static_cast<std::int16_t>(a + 2);
        default: break;
    }
    // With a = 9 and subPos 5, b is 2 * (8 / 4) = 4, so stage 1 answers 5 + 4 + 15 = 24 and a
    // stage in the default case 49. The division must stay an integer one, since it forms the
    // groups of four.
    const int b = 2 * ((a - 1) / 4);
    switch (stageType) {
        case 1:
        case 11: return static_cast<std::int16_t>(subPos + b + 15);
        case 6:
        case 20: return static_cast<std::int16_t>(subPos + 50);
        case 7: return static_cast<std::int16_t>(subPos + 2 * ((a - 27) / 4) + 40);
        default: return static_cast<std::int16_t>(subPos + b + 40);
    }
}

// Code 2012 with subPos 0 gives side 1 and index 11. The main slot is n - 1 for every stage type,
// so the shifted slots of stages 6 and 20 are handled by ConvertPosCodeToSlotByType instead.
// Either output may be null.
int ConvertPosCodeToSlot(std::int16_t stageType, std::int16_t slotKind, std::int32_t posCode, std::int16_t subPos,
                         std::int16_t* side, std::int16_t* index) {
    std::int16_t ownIndex = -1;
    if (side != nullptr) *side = SideOfCode(posCode);
    const auto n = static_cast<std::int16_t>(posCode % 1000);
    return PosNumToSlot(stageType, slotKind, n, static_cast<std::int16_t>(n - 1), subPos,
                        index != nullptr ? index : &ownIndex);
}

int ConvertPosCodeToSlotByType(std::int16_t stageType, std::int16_t slotKind, std::int32_t posCode,
                               std::int16_t subPos, std::int16_t* side, std::int16_t* index) {
    // The release-0200 build decodes its tray-type stages without the sub-slot mapping.
    if (wox::Profile().shapeAndSlotRevision0200)
        return traySlots::ConvertPosCodeToSlotByStage(stageType, slotKind, posCode, side, index);
    const int n = posCode % 1000;
    // Stays -1 when the stage is handled here but the number does not fit it, for example number
    // 10 at stage 7. The function still answers 1 then.
    std::int16_t found = -1;
    if (IsKZStage(stageType)) {  // the main bank's slots 39 to 45 lie at indexes 48 and up
        if (n >= 39 && n <= 45)
            found = SlotIndexOfSubPos(stageType, static_cast<std::int16_t>(n + 9), subPos);
        else if (n >= 901 && n <= 948 && slotKind == kSlotTUKZ2)
            found = static_cast<std::int16_t>(n - 901);
    } else if (stageType == 7) {
        if (n >= 25 && n <= 45)
            found = SlotIndexOfSubPos(7, static_cast<std::int16_t>(n - 1), subPos);
        else if (n >= 901 && n <= 924 && slotKind == kSlotTUKZ1)
            found = static_cast<std::int16_t>(n - 901);
    } else if (stageType == 1001 || stageType == 1002) {
        if (n >= 1 && n <= 45)
            found = SlotIndexOfSubPos(1001, static_cast<std::int16_t>(n - 1), subPos);
        else if (n == 901 && slotKind == kSlotTFJA)
            found = 0;
        else if (n == 901 && slotKind == kSlotTFJB)
            found = 25;
    } else {
        // Answer 0 leaves both outputs untouched and tells GetSideSlotOfPos to use the general
        // conversion.
        return 0;
    }
    if (side != nullptr) *side = SideOfCode(posCode);
    if (index != nullptr) *index = found;
    return 1;
}

std::int16_t GetSideSlotOfPos(std::int16_t stageType, std::int16_t slotKind, std::int32_t posCode,
                              std::int16_t subPos, std::int16_t* side) {
    std::int16_t index = -1;
    // The stage-specific conversion goes first because the general one would map number 39 at
    // stage 6 to index 38 instead of 48. The general one runs only on answer 0, so an index of -1
    // from a handled stage is final.
    if (!ConvertPosCodeToSlotByType(stageType, slotKind, posCode, subPos, side, &index))
        ConvertPosCodeToSlot(stageType, slotKind, posCode, subPos, side, &index);
    return index;
}

int ConvertPosNumToSlot(std::int16_t stageType, std::int16_t slotKind, std::int16_t posNum, std::int16_t subPos,
                        std::int16_t* index) {
    std::int16_t ownIndex = -1;
    // At stages 6 and 20 number 40 becomes main slot 49, elsewhere 39. PosNumToSlot uses this
    // value only for numbers 1 to 45, so the shift does not affect tray numbers such as 905.
    const auto mainSlot = static_cast<std::int16_t>(IsKZStage(stageType) && posNum >= 39 ? posNum + 9 : posNum - 1);
    return PosNumToSlot(stageType, slotKind, posNum, mainSlot, subPos, index != nullptr ? index : &ownIndex);
}

// Without a side output the answer is the position number itself, otherwise 1. For kSlotTUKZ2 a
// number outside 901 to 948 leaves *side as it was, so the caller must preset it; the other kinds
// write -1 when no side applies.
int GetTrayPosSide(std::int16_t slotKind, std::int32_t posCode, std::int16_t* side) {
    const int n = posCode % 1000;
    if (side == nullptr) return n;
    if (slotKind == kSlotTUKZ2) {
        if (n >= 901 && n <= 924) *side = 0;
        else if (n >= 925 && n <= 948) *side = 1;
    } else if (slotKind == kSlotTUKZ1) {
        *side = n >= 901 && n <= 912 ? 0 : n >= 913 && n <= 924 ? 1 : -1;
    } else {
        *side = -1;
    }
    return 1;
}

// Closes the gap in the index range of stages 6 and 20: 48 to 56 become 38 to 46.
// FromBaseSlotIndex reverses this, and the two must keep the same bounds and distance.
std::int16_t ToBaseSlotIndex(std::int16_t stageType, std::int16_t index) {
    return IsKZStage(stageType) && index >= 48 && index <= 56 ? static_cast<std::int16_t>(index - 10) : index;
}

std::int16_t FromBaseSlotIndex(std::int16_t stageType, std::int16_t index) {
    return IsKZStage(stageType) && index >= 38 && index <= 46 ? static_cast<std::int16_t>(index + 10) : index;
}

// Side 1, slot 23, sub-slot 2 gives 0x102302. Only the last two decimal digits of the slot number
// are kept, and the sub-slot is added in binary, so it must stay within 0 to 255 to leave the slot
// digits intact.
std::uint32_t MakeBcdSlotCode(std::int32_t side, std::int32_t slotNumber, std::int32_t subSlot) {
    const std::uint32_t tens = static_cast<std::uint32_t>(slotNumber / 10 % 10);
    const std::uint32_t units = static_cast<std::uint32_t>(slotNumber % 10);
    return ((static_cast<std::uint32_t>(side) * 4096u + tens * 16u + units) * 256u) + static_cast<std::uint32_t>(subSlot);
}

void MakeSlotPosText(std::int16_t stageType, std::int16_t lane, std::int16_t index, std::int16_t slotKind,
                     std::int16_t subNumber, char* text, std::size_t size, int withLane) {
    if (text == nullptr || size == 0) return;
    // Emptied first, so that an index without a position leaves a valid text: empty, or just the
    // lane prefix.
    text[0] = '\0';
    std::size_t used = 0;
    if (withLane == 1) {
        const int n = std::snprintf(text, size, "%d-", lane + 1);
        used = n > 0 ? static_cast<std::size_t>(n) : 0;
        // snprintf returns the full length even when it cuts the text off. Without this exit the
        // unsigned subtraction for room would wrap to a huge size.
        if (used >= size) return;
    }
    char* out = text + used;
    const std::size_t room = size - used;
    // Kinds 0 and -1 ask for a lookup by index. Stage 4, lane 0, index 27 with the lane prefix is
    // found as kSlotTUWB and gives "1-B-3".
    const std::int16_t kind = slotKind == 0 || slotKind == -1 ? GetSlotKind(stageType, index) : slotKind;
    if (kind == kSlotFeeder) return FeederText(stageType, index, subNumber, out, room);
    if (kind == kSlotTFJA || kind == kSlotTFJB) {
        std::snprintf(out, room, "%s", kind == kSlotTFJA ? "A-1" : "B-1");
        return;
    }
    SlotPosition pos{};
    if (!ConvertSlotIndexToPos(stageType, index, &pos)) return;
    switch (kind) {
        case kSlotTUK: std::snprintf(out, room, "%d-%d", pos.slot, pos.subSlot); break;
        case kSlotTUWA: std::snprintf(out, room, "A-%d", pos.slot); break;
        case kSlotTUWB: std::snprintf(out, room, "B-%d", pos.slot); break;
        case kSlotTFWA: std::snprintf(out, room, "WA-%d", pos.slot); break;
        case kSlotTFWB: std::snprintf(out, room, "WB-%d", pos.slot); break;
        case kSlotTFWC: std::snprintf(out, room, "WC-%d", pos.slot); break;
        case kSlotTFKA: std::snprintf(out, room, "KA-%d", pos.slot); break;
        case kSlotTFKB: std::snprintf(out, room, "KB-%d", pos.slot); break;
        case kSlotTUKZ2: std::snprintf(out, room, "%s-%d-%d", pos.unit == 0 ? "A" : "B", pos.slot, pos.subSlot); break;
        case kSlotTUKZ1: std::snprintf(out, room, "%s-%d", pos.unit == 0 ? "A" : "B", pos.slot); break;
        default: break;
    }
}

// Takes the kind as given and does not look it up from the index. A kind without a branch or name
// here leaves both texts empty.
void MakeFeederUnitText(std::int16_t stageType, std::int16_t index, std::int16_t slotKind, std::int16_t subNumber,
                        char* unitName, std::size_t unitSize, char* slotText, std::size_t slotSize) {
    if (unitName == nullptr || slotText == nullptr || unitSize == 0 || slotSize == 0) return;
    unitName[0] = slotText[0] = '\0';
    struct Named {
        std::int16_t kind;
        const char* name;
    };
    static constexpr Named kNames[] = {{kSlotTUWA, "TU-W(A)"}, {kSlotTUWB, "TU-W(B)"}, {kSlotTFWA, "TFW(A)"},
                                       {kSlotTFWB, "TFW(B)"},  {kSlotTFWC, "TFW(C)"},  {kSlotTFKA, "TFK(A)"},
                                       {kSlotTFKB, "TFK(B)"}};
    if (slotKind == kSlotFeeder) {
        std::snprintf(unitName, unitSize, "Feeder");
        return FeederText(stageType, index, subNumber, slotText, slotSize);
    }
    if (slotKind == kSlotTFJA || slotKind == kSlotTFJB) {
        std::snprintf(unitName, unitSize, "%s", slotKind == kSlotTFJA ? "TFJ(A)" : "TFJ(B)");
        std::snprintf(slotText, slotSize, "1");
        return;
    }
    SlotPosition pos{};
    // An index without a position still gets its unit name, but the slot text stays empty. As pos
    // is zeroed, the TUKZ kinds then show "TUKZ(A)". At stage 6 index 27 gives "TUKZ(B)" and
    // "2-2".
    const bool numbered = ConvertSlotIndexToPos(stageType, index, &pos) != 0;
    if (slotKind == kSlotTUK || slotKind == kSlotTUKZ2 || slotKind == kSlotTUKZ1) {
        std::snprintf(unitName, unitSize, "%s",
                      slotKind == kSlotTUK ? "TU-K" : pos.unit == 0 ? "TUKZ(A)" : "TUKZ(B)");
        if (!numbered) return;
        if (slotKind == kSlotTUKZ1)
            std::snprintf(slotText, slotSize, "%d", pos.slot);
        else
            std::snprintf(slotText, slotSize, "%d-%d", pos.slot, pos.subSlot);
        return;
    }
    for (const Named& n : kNames) {
        if (n.kind != slotKind) continue;
        std::snprintf(unitName, unitSize, "%s", n.name);
        if (numbered) std::snprintf(slotText, slotSize, "%d", pos.slot);
        return;
    }
}

// Digits 0 to 8 are returned as they are, and only 9 is split by stage type: code 1905 gives 10 at
// stage 7, 12 at stage 9, 11 at stage 11 and 9 elsewhere.
std::int32_t GetHundredsDigit(std::int16_t stageType, std::int32_t positionCode) {
    const std::int32_t digit = (positionCode % 1000) / 100;
    if (digit != 9) return digit;
    switch (stageType) {
        case 7: return 10;
        case 9: return 12;
        case 11: return 11;
        default: return 9;
    }
}

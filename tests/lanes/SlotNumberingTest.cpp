// Slot and position numbering of the feeder stages: slot kinds and positions by stage type, the
// range tests, position codes to slot indexes (general table and stage-specific variants), the
// BCD slot code and the display texts.
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks slot numbering against tables of literal results, one conversion per test: index to kind
// and position, position code to index, and index to display text. The stage type selects the
// layout each time, so the same index can be a feeder on one stage and a tray slot on another. The
// tests share no state and can run in any order. Outputs often start at a value that no right
// answer has, such as -9, so that a result left unwritten can be told from one written.
struct IndexCase {
    std::int16_t stage, index;
    std::int16_t kind;
    // Whether the index has a position. This is separate from the kind: index 16 of stage 11 is of
    // kind kSlotTFWA and still has none.
    bool numbered;
    // Compared only when numbered is true; the empty braces of the other rows are not an expected
    // zero position.
    SlotPosition pos;
};

TEST(SlotNumbering, KindAndPositionOfAnIndex) {
    // A tray slot counts from its unit's first index: on stage 4 the second unit starts at 25, so
    // index 30 is slot 30 - 25 + 1 = 6. Stages 5, 6 and 20 put two sub-slots in a slot: index 7 of
    // stage 5 is slot 7 / 2 + 1 = 4, sub-slot 7 % 2 + 1 = 2. Stage 7 has one sub-slot per slot, so
    // its second unit starts at index 12 rather than 24.
    const IndexCase cases[] = {
        {2, 0, kSlotFeeder, false, {}},          {2, 200, kSlotFeeder, false, {}},
        {3, 24, kSlotFeeder, false, {}},         {3, 25, kSlotTUWB, true, {1, 1, 1}},
        {3, 44, kSlotTUWB, true, {1, 20, 1}},    {3, 45, kSlotFeeder, false, {}},
        {4, 0, kSlotTUWA, true, {0, 1, 1}},      {4, 22, kSlotFeeder, false, {}},
        {4, 30, kSlotTUWB, true, {1, 6, 1}},     {5, 7, kSlotTUK, true, {0, 4, 2}},
        {5, 0, kSlotTUK, true, {0, 1, 1}},       {6, 23, kSlotTUKZ2, true, {0, 12, 2}},
        {20, 24, kSlotTUKZ2, true, {1, 1, 1}},   {6, 48, kSlotFeeder, false, {}},
        {7, 11, kSlotTUKZ1, true, {0, 12, 1}},   {7, 12, kSlotTUKZ1, true, {1, 1, 1}},
        {11, 9, kSlotNone, false, {}},           {11, 10, kSlotTFWA, true, {0, 1, 1}},
        {11, 16, kSlotTFWA, false, {}},          {11, 20, kSlotNone, false, {}},
        {12, 25, kSlotNone, false, {}},          {12, 26, kSlotTFWC, true, {2, 1, 1}},
        {12, 37, kSlotFeeder, false, {}},        {12, 45, kSlotNone, false, {}},
        {13, 15, kSlotTFWB, true, {1, 1, 1}},    {13, 24, kSlotTFWB, false, {}},
        {22, 25, kSlotTFWB, false, {}},          {23, 4, kSlotNone, false, {}},
        {23, 5, kSlotTFWA, true, {0, 1, 1}},     {32, 36, kSlotTFWC, false, {}},
        {32, 37, kSlotNone, false, {}},          {102, 27, kSlotNone, false, {}},
        {102, 28, kSlotTFKB, true, {4, 1, 1}},   {103, 3, kSlotTFKA, true, {3, 1, 1}},
        {103, 17, kSlotNone, false, {}},         {112, 37, kSlotTFKB, true, {4, 10, 1}},
        {122, 41, kSlotTFKB, false, {}},         {202, 17, kSlotFeeder, false, {}},
        {1001, 25, kSlotTFJB, true, {1, 1, 1}},  {1001, 0, kSlotFeeder, false, {}},
        {1002, 0, kSlotTFJA, true, {0, 1, 1}},   {1002, 26, kSlotFeeder, false, {}},
        {9, 0, kSlotNone, false, {}},            {2, -1, kSlotNone, false, {}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.index));
        EXPECT_EQ(GetSlotKind(c.stage, c.index), c.kind);
        // No row expects -9, so a slot still holding it shows that the conversion answered 0
        // without writing.
        SlotPosition pos{-9, -9, -9};
        EXPECT_EQ(ConvertSlotIndexToPos(c.stage, c.index, &pos), c.numbered ? 1 : 0);
        if (c.numbered) {
            EXPECT_EQ(pos.unit, c.pos.unit);
            EXPECT_EQ(pos.slot, c.pos.slot);
            EXPECT_EQ(pos.subSlot, c.pos.subSlot);
        } else {
            EXPECT_EQ(pos.slot, -9) << "untouched";
        }
    }
}

TEST(SlotNumbering, RangeTests) {
    // Starts outside the expected units 0 and 1, so the first check proves that the unit was
    // written.
    std::int16_t unit = -1;
    EXPECT_EQ(IsTrayUnitSlotIndex(4, 19, &unit), 1);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(IsTrayUnitSlotIndex(4, 25, &unit), 1);
    EXPECT_EQ(unit, 1);
    // Stage 3 has no tray slots below index 25. The unit output is optional, and null is passed
    // where it is not wanted.
    EXPECT_EQ(IsTrayUnitSlotIndex(3, 20, nullptr), 0);
    EXPECT_EQ(IsTrayUnitSlotIndex(103, 44, nullptr), 1);
    // The ends of the range: 47 is the last tray index of stage 20, while stage 7, with half the
    // sub-slots, already ends at 23.
    EXPECT_EQ(IsTrayUnitKZSlotIndex(20, 47), 1);
    EXPECT_EQ(IsTrayUnitKZSlotIndex(7, 24), 0);
    // Index 19 is a tray slot on stage 1002 but not on 1001, whose only tray unit here starts at
    // 25.
    EXPECT_EQ(IsTrayFeederSSlotIndex(1002, 19), 1);
    EXPECT_EQ(IsTrayFeederSSlotIndex(1001, 19), 0);
    EXPECT_EQ(IsTrayFeederSlotIndex(112, 26), 0);
    EXPECT_EQ(IsTrayFeederSlotIndex(112, 28), 1);
    struct Plain {
        std::int16_t stage, index;
        int plain;
    };
    // Rows sit close to the edges of the tray units: on stage 3 index 24 is plain and 25 is not,
    // and on stage 1002 index 22 lies between the first unit's last index, 19, and the second's
    // first, 25.
    const Plain plain[] = {{1, 99, 1},  {3, 25, 0},  {3, 24, 1},   {6, 48, 1},    {7, 0, 0},     {13, 15, 0},
                           {13, 30, 0}, {13, 5, 1},  {12, 30, 0},  {12, 40, 1},   {1001, 25, 0}, {1002, 22, 1},
                           {5, 0, 0},   {23, 0, 0},  {122, 45, 0}};
    for (const Plain& p : plain) EXPECT_EQ(IsPlainSlotIndex(p.stage, p.index), p.plain) << p.stage << "/" << p.index;
    // Position 45 is the last of the main bank. The code 2000 has a valid side digit but position
    // 0, which is refused.
    EXPECT_EQ(IsFeederSlotPos(1045), 1);
    EXPECT_EQ(IsFeederSlotPos(1046), 0);
    EXPECT_EQ(IsFeederSlotPos(2000), 0);
    // The side is the thousands digit less 1, so 1005 gives 0 and 12905, with its digit 2, gives
    // 1. A digit other than 1 or 2 gives -1.
    EXPECT_EQ(GetPosSide(1005), 0);
    EXPECT_EQ(GetPosSide(12905), 1);
    EXPECT_EQ(GetPosSide(3005), -1);
    EXPECT_EQ(GetPosSide(5), -1);
}

TEST(SlotNumbering, SubPositionsOfTheMainBank) {
    struct Case {
        std::int16_t stage, a, sub, index;
    };
    // Sub-positions 1 to 4 move the index by sub - 2, so 10 becomes 9, 10, 11 and 12, and 0 leaves
    // it alone. From 5 on the result is built from a stage-dependent offset instead, as the sums
    // beside the rows show.
    const Case cases[] = {
        {2, 10, 0, 10}, {2, 10, 2, 10}, {2, 10, 1, 9}, {2, 10, 3, 11}, {2, 10, 4, 12},
        {2, 10, 5, 49},   // b = 2 x (9 / 4) = 4: 5 + 4 + 40
        {1, 10, 6, 25},   // 6 + 4 + 15
        {11, 0, 5, 20},   // b = 2 x (-1 / 4) = 0 (towards zero)
        {6, 10, 5, 55},   // 5 + 50
        {7, 35, 5, 49},   // 5 + 2 x (8 / 4) + 40
    };
    for (const Case& c : cases) EXPECT_EQ(SlotIndexOfSubPos(c.stage, c.a, c.sub), c.index) << c.stage << "/" << c.a;
}

TEST(SlotNumbering, PositionCodesToSlotIndexes) {
    struct Case {
        const char* name;
        std::int16_t stage, kind;
        std::int32_t code;
        std::int16_t sub;
        // Not a success flag: main bank codes answer with the index, most tray codes with 1, and
        // codes without a slot with their last three digits, as 50 for 1050. Whether a slot was
        // found is told by index, which is -1 if not.
        int answer;
        std::int16_t side, index;
    };
    // A tray code counts from its unit's first code and is added to the unit's first index: 1810
    // is the tenth from 1801, and 28 + 9 = 37. The thousands digit affects the side alone, so the
    // code 5 has side -1 and still gives index 4.
    const Case cases[] = {
        {"main bank", 2, 0, 1005, 0, 4, 0, 4},
        {"main bank, sub-position", 2, 0, 2012, 3, 12, 1, 12},
        {"TU-K", 5, 1, 1101, 0, 1, 0, 0},
        {"TU-K last", 5, 1, 1142, 0, 1, 0, 41},
        {"TU-W(A)", 4, 2, 1210, 0, 1, 0, 9},
        {"TU-W(B)", 4, 3, 1301, 0, 1, 0, 25},
        {"TFW(A)", 11, 4, 1401, 0, 1, 0, 10},
        {"TFW(B)", 13, 5, 1506, 0, 1, 0, 20},
        {"TFW(C)", 12, 6, 1601, 0, 1, 0, 26},
        {"TFK(A)", 103, 7, 1701, 0, 1, 0, 3},
        {"TFK(B)", 102, 8, 1810, 0, 1, 0, 37},
        {"TUKZ two sub-slots", 6, 9, 2905, 0, 1, 1, 4},
        {"TUKZ one sub-slot", 7, 10, 1924, 0, 1, 0, 23},
        {"TUKZ kind 10 beyond 924", 7, 10, 1925, 0, 925, 0, -1},
        {"TFJ(A)", 1002, 15, 1901, 0, 0, 0, 0},
        {"TFJ(B)", 1002, 16, 1901, 0, 901, 0, 25},
        {"unknown", 2, 0, 1050, 0, 50, 0, -1},
        {"no side digit", 2, 0, 5, 0, 4, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The functions use -1 as a real answer, so the outputs start at -9 to keep the two apart.
        std::int16_t side = -9, index = -9;
        EXPECT_EQ(ConvertPosCodeToSlot(c.stage, c.kind, c.code, c.sub, &side, &index), c.answer);
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(index, c.index);
    }
}

TEST(SlotNumbering, StageSpecificConversions) {
    struct Case {
        const char* name;
        std::int16_t stage, kind;
        std::int32_t code;
        std::int16_t sub;
        std::int16_t index;
    };
    // On stages 6 and 20 the main bank starts with slot 39 at index 48, behind the 48 tray
    // indexes, so slot 41 is 48 + 2 = 50 and slot 38 has no index. On stage 7 it starts with slot
    // 25 at index 24, so there the index stays the number less 1.
    const Case cases[] = {
        {"TUKZ stage: slot 41 lies at index 50", 6, 0, 1041, 0, 50},
        {"TUKZ stage: slot 38 is not on the main bank", 20, 0, 1038, 0, -1},
        {"TUKZ stage: tray position", 20, 9, 1948, 0, 47},
        {"TUKZE stage: slot 25", 7, 0, 1025, 0, 24},
        {"TUKZE stage: slot 24 is not on it", 7, 0, 1024, 0, -1},
        {"TUKZE stage: tray position", 7, 10, 1901, 0, 0},
        {"SOVE-S: main bank", 1001, 0, 1045, 0, 44},
        {"SOVE-S2: TFJ(A)", 1002, 15, 1901, 0, 0},
        {"SOVE-S2: TFJ(B)", 1002, 16, 1901, 0, 25},
        {"SOVE-S: other tray", 1001, 9, 1901, 0, -1},
        {"other stage: general table", 2, 0, 1041, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int16_t side = -9;
        EXPECT_EQ(GetSideSlotOfPos(c.stage, c.kind, c.code, c.sub, &side), c.index);
        // The side is written even for the rows whose index is -1.
        EXPECT_EQ(side, 0);
    }
    std::int16_t side = -9, index = -9;
    // Answers 0 for a stage without rules of its own and leaves the index alone; the general table
    // has to be asked then, as GetSideSlotOfPos does in the last row above.
    EXPECT_EQ(ConvertPosCodeToSlotByType(2, 0, 1041, 0, &side, &index), 0);
    EXPECT_EQ(index, -9);
    // Gives 40, which is a tray index on stage 6, where the stage's own conversion gives 50. The
    // two are not interchangeable on such stages.
    EXPECT_EQ(ConvertPosCodeToSlot(6, 0, 1041, 0, &side, &index), 40) << "the general table alone";
    EXPECT_EQ(index, 40);
    // A bare position number: on stages 6 and 20 the numbers from 39 stand for indexes 48 and up.
    EXPECT_EQ(ConvertPosNumToSlot(6, 0, 41, 0, &index), 50);
    EXPECT_EQ(index, 50);
    // Just below the shifted numbers, 38 becomes 37 and is not refused, unlike the position code
    // 1038 on stage 20 above.
    ConvertPosNumToSlot(6, 0, 38, 0, &index);
    EXPECT_EQ(index, 37);
    ConvertPosNumToSlot(2, 0, 41, 0, &index);
    EXPECT_EQ(index, 40);
    // Tray numbers count from their unit here too: 310 is the tenth from 301, and 25 + 9 = 34.
    EXPECT_EQ(ConvertPosNumToSlot(3, 3, 310, 0, &index), 1);
    EXPECT_EQ(index, 34);
}

TEST(SlotNumbering, TraySidesAndBaseIndexes) {
    // 7 is none of the answers 0, 1 and -1, so a side that was left alone can be seen.
    std::int16_t side = 7;
    EXPECT_EQ(GetTrayPosSide(9, 1924, &side), 1);
    EXPECT_EQ(side, 0);
    // Kind 9 has 24 positions per side, so 1925 is the first on side 1.
    GetTrayPosSide(9, 1925, &side);
    EXPECT_EQ(side, 1);
    // Set back to 7 because the last call wrote 1, which would hide whether this one writes.
    side = 7;
    GetTrayPosSide(9, 1950, &side);
    EXPECT_EQ(side, 7) << "kind 9 outside its positions leaves the side";
    // Kind 10 has 12 positions per side, so 1913 is already on side 1. Beyond its 24 positions it
    // writes -1, where kind 9 leaves the side alone.
    GetTrayPosSide(10, 1913, &side);
    EXPECT_EQ(side, 1);
    GetTrayPosSide(10, 1925, &side);
    EXPECT_EQ(side, -1);
    GetTrayPosSide(3, 1901, &side);
    EXPECT_EQ(side, -1);
    // Without a side output the answer is the position number, 1912 - 1000 = 912, and not the 1
    // seen above.
    EXPECT_EQ(GetTrayPosSide(9, 1912, nullptr), 912);

    // On stages 6 and 20 the indexes 48 to 56 move down by 10 to 38 to 46, which makes them the
    // slot number less 1. Index 57 and other stages pass through unchanged.
    EXPECT_EQ(ToBaseSlotIndex(6, 48), 38);
    EXPECT_EQ(ToBaseSlotIndex(20, 56), 46);
    EXPECT_EQ(ToBaseSlotIndex(6, 57), 57);
    EXPECT_EQ(ToBaseSlotIndex(2, 50), 50);
    // The way back adds 10 to 38 up to 46; 47 lies just past that range and stays.
    EXPECT_EQ(FromBaseSlotIndex(20, 38), 48);
    EXPECT_EQ(FromBaseSlotIndex(6, 47), 47);
    EXPECT_EQ(FromBaseSlotIndex(3, 40), 40);
}

TEST(SlotNumbering, BcdSlotCode) {
    // Each decimal digit takes one hex digit: side 2, slot 45 and sub-position 3 read as 2, 45 and
    // 03 in 0x204503.
    EXPECT_EQ(MakeBcdSlotCode(1, 5, 0), 0x100500u);
    EXPECT_EQ(MakeBcdSlotCode(2, 45, 3), 0x204503u);
    EXPECT_EQ(MakeBcdSlotCode(0, 7, 1), 0x000701u);
    // Slot 123 therefore gets the same code as slot 23 of that side, so the code tells slots apart
    // only up to 99.
    EXPECT_EQ(MakeBcdSlotCode(1, 123, 0), 0x102300u) << "the hundreds are not kept";
}

TEST(SlotNumbering, SlotTexts) {
    struct Case {
        std::int16_t stage, lane, index, kind, sub;
        int withLane;
        const char* text;
    };
    // The lane is printed as its number plus 1, so lane 1 gives "2-5". Index 50 of stage 6 shows
    // its slot number, 50 - 10 + 1 = 41. An index without a position gives an empty text, but a
    // requested lane prefix is still written, which leaves "1-".
    const Case cases[] = {
        {2, 0, 4, 0, 0, 0, "5"},        {2, 1, 4, 0, 0, 1, "2-5"},     {2, 0, 4, 0, 3, 0, "5-3"},
        {6, 0, 50, 0, 0, 0, "41"},      {6, 0, 57, 0, 0, 0, "58"},     {4, 0, 22, -1, 0, 0, "23"},
        {4, 0, 30, 0, 0, 0, "B-6"},     {4, 0, 3, 0, 0, 0, "A-4"},     {5, 0, 7, 0, 0, 0, "4-2"},
        {11, 0, 12, 0, 0, 0, "WA-3"},   {13, 0, 15, 0, 0, 0, "WB-1"},  {12, 0, 31, 0, 0, 0, "WC-6"},
        {103, 0, 12, 0, 0, 0, "KA-10"}, {102, 0, 28, 0, 0, 0, "KB-1"}, {6, 0, 3, 0, 0, 0, "A-2-2"},
        {6, 2, 24, 0, 0, 1, "3-B-1-1"}, {7, 0, 12, 0, 0, 0, "B-1"},    {7, 0, 11, 0, 0, 0, "A-12"},
        {1002, 0, 0, 0, 0, 0, "A-1"},   {1001, 0, 25, 0, 0, 0, "B-1"}, {11, 0, 9, 0, 0, 0, ""},
        {11, 0, 17, 0, 0, 0, ""},       {11, 0, 17, 0, 0, 1, "1-"},
    };
    for (const Case& c : cases) {
        // Starts as "x" so that the rows expecting an empty text prove that the buffer was
        // cleared.
        char text[32] = "x";
        MakeSlotPosText(c.stage, c.lane, c.index, c.kind, c.sub, text, sizeof text, c.withLane);
        EXPECT_STREQ(text, c.text) << c.stage << "/" << c.index;
    }
    // Room for three characters and the closing null, so "123" just fits.
    char small[4] = "x";
    MakeSlotPosText(2, 0, 122, 0, 0, small, sizeof small, 0);
    EXPECT_STREQ(small, "123");
    MakeSlotPosText(2, 0, 1234, 0, 0, small, sizeof small, 0);
    EXPECT_STREQ(small, "123") << "cut to the buffer";
}

TEST(SlotNumbering, UnitTexts) {
    struct Case {
        std::int16_t stage, index, kind, sub;
        const char *unit, *slot;
    };
    // The unit's letter goes into the unit text, so the slot text is "1" where MakeSlotPosText
    // gives "A-1". The kind comes from the caller and decides the result: index 4 of stage 2 gives
    // "Feeder" and "5" as kSlotFeeder, but two empty texts as kSlotNone or 11.
    const Case cases[] = {
        {2, 4, kSlotFeeder, 0, "Feeder", "5"},      {6, 50, kSlotFeeder, 0, "Feeder", "41"},
        {5, 7, kSlotTUK, 0, "TU-K", "4-2"},         {4, 0, kSlotTUWA, 0, "TU-W(A)", "1"},
        {4, 30, kSlotTUWB, 0, "TU-W(B)", "6"},      {11, 12, kSlotTFWA, 0, "TFW(A)", "3"},
        {13, 20, kSlotTFWB, 0, "TFW(B)", "6"},      {12, 26, kSlotTFWC, 0, "TFW(C)", "1"},
        {103, 3, kSlotTFKA, 0, "TFK(A)", "1"},      {102, 37, kSlotTFKB, 0, "TFK(B)", "10"},
        {6, 25, kSlotTUKZ2, 0, "TUKZ(B)", "1-2"},   {7, 5, kSlotTUKZ1, 0, "TUKZ(A)", "6"},
        {1002, 0, kSlotTFJA, 0, "TFJ(A)", "1"},     {1002, 25, kSlotTFJB, 0, "TFJ(B)", "1"},
        {2, 4, kSlotNone, 0, "", ""},               {2, 4, 11, 0, "", ""},
    };
    for (const Case& c : cases) {
        // Both start as "x", so the two rows without a unit also check that each buffer is
        // emptied.
        char unit[16] = "x", slot[16] = "x";
        MakeFeederUnitText(c.stage, c.index, c.kind, c.sub, unit, sizeof unit, slot, sizeof slot);
        EXPECT_STREQ(unit, c.unit) << c.stage << "/" << c.index;
        EXPECT_STREQ(slot, c.slot) << c.stage << "/" << c.index;
    }
}

}  // namespace

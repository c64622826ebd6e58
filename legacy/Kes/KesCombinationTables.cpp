/*
 * Turns pairs of type numbers into combination codes by searching constant tables, then judges
 * pairs of those codes. HeadCombination and StageCombination produce the codes, HeadStageTrayUse
 * takes both, and HeadCameraPermitted takes the head code with two camera numbers. A failed first
 * step carries through, since a kNotSupported code makes the later lookups fail too. The variant
 * selects the tables, and the same code can stand for different pairs in different variants, so
 * one variant must be used for the whole chain. Nothing here is modified at run time.
 */
#include "legacy/Kes/KesCombinationTables.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace kes {
namespace {

// Searches the half-open range, so end is not read.
bool Contains(const std::int16_t* begin, const std::int16_t* end, std::int16_t value) {
    return std::find(begin, end, value) != end;
}

// A pair of types (first, second) and the code it gives.
struct Pair {
    // The order of the two types counts, and the code is a value of its own, not the position in
    // the table.
    std::int16_t first, second, code;
};
using Pairs = std::initializer_list<Pair>;

// Compares in the given order only: in the head tables 4 + 3 gives code 9, while 3 + 4 is not
// listed and gives kNotSupported. An empty list gives kNotSupported as well.
std::int16_t Find(Pairs pairs, std::int16_t first, std::int16_t second) {
    for (const Pair& p : pairs)
        if (p.first == first && p.second == second) return p.code;
    return kNotSupported;
}

// --- Head combinations (HeadType1, HeadType2) ----------------------------------------------------

const Pairs kHeads0131 = {
    {7, 7, 0},     {2, 2, 1},     {3, 3, 2},     {4, 4, 3},     {8, 8, 3},   {5, 5, 4},    {6, 0, 5},
    {2, 3, 6},     {2, 4, 7},     {2, 8, 7},     {4, 3, 9},     {8, 3, 9},   {7, 201, 10}, {2, 201, 11},
    {4, 201, 12},  {15, 15, 13},  {5, 4, 14},    {10, 10, 15},  {4, 10, 16}, {7, 12, 100}, {5, 12, 104},
};
// Releases 0121 to 0130: ZG (101) in codes 10 to 12, ZR (201) in 100 and 104, head type 13 is
// CAMERA.
const Pairs kHeads0121 = {
    {7, 7, 0},     {2, 2, 1},     {3, 3, 2},     {4, 4, 3},     {8, 8, 3},   {5, 5, 4},     {6, 0, 5},
    {2, 3, 6},     {2, 4, 7},     {2, 8, 7},     {4, 3, 9},     {8, 3, 9},   {7, 101, 10},  {2, 101, 11},
    {4, 101, 12},  {13, 13, 13},  {5, 4, 14},    {10, 10, 15},  {4, 10, 16}, {7, 201, 100}, {5, 201, 104},
};
// Releases 0100 to 0118: as 0121 with head type 11 as CAMERA.
const Pairs kHeads0100 = {
    {7, 7, 0},     {2, 2, 1},     {3, 3, 2},     {4, 4, 3},     {8, 8, 3},   {5, 5, 4},     {6, 0, 5},
    {2, 3, 6},     {2, 4, 7},     {2, 8, 7},     {4, 3, 9},     {8, 3, 9},   {7, 101, 10},  {2, 101, 11},
    {4, 101, 12},  {11, 11, 13},  {5, 4, 14},    {10, 10, 15},  {4, 10, 16}, {7, 201, 100}, {5, 201, 104},
};
// Has no pair with head type 8. Code 13 belongs to 10 + 10 here, which is code 15 in the later
// tables.
const Pairs kHeads0052 = {
    {7, 7, 0}, {2, 2, 1}, {3, 3, 2},    {4, 4, 3},     {5, 5, 4},     {6, 0, 5},   {2, 3, 6},
    {2, 4, 7}, {4, 3, 9}, {7, 101, 10}, {2, 101, 11},  {4, 101, 12},  {10, 10, 13},
};
// Type 8 is treated like type 4: 4 + 8, 8 + 4 and 8 + 8 all give 3, 2 + 8 gives 7 as 2 + 4 does,
// and 8 + 101 gives 12 as 4 + 101 does.
const Pairs kHeads0047 = {
    {7, 7, 0},    {2, 2, 1},    {3, 3, 2},     {4, 4, 3},     {4, 8, 3},     {8, 4, 3},  {8, 8, 3},
    {5, 5, 4},    {6, 0, 5},    {2, 3, 6},     {2, 4, 7},     {2, 8, 7},     {4, 3, 9},  {8, 3, 9},
    {7, 101, 10}, {2, 101, 11}, {4, 101, 12},  {8, 101, 12},  {9, 9, 13},
};
// 8 + 8 is code 13 here but code 10 in the two older tables. Here code 10 means 7 + 101.
const Pairs kHeads0043 = {
    {7, 7, 0}, {2, 2, 1}, {3, 3, 2},    {4, 4, 3},    {5, 5, 4},    {6, 0, 5}, {2, 3, 6},
    {2, 4, 7}, {4, 3, 9}, {7, 101, 10}, {2, 101, 11}, {4, 101, 12}, {8, 8, 13},
};
// Releases 0028 to 0037 (head types 0 to 9 only).
const Pairs kHeads0028 = {
    {7, 7, 0}, {2, 2, 1}, {3, 3, 2}, {4, 4, 3}, {5, 5, 4}, {6, 0, 5}, {2, 3, 6}, {2, 4, 7}, {4, 3, 9}, {8, 8, 10},
};
// The pairs of kHeads0028 without 6 + 0, so code 5 does not arise in this variant.
const Pairs kHeads0020 = {
    {7, 7, 0}, {2, 2, 1}, {3, 3, 2}, {4, 4, 3}, {5, 5, 4}, {2, 3, 6}, {2, 4, 7}, {4, 3, 9}, {8, 8, 10},
};

// Returning the list by value copies only a view. That is sound because the tables are namespace
// constants, whose elements live as long as the program.
Pairs HeadPairs(Variant v) {
    switch (v) {
        case Variant::R0020: return kHeads0020;
        // These two variants share the head pairs but differ in their camera pairs and, for head
        // code 10, in the tray-use lookup.
        case Variant::R0028:
        case Variant::R0032: return kHeads0028;
        case Variant::R0043: return kHeads0043;
        case Variant::R0047: return kHeads0047;
        case Variant::R0052: return kHeads0052;
        case Variant::R0100: return kHeads0100;
        case Variant::R0121: return kHeads0121;
        case Variant::R0131: return kHeads0131;
        case Variant::None: break;
    }
    // An empty list makes each search fail. A variant added to the enum without a case here ends
    // up the same way.
    return {};
}

// The codes that a part sensor on head 1 (or on head 2) makes unsupported.
constexpr std::int16_t kSensor1Codes[] = {6, 7, 10, 11, 100};
// With the tables in use from R0100 on, code 9 stands for 4 + 3 and 8 + 3.
constexpr std::int16_t kSensor2Codes[] = {9};

// --- Stage combinations (StageType1, StageType2) -------------------------------------------------

const Pairs kStages0100 = {
    {2, 2, 0},   {2, 3, 1},   {2, 4, 2},     {3, 3, 3},     {2, 5, 6},     {3, 5, 7},     {5, 2, 10},
    {5, 3, 11},  {5, 4, 12},  {12, 2, 100},  {22, 2, 102},  {102, 2, 106}, {112, 2, 108}, {202, 2, 112},
};
// Adds stage types 12, 102 and 112, each paired with 2, to the six pairs of kStages0028.
const Pairs kStages0047 = {
    {2, 2, 0}, {2, 3, 1}, {2, 4, 2}, {3, 3, 3}, {2, 5, 6}, {3, 5, 7}, {12, 2, 100}, {102, 2, 106}, {112, 2, 108},
};
// Releases 0028 to 0043 (stage types 0 to 5 up to 0037).
const Pairs kStages0028 = {{2, 2, 0}, {2, 3, 1}, {2, 4, 2}, {3, 3, 3}, {2, 5, 6}, {3, 5, 7}};
// Codes 4, 5 and 8 occur only in this table. They have no column in kStageColumns, which is no
// obstacle because R0020 is judged by kPermits0020.
const Pairs kStages0020 = {{2, 2, 0}, {2, 3, 1}, {2, 4, 2}, {3, 3, 3}, {3, 4, 4},
                           {4, 4, 5}, {2, 5, 6}, {3, 5, 7}, {4, 5, 8}};

// Works from the newest threshold down and relies on the enumerators being in release order, so
// R0032 and R0043 both get kStages0028. R0020 is tested by equality, which leaves None with the
// empty list.
Pairs StagePairs(Variant v) {
    if (v >= Variant::R0100) return kStages0100;
    if (v >= Variant::R0047) return kStages0047;
    if (v >= Variant::R0028) return kStages0028;
    if (v == Variant::R0020) return kStages0020;
    return {};
}

// --- Head/stage: tray-use values by head code (rows) and stage code (columns) --------------------

constexpr std::int16_t kStageColumns[] = {0, 1, 2, 3, 6, 7, 10, 11, 12, 100, 102, 106, 108, 112};
// Has the same value as kNotSupported, so TrayUseOf can return a table entry directly.
constexpr std::int8_t X = -1;
struct TrayUseRow {
    std::int16_t head;
    // One entry per stage column, in the same order. A new column needs a new value in each row,
    // because a missing one is filled with 0, which means permitted.
    std::int8_t use[std::size(kStageColumns)];
};
// Head codes without a row, such as 8, are not supported with any stage code.
constexpr TrayUseRow kTrayUse[] = {
    //       0  1  2  3  6  7 10 11 12 100 102 106 108 112
    {0,   {0, 1, 1, 1, 1, 1, X, X, X, X, X, X, X, X}},
    {1,   {0, 1, 1, 1, 1, 1, X, X, X, X, X, X, X, X}},
    {2,   {0, 0, 0, 0, 0, X, X, X, X, X, X, X, X, X}},
    {3,   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {4,   {0, 0, 0, 0, 0, 0, X, X, X, 0, 0, 0, 0, 0}},
    {5,   {0, 0, 0, 0, 0, 0, X, X, X, X, X, X, X, X}},
    {6,   {0, 0, X, 0, 0, X, X, X, X, X, X, X, X, X}},
    {7,   {0, 0, X, 0, 0, X, X, X, X, X, X, X, X, X}},
    {9,   {0, 0, 0, 0, 0, 0, 0, 0, 0, X, X, X, X, X}},
    {10,  {0, X, X, X, X, X, X, X, X, X, X, X, X, X}},
    {11,  {0, X, X, X, X, X, X, X, X, X, X, X, X, X}},
    {12,  {0, X, X, X, 0, X, X, X, X, X, X, X, X, X}},
    {13,  {0, 0, 0, 0, 0, 0, X, X, X, X, X, X, X, X}},
    {14,  {0, 0, 0, 0, 0, 0, X, X, X, X, X, X, X, X}},
    {15,  {0, 0, 0, 0, 0, 0, X, X, X, 0, X, 0, 0, X}},
    {16,  {0, 0, 0, 0, 0, 0, X, X, X, X, X, X, X, X}},
    {100, {0, X, 1, X, 1, X, X, X, X, X, X, X, X, X}},
    {104, {0, 0, 0, 0, 0, 0, X, X, X, X, X, X, X, X}},
};

// Finds the column by stage code, then the row by head code. For head code 7 and stage code 6 the
// column index is 4 and the entry is 0, so the pair is permitted; stage code 7 is index 5 and
// gives X.
std::int16_t TrayUseOf(std::int16_t headCode, std::int16_t stageCode) {
    const std::int16_t* column = std::find(std::begin(kStageColumns), std::end(kStageColumns), stageCode);
    // Must come before the row search, since the index of an unknown stage code would lie one past
    // the end of the row.
    if (column == std::end(kStageColumns)) return kNotSupported;
    for (const TrayUseRow& row : kTrayUse)
        if (row.head == headCode) return row.use[column - std::begin(kStageColumns)];
    return kNotSupported;
}

// The permit-only tables: the stage codes each head code permits (kAnyStage: all of the variant's).
constexpr std::int16_t kAnyStage = -2;
// A row holding kAnyStage accepts any stage number without checking it, so the code passed in
// should come from StageCombination for the same variant.
struct PermitRow {
    std::int16_t head;
    std::initializer_list<std::int16_t> stages;
};
using Permits = std::initializer_list<PermitRow>;
// Releases 0028 and 0032 (stage codes 0 to 3, 6 and 7).
const Permits kPermits0028 = {
    {0, {0}}, {1, {0}}, {2, {0, 1, 2, 3}}, {6, {0, 1, 3}}, {7, {0, 1, 3, 6}},
    {3, {kAnyStage}}, {4, {kAnyStage}}, {5, {kAnyStage}}, {9, {kAnyStage}}, {10, {kAnyStage}},
};
// Releases 0020 and 0026 (stage codes 0 to 8).
const Permits kPermits0020 = {
    {0, {0}}, {1, {0}}, {2, {0, 1, 2, 3, 4}}, {6, {0, 1, 3}}, {7, {0, 1, 3, 6}}, {9, {0, 1, 2, 3, 4, 6, 7}},
    {3, {kAnyStage}}, {4, {kAnyStage}}, {10, {kAnyStage}},
};

// Gives only kTrayPermitted or kNotSupported; kTrayNotOnModule cannot come from a permit table.
std::int16_t PermitOf(Permits permits, std::int16_t headCode, std::int16_t stageCode) {
    for (const PermitRow& row : permits) {
        if (row.head != headCode) continue;
        for (std::int16_t s : row.stages)
            if (s == kAnyStage || s == stageCode) return kTrayPermitted;
        // Each head code has one row, so the search ends here when its stage list does not match.
        return kNotSupported;
    }
    return kNotSupported;
}

// --- Head/camera: permitted camera pairs, with every head code or only with codes 3 and 5 ----------

struct CameraPair {
    std::int16_t camera1, camera2;
    bool onlyCodes3And5;
};
using CameraPairs = std::initializer_list<CameraPair>;
// From R0043 on 1 + 0 is no longer listed, while 0 + 1 stays limited to head codes 3 and 5.
const CameraPairs kCameras0043 = {{0, 0, false}, {0, 1, true}};
const CameraPairs kCameras0032 = {{0, 0, false}, {1, 3, false}, {2, 3, false}, {3, 3, false},
                                  {0, 1, true},  {1, 0, true}};
const CameraPairs kCameras0028 = {{0, 0, false}, {0, 1, true}, {1, 0, true}};

// R0020 and None get an empty list, with which HeadCameraPermitted refuses every pair. Ask
// HasCameraCheck first to tell "not checked" from "not permitted".
CameraPairs CameraPairsOf(Variant v) {
    if (v >= Variant::R0043) return kCameras0043;
    if (v == Variant::R0032) return kCameras0032;
    if (v == Variant::R0028) return kCameras0028;
    return {};
}

}  // namespace

// The table lookup comes first because the sensor rules are keyed by the resulting code, not by
// the head types.
std::int16_t HeadCombination(Variant v, std::int16_t head1, std::int16_t head2, std::int16_t sensor1,
                             std::int16_t sensor2) {
    const std::int16_t code = Find(HeadPairs(v), head1, head2);
    if (code == kNotSupported || !ReadsPartSensors(v)) return code;
    // Example for R0121: 2 + 3 gives code 6, which a sensor on head 1 makes unsupported and a
    // sensor on head 2 does not. For 4 + 3, code 9, it is the other way round.
    if (sensor1 != 0 && Contains(std::begin(kSensor1Codes), std::end(kSensor1Codes), code)) return kNotSupported;
    if (sensor2 != 0 && Contains(std::begin(kSensor2Codes), std::end(kSensor2Codes), code)) return kNotSupported;
    return code;
}

// The order of the stages matters: in R0100, 2 + 5 gives 6 and 5 + 2 gives 10.
std::int16_t StageCombination(Variant v, std::int16_t stage1, std::int16_t stage2) {
    return Find(StagePairs(v), stage1, stage2);
}

// The order of the tests decides the table: R0020 uses its own permits whatever trayUse says, and
// other variants use kPermits0028 only when trayUse is false.
std::int16_t HeadStageTrayUse(Variant v, bool trayUse, std::int16_t headCode, std::int16_t stageCode) {
    // Needed ahead of the permit tables, where a kAnyStage row would otherwise accept a stage code
    // of kNotSupported.
    if (headCode == kNotSupported || stageCode == kNotSupported) return kNotSupported;
    if (v == Variant::R0020) return PermitOf(kPermits0020, headCode, stageCode);
    if (v == Variant::None) return kNotSupported;
    if (!trayUse) return PermitOf(kPermits0028, headCode, stageCode);
    // Releases 0034 and 0037: their code 10 (ZOM + ZOM) permits every stage pair.
    if (v == Variant::R0032 && headCode == 10)
        return Contains(std::begin(kStageColumns), std::end(kStageColumns), stageCode) ? kTrayPermitted : kNotSupported;
    return TrayUseOf(headCode, stageCode);
}

// Example for R0043: cameras 0 + 1 are permitted with head code 3 and refused with head code 4,
// while 0 + 0 is permitted with any supported head code.
bool HeadCameraPermitted(Variant v, std::int16_t headCode, std::int16_t camera1, std::int16_t camera2) {
    if (headCode == kNotSupported) return false;
    for (const CameraPair& p : CameraPairsOf(v))
        if (p.camera1 == camera1 && p.camera2 == camera2) return !p.onlyCodes3And5 || headCode == 3 || headCode == 5;
    return false;
}

}  // namespace kes

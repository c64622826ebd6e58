/*
 * Looks up the largest part size and height for a head pair or a single head in constant tables,
 * then overrides single values for sensors, old variants and the heights0020 flag. Both lookups
 * leave their outputs untouched when they return false, so callers must test the result.
 * AdjustSizeByHolder is a separate step that overwrites sizes already obtained, so it has to run
 * after the lookup.
 */
#include "legacy/Kes/KesPartLimits.h"

#include <initializer_list>

namespace kes {
namespace {

// The first number names the head whose height changes, the second the head whose sensor causes
// it.
enum class Sensor : std::uint8_t { None, Height2By1, Height1By2 };
constexpr double kHeight2WithSensor1 = 8.5;   // head 2's height limit when head 1 has a sensor
constexpr double kHeight1WithSensor2 = 15.0;  // head 1's height limit when head 2 has a sensor

// The dual-head limits of variant R0100 on; `since` is the first variant that lists the pair.
struct DualRow {
    // The pair is ordered, head 1 first, and each pair has a single row.
    std::int16_t head1, head2;
    double size1, size2, height1, height2;
    Sensor sensor;
    Variant since;
};
// Short names for the since column below.
constexpr Variant A = Variant::R0020, Q = Variant::R0028, G = Variant::R0043, N = Variant::R0052,
                  K = Variant::R0100;
constexpr DualRow kDual[] = {
    {2, 2, 7.5, 7.5, 6.5, 6.5, Sensor::None, A},          {2, 3, 7.5, 38.0, 6.5, 9.0, Sensor::Height2By1, A},
    {2, 4, 7.5, 38.0, 6.5, 9.0, Sensor::Height2By1, A},   {2, 8, 7.5, 38.0, 6.5, 9.0, Sensor::None, K},
    {2, 101, 7.5, 0, 6.5, 0, Sensor::None, G},            {2, 201, 7.5, 0, 6.5, 0, Sensor::None, K},
    {3, 3, 38.0, 38.0, 13.0, 13.0, Sensor::None, A},      {3, 201, 38.0, 0, 13.0, 0, Sensor::None, K},
    {4, 3, 38.0, 38.0, 20.0, 13.0, Sensor::Height1By2, A}, {4, 4, 74.0, 74.0, 25.4, 25.4, Sensor::None, A},
    {8, 8, 74.0, 74.0, 25.4, 25.4, Sensor::None, K},      {4, 101, 38.0, 0, 7.0, 0, Sensor::None, G},
    {4, 201, 74.0, 0, 25.4, 0, Sensor::None, K},          {5, 4, 15.0, 38.0, 6.5, 6.5, Sensor::None, K},
    {5, 5, 15.0, 15.0, 6.5, 6.5, Sensor::None, A},        {5, 201, 15.0, 0, 6.5, 0, Sensor::None, K},
    {6, 0, 74.0, 0, 25.4, 0, Sensor::None, Q},            {7, 7, 5.0, 5.0, 3.0, 3.0, Sensor::None, A},
    {7, 9, 5.0, 5.0, 3.0, 3.0, Sensor::None, N},          {9, 7, 5.0, 5.0, 3.0, 3.0, Sensor::None, N},
    {9, 9, 5.0, 5.0, 3.0, 3.0, Sensor::None, N},          {7, 101, 5.0, 0, 3.0, 0, Sensor::None, G},
    {7, 201, 5.0, 0, 3.0, 0, Sensor::None, K},            {9, 101, 5.0, 0, 3.0, 0, Sensor::None, N},
    {9, 201, 5.0, 0, 3.0, 0, Sensor::None, K},            {8, 3, 38.0, 38.0, 20.0, 13.0, Sensor::None, K},
    {10, 4, 15.0, 15.0, 6.5, 6.5, Sensor::None, K},       {10, 10, 15.0, 15.0, 6.5, 6.5, Sensor::None, K},
    {101, 201, 0, 0, 0, 0, Sensor::None, K},
};

// The single-head limits; `upTo` is the largest head type that each variant lists.
struct SingleRow {
    std::initializer_list<std::int16_t> heads;
    double size, height;
};
// Each head type from 1 to 13 appears in one row; LastSingleHead decides how many of them a
// variant may use.
const SingleRow kSingle[] = {
    {{1, 7, 9, 12}, 5.0, 3.0}, {{2}, 7.5, 6.5},  {{3}, 38.0, 13.0},    {{4, 6, 8}, 74.0, 25.4},
    {{5, 10}, 15.0, 6.5},      {{11}, 38.0, 6.5}, {{13}, 45.0, 13.0},
};
// Tests from the newest variant down. The final 7 covers each variant below R0047.
std::int16_t LastSingleHead(Variant v) {
    if (v >= Variant::R0131) return 13;
    if (v == Variant::R0121) return 12;
    if (v == Variant::R0100) return 10;
    if (v == Variant::R0052) return 9;
    if (v == Variant::R0047) return 8;
    return 7;
}

// Releases 0020 to 0028 give the ZUR head (3) the height limit 9.5.
constexpr double kOldZurHeight = 9.5;
bool OldZurHeight(Variant v) { return v == Variant::R0020 || v == Variant::R0028; }
constexpr double kHeight0020 = 6.5;  // heads 1 and 7 in release 0020

}  // namespace

// Copies the matching row, applies the overrides to the copy and writes the result out at the end.
bool DualHeadLimits(Variant v, bool heights0020, std::int16_t head1, std::int16_t head2, std::int16_t sensor1,
                    std::int16_t sensor2, PartSizeLimits* limits) {
    if (v == Variant::None) return false;
    for (const DualRow& row : kDual) {
        // A pair newer than the variant is skipped like an unlisted one: 2 + 8 returns false for
        // R0047 because its row starts at R0100.
        if (row.head1 != head1 || row.head2 != head2 || v < row.since) continue;
        PartSizeLimits l{row.size1, row.size2, row.height1, row.height2};
        if (v >= Variant::R0100) {
            // For 2 + 3 a sensor on head 1 lowers the height of head 2 from 9.0 to 8.5.
            if (row.sensor == Sensor::Height2By1 && sensor1 != 0) l.height2 = kHeight2WithSensor1;
            // For 4 + 3 a sensor on head 2 lowers the height of head 1 from 20.0 to 15.0.
            if (row.sensor == Sensor::Height1By2 && sensor2 != 0) l.height1 = kHeight1WithSensor2;
        }
        // 3 + 3 gets 9.5 for both heads instead of 13.0. 4 + 3 changes only head 2, and head 1
        // keeps 20.0.
        if (OldZurHeight(v) && head2 == 3 && (head1 == 3 || head1 == 4)) {
            l.height2 = kOldZurHeight;
            if (head1 == 3) l.height1 = kOldZurHeight;
        }
        // Depends on the flag alone, not on the variant, and raises both heights from 3.0 to 6.5.
        if (heights0020 && head1 == 7 && head2 == 7) l.height1 = l.height2 = kHeight0020;
        *limits = l;
        return true;
    }
    return false;
}

bool SingleHeadLimits(Variant v, bool heights0020, std::int16_t head1, double* size, double* height) {
    // Stops a head that is in the table but too new for the variant: head 9 fails for R0047, whose
    // last head is 8.
    if (v == Variant::None || head1 > LastSingleHead(v)) return false;
    for (const SingleRow& row : kSingle) {
        bool listed = false;
        for (std::int16_t h : row.heads) listed = listed || h == head1;
        if (!listed) continue;
        *size = row.size;
        *height = row.height;
        // Runs after the row's values are stored, since it replaces the height only.
        if (OldZurHeight(v) && head1 == 3) *height = kOldZurHeight;
        if (heights0020 && (head1 == 1 || head1 == 7)) *height = kHeight0020;
        return true;
    }
    return false;
}

// Holder 103 with heads 7 and 2 sets size1 to 7.5 and leaves size2 alone. Holder 104 leaves size1
// alone and sets size2 to 12.0. Other head types keep their sizes.
void AdjustSizeByHolder(std::int16_t holder, std::int16_t head1, std::int16_t head2, double* size1, double* size2) {
    const bool odd = holder % 100 % 2 != 0;
    const auto adjust = [odd](std::int16_t head, double* size) {
        if ((head == 1 || head == 7 || head == 9 || head == 12) && odd) *size = 7.5;
        if (head == 2 && !odd) *size = 12.0;
    };
    adjust(head1, size1);
    adjust(head2, size2);
}

}  // namespace kes

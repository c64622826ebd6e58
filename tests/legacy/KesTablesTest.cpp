// The dual-head module tables of each variant through the release profiles: head-pair codes with
// the sensor rules and swapped pairs, stage-pair codes, the tray-use values of head and stage
// codes, the permitted camera pairs, and type values that no table lists.
#include "TestRelease.h"
#include "legacy/Kes/KesCombinationTables.h"
#include "legacy/Kes/KesPartLimits.h"
#include "legacy/Release/ReleaseProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kes::Variant;

// Looks up pair codes, tray use, camera pairs and part size limits for given releases and compares
// them with rows of expected values. A release text is parsed, made the current release and turned
// into a table variant, which the lookups then take as an argument. Two kinds of lookup also take
// a value from the current release profile, so the switch must come before the profile is read.
// The holder test at the end depends on no release and changes two sizes in place.
wox::ReleaseId Rel(const char* text) {
    wox::ReleaseId r;
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(wox::ParseRelease(text, r)) << text;
    return r;
}

class KesTables : public ::testing::Test {
protected:
    // The release set by Use outlasts the call, so it is put back here for the tests that run
    // next.
    void TearDown() override { woxtest::UseRelease({540, false}); }
    // Has a side effect: the release stays selected until the next call, and wox::Profile()
    // follows it. Call it before reading the profile for the same row.
    static Variant Use(const char* release) {
        woxtest::UseRelease(Rel(release));
        return kes::CurrentVariant();
    }
};

TEST_F(KesTables, VariantOfEachRelease) {
    struct Case {
        const char* release;
        Variant variant;
    };
    // The rows sit on both sides of the switches: 0130 still has R0121 while 0131 has R0131. One
    // variant can serve several releases, as R0032 does for 0032 and 0037.
    const Case cases[] = {
        {"0019", Variant::None},  {"0020", Variant::R0020}, {"0026", Variant::R0020}, {"0028", Variant::R0028},
        {"0032", Variant::R0032}, {"0037", Variant::R0032}, {"0043", Variant::R0043}, {"0047", Variant::R0047},
        {"0052", Variant::R0052}, {"0100", Variant::R0100}, {"0118", Variant::R0100}, {"0121", Variant::R0121},
        {"0130", Variant::R0121}, {"0131", Variant::R0131}, {"0200", Variant::R0131}, {"0230", Variant::None},
        {"0540", Variant::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Use(c.release), c.variant) << c.release;
}

// The result is the pair's code, or -1 for a pair that is not permitted. The order of the heads
// counts: in release 0200, 2+3 gives 6 but 3+2 gives -1. Codes hold only within their variant: 8+8
// is 3 in 0200, 13 in 0043 and 10 in 0037.
TEST_F(KesTables, HeadPairs) {
    struct Case {
        const char* release;
        std::int16_t head1, head2, sensor1, sensor2, code;
    };
    // A sensor rules out a pair only on certain sides: in 0200, 2+3 falls from 6 to -1 with sensor
    // 1 but keeps 6 with sensor 2, while 4+201 keeps 12 with both.
    const Case cases[] = {
        // Release 0200: every code, the sensor rules and unlisted or swapped pairs.
        {"0200", 7, 7, 0, 0, 0},      {"0200", 2, 2, 0, 0, 1},      {"0200", 3, 3, 0, 0, 2},
        {"0200", 8, 8, 0, 0, 3},      {"0200", 5, 5, 0, 0, 4},      {"0200", 6, 0, 0, 0, 5},
        {"0200", 2, 3, 0, 0, 6},      {"0200", 2, 3, 1, 0, -1},     {"0200", 2, 3, 0, 1, 6},
        {"0200", 3, 2, 0, 0, -1},     {"0200", 2, 8, 2, 0, -1},     {"0200", 8, 3, 0, 0, 9},
        {"0200", 8, 3, 1, 0, 9},      {"0200", 4, 3, 0, 1, -1},     {"0200", 7, 201, 1, 0, -1},
        {"0200", 2, 201, 0, 0, 11},   {"0200", 4, 201, 1, 1, 12},   {"0200", 15, 15, 0, 0, 13},
        {"0200", 5, 4, 0, 0, 14},     {"0200", 10, 10, 0, 0, 15},   {"0200", 4, 10, 0, 0, 16},
        {"0200", 7, 12, 0, 0, 100},   {"0200", 7, 12, 1, 0, -1},    {"0200", 5, 12, 1, 0, 104},
        {"0200", 7, 101, 0, 0, -1},   {"0200", 13, 13, 0, 0, -1},   {"0200", 1001, 2, 0, 0, -1},
        // Releases 0121 to 0130 and 0100 to 0118: ZG and ZR in other codes, CAMERA pairs.
        {"0121", 7, 101, 0, 0, 10},   {"0130", 7, 201, 0, 0, 100},  {"0121", 7, 201, 1, 0, -1},
        {"0121", 5, 201, 0, 0, 104},  {"0121", 13, 13, 0, 0, 13},   {"0121", 15, 15, 0, 0, -1},
        {"0121", 7, 12, 0, 0, -1},    {"0118", 11, 11, 0, 0, 13},   {"0100", 13, 13, 0, 0, -1},
        // Releases 0052 and older read no part sensor.
        {"0052", 2, 3, 1, 1, 6},      {"0052", 10, 10, 0, 0, 13},   {"0052", 2, 8, 0, 0, -1},
        {"0047", 8, 4, 0, 0, 3},      {"0047", 8, 101, 0, 0, 12},   {"0047", 9, 9, 0, 0, 13},
        {"0043", 8, 8, 0, 0, 13},     {"0043", 10, 10, 0, 0, -1},   {"0037", 8, 8, 0, 0, 10},
        {"0028", 6, 0, 0, 0, 5},      {"0028", 7, 101, 0, 0, -1},   {"0028", 10, 10, 0, 0, -1},
        {"0026", 6, 0, 0, 0, -1},     {"0020", 4, 3, 0, 0, 9},      {"0026", -5, 3, 0, 0, -1},
        // The builds without the tables.
        {"0019", 7, 7, 0, 0, -1},     {"0230", 7, 7, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const Variant v = Use(c.release);
        EXPECT_EQ(kes::HeadCombination(v, c.head1, c.head2, c.sensor1, c.sensor2), c.code)
            << c.release << " " << c.head1 << "+" << c.head2 << " sensors " << c.sensor1 << "," << c.sensor2;
    }
}

// Works like the head pairs, without sensors: in 0200, stages 2+3 give 1 and 3+2 give -1. A later
// variant can also drop a pair: 3+4 is 4 in 0026 and -1 in 0028.
TEST_F(KesTables, StagePairs) {
    struct Case {
        const char* release;
        std::int16_t stage1, stage2, code;
    };
    const Case cases[] = {
        {"0200", 2, 2, 0},     {"0200", 2, 3, 1},     {"0200", 3, 2, -1},   {"0200", 2, 5, 6},
        {"0200", 5, 4, 12},    {"0200", 22, 2, 102},  {"0200", 202, 2, 112}, {"0200", 1001, 2, -1},
        {"0200", 2, 1001, -1}, {"0100", 5, 2, 10},    {"0052", 5, 2, -1},   {"0047", 112, 2, 108},
        {"0047", 22, 2, -1},   {"0043", 3, 5, 7},     {"0043", 12, 2, -1},  {"0028", 3, 4, -1},
        {"0026", 3, 4, 4},     {"0020", 4, 5, 8},     {"0026", 6, 6, -1},   {"0230", 2, 2, -1},
    };
    for (const Case& c : cases) {
        const Variant v = Use(c.release);
        EXPECT_EQ(kes::StageCombination(v, c.stage1, c.stage2), c.code) << c.release << " " << c.stage1 << "+" << c.stage2;
    }
}

// Head and stage are the pair codes of the two lookups above, not type values. In release 0200
// heads 2+2 give code 1 and stages 2+3 give code 1, and the row for 1 and 1 then expects 1.
TEST_F(KesTables, TrayUseOfHeadAndStageCodes) {
    struct Case {
        const char* release;
        std::int16_t head, stage, use;
    };
    // The -1 of a failed pair lookup may be passed on as a code; on either side it must answer -1
    // and not index a table.
    const Case cases[] = {
        // Release 0200: permitted, permitted without tray parts, not permitted.
        {"0200", 1, 0, 0},    {"0200", 1, 1, 1},    {"0200", 0, 7, 1},    {"0200", 1, 10, -1},
        {"0200", 5, 1, 0},    {"0200", 5, 10, -1},  {"0200", 5, 112, -1}, {"0200", 3, 112, 0},
        {"0200", 15, 102, -1}, {"0200", 15, 106, 0}, {"0200", 100, 2, 1},  {"0200", 100, 3, -1},
        {"0200", 8, 0, -1},   {"0200", 1, 4, -1},   {"0200", -1, 0, -1},  {"0200", 0, -1, -1},
        // Releases 0034 and 0037: code 10 permits every stage code; 0043 takes release 0200's row.
        {"0037", 10, 7, 0},   {"0037", 1, 1, 1},    {"0043", 10, 1, -1},
        // Releases 0028 and 0032: permitted or not, no tray-use value 1.
        {"0032", 1, 1, -1},   {"0032", 2, 3, 0},    {"0032", 6, 2, -1},   {"0028", 7, 6, 0},
        {"0028", 10, 7, 0},   {"0028", 2, 6, -1},
        // Releases 0020 and 0026: stage codes 0 to 8.
        {"0026", 2, 4, 0},    {"0026", 9, 5, -1},   {"0020", 9, 7, 0},    {"0026", 10, 8, 0},
        {"0026", 1, 1, -1},
    };
    for (const Case& c : cases) {
        const Variant v = Use(c.release);
        // The variant alone does not settle the answer: 0032 and 0037 share R0032, yet codes 1 and
        // 1 give -1 in the first and 1 in the second. The profile value makes the difference.
        EXPECT_EQ(kes::HeadStageTrayUse(v, wox::Profile().kesTrayUse, c.head, c.stage), c.use)
            << c.release << " head " << c.head << " stage " << c.stage;
    }
}

// The head value is again a pair code, and the cameras are ordered: in 0200, code 3 permits 0 and
// 1 but not 1 and 0.
TEST_F(KesTables, CameraPairs) {
    struct Case {
        const char* release;
        std::int16_t head, camera1, camera2;
        bool permitted;
    };
    // Camera values of -1 must not count as a match. Code 1 with cameras 1 and 3 is permitted in
    // 0037 but not in 0028 or 0043, so permissions do not simply grow with the release.
    const Case cases[] = {
        {"0200", 1, 0, 0, true},   {"0200", 1, 0, 1, false}, {"0200", 3, 0, 1, true},   {"0200", 5, 0, 1, true},
        {"0200", 3, 1, 0, false},  {"0200", 3, 0, 4, false}, {"0200", 0, -1, -1, false}, {"0043", 1, 1, 3, false},
        {"0037", 1, 1, 3, true},   {"0032", 9, 3, 3, true},  {"0032", 5, 1, 0, true},   {"0032", 6, 1, 0, false},
        {"0028", 2, 0, 0, true},   {"0028", 3, 1, 0, true},  {"0028", 1, 1, 3, false},
    };
    for (const Case& c : cases) {
        const Variant v = Use(c.release);
        // Guards the rows themselves: a release without the camera check has no place in this
        // table.
        EXPECT_TRUE(kes::HasCameraCheck(v)) << c.release;
        EXPECT_EQ(kes::HeadCameraPermitted(v, c.head, c.camera1, c.camera2), c.permitted)
            << c.release << " head " << c.head << " cameras " << c.camera1 << "," << c.camera2;
    }
    EXPECT_FALSE(kes::HasCameraCheck(Use("0026")));
}

// Takes head types, not pair codes. The limits are listed as size 1, size 2, height 1, height 2.
// From 0160 on the sensors matter: 2+3 has a second height of 9.0, but 8.5 with sensor 1, while
// 0052 keeps 9.0 with it.
TEST_F(KesTables, DualHeadLimits) {
    struct Case {
        const char* release;
        std::int16_t head1, head2, sensor1, sensor2;
        bool listed;
        kes::PartSizeLimits limits;
    };
    // A limit of 0 appears for an absent second head and for types 101 and 201, and such a row
    // still counts as listed.
    const Case cases[] = {
        {"0160", 2, 3, 0, 0, true, {7.5, 38.0, 6.5, 9.0}},   {"0160", 2, 3, 1, 0, true, {7.5, 38.0, 6.5, 8.5}},
        {"0160", 2, 4, 0, 1, true, {7.5, 38.0, 6.5, 9.0}},   {"0160", 4, 3, 0, 1, true, {38.0, 38.0, 15.0, 13.0}},
        {"0160", 8, 3, 0, 1, true, {38.0, 38.0, 20.0, 13.0}}, {"0160", 101, 201, 0, 0, true, {0, 0, 0, 0}},
        {"0160", 4, 101, 0, 0, true, {38.0, 0, 7.0, 0}},     {"0160", 3, 2, 0, 0, false, {}},
        {"0161", 10, 4, 0, 0, true, {15.0, 15.0, 6.5, 6.5}}, {"0052", 2, 3, 1, 0, true, {7.5, 38.0, 6.5, 9.0}},
        {"0052", 9, 101, 0, 0, true, {5.0, 0, 3.0, 0}},      {"0047", 7, 9, 0, 0, false, {}},
        {"0043", 2, 101, 0, 0, true, {7.5, 0, 6.5, 0}},      {"0037", 2, 101, 0, 0, false, {}},
        {"0028", 6, 0, 0, 0, true, {74.0, 0, 25.4, 0}},      {"0028", 3, 3, 0, 0, true, {38.0, 38.0, 9.5, 9.5}},
        {"0032", 3, 3, 0, 0, true, {38.0, 38.0, 13.0, 13.0}}, {"0026", 6, 0, 0, 0, false, {}},
        {"0026", 4, 3, 0, 0, true, {38.0, 38.0, 20.0, 9.5}}, {"0026", 2, 3, 0, 0, true, {7.5, 38.0, 6.5, 9.0}},
        {"0026", 7, 7, 0, 0, true, {5.0, 5.0, 3.0, 3.0}},    {"0020", 7, 7, 0, 0, true, {5.0, 5.0, 6.5, 6.5}},
        {"0230", 2, 2, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        const Variant v = Use(c.release);
        // No listed limit is negative, so -1 shows whether the lookup wrote anything.
        kes::PartSizeLimits got{-1, -1, -1, -1};
        const std::string at = std::string(c.release) + " " + std::to_string(c.head1) + "+" + std::to_string(c.head2);
        // Releases 0020 and 0026 share a variant but differ in heights: 7+7 expects 6.5 in the
        // first and 3.0 in the second, which is why the profile value is passed too. The fatal
        // check stops before limits of a wrongly answered row are compared.
        ASSERT_EQ(kes::DualHeadLimits(v, wox::Profile().kesHeights0020, c.head1, c.head2, c.sensor1, c.sensor2, &got),
                  c.listed)
            << at;
        if (!c.listed) {
            EXPECT_EQ(got.size1, -1) << at;  // nothing written
            continue;
        }
        EXPECT_EQ(got.size1, c.limits.size1) << at;
        EXPECT_EQ(got.size2, c.limits.size2) << at;
        EXPECT_EQ(got.height1, c.limits.height1) << at;
        EXPECT_EQ(got.height2, c.limits.height2) << at;
    }
}

// The same type value can be listed in one variant and not in its neighbour: head 8 has limits in
// 0047 but none in 0043, where 6 carries the same 74.0 and 25.4.
TEST_F(KesTables, SingleHeadLimits) {
    struct Case {
        const char* release;
        std::int16_t head;
        bool listed;
        double size, height;
    };
    const Case cases[] = {
        {"0200", 13, true, 45.0, 13.0}, {"0200", 14, false, 0, 0},     {"0130", 13, false, 0, 0},
        {"0130", 12, true, 5.0, 3.0},   {"0118", 11, false, 0, 0},     {"0118", 10, true, 15.0, 6.5},
        {"0052", 9, true, 5.0, 3.0},    {"0047", 9, false, 0, 0},      {"0047", 8, true, 74.0, 25.4},
        {"0043", 8, false, 0, 0},       {"0043", 6, true, 74.0, 25.4}, {"0028", 3, true, 38.0, 9.5},
        {"0032", 3, true, 38.0, 13.0},  {"0026", 1, true, 5.0, 3.0},   {"0020", 7, true, 5.0, 6.5},
        {"0200", 0, false, 0, 0},       {"0230", 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        const Variant v = Use(c.release);
        double size = -1, height = -1;
        const std::string at = std::string(c.release) + " head " + std::to_string(c.head);
        ASSERT_EQ(kes::SingleHeadLimits(v, wox::Profile().kesHeights0020, c.head, &size, &height), c.listed) << at;
        // The zeros in unlisted rows are fillers and are not compared.
        if (!c.listed) continue;
        EXPECT_EQ(size, c.size) << at;
        EXPECT_EQ(height, c.height) << at;
    }
}

TEST(KesHolderLimits, ParityOfTheHolderNumber) {
    struct Case {
        std::int16_t holder, head1, head2;
        double size1, size2;  // from 5.0 and 7.5
    };
    // In these rows an odd holder raises the size of head 7 or 9 from 5.0 to 7.5, and an even one
    // raises that of head 2 to 12.0, on whichever side it sits. So 102 with heads 7 and 2 leaves
    // 5.0 and turns 7.5 into 12.0, while 101 does the reverse.
    const Case cases[] = {
        {101, 7, 2, 7.5, 7.5}, {102, 7, 2, 5.0, 12.0}, {1203, 9, 0, 7.5, 7.5},
        {201, 3, 12, 5.0, 7.5}, {200, 2, 1, 12.0, 7.5}, {101, 3, 4, 5.0, 7.5},
    };
    for (const Case& c : cases) {
        // Set anew for each row, since the call changes both sizes in place.
        double size1 = 5.0, size2 = 7.5;
        kes::AdjustSizeByHolder(c.holder, c.head1, c.head2, &size1, &size2);
        EXPECT_EQ(size1, c.size1) << c.holder << " heads " << c.head1 << "," << c.head2;
        EXPECT_EQ(size2, c.size2) << c.holder << " heads " << c.head1 << "," << c.head2;
    }
}

}  // namespace

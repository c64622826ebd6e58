// Text conversions of the vision columns and the rules of the shape-data records.
#include "Readers/VaShapeRecords.h"
#include "Readers/VaTextConvert.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Text in millimetres and the micron results of the two converters, VaTextToMicron (m) and
// VaTextToMicronPlus (mPlus).
struct MicronCase {
    const char* text;
    std::int32_t m, mPlus;
};

TEST(VaTextConvert, MicronRulesStayApart) {
    // Only "-2.5" separates the two rules: -2500 against -2499. Text without a leading number
    // gives 0, trailing characters are ignored (".5x" is 500), and values out of range stop at the
    // 32-bit limits.
    const MicronCase cases[] = {
        {"-2.5", -2500, -2499}, {"2.5", 2500, 2500}, {"1.234", 1234, 1234}, {"0", 0, 0},
        {"", 0, 0},             {"abc", 0, 0},       {"1e1", 10000, 10000}, {".5x", 500, 500},
        {"1e400", INT32_MAX, INT32_MAX}, {"-1e400", INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VaTextToMicron(c.text), c.m) << c.text;
        EXPECT_EQ(VaTextToMicronPlus(c.text), c.mPlus) << c.text;
    }
}

TEST(VaTextConvert, IntegersTakeTheirBaseFromTheText) {
    // A leading 0x means hexadecimal and a leading 0 octal: "017" is 1*8 + 7 = 15, while "08" ends
    // before the 8 and gives 0. Each converter has its own limit, so "4294967295" fits unsigned
    // but stops at INT32_MAX when signed.
    struct Case {
        const char* text;
        std::uint32_t u;
        std::int32_t s;
    } cases[] = {
        {"12", 12, 12},   {"0x1F", 31, 31},     {"017", 15, 15},  {"08", 0, 0},
        {"-1", 0xFFFFFFFFu, -1}, {"", 0, 0},    {"x", 0, 0},      {"--1", 0, 0},
        {"4294967295", 0xFFFFFFFFu, INT32_MAX}, {"99999999999", 0xFFFFFFFFu, INT32_MAX},
        {"-2147483648", 0x80000000u, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VaTextToUnsigned(c.text), c.u) << c.text;
        EXPECT_EQ(VaTextToSigned(c.text), c.s) << c.text;
    }
    // A null text counts as 0, like an empty one.
    EXPECT_EQ(VaTextToUnsigned(nullptr), 0u);
}

TEST(VaTextConvert, DecimalsReadOnlyTheNumber) {
    EXPECT_DOUBLE_EQ(VaTextToDouble("1.5e2mm"), 150.0);
    EXPECT_DOUBLE_EQ(VaTextToDouble("-0.25"), -0.25);
    // An "e" without digits after it is no exponent, so the number ends at 2.
    EXPECT_DOUBLE_EQ(VaTextToDouble("2e"), 2.0);
    // Unlike strtod, the converter knows neither infinity nor hexadecimal; "0x10" ends after its
    // first 0.
    EXPECT_DOUBLE_EQ(VaTextToDouble("inf"), 0.0);
    EXPECT_DOUBLE_EQ(VaTextToDouble("0x10"), 0.0);
}

TEST(VaTextConvert, PassModesAreWholeAndCaseSensitive) {
    // The letters add up as bits, P 4, A 2 and S 1, so "PAS" is 7. A text must match as a whole:
    // "PAX" gives 0, not the 6 of "PA".
    struct Case {
        const char* text;
        std::uint32_t mode;
    } cases[] = {{"NOT", 32}, {"PAS", 7}, {"PA", 6}, {"PS", 5}, {"P", 4}, {"AS", 3}, {"A", 2},
                 {"S", 1},    {"ON", 1},  {"OFF", 0}, {"pa", 0}, {"PAX", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(VaParsePassMode(c.text), c.mode) << c.text;
}

TEST(VaShapeRecordF, SideCodesTurnIntoAngles) {
    // Angles are in thousandths of a degree. Codes 0 to 3 map to quarter turns starting at 180
    // degrees; code 4 is unknown and leaves the angle as it was.
    struct Case {
        std::uint32_t code, angle;
    } cases[] = {{0, 180000}, {1, 270000}, {2, 0}, {3, 90000}, {4, 12345}};
    for (const auto& c : cases) {
        VaShapeRecordF f;
        f.Init();
        // A value no code produces, so an untouched angle can be told from a written one.
        f.sideAngle = 12345;
        f.SetSideCode(c.code);
        EXPECT_EQ(f.sideAngle, c.angle) << c.code;
        // The read flag becomes 0 even for code 4, which changes no angle.
        EXPECT_EQ(f.flags[VaShapeRecordF::kSide], 0) << c.code;
    }
}

TEST(VaShapeRecordF, ZeroTolerancesTakeTheirDefaults) {
    // A tolerance of 0 becomes 30 percent of the size: 500 gives 150. Width and length tolerances
    // have a floor of 100, so a size of 200 gives 100 and not 60; the centre tolerance has no such
    // floor and stays 60. In the last row, 2000000000 times 30 would not fit 32 bits.
    struct Case {
        std::int32_t width, length, widthTol, lengthTol, centreTol;
        std::int32_t expWidthTol, expLengthTol, expCentreX, expCentreY;
    } cases[] = {
        {1000, 1000, 0, 0, 0, 300, 300, 300, 300},
        {200, 200, 0, 0, 0, 100, 100, 60, 60},
        {500, 700, 0, 0, 0, 150, 210, 150, 210},
        {500, 700, 40, 50, 60, 40, 50, 60, 60},
        {100000000, 2000000000, 0, 0, 0, 30000000, 600000000, 30000000, 600000000},  // no overflow
    };
    for (const auto& c : cases) {
        VaShapeRecordF f;
        f.Init();
        // The sizes must be set before the tolerances, whose defaults are worked out from them.
        f.width = c.width;
        f.length = c.length;
        f.SetWidthTolerance(c.widthTol);
        f.SetLengthTolerance(c.lengthTol);
        // One value serves both axes, but its default is taken per axis: X from the width, Y from
        // the length.
        f.SetCentreTolerance(c.centreTol);
        EXPECT_EQ(f.widthTolerance, c.expWidthTol) << c.width;
        EXPECT_EQ(f.lengthTolerance, c.expLengthTol) << c.length;
        EXPECT_EQ(f.centreTolX, c.expCentreX) << c.width;
        EXPECT_EQ(f.centreTolY, c.expCentreY) << c.length;
    }
}

TEST(VaShapeRecordF, ExCentreTolerancesNeedTheOptionBit) {
    // 0xFFF sets every bit below 0x1000 and still must not open the gate; 0x1001 has the bit.
    for (std::uint32_t bits : {0x0u, 0x1001u, 0xFFFu}) {
        VaShapeRecordF f;
        f.Init();
        f.optionBits = bits;
        f.centreTolX = f.centreTolY = 7;
        // False selects X and true selects Y.
        f.SetExCentreTolerance(false, 111);
        f.SetExCentreTolerance(true, 222);
        const bool gated = (bits & 0x1000) != 0;
        EXPECT_EQ(f.centreTolX, gated ? 111 : 7) << bits;
        EXPECT_EQ(f.centreTolY, gated ? 222 : 7) << bits;
        EXPECT_EQ(f.flags[VaShapeRecordF::kCentreTolX], gated ? 0 : 2) << bits;
    }
}

TEST(VaShapeRecordF, InitAndDontInspectKeys) {
    VaShapeRecordF f;
    f.Init();
    EXPECT_EQ(f.inspect, 1u);
    for (VaReadFlag flag : f.flags) EXPECT_EQ(flag, 2);
    f.width = 400;
    f.pitch = 1000;
    // The pitch limit is a percentage of the pitch, 30 percent of 1000 being 300, so the pitch has
    // to be set first. The lead check area is stored as given.
    f.ApplyReaderLimits(30, 30);
    EXPECT_EQ(f.leadCheckArea, 30u);
    EXPECT_EQ(f.pitchLimit, 300);
    VaDontInspectRecord keys;
    f.GetDontInspectKeys(keys);
    EXPECT_EQ(f.MatchesDontInspect(keys), 1);
    // Off by one micron and the keys no longer match: the comparison has no tolerance.
    keys.pitch = 999;
    EXPECT_EQ(f.MatchesDontInspect(keys), 0);
}

TEST(VaModelRecord, FailCountsAndDefaults) {
    // Valid counts run from 0 to 50. Anything outside becomes 0 and is not cut to the nearest
    // limit, so 51 gives 0.
    struct Case {
        std::int32_t in, out;
    } cases[] = {{51, 0}, {-1, 0}, {50, 50}, {0, 0}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(VaModelRecord::FailCount(c.in), c.out) << c.in;
    VaModelRecord m;
    m.Clear();
    EXPECT_EQ(m.univf, 7u);
    EXPECT_EQ(m.alignmentLines, nullptr);
    m.Release();  // not the owner: nothing to return
}

TEST(VaRecords, InitialiseTheirReadFlags) {
    VaBumpRecord bump;
    bump.Init();
    for (VaReadFlag flag : bump.flags) EXPECT_EQ(flag, 2);
    VaSolderCheckRecord solder;
    solder.Init();
    EXPECT_EQ(solder.areaFlag, 2);
    EXPECT_EQ(solder.elementArea.inspect, 1u);
    // The changed position must survive the way into the solder record and back out into a second
    // bump record.
    bump.xPos = 5;
    solder.SetBumpArea(bump);
    VaBumpRecord back;
    solder.GetBumpArea(back);
    EXPECT_EQ(back.xPos, 5);

    VaBodyImageRecord image;
    ASSERT_EQ(image.Init(), 1);
    EXPECT_EQ(image.cameraType, -1);
    EXPECT_EQ(image.owner, 1);
    EXPECT_NE(image.lineBuffer, nullptr);
    image.Release();
    // Release also clears the pointer, so the record no longer refers to the returned buffer.
    EXPECT_EQ(image.lineBuffer, nullptr);

    VaSpecialLeadRecord lead;
    lead.Init();
    EXPECT_EQ(lead.cameraType, -1);
    lead.Release();
}

}  // namespace

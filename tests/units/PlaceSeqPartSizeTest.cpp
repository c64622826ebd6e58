// The part-size rules of the head families at the edges of their limits, and the table that picks
// a rule by the module's head type.
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include <gtest/gtest.h>

namespace {

using U = CUnitCorePlaceSeq;

// One row of the edge table: a rule, its inputs and the answer it must give. The rules take
// different parameters, so the plain functions below bring them to the one signature that the
// pointer `rule` needs.
struct SizeCase {
    const char* name;
    int (*rule)(double a, double b, double diagonal);
    double a, b, diagonal;
    int fits;
};

// Drops the diagonal, since this rule gets only the two sides; `Size2` does the same. The third
// value in their rows therefore has no effect.
int Size(double a, double b, double) { return U::IsCheckPartSize(a, b); }
int SizeVR(double a, double b, double d) { return U::IsCheckPartSizeVR(a, b, d); }
int ByHead(double a, double b, double d) { return U::IsCheckPartSizeByHead(0, a, b, d); }
int Size2(double a, double b, double) { return U::IsCheckPartSize2(a, b); }
int Size3(double a, double b, double d) { return U::IsCheckPartSize3(0, a, b, d); }

TEST(PlaceSeqPartSize, RulesAtTheirEdges) {
    // Rows come in pairs close around a limit. For `Size`, 5.5 x 5.0 has the diagonal sqrt(30.25 +
    // 25) = 7.433 and fits, while 5.5 x 5.5 has 7.778 and does not, though both sides are below
    // 6.0. For `Size2` the sums of squares are 256 + 196 = 452, which fits, and 256 + 225 = 481,
    // which does not. `SizeVR` ignores the diagonal at a long side of 2.61 but heeds it at 3.0.
    const SizeCase cases[] = {
        {"ZIV: 6.0 x 1.0 (diagonal 6082)", Size, 6.0, 1.0, 0, 1},
        {"ZIV: 1.0 x 6.0, either order", Size, 1.0, 6.0, 0, 1},
        {"ZIV: 6.001 x 1.0", Size, 6.001, 1.0, 0, 0},
        {"ZIV: 5.5 x 5.0 (diagonal 7433)", Size, 5.5, 5.0, 0, 1},
        {"ZIV: 5.5 x 5.5 (diagonal 7778)", Size, 5.5, 5.5, 0, 0},
        {"ZAN: 3.2 x 1.0, diagonal 3600", SizeVR, 3.2, 1.0, 3600, 1},
        {"ZAN: 3.2 x 1.0, diagonal 4000", SizeVR, 3.2, 1.0, 4000, 0},
        {"ZAN: 3.21 x 1.0", SizeVR, 3.21, 1.0, 0, 0},
        {"ZAN: 2.61 x 1.0, any diagonal", SizeVR, 2.61, 1.0, 99999, 1},
        {"ZAN: 3.0 x 1.0, diagonal 3690.1", SizeVR, 3.0, 1.0, 3690.1, 1},
        {"ZAN: 3.0 x 1.0, diagonal 3690.2", SizeVR, 3.0, 1.0, 3690.2, 0},
        {"ZAN by head: as the rule", ByHead, 3.0, 1.0, 3690.2, 0},
        {"ZUV: 16.0 x 14.0", Size2, 16.0, 14.0, 0, 1},
        {"ZUV: 16.0 x 15.0 (squares above the limit)", Size2, 16.0, 15.0, 0, 0},
        {"ZUV: 16.001 x 1.0", Size2, 16.001, 1.0, 0, 0},
        {"ZK VYJ: 5.0 x 5.0, any diagonal", Size3, 5.0, 5.0, 99999, 1},
        {"ZK VYJ: 6.0 x 2.0, diagonal 7600", Size3, 6.0, 2.0, 7600, 1},
        {"ZK VYJ: 6.0 x 2.0, diagonal 7601", Size3, 6.0, 2.0, 7601, 0},
        {"ZK VYJ: 6.001 x 2.0", Size3, 6.001, 2.0, 100, 0},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(c.rule(c.a, c.b, c.diagonal), c.fits) << c.name;
}

TEST(PlaceSeqPartSize, FootprintOfAnOddHolder) {
    struct Case {
        const char* name;
        // Whole numbers a thousand times the unit of the offsets: 7000 here stands beside an
        // offset of 0.5.
        std::uint32_t sx, sy;
        double ox, oy, diagonal;
        int fits;
    };
    // An offset counts on both sides of the holder: 7000 / 1000 + 2 x 0.5 gives the 8.0 in the
    // names. Without offsets even a diagonal of 99999 fits.
    const Case cases[] = {
        {"7000 x 7000 without pick offsets", 7000, 7000, 0, 0, 99999, 1},
        {"pick offset X 0.5 (8.0 wide), diagonal 10000", 7000, 7000, 0.5, 0, 10000, 1},
        {"pick offset X -0.5, diagonal 10600.1", 7000, 7000, -0.5, 0, 10600.1, 1},
        {"pick offset X 0.5, diagonal 10700", 7000, 7000, 0.5, 0, 10700, 0},
        {"pick offset Y 0.5 (8.0 deep)", 7000, 7000, 0, 0.5, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U::IsCheckFootprint(c.sx, c.sy, c.ox, c.oy, c.diagonal), c.fits) << c.name;
}

// A head without a rule limits nothing; the autotool heads only with the VYJ tool. The record is
// read only for the footprint rule of an odd holder, which needs none here.
TEST(PlaceSeqPartSize, TheRuleOfTheHeadType) {
    struct Case {
        const char* name;
        std::int16_t head, autotool;
        double a, b, diagonal;
        int fits;
    };
    // The sizes tell the rules apart. 16.0 x 14.0 fits for head 19 although the rule of head 1
    // ends at 6.0, and 50 x 50 with 99999 would fail each rule above, so an answer of 1 means that
    // none was applied.
    const Case cases[] = {
        {"ZIV", 1, 0, 5.5, 5.5, 0, 0},           {"ZIVS", 7, 0, 5.5, 5.5, 0, 0},
        {"ZIVHS", 9, 0, 6.0, 1.0, 0, 1},         {"ZOD", 12, 0, 6.001, 1.0, 0, 0},
        {"ZIVL", 26, 0, 5.5, 5.5, 0, 0},         {"ZUV", 10, 0, 16.0, 15.0, 0, 0},
        {"ZUVF", 19, 0, 16.0, 14.0, 0, 1},       {"ZAN", 15, 0, 3.2, 1.0, 4000, 0},
        {"ZK with VY: no rule", 20, 2, 50, 50, 99999, 1},
        {"ZW with VYJ", 25, 3, 6.0, 2.0, 7600, 1},
        {"ZOM: no rule", 8, 0, 50, 50, 99999, 1},
    };
    CUnitCorePlaceSeq unit(0);
    ERROR_INFO st{0, 0};
    for (const Case& c : cases)
        EXPECT_EQ(unit.IsPartSizeOkForHead(c.head, c.autotool, 0, c.a, c.b, c.diagonal, &st), c.fits) << c.name;
}

}  // namespace

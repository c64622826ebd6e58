// The mark-template check of the seek lines: the line distance, the count rule, and the spread of
// the angle lines' residuals against the farthest line middle.
#include "Geometry/VaTemplateAngleCheck.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr std::uint32_t kAngle = 2;  // pass mode "A"
constexpr std::uint32_t kPlace = 4;  // pass mode "P": not an angle line

// x, y and the half length in mm, the angle in degrees.
VaTemplateLine Line(std::int32_t type, double x, double y, double angle, double hs, std::uint32_t vf) {
    VaTemplateLine l{};
    l.lineType = type;
    l.x = x;
    l.y = y;
    l.angle = angle;
    l.hs = hs;
    l.vf = vf;
    return l;
}

int Check(std::vector<VaTemplateLine> lines) {
    VaModelRecord model{};
    model.alignmentLines = lines.data();
    model.alignmentLineCount = static_cast<std::uint32_t>(lines.size());
    return CheckTemplateAngleCorrection(&model);
}

TEST(TemplateAngleCheck, SignedLineDistance) {
    constexpr double pi = std::numbers::pi;
    const struct {
        const char* name;
        double theta;
        std::int64_t expected;
    } rows[] = {
        {"angle 0: P0.y - P1.y", 0, 3 - 10},
        {"angle 180: P1.y - P0.y", pi, 10 - 3},
        {"angle 90: P1.x - P0.x", pi / 2, 20 - 5},
        {"angle -90: P0.x - P1.x", -pi / 2, 5 - 20},
        {"angle 45: along the normal (sin, -cos)", pi / 4, 5},  // trunc(0.7071 * (20 - trunc(7) - 5))
    };
    for (const auto& r : rows) EXPECT_EQ(SignedLineDistance({5, 3}, {20, 10}, r.theta), r.expected) << r.name;
}

TEST(TemplateAngleCheck, NeedsAngleLinesOfWeightThree) {
    // Two short lines crossing at the origin: their common point has no residual and no distance.
    const VaTemplateLine across0 = Line(0, 0, 0, 0, 0.000002, kAngle);
    const VaTemplateLine up0 = Line(0, 0, 0, 90, 0.000002, kAngle);
    const VaTemplateLine across1 = Line(1, 0, 0, 0, 0.000002, kAngle);
    EXPECT_EQ(CheckTemplateAngleCorrection(nullptr), -1);
    EXPECT_EQ(Check({}), -1);
    EXPECT_EQ(Check({across0, up0}), -1) << "two lines of type 0 weigh 2";
    EXPECT_EQ(Check({across1, up0}), 1) << "a line of type 1 weighs 2";
    EXPECT_EQ(Check({across0, up0, Line(0, 0, 0, 45, 0.000002, kPlace)}), 1) << "a third line of any pass mode counts";
    EXPECT_EQ(Check({Line(1, 0, 0, 0, 0.000002, kPlace), Line(0, 0, 0, 90, 0.000002, 7 & ~kAngle)}), -1)
        << "no angle line";
    EXPECT_EQ(Check({across0, Line(0, 0, 0, 90, 0.000002, kPlace), Line(0, 0, 0, 90, 0.000002, kPlace)}), -1)
        << "one angle line has no common point";
}

TEST(TemplateAngleCheck, SpreadAgainstFarthestMiddle) {
    // The lines x = 0, y = 0 and x + y = 2 mm fit best at (0.5, 0.5) mm with residuals 0.5, 0.5 and
    // 0.71 mm: a spread of 1.21 mm against 0.6 of the farthest middle (0.71 mm) passes.
    const VaTemplateLine up = Line(0, 0, 0, 90, 1, kAngle);
    const VaTemplateLine diagonal = Line(0, 1, 1, 135, 1, kAngle);
    EXPECT_EQ(Check({up, Line(0, 0, 0, 0, 1, kAngle), diagonal}), 1);
    // The same line y = 0 with its middle at x = 10 mm: 0.6 of 9.5 mm is above the spread.
    EXPECT_EQ(Check({up, Line(0, 10, 0, 0, 1, kAngle), diagonal}), -1);
    // A far line that is no angle line still sets the farthest middle.
    EXPECT_EQ(Check({up, Line(0, 0, 0, 0, 1, kAngle), diagonal, Line(0, 10, 10, 0, 1, kPlace)}), -1);
    // Three angle lines through the origin whose middles lie away from it: no residual, refused.
    EXPECT_EQ(Check({Line(0, 1, 0, 0, 0.5, kAngle), Line(0, 0, 1, 90, 0.5, kAngle), Line(0, 1, 1, 45, 0.5, kAngle)}), -1);
}

TEST(TemplateAngleCheck, TextValuesOutOfRangeAnswerWithoutFault) {
    const double huge = 1e300, nan = std::numeric_limits<double>::quiet_NaN();
    const int r = Check({Line(1, huge, -huge, nan, huge, kAngle), Line(0, nan, 1, huge, 1, kAngle)});
    EXPECT_TRUE(r == 1 || r == -1);
}

}  // namespace

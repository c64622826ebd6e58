/*
 * Decides from a template's seek lines whether the mark's angle may be corrected. Each line first
 * becomes an integer node, and NormalOf then gives the normal and origin distance of the angle
 * lines. A weighted least-squares fit of these finds the point nearest to the angle lines, and
 * their remaining distances from it are set against the farthest line middle. Lines that nearly
 * meet in one point end in -1, widely spread ones in 1.
 */
#include "Geometry/VaTemplateAngleCheck.h"

#include "Geometry/VaLeadList.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

namespace {

// Truncation toward zero into a range where the sums and doubled lengths below cannot overflow;
// a value that is not a number becomes 0 (the text of a template line may hold anything).
std::int64_t Trunc(double v) {
    // The clamp also catches infinities, which pass the isnan test; the test must come first
    // because std::clamp hands a NaN through unchanged.
    constexpr double kLimit = 9007199254740992.0;  // 2^53
    if (std::isnan(v)) return 0;
    return TruncToInt64(std::clamp(v, -kLimit, kLimit));
}

constexpr double kPi = std::numbers::pi;

// The normal of a line from the origin toward it (angle phi) and the line's distance d from the origin.
void NormalOf(const VaSeekLineNode& n, double& phi, double& d) {
    const VaIntPoint s = n.Start(), e = n.End();
    if (std::llabs(e.x - s.x) <= 1) {
        phi = s.x < 0 ? kPi : 0;
        d = static_cast<double>(std::llabs(s.x));
        return;
    }
    // Near-horizontal lines have to leave here, because the general case below divides by the sine
    // of the angle.
    if (std::llabs(e.y - s.y) <= 1) {
        phi = s.y < 0 ? -kPi / 2 : kPi / 2;
        d = static_cast<double>(std::llabs(s.y));
        return;
    }
    d = static_cast<double>(std::llabs(SignedLineDistance({}, s, n.theta)));
    const double sinT = std::sin(n.theta);
    // x0 is where the line crosses the X axis, and its sign tells which of the two normals points
    // from the origin to the line. A line at 45 degrees through (10, 0) has x0 = 10 and a positive
    // sine, so phi is -45 degrees and d is 7.
    const double x0 = static_cast<double>(s.x) - static_cast<double>(s.y) * std::cos(n.theta) / sinT;
    const bool towardMinus = x0 > 0 ? sinT > 0 : (x0 < 0 && sinT < 0);
    phi = towardMinus ? n.theta - kPi / 2 : n.theta + kPi / 2;
}

double Distance(VaIntPoint p, double x, double y) { return std::hypot(x - p.x, y - p.y); }

VaIntPoint FromPolar(double angle, std::int64_t radius) {
    return {Trunc(radius * std::cos(angle)), Trunc(radius * std::sin(angle))};
}

}  // namespace

// The record gives the middle of the line, so the start lies one half length back along the angle.
// Start and End later rebuild their points from the truncated radius and can differ slightly from
// sx and sy.
VaSeekLineNode VaSeekLineNode::FromLine(const VaTemplateLine& line) {
    VaSeekLineNode n;
    n.theta = std::remainder(line.angle * kVaDegToRad, 2 * kPi);
    const std::int64_t x = Trunc(line.x * 1000000), y = Trunc(line.y * 1000000), hs = Trunc(line.hs * 1000000);
    const std::int64_t sx = x - Trunc(hs * std::cos(n.theta)), sy = y - Trunc(hs * std::sin(n.theta));
    n.polarAngle = std::atan2(static_cast<double>(sy), static_cast<double>(sx));
    n.radius = Trunc(std::hypot(static_cast<double>(sx), static_cast<double>(sy)));
    n.length = 2 * hs;
    n.typeOne = line.lineType == 1;
    n.vf = line.vf;
    return n;
}

VaIntPoint VaSeekLineNode::Start() const { return FromPolar(polarAngle, radius); }

VaIntPoint VaSeekLineNode::End() const {
    const VaIntPoint s = Start();
    return {s.x + Trunc(length * std::cos(theta)), s.y + Trunc(length * std::sin(theta))};
}

std::int64_t SignedLineDistance(VaIntPoint p0, VaIntPoint p1, double theta) {
    const double s = std::sin(theta), c = std::cos(theta);
    if (std::fabs(s) <= 0.001) return c >= 0.001 ? p0.y - p1.y : p1.y - p0.y;
    if (std::fabs(c) <= 0.001) return s >= 0.001 ? p1.x - p0.x : p0.x - p1.x;
    // `along` is the X shift between p1 and the point of the line level with p0. For p0 (0, 0), p1
    // (0, 10) and 45 degrees it is 10, and the answer is 0.707 * -10, cut to -7.
    const std::int64_t along = Trunc(c * static_cast<double>(p1.y - p0.y) / s);
    return Trunc(s * static_cast<double>(p1.x - along - p0.x));
}

int CheckTemplateAngleCorrection(const VaModelRecord* model) {
    if (model == nullptr || model->alignmentLines == nullptr) return -1;
    std::vector<VaSeekLineNode> lines;
    try {
        lines.reserve(model->alignmentLineCount);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    for (std::uint32_t i = 0; i < model->alignmentLineCount; ++i)
        lines.push_back(VaSeekLineNode::FromLine(model->alignmentLines[i]));

    std::int64_t weight = 0;
    bool anyAngleLine = false;
    for (const VaSeekLineNode& n : lines) {
        // All lines count toward the weight, angle lines or not: one line of type 1 and one other
        // just reach the 3 needed.
        weight += n.Weight();
        anyAngleLine = anyAngleLine || n.IsAngleLine();
    }
    if (!anyAngleLine || weight < 3) return -1;

    // Least-squares common point of the angle lines: N * P = r by Cramer's rule.
    double n11 = 0, n12 = 0, n22 = 0, r1 = 0, r2 = 0;
    for (const VaSeekLineNode& n : lines) {
        if (!n.IsAngleLine()) continue;
        double phi, d;
        NormalOf(n, phi, d);
        const double c = std::cos(phi), s = std::sin(phi), w = n.Weight();
        // Each angle line adds the equation cos(phi) * px + sin(phi) * py = d, multiplied by its
        // weight.
        n11 += w * c * c;
        n12 += w * s * c;
        n22 += w * s * s;
        r1 += w * static_cast<double>(Trunc(d * c));
        r2 += w * static_cast<double>(Trunc(d * s));
    }
    const double det = n11 * n22 - n12 * n12;
    // Parallel normals fix the point in one direction only, which makes the determinant 0.
    if (det == 0) return -1;
    const double px = (r1 * n22 - n12 * r2) / det, py = (n11 * r2 - n12 * r1) / det;
    const VaIntPoint p = FromPolar(std::atan2(py, px), Trunc(std::hypot(px, py)));

    // The largest residual (the later line on a tie) and the largest of the other angle lines.
    std::int64_t e1 = -1, e2 = 0;
    bool e1TypeOne = false;
    double farthest = 0;
    for (const VaSeekLineNode& n : lines) {
        const VaIntPoint s = n.Start(), e = n.End();
        // The farthest middle is sought over all lines, while the residuals below come from angle
        // lines only.
        farthest = std::max(farthest, Distance(p, (static_cast<double>(s.x) + e.x) / 2, (static_cast<double>(s.y) + e.y) / 2));
        if (!n.IsAngleLine()) continue;
        const std::int64_t residual = std::llabs(SignedLineDistance(p, s, n.theta));
        // e1 starts at -1 so that the first angle line is taken even with residual 0. Residuals 5,
        // 9, 9 end with e1 = 9 from the last line and e2 = 9.
        if (residual >= e1) {
            e2 = std::max(e2, e1);
            e1 = residual;
            e1TypeOne = n.typeOne;
        } else {
            e2 = std::max(e2, residual);
        }
    }
    // A type 1 line with the largest residual counts twice instead of being paired with e2. With
    // the farthest middle at 1000 the limit is 600: a spread of 599 gives -1, 600 gives 1.
    const std::int64_t spread = e1TypeOne ? 2 * e1 : e1 + e2;
    return spread < Trunc(2 * 0.3 * static_cast<double>(Trunc(farthest))) ? -1 : 1;
}

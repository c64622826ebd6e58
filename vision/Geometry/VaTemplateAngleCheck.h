#pragma once
// The mark-template check: whether the seek (position) lines of a template allow the vision
// processor to correct the mark's angle. The lines' x, y and half length are scaled from mm to
// 1/1000000 mm and worked on as integers; the fit is computed in doubles.
#include "Readers/VaShapeRecords.h"

#include <cstdint>

struct VaIntPoint {
    std::int64_t x = 0, y = 0;
};

// One seek line as the check holds it: its start point as polar angle and integer radius, its
// angle in radians within -pi..pi, its integer length, whether it is of line type 1 (weight 2)
// and its "VF" pass-mode code (the bit of value 2 makes it an angle line).
struct VaSeekLineNode {
    double polarAngle = 0;
    std::int64_t radius = 0;
    double theta = 0;
    std::int64_t length = 0;
    bool typeOne = false;
    std::uint32_t vf = 0;

    static VaSeekLineNode FromLine(const VaTemplateLine& line);
    VaIntPoint Start() const;
    VaIntPoint End() const;
    int Weight() const { return typeOne ? 2 : 1; }
    bool IsAngleLine() const { return (vf & 2u) != 0; }
};

// Distance of p0 from the line through p1 at angle theta (radians), along the normal
// (sin theta, -cos theta); a line within 0.001 of an axis answers the plain coordinate difference.
std::int64_t SignedLineDistance(VaIntPoint p0, VaIntPoint p1, double theta);

// 1 when the template's position lines allow angle correction, -1 when not: no template, no angle
// line, a weighted line count below 3, angle lines with no common least-squares point, a spread of
// the angle lines' residuals below 0.6 of the farthest line middle, or no memory for the lines.
int CheckTemplateAngleCorrection(const VaModelRecord* model);

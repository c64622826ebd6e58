// Part size, lead extent and the 3D coplanarity values of a converted shape, for the vision
// processor's part record. Elements at a side angle other than the four add nothing.
#include "Builders/VaPartShapeBuilder.h"

#include "Adapters/ServiceAdapters.h"
#include "Geometry/VaLeadList.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

bool In(std::int32_t v, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Patterns whose position is already taken as the outer end of the lead, so GetPartSize adds no
// length for them.
bool IsOuterEndPattern(std::uint32_t p) {
    return In(static_cast<std::int32_t>(p), {1, 2, 5, 6, 9, 10, 15, 16, 23, 24, 33, 34});
}

// The running box (starting at 0, so it holds the origin unless a rule sets it).
struct SizeBox {
    std::int64_t maxX = 0, minX = 0, maxY = 0, minY = 0;
    void X(std::int64_t x) { maxX = std::max(maxX, x), minX = std::min(minX, x); }
    void Y(std::int64_t y) { maxY = std::max(maxY, y), minY = std::min(minY, y); }
    void Point(std::int64_t x, std::int64_t y) { X(x), Y(y); }
    bool AllZero() const { return maxX == 0 && minX == 0 && maxY == 0 && minY == 0; }
    void Set(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) {
        minX = std::min(x0, x1), maxX = std::max(x0, x1), minY = std::min(y0, y1), maxY = std::max(y0, y1);
    }
};

std::uint32_t Clamp32(std::int64_t v) {
    return static_cast<std::uint32_t>(std::min<std::int64_t>(std::max<std::int64_t>(v, 0), 0xFFFFFFFF));
}

// Extent of one row of the origin-centred size (the pair's repeat stretch along the side).
void Extend245(SizeBox& box, const VaShapeRecordF& e, double stretch) {
    const double length = e.length != 0 ? e.length : e.width;
    // Half the span of the row across its side, between the outer lead edges: 5 leads at pitch
    // 1000 and width 400 give (4 * 1000 + 400) / 2 = 2200.
    const double s = ((static_cast<double>(e.leadQuantity) - 1) * e.pitch + e.width) / 2;
    const bool in = VaIsInwardPattern(e.pPattern);
    const double x = e.x, y = e.y;
    double x0 = x, x1 = x, y0 = y, y1 = y;
    // Angle 0 points to +x, 90000 to +y, 180000 to -x and 270000 to -y. An inward pattern runs its
    // length against that direction, an outward one along it; the stretch goes outward in both
    // cases.
    switch (e.sideAngle) {
    case 0: x0 = in ? x - length : x, x1 = in ? x + stretch : x + stretch + length, y0 = y - s, y1 = y + s; break;
    case 90000: y0 = in ? y - length : y, y1 = in ? y + stretch : y + stretch + length, x0 = x - s, x1 = x + s; break;
    case 180000: x0 = in ? x - stretch : x - stretch - length, x1 = in ? x + length : x, y0 = y - s, y1 = y + s; break;
    case 270000: y0 = in ? y - stretch : y - stretch - length, y1 = in ? y + length : y, x0 = x - s, x1 = x + s; break;
    default: return;
    }
    box.X(TruncToInt64(std::trunc(x0)));
    box.X(TruncToInt64(std::trunc(x1)));
    box.Y(TruncToInt64(std::trunc(y0)));
    box.Y(TruncToInt64(std::trunc(y1)));
}

}  // namespace

void VaPartShapeBuilder::GetPartSize(std::uint32_t* sizeX, std::uint32_t* sizeY) {
    const std::int32_t t = m_visionType;
    const std::int64_t bx = m_bodySizeX, by = m_bodySizeY, hx = bx / 2, hy = by / 2;
    const bool elements = m_elementCount != 0 && m_elements != nullptr;
    std::uint32_t outX = m_bodySizeX, outY = m_bodySizeY;
    if (t == 245) {
        SizeBox box;
        box.Set(-hx, hx, -hy, hy);
        for (std::uint32_t i = 0; elements && i < m_elementCount; ++i) {
            const VaShapeRecordF& e = m_elements[i];
            // A record with optionBits 128 repeats the row before it: 3 repeats at pitch 500
            // stretch that row outward by 1000. The extra step keeps the repeat record from being
            // measured as a row itself.
            if (i + 1 < m_elementCount && m_elements[i + 1].optionBits == 128) {
                const VaShapeRecordF& r = m_elements[i + 1];
                Extend245(box, e, (static_cast<double>(r.leadQuantity) - 1) * r.pitch);
                ++i;
            } else {
                Extend245(box, e, 0);
            }
        }
        // The size is centred on the origin, so the farther side counts twice: a box from -2000 to
        // 3000 gives 6000, not 5000.
        outX = Clamp32(2 * std::max(std::llabs(box.minX), std::llabs(box.maxX)));
        outY = Clamp32(2 * std::max(std::llabs(box.minY), std::llabs(box.maxY)));
        m_partSizeX = outX, m_partSizeY = outY;
    } else if ((m_elementCount == 0 && t != 240) ||
               In(t, {132, 137, 140, 142, 143, 144, 145, 147, 148, 149, 211, 216, 221, 226, 230, 231, 233, 235, 236, 238})) {
        m_partSizeX = outX, m_partSizeY = outY;
    } else if (t == 240) {
        SizeBox box;
        for (std::uint32_t i = 0; elements && i < m_elementCount; ++i) {
            const VaShapeRecordF& e = m_elements[i];
            const std::int64_t l = IsOuterEndPattern(e.pPattern) ? 0 : e.length;
            // The row is taken as centred on its axis, so its position across the side is not
            // used. 4 leads at pitch 500 and width 201 span 1701, and the integer half is 850.
            const std::int64_t h = TruncToInt64((static_cast<double>(e.leadQuantity) - 1) * e.pitch + e.width) / 2;
            switch (e.sideAngle) {
            case 0: box.X(e.x + l), box.X(0), box.Y(h), box.Y(-h); break;
            case 90000: box.Y(e.y + l), box.Y(0), box.X(h), box.X(-h); break;
            case 180000: box.X(e.x - l), box.X(0), box.Y(h), box.Y(-h); break;
            case 270000: box.Y(e.y - l), box.Y(0), box.X(h), box.X(-h); break;
            default: break;
            }
        }
        for (std::uint32_t i = 0; m_lmodels != nullptr && i < m_lmodelCount; ++i) {
            const VaShapeRecordE& m = m_lmodels[i];
            if (i == 0 && box.AllZero()) box.Set(m.cornerX, m.cornerX, m.cornerY, m.cornerY);
            box.Point(m.topX, m.topY), box.Point(m.cornerX, m.cornerY), box.Point(m.bottomX, m.bottomY);
        }
        for (std::uint32_t i = 0; m_rectmodels != nullptr && i < m_rectmodelCount; ++i) {
            const VaShapeRecordD& m = m_rectmodels[i];
            // The position is the corner with the lowest x and highest y: width runs to +x, height
            // to -y.
            const std::int64_t x0 = m.x, x1 = static_cast<std::int64_t>(m.x) + m.width;
            const std::int64_t y1 = m.y, y0 = static_cast<std::int64_t>(m.y) - m.height;
            if (i == 0 && box.AllZero()) box.Set(x0, x1, y0, y1);
            box.X(x0), box.X(x1), box.Y(y0), box.Y(y1);
        }
        for (std::uint32_t i = 0; m_polyPoints != nullptr && i < m_polyPointCount; ++i)
            box.Point(m_polyPoints[i].x, m_polyPoints[i].y);
        for (std::uint32_t i = 0; m_arcmodels != nullptr && i < m_arcmodelCount; ++i)
            box.Point(m_arcmodels[i].centreX, m_arcmodels[i].centreY);
        // The grid reaches half its pitch span plus half the radius value to both sides of its
        // position: 5 bumps at pitch 800 with radius 300 give 1600 + 150 = 1750.
        for (std::uint32_t i = 0; m_bumpmodels != nullptr && i < m_bumpmodelCount; ++i) {
            const VaBumpRecord& m = m_bumpmodels[i];
            // Halves as unsigned divisions.
            const std::int64_t gx = static_cast<std::uint32_t>((m.bumpsX - 1) * static_cast<std::uint32_t>(m.pitchX)) / 2 +
                                    static_cast<std::uint32_t>(m.radiusX) / 2;
            const std::int64_t gy = static_cast<std::uint32_t>((m.bumpsY - 1) * static_cast<std::uint32_t>(m.pitchY)) / 2 +
                                    static_cast<std::uint32_t>(m.radiusY) / 2;
            box.X(m.xPos + gx), box.X(m.xPos - gx), box.Y(m.yPos + gy), box.Y(m.yPos - gy);
        }
        // The body puts zero back inside the box on both axes. The sums of absolute values below
        // equal the full width only because min is at most 0 and max at least 0.
        box.X(hx), box.X(-hx), box.Y(hy), box.Y(-hy);
        outX = std::max(Clamp32(std::llabs(box.minX) + std::llabs(box.maxX)), m_bodySizeX);
        outY = std::max(Clamp32(std::llabs(box.minY) + std::llabs(box.maxY)), m_bodySizeY);
        m_partSizeX = outX, m_partSizeY = outY;
    } else {
        // Each row is measured from its outer end to the opposite body edge, so leads on one side
        // alone still count the whole body: with body 4000, a row at angle 0, x 2500 and length
        // 500 gives 3000 + 2000 = 5000. With an outer end pattern the sum is 4500.
        SizeBox box;
        for (std::uint32_t i = 0; elements && i < m_elementCount; ++i) {
            const VaShapeRecordF& e = m_elements[i];
            const std::int64_t l = IsOuterEndPattern(e.pPattern) ? 0 : e.length;
            switch (e.sideAngle) {
            case 0: box.X(e.x + l), box.X(-hx), box.Y(hy), box.Y(-hy); break;
            case 180000: box.X(e.x - l), box.X(hx), box.Y(hy), box.Y(-hy); break;
            case 90000: box.Y(e.y + l), box.Y(-hy), box.X(hx), box.X(-hx); break;
            case 270000: box.Y(e.y - l), box.Y(hy), box.X(hx), box.X(-hx); break;
            default: break;
            }
        }
        std::uint32_t x = Clamp32(std::llabs(box.maxX) + std::llabs(box.minX));
        std::uint32_t y = Clamp32(std::llabs(box.maxY) + std::llabs(box.minY));
        // For these two types the spans shrink by the square root of 2 and are cut to whole units:
        // 5000 becomes 3535.
        if (t == 73 || t == 181) {
            x = TruncToUInt(x / std::sqrt(2.0));
            y = TruncToUInt(y / std::sqrt(2.0));
        }
        // The members keep the measured size, while the caller gets at least the body size: 3535
        // measured on a body of 4000 stores 3535 and returns 4000. In the 240 branch the members
        // take the raised value too.
        m_partSizeX = x, m_partSizeY = y;
        outX = std::max(x, m_bodySizeX);
        outY = std::max(y, m_bodySizeY);
    }
    if (sizeX != nullptr) *sizeX = outX;
    if (sizeY != nullptr) *sizeY = outY;
    ReturnTrueStub0();  // the trace hook of the part size line, which discards it
}

// The extent is zeroed before the list is built, so a failed build returns 0 with an extent of 0.
std::int32_t VaPartShapeBuilder::CalcLeadExtent(double* extent) const {
    if (extent == nullptr) return 0;
    *extent = 0;
    VaLeadList list;
    if (!MakeLeadList(list, false, true, false)) return 0;
    LeadExtentRadius(&list, m_pickupX, m_pickupY, extent);
    return 1;
}

// On a 0 return x and y keep what the caller had in them.
std::int32_t VaPartShapeBuilder::Get3DCoplaLeadCenterOffset(std::int32_t* x, std::int32_t* y) const {
    VaLeadList list;
    if (x == nullptr || y == nullptr || !MakeLeadList(list, false, true, false)) return 0;
    Get3DCoplaCentre(&list, x, y);
    return 1;
}

// Get3DCoplaMode answers 0 on success, the reverse of this method's 1. After another answer the
// mode is cleared again, since the call may have written to it.
std::int32_t VaPartShapeBuilder::Get3DCoplaAcqMode(std::uint16_t* mode) const {
    if (mode == nullptr) return 0;
    *mode = 0;
    VaLeadList list;
    if (!MakeLeadList(list, false, false, true)) return 0;
    if (Get3DCoplaMode(&list, mode) == 0) return 1;
    *mode = 0;
    return 0;
}

// Only the flag is cleared up front: when the list cannot be made, bodyX and bodyY keep the
// caller's values.
std::int32_t VaPartShapeBuilder::Get3DCoplaNMode(std::uint32_t* bodyX, std::uint32_t* bodyY, std::uint16_t* flag) const {
    if (bodyX == nullptr || bodyY == nullptr || flag == nullptr) return 0;
    *flag = 0;
    VaLeadList list;
    if (!MakeLeadList(list, false, false, true)) return 0;
    Get3DCoplaBodySize(&list, bodyX, bodyY, flag);
    return 1;
}

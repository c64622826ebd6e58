// The element checks of a shape by mode: each field through its member, then the lead counts,
// the chuck blob model's buildability, and leads whose outlines or tolerance zones run into each
// other. Elements at a side angle other than the four take no part in the lead geometry.
#include "Builders/VaPartShapeBuilder.h"

#include "Checks/VaFieldChecks.h"
#include "Checks/VaReport.h"
#include "Geometry/VaLeadList.h"
#include "Geometry/fcChuckBlob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <new>
#include <queue>
#include <utility>
#include <vector>

namespace {

bool In(std::int32_t v, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

constexpr std::uint32_t kRepeatOnly = 128;
// Lead boxes compared pairwise are sized before they are filled; a shape asking for more leads
// than this is not compared (its memory is taken as not to be had).
constexpr std::uint64_t kMaxComparedLeads = std::uint64_t{1} << 20;

struct Decimal {
    char text[32];
    explicit Decimal(long long v) { std::snprintf(text, sizeof text, "%lld", v); }
};

// A lead's outline or zone: a box, or a circle of the radius (its box the enclosing square).
struct Shape {
    VaBox box;
    double cx, cy, radius;  // radius > 0 for a circle
    std::size_t row = 0;    // the row of the lead, for checks that compare leads of two rows only
};

bool Meet(const Shape& a, const Shape& b) {
    if (a.radius > 0 && b.radius > 0) return std::hypot(a.cx - b.cx, a.cy - b.cy) - a.radius - b.radius < 0;
    return a.box.Overlaps(b.box);
}

Shape BoxShape(double cx, double cy, double hx, double hy) { return {{cx - hx, cy - hy, cx + hx, cy + hy}, cx, cy, 0}; }
Shape CircleShape(double cx, double cy, double r) { return {{cx - r, cy - r, cx + r, cy + r}, cx, cy, r}; }

// True when two shapes of partner rows meet (`partners[r]`: the rows whose shapes are compared
// with those of row r; r itself when a row's shapes are compared among themselves). Shapes meet
// only when their boxes overlap, so a sweep over the boxes by their left edge compares each shape
// only with the open boxes (those the sweep still crosses) of its partner rows that it overlaps,
// found by row and lower edge. A sweep that compared every open box took hours for a few repeated
// rows of many leads that lie above one another; one that passed over the open boxes of rows it
// does not compare took seconds for rows of many leads at one place. A shape with an empty box
// meets nothing.
bool AnyMeet(std::vector<Shape>& shapes, const std::vector<std::vector<std::size_t>>& partners) {
    std::sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.box.x0 < b.box.x0; });
    std::vector<double> tallest(partners.size(), 0);
    for (const Shape& s : shapes) tallest[s.row] = std::max(tallest[s.row], s.box.y1 - s.box.y0);
    using Open = std::multimap<std::pair<std::size_t, double>, std::size_t>;  // row and lower edge, shape
    Open open;
    struct End {
        double x1;
        Open::iterator at;
        bool operator>(const End& o) const { return x1 > o.x1; }
    };
    std::priority_queue<End, std::vector<End>, std::greater<End>> ends;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& c = shapes[i];
        if (!(c.box.x0 < c.box.x1 && c.box.y0 < c.box.y1)) continue;
        for (; !ends.empty() && ends.top().x1 <= c.box.x0; ends.pop()) open.erase(ends.top().at);
        for (const std::size_t r : partners[c.row]) {
            for (auto it = open.lower_bound({r, c.box.y0 - tallest[r]});
                 it != open.end() && it->first.first == r && it->first.second < c.box.y1; ++it) {
                const Shape& a = shapes[it->second];
                if (a.box.y1 > c.box.y0 && Meet(a, c)) return true;
            }
        }
        ends.push({c.box.x1, open.emplace(std::pair{c.row, c.box.y0}, i)});
    }
    return false;
}

// True when any two of the shapes (all of row 0) meet.
bool AnyMeet(std::vector<Shape>& shapes) { return AnyMeet(shapes, {{0}}); }

// Centre of lead k of a row: the row offset along the row, then `out` outward along the side.
void LeadCentre(const VaShapeRecordF& e, std::uint32_t k, double out, double& cx, double& cy) {
    const double h = static_cast<double>(e.pitch) * (static_cast<double>(e.leadQuantity) - 1) / 2;
    const double along = h - static_cast<double>(e.pitch) * k;
    double dx, dy;
    VaSideDirection(e.sideAngle, dx, dy);
    const bool rowAlongY = dx != 0;
    cx = e.x + (rowAlongY ? 0 : along) + dx * out;
    cy = e.y + (rowAlongY ? along : 0) + dy * out;
}

bool SidesZeroTwo(std::uint32_t angle) { return angle == 0 || angle == 180000; }

}  // namespace

// What one element-check mode looks at and tests.
struct VaElementMode {
    // The count rule applied to the lead totals after the last element.
    enum class CountRule : std::uint8_t {
        None,
        AtLeastTwo,       // lead total below 2: 0x1006003D
        TwoToEight,       // below 2 or above 8: 0x10060040 "E"; 7 or 8: "W"
        CountedOfSolder,  // vision types 211 and 216, counted-lead total below 2: 0x1006003E
    };
    std::uint32_t passedTypes;  // element types passed over, bit 1 << type
    bool leadFields;            // the lead field list (modes 0 to 2) or the bump and pin list (mode 3)
    std::uint32_t optionMask;   // option bits that set the option-bits flag
    std::uint32_t emptyCode;    // the mode entry's finding for an element count of 0 (0: no entry)
    bool optionFlagRule;        // 0x10060017 when the option-bits flag stays clear (not types 19, 190)
    CountRule countRule;
    bool chuckBlob;             // the chuck blob model of the chuck-type vision types
    bool leadOverlap;           // overlapping lead outlines end the run
    bool interference;          // leads of different rows touching, and the tolerance zones
};

namespace {

using CountRule = VaElementMode::CountRule;

constexpr std::uint32_t kBumpsAndPins = (1u << 2) | (1u << 3), kLeads = 1u << 1;

// clang-format off
constexpr VaElementMode kElementModes[] = {
//   passed over    lead   option  empty  017    count rule                  blob   overlap interference
    {kBumpsAndPins, true,  ~0u,    0,     false, CountRule::None,            false, false,  false},  // 0
    {kBumpsAndPins, true,  ~0u,    0x03D, true,  CountRule::AtLeastTwo,      true,  true,   false},  // 1
    {kBumpsAndPins, true,  ~0u,    0x03D, true,  CountRule::TwoToEight,      true,  true,   false},  // 2
    {kLeads,        false, 1u,     0x03E, true,  CountRule::CountedOfSolder, false, false,  true},   // 3
};
// clang-format on

bool Passes(const VaElementMode& m, std::uint32_t type) { return type < 32 && (m.passedTypes & (1u << type)) != 0; }

}  // namespace

bool VaPartShapeBuilder::MakeLeadList(VaLeadList& list, bool withTypes, bool withBody, bool withMode) const {
    list.visionType = m_visionType;
    list.bodySizeX = withBody ? m_bodySizeX : 0;
    list.bodySizeY = withBody ? m_bodySizeY : 0;
    list.measurementMode = withMode ? m_copla3DMeasurementMode : 0;
    list.entries.clear();
    if (m_elementCount == 0) return true;
    if (m_elements == nullptr) return false;
    try {
        list.entries.reserve(m_elementCount);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_elementCount; ++i) {
        const VaShapeRecordF& e = m_elements[i];
        list.entries.push_back({e.x, e.y, e.sideAngle, e.leadQuantity, e.pPattern, e.optionBits, e.width, e.length,
                                e.pitch, withTypes ? e.elementType : 0});
    }
    return true;
}

std::int32_t VaPartShapeBuilder::CheckElementsMode1(const char* name, ERROR_INFO* st) {
    return CheckElementsEntry(name, 1, st);
}

std::int32_t VaPartShapeBuilder::CheckElementsMode2(const char* name, ERROR_INFO* st) {
    return CheckElementsEntry(name, 2, st);
}

std::int32_t VaPartShapeBuilder::CheckElementsMode3(const char* name, ERROR_INFO* st) {
    return CheckElementsEntry(name, 3, st);
}

std::int32_t VaPartShapeBuilder::CheckElementsEntry(const char* name, int mode, ERROR_INFO* st) {
    if (m_elementCount == 0) {
        VaReportFinding(kElementModes[mode].emptyCode, 3, "E", name, {"0"}, st);
        return 1;
    }
    return CheckElements(name, mode, st);
}

std::int32_t VaPartShapeBuilder::CheckElements(const char* name, int mode, ERROR_INFO* st) {
    using F = VaShapeRecordF;
    if (mode < 0 || mode > 3) return 1;  // no such mode: nothing to check
    const VaElementMode& m = kElementModes[mode];
    if (m_elementCount != 0) {
        if (VaDataCheckCode_10060003(m_elementCount, m_words[kWordElementCount], name, st) != 0 ||
            VaDataCheckMin_num_seg(U(m_minNumSeg), U(m_visionType), m_words[kWordMinNumSeg], name, st) != 0)
            return 0;
    }
    const std::int32_t shapeFlag = GetLeadArrangementFlag();
    std::uint32_t state = 1;
    std::uint64_t leadTotal = 0, counted = 0;
    bool optionFlag = false;
    std::uint32_t lastWidth = 0, lastLength = 0, lastType = 0;
    for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i) {
        const VaShapeRecordF& e = m_elements[i];
        const auto* f = e.flags;
        const bool repeatOnly = e.optionBits == kRepeatOnly;
        const std::uint32_t type = repeatOnly ? lastType : e.elementType;
        if (!repeatOnly) lastType = e.elementType;
        if (Passes(m, type)) continue;
        int rc = VaDataCheckNone(e.sideAngle, f[F::kSide], name, st);
        const std::uint32_t centreLimit = e.leadQuantity > 1 ? U(e.pitch) : 0;
        if ((e.optionBits & m.optionMask) != 0) optionFlag = true;
        if (m.leadFields) {
            leadTotal += e.leadQuantity;
            rc |= VaDataCheckCode_10060014(e.leadQuantity, f[F::kQuantity], name, st);
            rc |= VaDataCheckCode_10060015(e.pPattern, f[F::kPPattern], name, st);
            rc |= VaDataCheckCode_10060016(e.leadCheckArea, f[F::kCheckArea], name, st);
            rc |= VaDataCheckCode_10060017(e.optionBits, f[F::kOption], shapeFlag, &state, name, st);
            rc |= VaDataCheckCode_10060019(U(e.length), f[F::kLength], name, st);
            rc |= VaDataCheckCode_10060018(U(e.width), f[F::kWidth], name, st);
            rc |= VaDataCheckCode_1006001A(U(e.x), f[F::kX], name, st);
            rc |= VaDataCheckCode_1006001B(U(e.y), f[F::kY], name, st);
            if (e.leadQuantity > 1) {
                rc |= VaDataCheckCode_1006001C(U(e.pitch), f[F::kPitch], U(e.width), name, st);
                rc |= VaDataCheckCode_1006001D(U(e.pitchLimit), f[F::kPitchLimit], name, st);
            }
            rc |= VaDataCheckCode_1006001E(U(e.widthTolerance), f[F::kWidthTol], name, st);
            rc |= VaDataCheckCode_1006001F(U(e.lengthTolerance), f[F::kLengthTol], name, st);
            rc |= VaDataCheckCode_10060020(U(e.centreTolX), f[F::kCentreTolX], name, st, centreLimit);
            rc |= VaDataCheckCode_10060021(U(e.centreTolY), f[F::kCentreTolY], name, st, centreLimit);
        } else {
            rc |= VaDataCheckCode_10060017(e.optionBits, f[F::kOption], shapeFlag, &state, name, st);
            if (repeatOnly && i == 0) {
                VaReportFinding(0x03E, 3, "W", name, {"128"}, st);
            } else if (repeatOnly) {
                rc |= VaDataCheckCode_10060014(e.leadQuantity, f[F::kQuantity], name, st);
                if (e.leadQuantity > 1)
                    rc |= VaDataCheckCode_1006001C(U(e.pitch), f[F::kPitch], lastLength != 0 ? lastLength : lastWidth,
                                                   name, st);
                leadTotal += e.leadQuantity;
                const VaShapeRecordF& before = m_elements[i - 1];
                if ((before.optionBits & 1) != 0 && e.leadQuantity > 0)
                    counted += static_cast<std::uint64_t>(e.leadQuantity - 1) * before.leadQuantity;
            } else {
                rc |= VaDataCheckCode_10060014(e.leadQuantity, f[F::kQuantity], name, st);
                leadTotal += e.leadQuantity;
                if ((e.optionBits & 1) != 0) counted += e.leadQuantity;
                rc |= VaDataCheckCode_10060015(e.pPattern, f[F::kPPattern], name, st);
                rc |= VaDataCheckCode_10060016(e.leadCheckArea, f[F::kCheckArea], name, st);
                rc |= VaDataCheckCode_10060018(U(e.width), f[F::kWidth], name, st);
                lastWidth = U(e.width);
                lastLength = U(e.length);
                if (e.length != 0) rc |= VaDataCheckCode_10060019(U(e.length), f[F::kLength], name, st);
                rc |= VaDataCheckCode_1006001A(U(e.x), f[F::kX], name, st);
                rc |= VaDataCheckCode_1006001B(U(e.y), f[F::kY], name, st);
                if (e.leadQuantity > 1) {
                    rc |= VaDataCheckCode_1006001C(U(e.pitch), f[F::kPitch], U(e.width), name, st);
                    rc |= VaDataCheckCode_1006001D(U(e.pitchLimit), f[F::kPitchLimit], name, st);
                }
                rc |= VaDataCheckCode_1006001E(U(e.widthTolerance), f[F::kWidthTol], name, st);
                rc |= VaDataCheckCode_10060020(U(e.centreTolX), f[F::kCentreTolX], name, st, 0);
                rc |= VaDataCheckCode_10060021(U(e.centreTolY), f[F::kCentreTolY], name, st, 0);
            }
        }
        if (rc != 0) return 0;
    }
    return CheckElementTotals(name, m, leadTotal, counted, optionFlag, st);
}

std::int32_t VaPartShapeBuilder::CheckElementTotals(const char* name, const VaElementMode& m, std::uint64_t leadTotal,
                                                    std::uint64_t counted, bool optionFlag, ERROR_INFO* st) {
    const std::int32_t t = m_visionType;
    if (m.optionFlagRule && !optionFlag && t != 19 && t != 190) VaReportFinding(0x017, 3, "E", name, {"0"}, st);
    const Decimal total(static_cast<long long>(leadTotal));
    switch (m.countRule) {
    case CountRule::None: break;
    case CountRule::AtLeastTwo:
        if (leadTotal < 2) VaReportFinding(0x03D, 3, "E", name, {total.text}, st);
        break;
    case CountRule::TwoToEight:
        if (leadTotal < 2 || leadTotal > 8) VaReportFinding(0x040, 3, "E", name, {total.text}, st);
        else if (leadTotal >= 7) VaReportFinding(0x040, 3, "W", name, {total.text}, st);
        break;
    case CountRule::CountedOfSolder:
        if ((t == 211 || t == 216) && counted < 2) {
            const Decimal c(static_cast<long long>(counted));
            VaReportFinding(0x03E, 3, "E", name, {c.text}, st);
        }
        break;
    }
    if (m.chuckBlob && In(t, {123, 124, 128, 129, 152, 157})) {
        fcPartData part{};
        FillLeadPartRecord(part);
        fcChuckBlobCPL model(&part, m_pcAlloc);
        fcChuckBlobResult* result = nullptr;
        if (model.CreateResult(result) != 0) VaReportFinding(0x042, 3, "E", name, {""}, st);
    }
    if (m.leadOverlap) {
        const bool lengthOverlap = HasLeadOverlap(1) == 1;
        if (lengthOverlap) VaReportFinding(0x01F, 3, "W", name, {" "}, st);
        const bool widthOverlap = HasLeadOverlap(0) == 1;
        if (widthOverlap) VaReportFinding(0x01E, 3, "W", name, {" "}, st);
        if (lengthOverlap || widthOverlap) return 0;
    }
    if (m.interference) {
        if (HasLeadInterference() == 1) VaReportFinding(0x07B, 3, "E", name, {""}, st);
        if (CheckToleranceZones(name, st) == 0) return 0;
    }
    if (t == 243) CheckElementOptions(name, st);
    if (t == 245) {
        if (CheckUniformElements(name, st) == 0) return 0;
        if (VaDataCheckCode_10060083(m_partLogicalLevel, 0, name, st) != 0) return 0;
    }
    return 1;
}

std::int32_t VaPartShapeBuilder::GetLeadArrangementFlag() const {
    const std::int32_t t = m_visionType;
    if (In(t, {123, 124, 128, 129, 151, 152, 153, 156, 157, 158, 180, 185})) return 1;
    if (t != 70 && t != 75) return 0;
    VaLeadList list;
    if (!MakeLeadList(list, true, false, false) || CountLeads(&list) != 3) return 0;
    std::int32_t widest = list.entries.front().width, narrowest = widest;
    for (const VaLeadEntry& e : list.entries) widest = std::max(widest, e.width), narrowest = std::min(narrowest, e.width);
    return static_cast<std::int64_t>(widest) <= 2 * static_cast<std::int64_t>(narrowest) ? 1 : 0;
}

void VaPartShapeBuilder::FillLeadPartRecord(fcPartData& p) {
    p.visionType = m_visionType;
    p.bodyPolar = m_bodyPolar;
    p.minNumSeg = m_minNumSeg;
    p.elementCount = m_elementCount;
    p.bodySizeX = m_bodySizeX, p.bodySizeY = m_bodySizeY;
    p.bodyTolX = m_bodyTolX, p.bodyTolY = m_bodyTolY;
    p.leadBrightness = m_leadBrightness;
    p.leadBrightnessMin = m_leadBrightnessMin, p.leadBrightnessMax = m_leadBrightnessMax;
    p.modelTolX = m_modelTolX, p.modelTolY = m_modelTolY;
    p.lmodelCount = m_lmodelCount, p.rectmodelCount = m_rectmodelCount, p.polymodelCount = m_polymodelCount;
    p.arcmodelCount = m_arcmodelCount, p.bumpmodelCount = m_bumpmodelCount;
    p.visionOffsetX = m_visionOffsetX, p.visionOffsetY = m_visionOffsetY;
    if (m_elementCount == 0 || m_elements == nullptr) return;
    p.groups = PoolArray<fcGroupData>(m_elementCount);
    if (p.groups == nullptr) {
        p.elementCount = 0;  // no copies to be had: the model sees no elements
        return;
    }
    for (std::uint32_t i = 0; i < m_elementCount; ++i) {
        const VaShapeRecordF& e = m_elements[i];
        p.groups[i] = {e.sideAngle, e.leadQuantity, e.pPattern, e.leadCheckArea, e.optionBits, e.width, e.length,
                       e.x, e.y, e.pitch, e.pitchLimit, e.widthTolerance, e.lengthTolerance, e.centreTolX,
                       e.centreTolY};
    }
}

std::int32_t VaPartShapeBuilder::HasLeadOverlap(std::int32_t flag) const {
    std::uint64_t leads = 0;
    for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i)
        if ((m_elements[i].optionBits & 1) != 0 && VaIsSideAngle(m_elements[i].sideAngle)) leads += m_elements[i].leadQuantity;
    if (leads < 2 || leads > kMaxComparedLeads) return 0;
    std::vector<Shape> boxes;
    boxes.reserve(static_cast<std::size_t>(leads));
    for (std::uint32_t i = 0; i < m_elementCount; ++i) {
        const VaShapeRecordF& e = m_elements[i];
        if ((e.optionBits & 1) == 0 || !VaIsSideAngle(e.sideAngle)) continue;
        const double along = e.length + (flag == 1 ? static_cast<double>(e.lengthTolerance) : 0.0);
        const double across = e.width + (flag == 1 ? 0.0 : static_cast<double>(e.widthTolerance));
        const double out = (VaIsInwardPattern(e.pPattern) ? -1 : 1) * (e.length / 2.0);
        const bool zeroTwo = SidesZeroTwo(e.sideAngle);
        for (std::uint32_t k = 0; k < e.leadQuantity; ++k) {
            double cx, cy;
            LeadCentre(e, k, out, cx, cy);
            boxes.push_back(zeroTwo ? BoxShape(cx, cy, along / 2, across / 2) : BoxShape(cx, cy, across / 2, along / 2));
        }
    }
    return AnyMeet(boxes) ? 1 : 0;
}

namespace {

void AddZones(const VaShapeRecordF& base, double moveX, double moveY, std::vector<Shape>& zones) {
    const double s = base.length != 0 ? base.length : base.width;
    const bool zeroTwo = SidesZeroTwo(base.sideAngle);
    for (std::uint32_t k = 0; k < base.leadQuantity; ++k) {
        double cx, cy;
        LeadCentre(base, k, s / 2, cx, cy);
        cx += moveX, cy += moveY;
        if (base.length == 0) {
            zones.push_back(CircleShape(cx, cy, (static_cast<double>(base.width) + base.widthTolerance) / 2));
            continue;
        }
        const double hl = (static_cast<double>(base.length) + base.lengthTolerance) / 2;
        const double hw = (static_cast<double>(base.width) + base.widthTolerance) / 2;
        zones.push_back(zeroTwo ? BoxShape(cx, cy, hl, hw) : BoxShape(cx, cy, hw, hl));
    }
}

}  // namespace

std::int32_t VaPartShapeBuilder::CheckToleranceZones(const char* name, ERROR_INFO* st) {
    if (m_elements == nullptr) return 1;
    std::uint64_t leads = 0;
    for (std::uint32_t i = 0; i < m_elementCount; ++i) {
        const VaShapeRecordF& e = m_elements[i];
        if ((e.optionBits & kVaRepeatBit) != 0 && i > 0)
            leads += static_cast<std::uint64_t>(e.leadQuantity) * m_elements[i - 1].leadQuantity;
        else
            leads += e.leadQuantity;
    }
    if (leads < 2 || leads > kMaxComparedLeads) return 1;
    std::vector<Shape> zones;
    zones.reserve(static_cast<std::size_t>(leads));
    for (std::int64_t i = static_cast<std::int64_t>(m_elementCount) - 1; i >= 0; --i) {
        const VaShapeRecordF& e = m_elements[i];
        if ((e.optionBits & kVaRepeatBit) != 0) {
            if (i == 0) continue;  // nothing before it to repeat
            const VaShapeRecordF& base = m_elements[i - 1];
            --i;
            if (!VaIsSideAngle(base.sideAngle)) continue;
            double dx, dy;
            VaSideDirection(base.sideAngle, dx, dy);
            for (std::uint32_t r = 0; r < e.leadQuantity; ++r) {
                const double step = static_cast<double>(r) * e.pitch;
                AddZones(base, dx * step, dy * step, zones);
            }
        } else if ((e.optionBits & 1) != 0 && VaIsSideAngle(e.sideAngle)) {
            AddZones(e, 0, 0, zones);
        }
    }
    if (AnyMeet(zones)) VaReportFinding(0x01E, 3, "W", name, {" "}, st);
    return 1;
}

std::int32_t VaPartShapeBuilder::HasLeadInterference() const {
    VaLeadList list, expanded;
    if (!MakeLeadList(list, true, true, false) || !ExpandLeadListShifted(list, 0, expanded)) return 0;
    struct Row {
        VaBox box;
        const VaLeadEntry* entry;
    };
    std::vector<Row> rows;
    std::uint64_t leads = 0;
    for (const VaLeadEntry& e : expanded.entries) {
        if ((e.optionBits & 1) == 0 || !VaIsSideAngle(e.angle)) continue;
        leads += e.quantity;
        const double along = (static_cast<double>(e.quantity) - 1) * e.pitch + e.width;
        const double across = e.length != 0 ? e.length : e.width;
        const bool zeroTwo = SidesZeroTwo(e.angle);
        const double hx = (zeroTwo ? across : along) / 2, hy = (zeroTwo ? along : across) / 2;
        rows.push_back({{e.x - hx, e.y - hy, e.x + hx, e.y + hy}, &e});
    }
    if (leads > kMaxComparedLeads) return 0;
    // The leads of every row, compared with the leads of the other rows whose row boxes overlap
    // their own. A row with an empty box (a negative pitch) overlaps no row, so its leads stay out
    // of the sweep: stacked, they left it crossing thousands of leads it could not compare.
    std::vector<Shape> shapes;
    shapes.reserve(static_cast<std::size_t>(leads));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const VaBox& rowBox = rows[r].box;
        if (!(rowBox.x0 < rowBox.x1 && rowBox.y0 < rowBox.y1)) continue;
        const VaLeadEntry& e = *rows[r].entry;
        const double h = static_cast<double>(e.pitch) * (static_cast<double>(e.quantity) - 1) / 2;
        const bool zeroTwo = SidesZeroTwo(e.angle);
        for (std::uint32_t k = 0; k < e.quantity; ++k) {
            const double along = h - static_cast<double>(e.pitch) * k;
            const double cx = e.x + (zeroTwo ? 0 : along), cy = e.y + (zeroTwo ? along : 0);
            if (e.length == 0) shapes.push_back(CircleShape(cx, cy, e.width / 2.0));
            else if (zeroTwo) shapes.push_back(BoxShape(cx, cy, e.length / 2.0, e.width / 2.0));
            else shapes.push_back(BoxShape(cx, cy, e.width / 2.0, e.length / 2.0));
            shapes.back().row = r;
        }
    }
    std::vector<std::vector<std::size_t>> partners(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t q = 0; q < rows.size(); ++q)
            if (q != r && rows[r].box.Overlaps(rows[q].box)) partners[r].push_back(q);
    return AnyMeet(shapes, partners) ? 1 : 0;
}

std::int32_t VaPartShapeBuilder::CheckUniformElements(const char* name, ERROR_INFO* st) {
    const VaShapeRecordF* ref = nullptr;
    for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i) {
        const VaShapeRecordF& e = m_elements[i];
        if ((e.optionBits & 1) != 0) {
            if (ref == nullptr) {
                ref = &e;
            } else {
                std::uint32_t n = 0;
                long long value = 0;
                if (e.width != ref->width) n = 0x071, value = e.width;
                else if (e.length != ref->length) n = 0x072, value = e.length;
                else if (e.widthTolerance != ref->widthTolerance) n = 0x073, value = e.widthTolerance;
                else if (e.lengthTolerance != ref->lengthTolerance) n = 0x074, value = e.lengthTolerance;
                else if (e.length != 0 && (e.sideAngle / 90000) % 2 != (ref->sideAngle / 90000) % 2)
                    n = 0x075, value = (e.sideAngle / 90000 + 2) % 4;  // the job's side code
                if (n != 0) {
                    const Decimal text(value);
                    VaReportFinding(n, 3, "E", name, {text.text}, st);
                    return 0;
                }
            }
        }
        if ((e.optionBits & 0x800) != 0 && static_cast<std::uint32_t>(e.fot) > 99999) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3f", static_cast<std::uint32_t>(e.fot) / 1000.0);
            VaReportFinding(0x080, 3, "E", name, {text}, st);
            return 0;
        }
    }
    return 1;
}

std::int32_t VaPartShapeBuilder::CheckElementOptions(const char* name, ERROR_INFO* st) {
    std::uint32_t n = 0, m = 0;
    bool marked = false;
    for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i) {
        const std::uint32_t o = m_elements[i].optionBits;
        if ((o & 1) == 0) continue;
        ++n;
        if ((o & 0xC) != 0) marked = true;
        if ((o & 8) != 0 && (m_elements[i].length == 0 || (o & 4) != 0)) ++m;
    }
    if (marked && n != m) VaReportFinding(0x07A, 2, "W", name, {}, st);
    return 1;
}

/*
 * Works out the centre of a part by covering its leads or balls with a box and taking the middle
 * of that box. GetDeviceCentre picks the family by vision type. The lead path reads the entries as
 * listed, while the ball path first has repeat entries expanded and shifted by
 * ExpandLeadListShifted and then sets out single balls with VaPlaceBalls. Centres stay doubles
 * inside the models and become integers when the outputs are written.
 */
#include "Geometry/VaCentreModels.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <new>

namespace {

bool InSet(std::int32_t v, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

bool IsLeadModelType(std::int32_t t) {
    return InSet(t, {19, 75, 105, 225, 227, 240}) || (t >= 125 && t <= 129) || (t >= 155 && t <= 158);
}

bool IsBallModelType(std::int32_t t) {
    return InSet(t, {135, 136, 137, 215, 216}) || (t >= 145 && t <= 149) || (t >= 235 && t <= 239);
}

// Angles are in thousandths of a degree: 270000 gives 3 and 450000 wraps to 1. An angle between
// two sides counts as the lower one, so 135000 gives 1.
std::uint32_t Side(std::uint32_t angle) { return (angle / 90000) % 4; }

// Grows the box to take in two points given in either order. The first call replaces the box
// instead, since its starting zeros would otherwise pull the origin into the result.
void Widen(double& x0, double& y0, double& x1, double& y1, double ax, double ay, double bx, double by, bool first) {
    const double lx = std::min(ax, bx), hx = std::max(ax, bx), ly = std::min(ay, by), hy = std::max(ay, by);
    if (first) {
        x0 = lx, x1 = hx, y0 = ly, y1 = hy;
        return;
    }
    x0 = std::min(x0, lx), x1 = std::max(x1, hx), y0 = std::min(y0, ly), y1 = std::max(y1, hy);
}

}  // namespace

// Sets the balls symmetrically about the entry's point: with y 0, quantity 4 and pitch 100 on side
// 0, the start is 0 - 300 / 2 = -150 and the balls lie at -150, -50, 50 and 150.
void VaPlaceBalls(const VaLeadEntry& e, std::vector<VaBallPoint>& out) {
    const std::int32_t q = static_cast<std::int32_t>(e.quantity);
    if (q <= 0) return;
    const bool alongX = Side(e.angle) % 2 == 1;
    const std::int32_t o = (alongX ? e.x : e.y) - ((q - 1) * e.pitch) / 2;
    for (std::int32_t k = 0; k < q; ++k) {
        const std::int32_t p = o + k * e.pitch;
        out.push_back(alongX ? VaBallPoint{p, e.y} : VaBallPoint{e.x, p});
    }
}

// Repeats count towards the three leads. Widths 300 and 700 give -1, as 700 exceeds 600; a lead
// count other than three gives the same -1, which sends a type 75 part to fcLead75.
int fcPowerTR::CheckThreeLeads() const {
    if (CountLeads(&m_list) != 3) return -1;
    std::int32_t widest = 0, narrowest = 0;
    for (const VaLeadEntry& e : m_list.entries) {
        if (widest == 0 || widest < e.width) widest = e.width;
        if (narrowest == 0 || narrowest > e.width) narrowest = e.width;
    }
    return widest <= 2 * narrowest ? 0 : -1;
}

// Each entry adds the line from its point to its tip, so width and quantity play no part. The
// turning is done on a copy because the caller's list is read-only here. A list without entries
// gives the centre 0, 0.
int fcLead75::ComputeCentre() {
    std::vector<VaLeadEntry> copy;
    try {
        copy = m_list.entries;
    } catch (const std::bad_alloc&) {
        return 1;
    }
    for (VaLeadEntry& e : copy) {
        if (!VaIsInwardPattern(e.pPattern)) continue;
        if (!VaIsSideAngle(e.angle)) return 1;  // no opposite side: the copy is discarded
        // An inward entry at 270000 becomes 450000 % 360000 = 90000, so the switch below extends
        // it the way it really points.
        e.angle = (e.angle + 180000) % 360000;
        e.pPattern = (e.pPattern % 2 == 1) ? 3 : 4;
    }
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const VaLeadEntry& e : copy) {
        const double x = e.x, y = e.y, l = e.length;
        switch (e.angle) {
        case 0: Widen(x0, y0, x1, y1, x, y, x + l, y, first); break;
        case 90000: Widen(x0, y0, x1, y1, x, y, x, y + l, first); break;
        case 180000: Widen(x0, y0, x1, y1, x - l, y, x, y, first); break;
        default: Widen(x0, y0, x1, y1, x, y - l, x, y, first); break;
        }
        first = false;
    }
    m_result.centreX = (x0 + x1) / 2;
    m_result.centreY = (y0 + y1) / 2;
    return 0;
}

// Counts the distinct sides that hold an entry with option bit 1. The division drops fractions of
// a degree, so 90500 still counts as the 90 degree side.
int fcLeadOther::CountSides() const {
    bool seen[4] = {};
    for (const VaLeadEntry& e : m_list.entries) {
        if ((e.optionBits & 1) == 0) continue;
        const std::uint32_t a = e.angle / 1000;
        if (a % 90 == 0 && a <= 270) seen[a / 90] = true;
    }
    return static_cast<int>(std::count(std::begin(seen), std::end(seen), true));
}

int fcLeadOther::ComputeCentre() {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // With leads on one side at most, the rows alone would put the centre out at that side;
    // starting from the body box keeps the body in the balance.
    if (CountSides() <= 1) {
        x0 = -(m_list.bodySizeX / 2.0), x1 = m_list.bodySizeX / 2.0;
        y0 = -(m_list.bodySizeY / 2.0), y1 = m_list.bodySizeY / 2.0;
        first = false;
    }
    for (const VaLeadEntry& e : m_list.entries) {
        if ((e.optionBits & 2) != 0) continue;
        // Half the distance between the first and last lead, halved in whole numbers: quantity 4
        // and pitch 65 give 195 / 2 = 97.
        const double h = static_cast<std::uint32_t>((e.quantity - 1) * static_cast<std::uint32_t>(e.pitch)) / 2;
        double ext = e.length != 0 ? e.length : e.width;
        if (VaIsInwardPattern(e.pPattern)) ext = -ext;
        const double s = SideSin(static_cast<std::int32_t>(e.angle)), c = SideCos(static_cast<std::int32_t>(e.angle));
        // The two points are opposite corners of the row: one end at the entry's point line, the
        // other end moved out by the lead's extent. At angle 0 they are (x, y + h) and (x + ext, y
        // - h); at 90000 they are (x - h, y) and (x + h, y + ext).
        Widen(x0, y0, x1, y1, e.x - s * h, e.y + c * h, e.x + s * h + c * ext, e.y - c * h + s * ext, first);
        first = false;
    }
    m_result.centreX = (x0 + x1) / 2;
    m_result.centreY = (y0 + y1) / 2;
    return 0;
}

// Fails with fewer than two normal balls or with two normal balls on one spot. Extra balls (option
// bit 2) are placed and handed back but take no part in those tests or in the centre. The work is
// done in a local result, moved out after the last test, so a failure leaves the caller's object
// as it was.
int fcBallGrid::CreateResult(fcBallGridResult& out) {
    if (m_list == nullptr) return 1;
    fcBallGridResult r;
    try {
        if (!ExpandLeadListShifted(*m_list, 1, r.expanded)) return 1;
        std::uint64_t normal = 0, extra = 0;
        for (const VaLeadEntry& e : r.expanded.entries) ((e.optionBits & 2) != 0 ? extra : normal) += e.quantity;
        if (normal < 2) return 1;
        r.normalBalls.reserve(normal);
        r.extraBalls.reserve(extra);
        for (const VaLeadEntry& e : r.expanded.entries) VaPlaceBalls(e, (e.optionBits & 2) != 0 ? r.extraBalls : r.normalBalls);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    // Sorting puts equal points next to each other for the test below; it is done on a copy so
    // that the result keeps the balls in entry order.
    std::vector<VaBallPoint> sorted = r.normalBalls;
    std::sort(sorted.begin(), sorted.end(), [](const VaBallPoint& a, const VaBallPoint& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].x == sorted[i - 1].x && sorted[i].y == sorted[i - 1].y) return 1;
    // Starting from 0 puts the origin in the box: balls with x from 100 to 500 give 0 to 500 and a
    // centre of 250, not 300.
    std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const VaBallPoint& b : r.normalBalls) {
        minX = std::min(minX, b.x), maxX = std::max(maxX, b.x);
        minY = std::min(minY, b.y), maxY = std::max(maxY, b.y);
    }
    r.centreX = (static_cast<double>(minX) + maxX) / 2;
    r.centreY = (static_cast<double>(minY) + maxY) / 2;
    m_result.centreX = r.centreX;
    m_result.centreY = r.centreY;
    out = std::move(r);
    return 0;
}

// Needs list set beforehand. Refuses an entry of width 0 and one whose pitch is below its width,
// where neighbouring boxes would overlap. Normal and extra balls count alike.
int fcBallBox::Build() {
    built = false;
    if (list == nullptr || list->entries.empty()) return 1;
    try {
        if (!ExpandLeadListShifted(*list, 0, expanded)) return 1;
        std::int64_t total = 0;
        for (VaLeadEntry& e : expanded.entries) {
            if (e.length == 0) e.length = e.width;
            if (e.width == 0 || (e.quantity > 1 && e.pitch < e.width)) return 1;
            total += e.quantity;
        }
        if (total < 1) return 1;
        bool first = true;
        std::vector<VaBallPoint> balls;
        for (const VaLeadEntry& e : expanded.entries) {
            balls.clear();
            VaPlaceBalls(e, balls);
            // The halves are whole numbers, so a width of 5 reaches 2 to each side. The length
            // lies along the entry's angle, which is X for sides 0 and 2, where the row itself
            // runs along Y.
            const double a = static_cast<std::uint32_t>(e.length) / 2, w = static_cast<std::uint32_t>(e.width) / 2;
            const bool alongY = Side(e.angle) % 2 == 0;
            const double hx = alongY ? a : w, hy = alongY ? w : a;
            for (const VaBallPoint& b : balls) {
                Widen(x0, y0, x1, y1, b.x - hx, b.y - hy, b.x + hx, b.y + hy, first);
                first = false;
            }
        }
    } catch (const std::bad_alloc&) {
        return 1;
    }
    centreX = (x0 + x1) / 2;
    centreY = (y0 + y1) / 2;
    built = true;
    return 0;
}

// Meaningful only after Build has answered 0, as GetBallDeviceCentre makes sure before it calls
// this.
void fcBallBox::GetCentre(std::int32_t* x, std::int32_t* y) const {
    *x = TruncToInt(centreX);
    *y = TruncToInt(centreY);
}

int GetLeadDeviceCentre(const VaLeadList& list, std::int32_t* x, std::int32_t* y) {
    fcDeviceInspectResult result;
    int rc;
    // Three leads of similar width take the row box model even for type 75; the other type 75
    // parts take the tip box.
    if (list.visionType == 75 && fcPowerTR(list).CheckThreeLeads() == -1) rc = fcLead75(list, result).ComputeCentre();
    else rc = fcLeadOther(list, result).ComputeCentre();
    if (rc != 0) return 0;  // no centre: the outputs stay
    *x = TruncToInt(result.centreX);
    *y = TruncToInt(result.centreY);
    return 0;
}

// Unlike the lead path, a model that fails is reported to the caller with 1; the outputs stay
// untouched then.
int GetBallDeviceCentre(const VaLeadList& list, std::int32_t* x, std::int32_t* y) {
    fcDeviceInspectResult result;
    if (list.visionType == 147) {
        fcBallBox box;
        box.list = &list;
        if (box.Build() != 0) return 1;
        box.GetCentre(x, y);
        return 0;
    }
    fcBallGridResult grid;
    if (fcBallGrid(&list, result).CreateResult(grid) != 0) return 1;
    *x = TruncToInt(result.centreX);
    *y = TruncToInt(result.centreY);
    return 0;
}

int GetDeviceCentre(const VaLeadList& list, std::int32_t* x, std::int32_t* y) {
    if (IsLeadModelType(list.visionType)) return GetLeadDeviceCentre(list, x, y);
    if (IsBallModelType(list.visionType)) return GetBallDeviceCentre(list, x, y);
    return 0;
}

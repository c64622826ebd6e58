/*
 * Turns a part's lead entries into counts, single rows, boxes and a radius, and answers the
 * questions of the 3D coplanarity step from them. CountLeadEntries decides whether the repeat
 * entries are well formed; CountLeads and ExpandLeadList ask it first and treat a count of 0 as
 * nothing to do. The box helpers feed LeadExtentRadius. The coplanarity functions share one gate
 * on the vision type, and the centre comes from GetDeviceCentre, whose ball models call back into
 * ExpandLeadListShifted.
 */
#include "Geometry/VaLeadList.h"

#include "Geometry/VaCentreModels.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

bool IsRepeat(const VaLeadEntry& e) { return (e.optionBits & kVaRepeatBit) != 0; }

bool InSet(std::int32_t v, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

bool IsBodyOnlyType(std::int32_t t) {
    return InSet(t, {130, 131, 132, 135, 136, 137, 210, 211, 215, 216, 221, 226}) || (t >= 140 && t <= 149) ||
           (t >= 230 && t <= 239);
}

// A width of 0 does not count as narrow, and neither does 170 itself.
bool HasNarrowLead(const VaLeadList& list) {
    return std::any_of(list.entries.begin(), list.entries.end(),
                       [](const VaLeadEntry& e) { return e.width > 0 && e.width < 170; });
}

void Corners(const VaBox& b, double (&xs)[4], double (&ys)[4]) {
    xs[0] = b.x0, ys[0] = b.y0, xs[1] = b.x1, ys[1] = b.y0, xs[2] = b.x0, ys[2] = b.y1, xs[3] = b.x1, ys[3] = b.y1;
}

// Stays in squares so that LeadExtentRadius can compare many corners and take a single root at the
// end.
double FarthestCornerSq(const VaBox& b, double qx, double qy) {
    double xs[4], ys[4];
    Corners(b, xs, ys);
    double best = 0;
    for (int i = 0; i < 4; ++i) best = std::max(best, (xs[i] - qx) * (xs[i] - qx) + (ys[i] - qy) * (ys[i] - qy));
    return best;
}

}  // namespace

// Boxes that merely touch do not overlap: x ranges 0 to 10 and 10 to 20 give a width of 0.
bool VaBox::Overlaps(const VaBox& o) const {
    const double w = std::min(x1, o.x1) - std::max(x0, o.x0);
    const double h = std::min(y1, o.y1) - std::max(y0, o.y0);
    return w > 0 && h > 0;
}

bool VaIsInwardPattern(std::uint32_t p) { return p == 5 || p == 6 || p == 9 || p == 10 || p == 15 || p == 16; }

bool VaIsSideAngle(std::uint32_t a) { return a == 0 || a == 90000 || a == 180000 || a == 270000; }

// Gives a unit step for the four exact side angles and no step for others, so repeats and shifts
// of an entry at another angle stay on its own point.
void VaSideDirection(std::uint32_t angle, double& dx, double& dy) {
    dx = dy = 0;
    switch (angle) {
    case 0: dx = 1; break;
    case 90000: dy = 1; break;
    case 180000: dx = -1; break;
    case 270000: dy = -1; break;
    default: break;
    }
}

// A repeat entry of quantity n stands for n - 1 further copies of the plain entry before it:
// plain, repeat 3, plain gives 1 + 2 + 1 = 4. A repeat that comes first, follows another repeat or
// has quantity 0 makes the whole list count as 0.
std::uint32_t CountLeadEntries(const VaLeadList* list) {
    if (list == nullptr || list->entries.empty()) return 0;
    std::uint32_t rows = 0;
    bool previousRepeat = true;  // a repeat entry may not come first
    for (const VaLeadEntry& e : list->entries) {
        if (IsRepeat(e)) {
            if (previousRepeat || e.quantity == 0) return 0;
            rows += e.quantity - 1;
        } else {
            ++rows;
        }
        previousRepeat = IsRepeat(e);
    }
    return rows;
}

// A plain entry of 10 leads followed by a repeat of 3 gives 10 + 2 * 10 = 30. The optional output
// is the quantity of the last entry if that is plain, and 0 if it is a repeat or the list is
// malformed.
std::uint32_t CountLeads(const VaLeadList* list, std::uint32_t* lastPlainQuantity) {
    if (lastPlainQuantity != nullptr) *lastPlainQuantity = 0;
    if (CountLeadEntries(list) == 0) return 0;
    std::uint32_t leads = 0, plain = 0;
    for (const VaLeadEntry& e : list->entries) {
        if (IsRepeat(e)) {
            leads += (e.quantity - 1) * plain;
            if (lastPlainQuantity != nullptr) *lastPlainQuantity = 0;
        } else {
            plain = e.quantity;
            leads += e.quantity;
            if (lastPlainQuantity != nullptr) *lastPlainQuantity = plain;
        }
    }
    return leads;
}

// Appends to out without clearing it. A malformed or empty list adds nothing and still answers
// true; false means that memory ran out.
bool ExpandLeadList(const VaLeadList& list, std::vector<VaLeadEntry>& out) {
    const std::uint32_t rows = CountLeadEntries(&list);
    try {
        // Exactly this many entries are pushed below, so after the reservation no push has to
        // allocate outside the try block.
        out.reserve(out.size() + rows);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (rows == 0) return true;
    // Set before the first repeat is reached, because a count above 0 means that the list starts
    // with a plain entry. It points into the source list, so out must not be that list's own
    // vector.
    const VaLeadEntry* base = nullptr;
    for (const VaLeadEntry& e : list.entries) {
        if (!IsRepeat(e)) {
            base = &e;
            out.push_back(e);
            continue;
        }
        double dx, dy;
        VaSideDirection(base->angle, dx, dy);
        // Starts at 1 since the base row is already in. The step is the repeat entry's pitch, the
        // direction the base entry's angle: pitch 200 and quantity 3 at 90000 add rows at y + 200
        // and y + 400.
        for (std::uint32_t r = 1; r < e.quantity; ++r) {
            VaLeadEntry copy = *base;
            const double step = static_cast<double>(e.pitch) * r;
            copy.x = TruncToInt(base->x + dx * step);
            copy.y = TruncToInt(base->y + dy * step);
            out.push_back(copy);
        }
    }
    return true;
}

// Mode 0 moves each row by half its length and mode 1 by half its width, each falling back on the
// other size when its own is 0; other modes move nothing. With mode 1 a width of 300 at 180000
// lowers x by 150. An expansion without rows is a failure here. The output is cleared before the
// list is read, so the two must be different objects.
bool ExpandLeadListShifted(const VaLeadList& list, int mode, VaLeadList& out) {
    out.visionType = list.visionType;
    out.bodySizeX = list.bodySizeX;
    out.bodySizeY = list.bodySizeY;
    out.measurementMode = list.measurementMode;
    out.entries.clear();
    if (!ExpandLeadList(list, out.entries) || out.entries.empty()) return false;
    for (VaLeadEntry& e : out.entries) {
        std::int32_t half = 0;
        if (mode == 0) half = (e.length != 0 ? e.length : e.width) / 2;
        else if (mode == 1) half = (e.width != 0 ? e.width : e.length) / 2;
        double dx, dy;
        VaSideDirection(e.angle, dx, dy);
        e.x += TruncToInt(dx) * half;
        e.y += TruncToInt(dy) * half;
    }
    return true;
}

VaBox BodyBox(const VaLeadList& list) {
    const double x = list.bodySizeX / 2.0, y = list.bodySizeY / 2.0;
    return {-x, -y, x, y};
}

// The box runs d from the entry's point along its angle, or the opposite way for an inward
// pattern, and t to both sides: quantity 3, pitch 100 and width 40 give 100 + 20 = 120. Quantity
// becomes a double before the subtraction, so 0 gives -1 instead of wrapping round. Another angle
// gives a box without area at the point.
VaBox LeadRowBox(const VaLeadEntry& e) {
    const double d = static_cast<std::uint32_t>(e.length != 0 ? e.length : e.width);
    const double t = (static_cast<double>(e.quantity) - 1) * e.pitch / 2 + e.width / 2.0;
    const bool in = VaIsInwardPattern(e.pPattern);
    const double x = e.x, y = e.y;
    switch (e.angle / 1000) {
    case 0: return in ? VaBox{x - d, y - t, x, y + t} : VaBox{x, y - t, x + d, y + t};
    case 90: return in ? VaBox{x - t, y - d, x + t, y} : VaBox{x - t, y, x + t, y + d};
    case 180: return in ? VaBox{x, y - t, x + d, y + t} : VaBox{x - d, y - t, x, y + t};
    case 270: return in ? VaBox{x - t, y, x + t, y + d} : VaBox{x - t, y - d, x + t, y};
    default: return {x, y, x, y};
    }
}

// An empty box is passed over, not merged, so that a default one cannot drag the union towards its
// own coordinates.
VaBox UnionBox(const VaBox& a, const VaBox& b) {
    if (a.Empty() && b.Empty()) return {};
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Turns just two opposite corners, which is enough for multiples of 90 degrees; at other angles
// the two remaining corners would matter too. LeadExtentRadius calls it after checking for a side
// angle.
VaBox RotatedBox(double cx, double cy, double w, double h, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    const double ax = -w / 2, ay = h / 2, bx = w / 2, by = -h / 2;
    const double px = cx + c * ax - s * ay, py = cy + s * ax + c * ay;
    const double qx = cx + c * bx - s * by, qy = cy + s * bx + c * by;
    return {std::min(px, qx), std::min(py, qy), std::max(px, qx), std::max(py, qy)};
}

// The side angles get exact values, because std::sin and std::cos of a rounded pi leave tiny
// remainders where 0 is meant.
double SideSin(std::int32_t angle) {
    switch (angle) {
    case 0: case 180000: return 0;
    case 90000: return 1;
    case 270000: return -1;
    default: return std::sin(angle / 1000.0 * kVaDegToRad);
    }
}

double SideCos(std::int32_t angle) {
    switch (angle) {
    case 0: return 1;
    case 180000: return -1;
    case 90000: case 270000: return 0;
    default: return std::cos(angle / 1000.0 * kVaDegToRad);
    }
}

// Works in two passes: the first unites body and rows to find the centre, which dx and dy then
// shift; the second measures from that point to the farthest corner of the body and of each lead.
// The centre depends on all the rows, so the passes cannot be merged. Body-only types use the body
// alone.
int LeadExtentRadius(const VaLeadList* list, double dx, double dy, double* radius) {
    if (list == nullptr) return 1;
    const VaBox body = BodyBox(*list);
    const bool leads = !list->entries.empty() && !IsBodyOnlyType(list->visionType);
    VaBox all = body;
    if (leads) {
        VaBox rows;
        for (const VaLeadEntry& e : list->entries)
            if (VaIsSideAngle(e.angle)) rows = UnionBox(rows, LeadRowBox(e));
        all = UnionBox(body, rows);
    }
    const double qx = (all.x0 + all.x1) / 2 + dx, qy = (all.y0 + all.y1) / 2 + dy;
    double r2 = FarthestCornerSq(body, qx, qy);
    if (leads) {
        for (const VaLeadEntry& e : list->entries) {
            // Another side angle takes no part in the lead geometry.
            if (!VaIsSideAngle(e.angle)) continue;
            double ox, oy;
            VaSideDirection(e.angle, ox, oy);
            if (VaIsInwardPattern(e.pPattern)) ox = -ox, oy = -oy;
            const double half = e.length / 2.0;
            const double rad = (e.angle / 1000) * kVaDegToRad;
            for (std::uint32_t i = 0; i < e.quantity; ++i) {
                // Runs from one end of the row to the other: quantity 3 and pitch 100 give 100, 0
                // and -100.
                const double s = e.pitch * (static_cast<double>(e.quantity) - 1) / 2 - static_cast<double>(e.pitch) * i;
                // Across the row: along Y for sides 0 and 180, along X for 90 and 270.
                const double ax = (oy != 0 ? s : 0), ay = (ox != 0 ? s : 0);
                // The entry's point is the inner end of the lead, so the middle of the box lies
                // half a length further along the lead's direction.
                const VaBox lead = RotatedBox(e.x + ax + ox * half, e.y + ay + oy * half, e.length, e.width, rad);
                r2 = std::max(r2, FarthestCornerSq(lead, qx, qy));
            }
        }
    }
    if (radius != nullptr) *radius = std::sqrt(r2);
    return 0;
}

bool Is3DCoplaTypeA(std::int32_t t) {
    return InSet(t, {19, 70, 75, 123, 124, 128, 129, 151, 152, 153, 156, 157, 158, 160, 165, 180, 185, 190});
}

bool Is3DCoplaTypeB(std::int32_t t) {
    return InSet(t, {140, 142, 143, 145, 147, 148, 210, 215, 230, 231, 233, 234, 235, 236, 238, 239});
}

namespace {
// Type 253 passes this gate but belongs to neither set, so the functions below give it their
// fallback answers.
bool In3DCoplaSets(std::int32_t t) { return Is3DCoplaTypeA(t) || Is3DCoplaTypeB(t) || t == 253; }
}  // namespace

// The order of the tests matters: measurement modes 0 and 3 give 1 whatever the type, and so does
// type B. With measurement mode 2, a type A part gives 1 if it has a lead 150 wide and 0 if its
// leads are all 200 wide. Nothing is written on failure.
int Get3DCoplaMode(const VaLeadList* list, std::uint16_t* mode) {
    if (list == nullptr || !In3DCoplaSets(list->visionType)) return 1;
    const std::uint16_t m = static_cast<std::uint16_t>(list->measurementMode);
    const std::int32_t t = list->visionType;
    if (m == 0 || m == 3 || Is3DCoplaTypeB(t)) *mode = 1;
    else if (Is3DCoplaTypeA(t)) *mode = HasNarrowLead(*list) ? 1 : 0;
    else *mode = 0;
    return 0;
}

// The outputs are zeroed before the type is tested. The answer of GetDeviceCentre is not passed
// on: a type without a model, or a model that finds no centre, gives 0, 0 and success.
int Get3DCoplaCentre(const VaLeadList* list, std::int32_t* x, std::int32_t* y) {
    *x = *y = 0;
    if (list == nullptr || !In3DCoplaSets(list->visionType)) return 1;
    std::int32_t cx = 0, cy = 0;
    GetDeviceCentre(*list, &cx, &cy);
    *x = cx;
    *y = cy;
    return 0;
}

// The sizes are input and output: the caller passes the body size and, when the part is to be
// turned by 45 degrees, gets back the box around the turned body. A body of 1000 by 600 becomes
// about 1131 both ways, (1000 + 600) * 0.7071. Without a turn the sizes stay and the flag is 0.
int Get3DCoplaBodySize(const VaLeadList* list, std::uint32_t* sizeX, std::uint32_t* sizeY, std::uint16_t* flag) {
    if (list == nullptr || !In3DCoplaSets(list->visionType)) return 1;
    *flag = 0;
    const std::uint16_t m = static_cast<std::uint16_t>(list->measurementMode);
    const bool typeA = Is3DCoplaTypeA(list->visionType);
    // Measurement modes 2 and 3 turn type A parts whatever their leads; in other modes a narrow
    // lead is needed as well.
    const bool turn = (m == 2 || m == 3) ? typeA : (typeA && HasNarrowLead(*list));
    if (!turn) return 0;
    *flag = 1;
    const double a = 0.7853981633974483, c = std::cos(a), s = std::sin(a);
    const double hx = *sizeX / 2.0, hy = *sizeY / 2.0;
    const double xs[4] = {-hx, hx, -hx, hx}, ys[4] = {-hy, -hy, hy, hy};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const double px = c * xs[i] - s * ys[i], py = s * xs[i] + c * ys[i];
        if (i == 0 || px < minX) minX = px;
        if (i == 0 || px > maxX) maxX = px;
        if (i == 0 || py < minY) minY = py;
        if (i == 0 || py > maxY) maxY = py;
    }
    *sizeX = TruncToUInt(maxX - minX);
    *sizeY = TruncToUInt(maxY - minY);
    return 0;
}

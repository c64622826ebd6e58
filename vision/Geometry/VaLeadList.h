#pragma once
// The compact lead list of a part shape (one entry per element record, in record order) and the
// plane geometry the part size, lead extent, 3D coplanarity values and lead models work on.
// Coordinates are 1/1000 mm, angles 1/1000 degree; geometry is computed in doubles.
//
// A row of leads: the entry's point is the middle of the row, the leads stand side by side at the
// pitch across the row and point outward along the angle (0: +X, 90000: +Y, 180000: -X,
// 270000: -Y); the inward P patterns turn them the other way. An entry with option bit 7 repeats
// the plain entry before it quantity - 1 more times, each copy moved by its pitch along the
// repeated entry's direction.
#include <cstdint>
#include <vector>

struct VaLeadEntry {
    std::int32_t x, y;
    std::uint32_t angle, quantity, pPattern, optionBits;
    std::int32_t width, length, pitch;
    std::uint32_t elementType;
};

struct VaLeadList {
    std::int32_t visionType = 0;
    std::uint32_t bodySizeX = 0, bodySizeY = 0;
    std::uint32_t measurementMode = 0;
    std::vector<VaLeadEntry> entries;
};

struct VaBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 - x0 == 0 || y1 - y0 == 0; }
    // Intersection of width and height above 0 (boxes that only touch do not overlap).
    bool Overlaps(const VaBox& o) const;
};

inline constexpr std::uint32_t kVaRepeatBit = 0x80;
inline constexpr double kVaDegToRad = 0.017453292519943295;

bool VaIsInwardPattern(std::uint32_t pPattern);   // 5, 6, 9, 10, 15, 16
bool VaIsSideAngle(std::uint32_t angle);          // 0, 90000, 180000, 270000
// Outward unit direction of a side angle (0 for any other angle).
void VaSideDirection(std::uint32_t angle, double& dx, double& dy);

// Rows after repeat expansion; 0 for an empty list, a repeat entry first or right after another
// repeat entry, or a repeat entry of quantity 0.
std::uint32_t CountLeadEntries(const VaLeadList* list);
// Leads after repeat expansion (0 when CountLeadEntries is 0); `lastPlainQuantity` gets the
// quantity of the last plain entry (0 when the list ends with a repeat entry).
std::uint32_t CountLeads(const VaLeadList* list, std::uint32_t* lastPlainQuantity = nullptr);
// One entry per plain entry, quantity - 1 moved copies of the repeated entry per repeat entry.
// The output is sized before it is filled; false when that memory cannot be had.
bool ExpandLeadList(const VaLeadList& list, std::vector<VaLeadEntry>& out);
// Expands the list and moves every point outward by half its length (mode 0; the width when the
// length is 0) or half its width (mode 1; the length when the width is 0). False when the
// expansion is empty or its memory cannot be had.
bool ExpandLeadListShifted(const VaLeadList& list, int mode, VaLeadList& out);

VaBox BodyBox(const VaLeadList& list);
VaBox LeadRowBox(const VaLeadEntry& e);
VaBox UnionBox(const VaBox& a, const VaBox& b);
// The box spanned by the corners (-w/2, +h/2) and (+w/2, -h/2) turned by `radians` about the centre.
VaBox RotatedBox(double cx, double cy, double w, double h, double radians);
double SideSin(std::int32_t angle);
double SideCos(std::int32_t angle);

// The radius about the body-and-lead box's centre (moved by dx, dy) covering the body corners and
// every lead; 1 for a missing list, else 0.
int LeadExtentRadius(const VaLeadList* list, double dx, double dy, double* radius);

bool Is3DCoplaTypeA(std::int32_t visionType);
bool Is3DCoplaTypeB(std::int32_t visionType);
// Each answers 1 when nothing was decided, else 0.
int Get3DCoplaMode(const VaLeadList* list, std::uint16_t* mode);
int Get3DCoplaCentre(const VaLeadList* list, std::int32_t* x, std::int32_t* y);
int Get3DCoplaBodySize(const VaLeadList* list, std::uint32_t* sizeX, std::uint32_t* sizeY, std::uint16_t* flag);

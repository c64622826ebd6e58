#pragma once
// How the reference marks of a placement fall over the two product areas of a long conveyor
// (builds of releases 0136 and 0141): positions and bounds compared in whole micrometres after
// adding 0.1 µm, a negative position outside both areas.
#include <array>

struct RefMarkArea {
    double lower, upper;  // mm
};

// True when the present marks are split over the areas: none of the areas holds at least two of
// them with none outside it, and some mark lies inside each area or some lies outside each.
bool RefMarksSplitOverAreas(const std::array<double, 4>& x, const std::array<bool, 4>& present, RefMarkArea first,
                            RefMarkArea second);

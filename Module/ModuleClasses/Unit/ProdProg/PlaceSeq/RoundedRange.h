#pragma once
// Whether a value rounded to 3 digits (RoundOff(v, 3)) lies within a range, told from the value
// alone where it is far enough inside: the rounding moves a value by at most half a step and the
// double's error, under kRoundReach while the bounds stay below kRoundedBound. Outside that band
// the answer is false and the caller rounds.
#include <cmath>
#include <limits>

constexpr double kRoundReach = 0.002;
constexpr double kRoundedBound = 1e9;

// The values that round within [low, high] told from the value alone: [low, high] of the band,
// empty (low above high) where the bounds are too large.
struct RoundedBand {
    double low, high;
};
inline RoundedBand RoundsWithinBand(double low, double high) {
    if (!(std::fabs(low) < kRoundedBound && std::fabs(high) < kRoundedBound))
        return {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    return {low + kRoundReach, high - kRoundReach};
}

inline bool RoundsWithin(double v, double low, double high) {
    const RoundedBand band = RoundsWithinBand(low, high);
    return v >= band.low && v <= band.high;
}

#pragma once
// Whether a value rounded to 3 digits (RoundOff(v, 3)) lies within a range, told from the value
// alone where it is far enough inside: the rounding moves a value by at most half a step and the
// double's error, under kRoundReach while the bounds stay below kRoundedBound. Outside that band
// the answer is false and the caller rounds.
#include <cmath>

constexpr double kRoundReach = 0.002;
constexpr double kRoundedBound = 1e9;

inline bool RoundsWithin(double v, double low, double high) {
    return std::fabs(low) < kRoundedBound && std::fabs(high) < kRoundedBound && v >= low + kRoundReach &&
           v <= high - kRoundReach;
}

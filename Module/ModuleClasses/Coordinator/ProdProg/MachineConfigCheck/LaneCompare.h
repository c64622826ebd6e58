#pragma once
// The second pass of the lane comparisons: the first loaded lane's value is the reference and the
// first later loaded lane whose value differs is the mismatch. With the first-non-zero rule a
// reference of 0 is replaced by the next loaded lane's value, so a lane of 0 is compared only
// once a reference is taken.
#include <cstring>

namespace lanecompare {

enum class Rule { kFirstLane, kFirstNonZero };

// The job area of the first mismatching lane, or -1. `same(a, b)` compares two lanes' values,
// `zero(v)` tells a value of 0 (first-non-zero rule only).
template <class V, class Same, class Zero>
int FindMismatch(const bool (&loaded)[3], const V (&values)[3], Rule rule, Same same, Zero zero) {
    int reference = -1;
    for (int area = 0; area < 3; ++area) {
        if (!loaded[area]) continue;
        if (reference < 0 || (rule == Rule::kFirstNonZero && zero(values[reference]))) {
            reference = area;
            continue;
        }
        if (!same(values[reference], values[area])) return area;
    }
    return -1;
}

template <class V>
int FindMismatch(const bool (&loaded)[3], const V (&values)[3], Rule rule) {
    return FindMismatch(
        loaded, values, rule, [](const V& a, const V& b) { return a == b; }, [](const V& v) { return v == 0; });
}

// Texts compared exactly.
inline bool SameText(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace lanecompare

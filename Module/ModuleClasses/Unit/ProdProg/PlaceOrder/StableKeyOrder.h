#pragma once
// The order of records by a 32-bit signed key, equal keys keeping their record order. Records
// that stand in a few runs of keys in order (a feeder's sequences often do) are merged run by
// run, of equal keys the earlier run's first; others are ranked byte by byte from the lowest,
// one counting pass a byte (each pass keeps the order of equal bytes), a byte that every key
// shares taking none. Either way the result is that of a stable sort.
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace keyorder {

// Runs merged, at most this many: four merge passes.
inline constexpr std::size_t kMergedRuns = 16;

// The record positions in key order; empty when the records are in that order already.
template <class Key>
std::vector<std::uint32_t> StableOrder(std::size_t count, Key key) {
    const auto signedKey = [&](std::size_t i) { return static_cast<std::int32_t>(key(i)); };
    std::size_t descent = 1;  // the first record whose key is below the one before
    while (descent < count && signedKey(descent - 1) <= signedKey(descent)) ++descent;
    if (descent >= count) return {};
    std::vector<std::uint32_t> keys(count);
    std::vector<std::size_t> bounds = {0};  // where each run of keys in order starts
    for (std::size_t i = 0; i < count; ++i) {
        // The sign bit flipped: the keys compare as unsigned numbers in the order of the signed.
        keys[i] = static_cast<std::uint32_t>(signedKey(i)) ^ 0x80000000u;
        if (i >= descent && keys[i - 1] > keys[i] && bounds.size() <= kMergedRuns) bounds.push_back(i);
    }
    std::vector<std::uint32_t> order(count), next(count);
    std::iota(order.begin(), order.end(), 0u);
    if (bounds.size() <= kMergedRuns) {
        bounds.push_back(count);
        while (bounds.size() > 2) {
            std::vector<std::size_t> merged;
            for (std::size_t r = 0; r + 1 < bounds.size(); r += 2) {
                const std::size_t end = r + 2 < bounds.size() ? bounds[r + 2] : bounds[r + 1];
                std::size_t a = bounds[r], b = bounds[r + 1], out = bounds[r];
                const std::size_t aEnd = b;
                while (a < aEnd && b < end) next[out++] = keys[order[b]] < keys[order[a]] ? order[b++] : order[a++];
                while (a < aEnd) next[out++] = order[a++];
                while (b < end) next[out++] = order[b++];
                merged.push_back(bounds[r]);
            }
            merged.push_back(count);
            bounds.swap(merged);
            order.swap(next);
        }
        return order;
    }
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<std::uint32_t, 257> start{};
        for (const std::uint32_t k : keys) ++start[(k >> shift & 0xFFu) + 1];
        if (start[(keys[0] >> shift & 0xFFu) + 1] == count) continue;
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const std::uint32_t i : order) next[start[keys[i] >> shift & 0xFFu]++] = i;
        order.swap(next);
    }
    return order;
}

}  // namespace keyorder

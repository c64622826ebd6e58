#pragma once
// The order of records by a 32-bit signed key, equal keys keeping their record order: records
// that stand in a few runs in order (a table made feeder by feeder) are merged run into run, each
// merge taking a run's record before an equal one of a later run; others are ranked byte by byte
// from the lowest, one counting pass a byte (each pass keeps the order of equal bytes), a byte
// that every key shares taking none. The result is that of a stable sort.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace keyorder {

// The record positions in key order; empty when the records are in that order already.
template <class Key>
std::vector<std::uint32_t> StableOrder(std::size_t count, Key key) {
    std::vector<std::uint32_t> keys(count);
    bool sorted = true;
    for (std::size_t i = 0; i < count; ++i) {
        // The sign bit flipped: the keys compare as unsigned numbers in the order of the signed.
        keys[i] = static_cast<std::uint32_t>(static_cast<std::int32_t>(key(i))) ^ 0x80000000u;
        sorted = sorted && (i == 0 || keys[i - 1] <= keys[i]);
    }
    if (sorted) return {};
    std::vector<std::uint32_t> order(count), next(count);
    std::iota(order.begin(), order.end(), 0u);
    // Up to four runs take at most two merge passes, fewer than the byte passes.
    constexpr std::size_t kMaxRuns = 4;
    std::vector<std::size_t> runs{0};  // where each run starts, then the end
    for (std::size_t i = 1; i < count && runs.size() <= kMaxRuns; ++i)
        if (keys[i] < keys[i - 1]) runs.push_back(i);
    if (runs.size() <= kMaxRuns) {
        runs.push_back(count);
        const auto before = [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; };
        while (runs.size() > 2) {
            std::vector<std::size_t> merged{0};
            for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
                const std::size_t end = r + 2 < runs.size() ? runs[r + 2] : runs[r + 1];
                std::merge(order.begin() + runs[r], order.begin() + runs[r + 1], order.begin() + runs[r + 1],
                           order.begin() + end, next.begin() + runs[r], before);
                merged.push_back(end);
            }
            order.swap(next);
            runs.swap(merged);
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

#pragma once
// Records sorted by a 32-bit signed key, equal keys keeping their record order (the result of a
// stable sort): records that stand in a few runs in order (a table made feeder by feeder) are
// merged run into run in place, each merge taking a run's record before an equal one of a later
// run; others are ranked byte by byte from the lowest, one counting pass a byte (each pass keeps
// the order of equal bytes), a byte that every key shares taking none, and then moved once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace keyorder {

// The record positions in key order, ranked byte by byte; empty when the records are in that
// order already.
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

// Merges the records [0, mid) and [mid, count), each in key order, in place, equal keys of the
// first first: the shorter of the two is moved aside, and a record of the longer moves only
// where one of the shorter goes past it.
template <class T, class Key>
void MergeRuns(T* records, std::size_t mid, std::size_t count, Key key) {
    if (count - mid <= mid) {
        const std::vector<T> second(records + mid, records + count);
        std::size_t i = mid;
        std::size_t j = second.size();
        std::size_t out = count;
        while (j > 0) {
            if (i > 0 && key(second[j - 1]) < key(records[i - 1])) records[--out] = records[--i];
            else records[--out] = second[--j];
        }
    } else {
        const std::vector<T> first(records, records + mid);
        std::size_t i = 0;
        std::size_t j = mid;
        std::size_t out = 0;
        while (i < first.size()) {
            if (j < count && key(records[j]) < key(first[i])) records[out++] = records[j++];
            else records[out++] = first[i++];
        }
    }
}

// Sorts the records by key(record), equal keys keeping their order; false when they were in
// order already (nothing moved).
template <class T, class Key>
bool StableSort(T* records, std::size_t count, Key key) {
    // Up to four runs are merged one after the other into the runs before them.
    constexpr std::size_t kMaxRuns = 4;
    std::size_t runs[kMaxRuns + 2] = {0};  // where each run starts, then the end
    std::size_t n = 1;
    for (std::size_t i = 1; i < count && n <= kMaxRuns; ++i)
        if (key(records[i]) < key(records[i - 1])) runs[n++] = i;
    if (n == 1) return false;
    if (n > kMaxRuns) {
        const std::vector<std::uint32_t> order = StableOrder(count, [&](std::size_t i) { return key(records[i]); });
        const std::vector<T> before(records, records + count);
        for (std::size_t i = 0; i < count; ++i) records[i] = before[order[i]];
        return true;
    }
    runs[n] = count;
    for (std::size_t r = 1; r < n; ++r) MergeRuns(records, runs[r], runs[r + 1], key);
    return true;
}

}  // namespace keyorder

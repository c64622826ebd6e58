// The order of records by a signed 32-bit key gives the positions a stable sort gives, and the
// sort of the records themselves its records: equal keys in record order, negative keys first,
// and no order at all (nothing moved) for records in order already.
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/StableKeyOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> StableSorted(const std::vector<std::int32_t>& keys) {
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return order;
}

struct Case {
    const char* name;
    std::vector<std::int32_t> keys;
};

// Keys in one run, in a few runs (merged run into run) and in many (ranked byte by byte).
std::vector<Case> Cases() {
    std::vector<std::int32_t> generated;  // ids of every 20th sequence, fed by feeders in turn, some twice
    for (int i = 0; i < 5000; ++i) generated.push_back(((i * 7919) % 5000) * 20 + 3 + (i % 97 == 0 ? 0 : i % 3));
    std::vector<std::int32_t> wide;  // every byte differs, the sign too
    for (int i = 0; i < 3000; ++i) wide.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(i) * 2654435761u));
    std::vector<std::int32_t> runs;  // runs of keys in order, each with a key that every run has
    for (int r = 0; r < 17; ++r)
        for (const int k : {17 - r, 50, 67 - r, 419 - 7 * r}) runs.push_back(k);
    std::vector<std::int32_t> feeders;  // two feeders' ascending ids, interleaved in value
    for (int i = 0; i < 2500; ++i) feeders.push_back(2 * i + 1);
    for (int i = 0; i < 2500; ++i) feeders.push_back(2 * i + (i % 100 == 0 ? 1 : 2));
    return {
        {"duplicates out of order", {5, 2, 9, 2, 1, 7, 5, 3, 2}},
        {"negative and edge keys", {0, -1, INT32_MAX, INT32_MIN, 1, -256, 256, INT32_MIN, -1, 65536, -65536}},
        {"reversed", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"equal but the last", {4, 4, 4, 4, 4, 4, 3}},
        {"only the highest byte differs", {0x7F000000, 0x01000000, -0x7F000000, 0x01000000}},
        {"generated module ids", generated},
        {"spread over every byte", wide},
        {"two runs of feeder ids", feeders},
        {"runs sharing a key", runs},
        {"three runs sharing keys", {1, 4, 4, 9, 0, 4, 9, 9, -2, 1, 4}},
        {"four runs, one a single key", {3, 5, 5, 2, 5, 1, 1, 5, 6, 0}},
        {"a short run before a longer one", {5, 1, 2, 3, 5, 5, 7}},
        {"three runs, each longer than those before", {4, 2, 4, 0, 1, 2, 4, 4, 6, 8}},
        {"a long run and a short one of the lowest key", {3, 5, 7, 9, 11, 13, 1}},
        {"five runs sharing keys", {2, 2, 1, 2, 0, 2, 1, 1, -1, 2}},
    };
}

TEST(StableKeyOrder, RanksAsAStableSort) {
    for (const Case& c : Cases()) {
        const auto order = keyorder::StableOrder(c.keys.size(), [&](std::size_t i) { return c.keys[i]; });
        EXPECT_EQ(order, StableSorted(c.keys)) << c.name;
    }
}

// Records of a key and their place before the sort, sorted as std::stable_sort sorts them.
TEST(StableKeyOrder, SortsRecordsAsAStableSort) {
    struct Record {
        std::int32_t key;
        std::uint32_t place;
        bool operator==(const Record&) const = default;
    };
    for (const Case& c : Cases()) {
        std::vector<Record> records;
        for (std::size_t i = 0; i < c.keys.size(); ++i) records.push_back({c.keys[i], static_cast<std::uint32_t>(i)});
        std::vector<Record> want;
        for (const std::uint32_t i : StableSorted(c.keys)) want.push_back(records[i]);
        const bool moved = want != records;
        EXPECT_EQ(keyorder::StableSort(records.data(), records.size(), [](const Record& r) { return r.key; }), moved)
            << c.name;
        EXPECT_EQ(records, want) << c.name;
    }
    std::vector<Record> inOrder = {{INT32_MIN, 0}, {-5, 1}, {0, 2}, {0, 3}, {INT32_MAX, 4}};
    EXPECT_FALSE(keyorder::StableSort(inOrder.data(), inOrder.size(), [](const Record& r) { return r.key; }));
}

TEST(StableKeyOrder, RecordsInOrderNeedNoOrder) {
    for (const std::vector<std::int32_t>& keys : std::vector<std::vector<std::int32_t>>{
             {}, {7}, {1, 1, 1}, {INT32_MIN, -5, 0, 0, 3, INT32_MAX}}) {
        EXPECT_TRUE(keyorder::StableOrder(keys.size(), [&](std::size_t i) { return keys[i]; }).empty())
            << keys.size();
    }
}

}  // namespace

// The facts a check pass shares between the placements of one feeder: which placements share
// them, and which values are kept (only those made without a trace line and accepted).
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/RoundedRange.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

PlaceSeqRecord Placement(std::int16_t feederIdx, std::int32_t unitPos, std::int32_t feederId, std::int32_t subSlot) {
    PlaceSeqRecord r;
    r.FeederIdx = feederIdx;
    r.UnitPosID = unitPos;
    r.FeederID = feederId;
    r.FeederSubSlot = subSlot;
    return r;
}

TEST(PassFacts, PlacementsShareTheFactsOfTheirFeedersIndexAndPosition) {
    FactsByFeeder<int> facts(3);
    int* first = facts.For(Placement(1, 1, 1001, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(facts.For(Placement(1, 1, 1001, 0)), first);
    EXPECT_NE(facts.For(Placement(0, 1, 1001, 0)), first);
    // The same index with another position (a unit, feeder or sub-slot) shares none.
    EXPECT_EQ(facts.For(Placement(1, 2, 1001, 0)), nullptr);
    EXPECT_EQ(facts.For(Placement(1, 1, 1002, 0)), nullptr);
    EXPECT_EQ(facts.For(Placement(1, 1, 1001, 1)), nullptr);
    EXPECT_EQ(facts.For(Placement(1, 1, 1001, 0)), first);
    for (std::int16_t outside : {-1, 3}) EXPECT_EQ(facts.For(Placement(outside, 1, 1001, 0)), nullptr);
    // By place in a list of records: none outside the records counted.
    const PlaceSeqRecord records[] = {Placement(1, 1, 1001, 0), Placement(2, 1, 1002, 0)};
    EXPECT_EQ(facts.For(records, 2, 0), first);
    EXPECT_NE(facts.For(records, 2, 1), nullptr);
    for (std::int32_t i : {-1, 1, 2}) EXPECT_EQ(facts.For(records, 1, i), nullptr) << i;
    EXPECT_EQ(facts.For(nullptr, 2, 0), nullptr);
    EXPECT_EQ(FactsByFeeder<int>(0).For(Placement(0, 1, 1001, 0)), nullptr);
    EXPECT_EQ(FactsByFeeder<int>(-1).For(Placement(0, 1, 1001, 0)), nullptr);
}

TEST(PassFacts, OnlyValuesMadeWithoutATraceLineAreKept) {
    // The tests' trace keeps its lines in memory: a writer call counts.
    std::optional<int> kept;
    int made = 0;
    const auto traced = [&] {
        Trace("made with a trace line");
        return ++made;
    };
    EXPECT_EQ(KeptIfSilent(&kept, traced), 1);
    EXPECT_EQ(KeptIfSilent(&kept, traced), 2);
    EXPECT_FALSE(kept.has_value());
    const auto rejected = [](int value) { return value > 10; };
    EXPECT_EQ(KeptIfSilent(&kept, [&] { return ++made; }, rejected), 3);
    EXPECT_FALSE(kept.has_value());
    EXPECT_EQ(KeptIfSilent(&kept, [&] { return made += 10; }, rejected), 13);
    EXPECT_EQ(KeptIfSilent(&kept, traced), 13);
    EXPECT_EQ(made, 13);
    // Without a place to keep it the value is made every time.
    EXPECT_EQ(KeptIfSilent<int>(nullptr, [&] { return ++made; }), 14);
    EXPECT_EQ(KeptIfSilent<int>(nullptr, [&] { return ++made; }), 15);
    {
        // A silenced trace writes nothing: what is made under it is kept.
        const TraceSilence silence(true);
        std::optional<int> quiet;
        EXPECT_EQ(KeptIfSilent(&quiet, traced), 16);
        EXPECT_EQ(quiet, 16);
    }
}

// A pass over the records that runs list shares its facts by feeder index alone (a placement at
// another position, which none of them is, would share them); over other records, another count,
// an unlisted set or without runs it compares the position.
TEST(PassFacts, ListedRunsShareFactsByIndexAlone) {
    const std::vector<PlaceSeqRecord> list = {Placement(0, 1, 1001, 0), Placement(1, 1, 1002, 0), Placement(0, 1, 1001, 0)};
    std::vector<PlaceSeqRecord> changed = list;
    const PlaceSeqRecord moved = Placement(0, 2, 1001, 0);
    changed[2] = moved;
    const FeederRuns runs(list.data(), 3, 2), unlisted(changed.data(), 3, 2);
    struct Case {
        const char* name;
        const FeederRuns* runs;
        const PlaceSeqRecord* records;
        std::int32_t count;
        bool byIndex;
    };
    const Case cases[] = {
        {"listed", &runs, list.data(), 3, true},
        {"other records", &runs, changed.data(), 3, false},
        {"another count", &runs, list.data(), 2, false},
        {"unlisted", &unlisted, changed.data(), 3, false},
        {"no runs", nullptr, list.data(), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FactsByFeeder<int> facts(2, c.runs, c.records, c.count);
        int* first = facts.For(list[0]);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(facts.For(list[2]), first);
        EXPECT_NE(facts.For(list[1]), first);
        EXPECT_EQ(facts.For(moved), c.byIndex ? first : nullptr);
        EXPECT_EQ(facts.For(Placement(2, 1, 1001, 0)), nullptr);
    }
}

// Facts by a small key: one entry a key, whatever the order the keys come in.
TEST(PassFacts, FactsByKeyKeepOneEntryAKey) {
    FactsByKey<std::int16_t, int> facts;
    const std::int16_t keys[] = {11, 0, 11, -1, 0, 12, 11};
    for (const std::int16_t key : keys) facts.For(key) += key + 100;
    EXPECT_EQ(facts.For(11), 3 * 111);
    EXPECT_EQ(facts.For(0), 2 * 100);
    EXPECT_EQ(facts.For(-1), 99);
    EXPECT_EQ(facts.For(12), 112);
    EXPECT_EQ(facts.For(13), 0);
}

// A getter's answer is kept only where it answered 1 with no trace line and the status as given;
// a kept answer gives the value again without asking.
TEST(PassFacts, OnlySilentSuccessfulAnswersThatLeaveTheStatusAreKept) {
    using Status = ErrStatus;
    struct Case {
        const char* name;
        int answer;
        bool traces;
        Status after;
        bool kept;
    };
    const Case cases[] = {
        {"a silent success", 1, false, {0, 0}, true},
        {"a failure", 0, false, {0, 0}, false},
        {"a success with a trace line", 1, true, {0, 0}, false},
        {"a success that sets the code", 1, false, {7, 0}, false},
        {"a success that sets the sub-code", 1, false, {0, 7}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<int> kept;
        Status status{0, 0};
        int asked = 0, value = 0;
        const auto ask = [&] {
            ++asked;
            if (c.traces) Trace("asked with a trace line");
            status = c.after;
            value = 40 + asked;
            return c.answer;
        };
        EXPECT_EQ(KeptAnswer(&kept, &value, &status, ask), c.answer);
        EXPECT_EQ(kept.has_value(), c.kept);
        status = {0, 0};
        value = 0;
        EXPECT_EQ(KeptAnswer(&kept, &value, &status, ask), c.kept ? 1 : c.answer);
        EXPECT_EQ(asked, c.kept ? 1 : 2);
        EXPECT_EQ(value, c.kept ? 41 : 42);
    }
    // Without a place to keep it, or a status, the getter is asked every time.
    Status status{0, 0};
    std::optional<int> kept;
    int asked = 0, value = 0;
    const auto ask = [&] {
        ++asked;
        value = 5;
        return 1;
    };
    KeptAnswer<int>(nullptr, &value, &status, ask);
    KeptAnswer<int>(nullptr, &value, &status, ask);
    KeptAnswer<int>(&kept, &value, nullptr, ask);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(kept.has_value());
}

// A value that RoundsWithin takes as inside a range rounds inside it, at the edges of ranges of
// 3-digit bounds (a panel, a stroke moved by the place-mode margin, a negative one) and of bounds
// that are not at 3 digits; values well inside are taken; NaN, an empty range and huge bounds are not.
TEST(PassFacts, ARangeTakenWithoutRoundingHoldsTheRoundedValue) {
    const double ranges[][2] = {{0, 300}, {0, 1.5}, {-125, 118}, {-122.5, 125}, {-529, 5}, {0.0012, 0.0188},
                                {-0.0018, 249.9978}, {1e8, 1e8 + 10}};
    int taken = 0;
    for (const auto& range : ranges) {
        const double low = range[0], high = range[1];
        for (const double edge : {low, high})
            for (int k = -300; k <= 300; ++k) {
                const double v = edge + k * 0.0000137;
                if (!RoundsWithin(v, low, high)) continue;
                ++taken;
                const double rounded = RoundOff(v, 3);
                EXPECT_TRUE(rounded >= low && rounded <= high) << v << " in " << low << ".." << high;
            }
        if (high - low > 0.01) {
            EXPECT_TRUE(RoundsWithin((low + high) / 2, low, high)) << low << ".." << high;
        }
    }
    EXPECT_GT(taken, 1000);
    EXPECT_FALSE(RoundsWithin(std::numeric_limits<double>::quiet_NaN(), 0, 300));
    EXPECT_FALSE(RoundsWithin(150, 300, 0));
    EXPECT_FALSE(RoundsWithin(1e9 + 1, 0, 2e9));
}

}  // namespace

// The first placement of each feeder, and the walks that go from one to the next while no
// placement visited was busy: each position of a feeder index (unit, feeder, sub-slot) and each
// index outside the feeders lists none, and runs of other records are not taken.
TEST(PassFacts, WalksGoFromFeederToFeederUntilAPlacementIsBusy) {
    const auto visits = [](const FeederRuns* runs, const PlaceSeqRecord* records, std::int32_t count,
                           std::int32_t passCount, std::vector<std::int32_t> busy) {
        std::vector<std::int32_t> seen;
        FeederWalk walk(runs, records, count);
        for (std::int32_t i = 0; i < passCount; i = walk.Next(i)) {
            seen.push_back(i);
            if (std::find(busy.begin(), busy.end(), i) != busy.end()) walk.Busy();
        }
        return seen;
    };
    using Seen = std::vector<std::int32_t>;
    const std::vector<PlaceSeqRecord> list = {Placement(0, 1, 1001, 0), Placement(1, 1, 1002, 0), Placement(0, 1, 1001, 0),
                                              Placement(2, 2, 1003, 1), Placement(1, 1, 1002, 0), Placement(0, 1, 1001, 0)};
    const FeederRuns runs(list.data(), 6, 3);
    ASSERT_TRUE(runs.Listed(list.data(), 6));
    EXPECT_EQ(runs.Firsts(), (Seen{0, 1, 3}));
    EXPECT_EQ(visits(&runs, list.data(), 6, 6, {}), (Seen{0, 1, 3}));
    EXPECT_EQ(visits(&runs, list.data(), 6, 6, {1}), (Seen{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(visits(&runs, list.data(), 6, 6, {3}), (Seen{0, 1, 3, 4, 5}));
    // A pass over more steps than placements visits those beyond them; over fewer, stops there.
    EXPECT_EQ(visits(&runs, list.data(), 6, 8, {}), (Seen{0, 1, 3, 6, 7}));
    EXPECT_EQ(visits(&runs, list.data(), 6, 3, {}), (Seen{0, 1}));
    // Runs of other records, or without runs: every placement.
    const Seen every{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(visits(&runs, list.data() + 1, 5, 6, {}), every);
    EXPECT_EQ(visits(&runs, list.data(), 5, 6, {}), every);
    EXPECT_EQ(visits(nullptr, list.data(), 6, 6, {}), every);
    // A later placement of feeder 0 at another position, or a placement outside the feeders.
    const PlaceSeqRecord others[] = {Placement(0, 2, 1001, 0), Placement(0, 1, 1004, 0), Placement(0, 1, 1001, 1),
                                     Placement(-1, 1, 1001, 0), Placement(3, 1, 1001, 0)};
    for (const PlaceSeqRecord& other : others) {
        std::vector<PlaceSeqRecord> changed = list;
        changed[5] = other;
        const FeederRuns unlisted(changed.data(), 6, 3);
        EXPECT_FALSE(unlisted.Listed(changed.data(), 6));
        EXPECT_EQ(visits(&unlisted, changed.data(), 6, 6, {}), every);
    }
}

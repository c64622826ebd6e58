// The facts a check pass shares between the placements of one feeder: which placements share
// them, and which values are kept (only those made without a trace line and accepted).
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"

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

}  // namespace

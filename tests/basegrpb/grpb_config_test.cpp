// Group management's configuration in the test process: the three entries of the base
// information service in every state, the configuration time-out, the tables built from line
// descriptions and the GrpInfo.cfg snapshot at its offsets. The task and the timer task run; the
// timers run 20 times faster.
#include "base/GRPB/GrpbInternal.h"

#include "base/File_IF/File_IF.h"
#include "base/Main/ApEntries.h"
#include "base/Platform/PlatformStart.h"
#include "platform/KwOsInterface.h"
#include "platform/LittleEndian.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
woxtest::TestRoot* g_root = nullptr;  // kept for the process: the base's tasks run until it ends

class GroupConfiguration : public ::testing::Test {
protected:
    // Reads the state block under the task's semaphore.
    template <typename Fn>
    static auto Locked(Fn fn) {
        while (!OSLockObject(grpb::kStateSem, 1000, nullptr, 0)) {
        }
        auto r = fn(grpb::State());
        OSUnlockObject(grpb::kStateSem, nullptr, 0);
        return r;
    }
    static void SetUpTestSuite() {
        static const bool started = [] {
            ::setenv("WOX_HOST_TIME_SCALE", "20", 1);
            g_root = new woxtest::TestRoot;
            ERROR_INFO st{};
            Kw_Init(&st, 0);
            BasePlatformStart();
            File_IF_Start(&st);
            COMAPI_Init(&st);
            GRPB_Init(&st);
            std::uint16_t task = 0;
            Kw_CreateTask(1, GRPB_Main, nullptr, 98, 4096, &task, &st, 0);
            // The task takes its semaphore once to note its id: a step meanwhile would be busy.
            while (Locked([](grpb::StateBlock& b) { return b.task; }) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return true;
        }();
        (void)started;
    }

    static int ConfigState() {
        return Locked([](grpb::StateBlock& b) { return static_cast<int>(b.configState); });
    }
    static bool WaitForState(int state) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ConfigState() != state)
            if (std::chrono::steady_clock::now() > end) return false;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    }
    static Bytes Snapshot() {
        std::ifstream f(g_root->host("C:\\Qelt\\System\\Data\\Host\\GrpInfo.cfg"), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }

    struct Step {
        ERROR_INFO status{};
        int answer = 0;
    };
    static Step Begin() {
        Step s;
        s.answer = GRPB_SetGroupStart(&s.status);
        return s;
    }
    static Step Data(const GroupInfoRecord& r) {
        Step s;
        s.answer = GRPB_SetGroupInfo(&r, &s.status);
        return s;
    }
    static Step End() {
        Step s;
        s.answer = GRPB_SetGroupEnd(&s.status);
        return s;
    }
    static void Expect(const Step& s, int answer, std::uint32_t code, std::uint32_t sub = 0x6100) {
        EXPECT_EQ(s.answer, answer);
        EXPECT_EQ(s.status.ErrCode, code);
        EXPECT_EQ(s.status.SubErrCode, sub);
    }
};

// A line of `stations` stations of four single slots each (kind 1), logical ids 1, 2, ... in
// slot order, the own station first.
GroupInfoRecord Line(int stations, const std::vector<std::vector<std::uint8_t>>& groups = {}) {
    GroupInfoRecord r{};
    r.order = 1;
    r.stationCount = static_cast<std::uint8_t>(stations);
    r.ownStation = 1;
    std::uint8_t id = 1;
    for (int s = 0; s < stations; ++s) {
        GroupStation& st = r.stations[s];
        st.address = 0x7F000001u + static_cast<std::uint32_t>(s);
        st.kind = 2;
        st.slotCount = 4;
        for (int j = 0; j < 4; ++j) {
            st.slotKind[j] = 1;
            st.logicalId[j] = id++;
            if (s < static_cast<int>(groups.size())) st.group[j] = groups[s][j];
        }
    }
    return r;
}

TEST_F(GroupConfiguration, EveryCellOfTheConfigurationTable) {
    const GroupInfoRecord line = Line(1);
    // State 0: data and end refused; begin and an end without data go back with 0x61A8.
    Expect(Data(line), 0, 0x61A7);
    Expect(End(), 0, 0x61A7);
    Expect(Begin(), 1, 0x6100);
    EXPECT_EQ(ConfigState(), 1);
    Expect(Begin(), 1, 0x6100);  // the timer again
    Expect(End(), 0, 0x61A8);
    EXPECT_EQ(ConfigState(), 0);
    // A record that counts as unchanged (no station, own number 0) applies no tables.
    Expect(Begin(), 1, 0x6100);
    Expect(Data(GroupInfoRecord{}), 1, 0x6100);
    EXPECT_EQ(Snapshot().at(7), 2) << "update kind: addresses only";
    Expect(End(), 0, 0x61A8);
    // The configuration time-out of state 1 goes back to 0.
    Expect(Begin(), 1, 0x6100);
    ASSERT_TRUE(WaitForState(0));

    // A record applied: state 3, end: configured.
    Expect(Begin(), 1, 0x6100);
    Expect(Data(line), 1, 0x6100);
    EXPECT_EQ(ConfigState(), 3);
    Expect(Begin(), 1, 0x6100);
    Expect(End(), 1, 0x6100);
    EXPECT_EQ(ConfigState(), 2);
    Expect(Data(line), 0, 0x61A7);
    Expect(End(), 0, 0x61A7);

    // Busy: the group manager holds its semaphore.
    ASSERT_TRUE(OSLockObject(grpb::kStateSem, 1000, nullptr, 0));
    Expect(Begin(), 0, 0x61A3);
    Expect(Data(line), 0, 0x61A3);
    Expect(End(), 0, 0x61A3);
    OSUnlockObject(grpb::kStateSem, nullptr, 0);

    // A group of the own station in use refuses the begin; idle again, the begin takes state 3,
    // whose time-out goes back to 2.
    Locked([](grpb::StateBlock& b) { return b.tables.groups[1].state = grpb::kReserved; });
    Expect(Begin(), 0, 0x61A6);
    Locked([](grpb::StateBlock& b) { return b.tables.groups[1].state = grpb::kIdle; });
    Expect(Begin(), 1, 0x6100);
    EXPECT_EQ(ConfigState(), 3);
    ASSERT_TRUE(WaitForState(2));
}

TEST_F(GroupConfiguration, TablesBuiltFromTheLineAndRefusedRecordsChangeNothing) {
    ASSERT_TRUE(Begin().answer);
    // Slots without a group: every module in group 1.
    Expect(Data(Line(2)), 1, 0x6100);
    Locked([](grpb::StateBlock& b) {
        EXPECT_EQ(b.stationCount, 2);
        EXPECT_EQ(b.tables.stations[1].count, 4);
        EXPECT_EQ(b.tables.stations[1].entries[2].slotBit, 4);
        EXPECT_EQ(b.tables.stations[1].entries[2].logicalId, 7);
        EXPECT_EQ(b.tables.stations[1].entries[2].group, 1);
        const grpb::GroupRecord& g1 = b.tables.groups[1];
        EXPECT_EQ(g1.state, 0);
        EXPECT_EQ(g1.firstStation, 0);
        EXPECT_EQ(g1.entryCount, 8);
        EXPECT_EQ(b.tables.groups[2].state, 255);
        return 0;
    });

    // Groups 5 and 6 with a double-width module (slot 2 takes slot 3).
    GroupInfoRecord groups = Line(3, {{5, 5, 0, 6}, {6, 6, 6, 6}, {7, 7, 7, 7}});
    groups.stations[0].slotKind[1] = 2;
    Expect(Data(groups), 1, 0x6100);
    Locked([](grpb::StateBlock& b) {
        EXPECT_EQ(b.tables.stations[0].count, 3);
        EXPECT_EQ(b.tables.stations[0].entries[2].slotBit, 8);
        EXPECT_EQ(b.tables.highestGroup, 7);
        const grpb::GroupRecord& g6 = b.tables.groups[6];
        EXPECT_EQ(g6.firstStation, 0);
        EXPECT_EQ(g6.firstEntry, 2);
        EXPECT_EQ(g6.entryCount, 5);
        EXPECT_EQ(b.tables.groups[7].firstStation, 2);
        return 0;
    });

    // Refused: group 5 on stations 0 and 2 with 6 between, group 33, and records that do not
    // fit the tables. Tables, stored copy and file stay as they were.
    const Bytes file = Snapshot();
    const auto before = Locked([](grpb::StateBlock& b) { return Bytes(&b.tables.stations[0].reserved[0], b.message); });
    struct Case {
        const char* label;
        GroupInfoRecord record;
        std::uint32_t code;
    };
    std::vector<Case> cases = {
        {"group 5 not contiguous", Line(3, {{5, 5, 5, 5}, {6, 6, 6, 6}, {5, 5, 5, 5}}), 0x61BB},
        {"group 33", Line(1, {{1, 33, 1, 1}}), 0x61B9},
        {"17 stations", Line(16), 0x61B9},
        {"9 slots", Line(1), 0x61B9},
        {"own station 0", Line(2), 0x61B9},
        {"own station beyond the count", Line(2), 0x61B9},
    };
    cases[2].record.stationCount = 17;
    cases[3].record.stations[0].slotCount = 9;
    cases[4].record.ownStation = 0;
    cases[4].record.stations[0].group[0] = 1;
    cases[5].record.ownStation = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Expect(Data(c.record), 0, c.code);
        EXPECT_EQ(Locked([](grpb::StateBlock& b) { return Bytes(&b.tables.stations[0].reserved[0], b.message); }),
                  before);
        EXPECT_EQ(Snapshot(), file);
    }
    ASSERT_TRUE(End().answer);
}

TEST_F(GroupConfiguration, SnapshotHoldsTheStateBlockAsItWasAtEachApply) {
    ASSERT_TRUE(Begin().answer);
    GroupInfoRecord first = Line(1, {{3, 3, 4, 4}});
    Expect(Data(first), 1, 0x6100);
    GroupInfoRecord same = Line(1);  // group numbers 0: unchanged, addresses only
    same.stations[0].address = 0x7F0000AAu;
    const std::uint8_t before = Locked([](grpb::StateBlock& b) { return b.tables.groups[3].sequence; });
    Expect(Data(same), 1, 0x6100);
    ASSERT_TRUE(End().answer);

    const Bytes f = Snapshot();
    ASSERT_EQ(f.size(), 5520u);
    EXPECT_EQ(GetLe16(&f[0]), 985);
    EXPECT_EQ(GetLe16(&f[2]), 986);
    EXPECT_NE(GetLe16(&f[4]), 0) << "the task id";
    EXPECT_EQ(f[7], 2);  // update kind of this apply
    EXPECT_EQ(f[8], 3);  // configuring with tables
    EXPECT_EQ(f[9], 1);
    EXPECT_EQ(f[10], 0);
    // Station 0 as the first apply built it (its address is taken after the write).
    EXPECT_EQ(GetLe32(&f[16]), 0x7F000001u);
    EXPECT_EQ(f[23], 4);
    const Bytes entry2 = {4, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(f.begin() + 24 + 24, f.begin() + 24 + 36), entry2);
    EXPECT_EQ(f[1683], 4);  // highest group
    const std::size_t g3 = 1684 + 3 * 24, g4 = 1684 + 4 * 24;
    EXPECT_EQ(f[g3], 0);
    EXPECT_EQ(f[g3 + 3], before);
    EXPECT_EQ(f[g3 + 4], 0);
    EXPECT_EQ(f[g3 + 5], 0);
    EXPECT_EQ(f[g3 + 6], 2);
    EXPECT_EQ(f[g4 + 5], 2);
    EXPECT_EQ(Bytes(f.begin() + 2508, f.begin() + 3024),
              Bytes(reinterpret_cast<const std::uint8_t*>(&first), reinterpret_cast<const std::uint8_t*>(&first + 1)));
    EXPECT_EQ(GetLe32(&f[3024]), 0u) << "no memory address";
    EXPECT_EQ(Bytes(f.begin() + 3040, f.begin() + 3040 + 516),
              Bytes(reinterpret_cast<const std::uint8_t*>(&same), reinterpret_cast<const std::uint8_t*>(&same + 1)));
    // After the write the addresses are taken into the stored copy and the station table.
    Locked([](grpb::StateBlock& b) {
        EXPECT_EQ(b.tables.stations[0].address, 0x7F0000AAu);
        EXPECT_EQ(b.stored.stations[0].address, 0x7F0000AAu);
        return 0;
    });
}

}  // namespace

namespace {

std::uint32_t SmallBlocksInUse() {
    std::uint32_t c[4] = {};
    CMM_GetCounters(c);
    return c[1];
}

TEST_F(GroupConfiguration, AnExpiryWhoseCancelCameTooLateIsDroppedOnce) {
    constexpr int g = 9;  // no slot names it: releasing it contacts no member
    const std::uint32_t hold = grpb::kHoldTimerId + g;
    ASSERT_EQ(ConfigState(), 2);
    // The task is kept from the queue while the timer fires and its cancel comes too late.
    ASSERT_TRUE(OSLockObject(grpb::kStateSem, 1000, nullptr, 0));
    grpb::State().tables.groups[g].state = grpb::kReserved;
    const std::uint32_t before = SmallBlocksInUse();
    ASSERT_TRUE(grpb::StartTimer(hold, 1, nullptr));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (SmallBlocksInUse() == before && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(grpb::CancelTimer(hold)) << "it had fired";
    EXPECT_EQ(grpb::State().tables.groups[g].dropCount, 1);
    OSUnlockObject(grpb::kStateSem, nullptr, 0);

    // The queued expiry is dropped: the group stays reserved.
    const auto dropped = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Locked([](grpb::StateBlock& b) { return b.tables.groups[g].dropCount; }) != 0 &&
           std::chrono::steady_clock::now() < dropped)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Locked([](grpb::StateBlock& b) { return b.tables.groups[g].state; }), grpb::kReserved);
    // The next expiry is served: the hold time-out releases the group.
    ASSERT_TRUE(Locked([&](grpb::StateBlock&) { return grpb::StartTimer(hold, 1, nullptr); }));
    const auto released = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Locked([](grpb::StateBlock& b) { return b.tables.groups[g].state; }) != grpb::kIdle &&
           std::chrono::steady_clock::now() < released)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Locked([](grpb::StateBlock& b) { return b.tables.groups[g].state; }), grpb::kIdle);
}

}  // namespace

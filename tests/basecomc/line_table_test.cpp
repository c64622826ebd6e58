// The line a module registers: its check with each code by its cause, the normalised slots, CTL's
// own check with its log points, the next and previous module of the line and the direction of
// the station links.
#include "ComcRig.h"

#include "base/BMCC/BmccUsers.h"
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace basecomc {
namespace {

constexpr std::uint32_t kOwn = 0x7F000001;   // this station (loopback)
constexpr std::uint32_t kLow = 0x0A000001;   // a station below it: this station links to it
constexpr std::uint32_t kHigh = 0xC0000001;  // a station above it: it links to this station

GroupStation Station(std::uint32_t address, std::uint8_t kind, std::initializer_list<std::uint8_t> slots) {
    GroupStation s{};
    s.address = address;
    s.kind = kind;
    s.slotCount = static_cast<std::uint8_t>(slots.size());
    std::copy(slots.begin(), slots.end(), s.slotKind);
    return s;
}

GroupInfoRecord Line(std::initializer_list<GroupStation> stations) {
    GroupInfoRecord r{};
    r.order = 1;
    r.stationCount = static_cast<std::uint8_t>(stations.size());
    std::copy(stations.begin(), stations.end(), r.stations);
    return r;
}

// This station's modules: a double-width module in slots 1 and 2, single ones in slots 3 and 4.
GroupStation Own() { return Station(kOwn, 2, {2, 0, 1, 1}); }

struct Found {
    int result;
    int module;
    std::uint32_t station;
    bool operator==(const Found&) const = default;
};
Found Next(int m) {
    Found f{0, 0, 0};
    f.result = COMC_GetModuleNoNext(m, &f.module, &f.station, nullptr);
    return f;
}
Found Back(int m) {
    Found f{0, 0, 0};
    f.result = COMC_GetModuleNoBack(m, &f.module, &f.station, nullptr);
    return f;
}

class LineTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartBase();
        BIR_SetModInfo(1, 2, nullptr);
        BIR_SetModInfo(3, 1, nullptr);
        BIR_SetModInfo(4, 1, nullptr);
    }
    // Registers the line and waits until CTL has stored it (`stored` holds).
    static void Store(GroupInfoRecord r, const std::function<bool()>& stored) {
        ERROR_INFO st{};
        ASSERT_EQ(COMC_SetLineTable(&r, &st), 1) << std::hex << st.ErrCode;
        ASSERT_TRUE(WaitUntil(stored));
    }
};

TEST_F(LineTable, EachCodeByItsCause) {
    struct Case {
        const char* label;
        std::function<void(GroupInfoRecord&)> change;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"numbering order 3", [](GroupInfoRecord& r) { r.order = 3; }, 0x61D9},
        {"no station", [](GroupInfoRecord& r) { r.stationCount = 0; }, 0x61DA},
        {"17 stations", [](GroupInfoRecord& r) { r.stationCount = 17; }, 0x61DA},
        {"address 0", [](GroupInfoRecord& r) { r.stations[1].address = 0; }, 0x61DB},
        {"address all ones", [](GroupInfoRecord& r) { r.stations[1].address = 0xFFFFFFFF; }, 0x61DB},
        {"address twice", [](GroupInfoRecord& r) { r.stations[1].address = kOwn; }, 0x61DC},
        {"own address absent", [](GroupInfoRecord& r) { r.stations[0].address = kHigh; }, 0x61DD},
        {"own kind differs", [](GroupInfoRecord& r) { r.stations[0] = Station(kOwn, 1, {1, 1}); }, 0x61DE},
        {"own station as kind 5", [](GroupInfoRecord& r) { r.stations[0] = Station(kOwn, 2, {17, 0, 17, 0}); }, 0x61DE},
        {"kind 6", [](GroupInfoRecord& r) { r.stations[1].kind = 6; }, 0x61DF},
        {"kind 5 given", [](GroupInfoRecord& r) { r.stations[1].kind = 5; }, 0x61DF},
        {"slot count 3 for kind 2", [](GroupInfoRecord& r) { r.stations[1].slotCount = 3; }, 0x61E0},
        {"own slot kinds differ", [](GroupInfoRecord& r) { r.stations[0] = Station(kOwn, 2, {1, 1, 1, 1}); }, 0x61E2},
        {"2, 1, 1, 0", [](GroupInfoRecord& r) { r.stations[1] = Station(kLow, 2, {2, 1, 1, 0}); }, 0x61E3},
        {"empty slot", [](GroupInfoRecord& r) { r.stations[1] = Station(kLow, 2, {1, 0, 1, 1}); }, 0x61E3},
        {"slot kind 3", [](GroupInfoRecord& r) { r.stations[1] = Station(kLow, 2, {3, 1, 1, 1}); }, 0x61E3},
        {"kind 5 slots 17, 0, 17, 1", [](GroupInfoRecord& r) { r.stations[1] = Station(kLow, 2, {17, 0, 17, 1}); }, 0x61E3},
        {"double module past the last slot", [](GroupInfoRecord& r) { r.stations[1] = Station(kLow, 2, {1, 1, 1, 2}); }, 0x61E4},
    };
    StartBase();
    ERROR_INFO st{};
    EXPECT_EQ(COMC_SetLineTable(nullptr, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x61D8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GroupInfoRecord r = Line({Own(), Station(kLow, 2, {1, 1, 1, 1})});
        c.change(r);
        st = {};
        EXPECT_EQ(COMC_SetLineTable(&r, &st), 0);
        EXPECT_EQ(st.ErrCode, c.code);
    }
}

TEST_F(LineTable, SlotsAreNormalisedAndTheOwnStationNumbered) {
    GroupInfoRecord r = Line({Station(kLow, 2, {17, 0, 17, 0}), Own(), Station(kHigh, 4, {1, 1, 1, 1, 1, 1, 2, 0})});
    ERROR_INFO st{};
    ASSERT_EQ(COMC_SetLineTable(&r, &st), 1) << std::hex << st.ErrCode;
    EXPECT_EQ(r.ownStation, 2);
    const GroupStation& dual = r.stations[0];
    EXPECT_EQ(dual.kind, 5);
    EXPECT_EQ(dual.slotCount, 2);
    const std::uint8_t dualSlots[8] = {1, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(dual.slotKind, dualSlots, 8), 0);
    const std::uint8_t ownSlots[4] = {2, 255, 1, 1};
    EXPECT_EQ(std::memcmp(r.stations[1].slotKind, ownSlots, 4), 0);
    EXPECT_EQ(r.stations[2].slotKind[7], 255);
}

TEST_F(LineTable, ControlTaskChecksTheTableAgainAndLogsThePoint) {
    struct Case {
        std::function<void(GroupInfoRecord&)> change;
        int point;
    };
    const Case cases[] = {
        {[](GroupInfoRecord& r) { r.order = 0; }, 315},
        {[](GroupInfoRecord& r) { r.stationCount = 0; }, 326},
        {[](GroupInfoRecord& r) { r.stations[1].address = 0xFFFFFFFF; }, 340},
        {[](GroupInfoRecord& r) { r.stations[1].address = kOwn; }, 354},
        {[](GroupInfoRecord& r) { r.stations[0].address = kHigh; }, 376},
        {[](GroupInfoRecord& r) { r.stations[1].kind = 7; }, 454},
        {[](GroupInfoRecord& r) { r.stations[1].slotCount = 2; }, 466},
        {[](GroupInfoRecord& r) { r.stations[1].slotKind[2] = 0; }, 495},
        {[](GroupInfoRecord& r) { r.stations[1].slotKind[3] = 2; }, 504},
    };
    StartBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        GroupInfoRecord r = Line({Station(kOwn, 2, {2, 255, 1, 1}), Station(kLow, 2, {1, 1, 1, 1})});
        c.change(r);
        PostControl(1, &r, sizeof r);
        EXPECT_TRUE(WaitUntil([&c] {
            return LogHolds("COMC_Cnt ParameterCheck ERROR!! Comc_compo " + std::to_string(c.point) + "\n");
        }));
    }
}

TEST_F(LineTable, NextAndPreviousModuleOfTheLine) {
    Store(Line({Station(kLow, 2, {1, 1, 2, 0}), Own(), Station(kHigh, 1, {1, 1})}),
          [] { return Back(1) == Found{1, 3, kLow}; });
    EXPECT_EQ(Next(3), (Found{1, 4, 0}));       // single-width module 3: module 4 beside it
    EXPECT_EQ(Next(4), (Found{1, 1, kHigh}));   // the last slot: module 1 of the next station
    EXPECT_EQ(Next(1), (Found{1, 3, 0}));       // past the double-width module
    EXPECT_EQ(Next(2).result, 0);                // the second slot of the double-width module
    EXPECT_EQ(Next(0).result, 0);
    EXPECT_EQ(Back(3), (Found{1, 1, 0}));        // slots 1 and 2 hold 2 and 255
    EXPECT_EQ(Back(4), (Found{1, 3, 0}));
    EXPECT_EQ(Back(1), (Found{1, 3, kLow}));     // the previous station ends in a double module
    EXPECT_EQ(Back(5).result, 0);
    ERROR_INFO st{};
    EXPECT_EQ(COMC_GetModuleNoNext(2, nullptr, nullptr, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x615Bu);

    Store(Line({Station(kLow, 1, {1, 1}), Own()}), [] { return Back(1) == Found{1, 2, kLow}; });  // the last station
    EXPECT_EQ(Next(4).result, 0);
    EXPECT_EQ(Back(1), (Found{1, 2, kLow}));
    Store(Line({Own(), Station(kHigh, 1, {1, 1})}), [] { return Back(1).result == 0; });  // the first station
    EXPECT_EQ(Back(1).result, 0);
}

TEST_F(LineTable, StationLinksKeepTheirDirection) {
    Store(Line({Station(kLow, 1, {1, 1}), Own(), Station(kHigh, 1, {1, 1})}),
          [] { return Back(1) == Found{1, 2, kLow} && Next(4) == Found{1, 1, kHigh}; });
    ComcLink link{};
    // A link from the lower station accepted on the service port has the wrong direction.
    COMC_StationLinkUp(kLow, 7000, 6000, nullptr);
    EXPECT_FALSE(COMC_FindStationLink(kLow, &link));
    // This station's own link to it and the higher station's link to this one are kept.
    COMC_StationLinkUp(kLow, 6000, 0, nullptr);
    COMC_StationLinkUp(kHigh, 7001, 6000, nullptr);
    ASSERT_TRUE(COMC_FindStationLink(kLow, &link));
    EXPECT_EQ(link.peerPort, 6000u);
    EXPECT_EQ(link.localPort, 0u);
    ASSERT_TRUE(COMC_FindStationLink(kHigh, &link));
    EXPECT_EQ(link.localPort, 6000u);
    // An opened link to the higher station and one to an address outside the line are not.
    COMC_StationLinkUp(0x0B000001, 6000, 0, nullptr);
    EXPECT_FALSE(COMC_FindStationLink(0x0B000001, &link));

    COMC_StationLinkDown(kHigh, 7001, 6000, nullptr);
    EXPECT_FALSE(COMC_FindStationLink(kHigh, &link));
    COMC_StationLinkDown(kLow, 6000, 0, nullptr);
    EXPECT_FALSE(COMC_FindStationLink(kLow, &link));

    // Host connections: one entry per address and local port.
    COMC_HostLinkUp(0x7F000009, 5000, 6100, nullptr);
    COMC_HostLinkUp(0x7F000009, 5001, 6100, nullptr);
    ASSERT_TRUE(COMC_FindHostLinkByLocalPort(6100, &link));
    EXPECT_EQ(link.peerPort, 5000u);
    COMC_HostLinkDown(0x7F000009, 5000, 6100, nullptr);
    EXPECT_FALSE(COMC_FindHostLink(0x7F000009, &link));
}

}  // namespace
}  // namespace basecomc

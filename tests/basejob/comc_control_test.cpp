// COMC's control side of the real base, driven by a scripted module: the unit/id table at every
// link-up and on a module's request, the line registration checked as a table, and the next and
// previous module of the registered line through routed frames.
#include "BaseHarness.h"
#include "JobServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

namespace basejob {
namespace {

// A command frame of module `mask`: type, destination flags, command code and payload.
Bytes Frame(std::uint8_t type, std::uint8_t destFlags, std::uint32_t code, std::uint32_t mask, std::uint32_t requestId,
            const Bytes& payload = {}) {
    Bytes f = {0x40, type, 0, 0, destFlags, 0, 0, 0};
    for (std::uint32_t w : {0u, 0u, 0u, 0u, mask, 0u, 0u, 0u, code, requestId, 0u, 0u,
                            static_cast<std::uint32_t>(payload.size())})
        Be32(f, w);
    f.resize(8 + 52);
    f[4] = destFlags;
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

// The default table: 13 ids and their units, as the base sends it.
Bytes DefaultTable() {
    const std::vector<std::vector<std::uint32_t>> units = {
        {1, 2, 3, 7, 8, 9, 10, 14},
        {1, 2, 3, 4, 7, 8, 9, 12, 14},
        {1, 2, 3, 4, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 20, 29},
        {1, 2, 3, 4, 7, 8, 9, 12, 14},
        {1, 2, 3, 7, 8, 9},
        {1, 2, 3, 7, 8, 9},
        {1, 2, 10},
        {1, 2, 10},
        {1, 2, 21},
        {1, 2, 21},
        {1, 2, 3, 5, 6, 7, 8, 9},
        {1, 2, 3, 7, 8, 9, 10, 14},
        {1, 2, 3, 4, 7, 8, 9, 12, 14},
    };
    Bytes b;
    Le32(b, 13);
    for (std::uint32_t i = 0; i < 13; ++i) {
        Le32(b, 1001 + i);
        Le32(b, static_cast<std::uint32_t>(units[i].size()));
        for (std::uint32_t u : units[i]) Le32(b, u);
    }
    return b;
}

void ExpectTableFrame(const Bytes& f, std::uint32_t mask) {
    ASSERT_EQ(f.size(), 532u);
    EXPECT_EQ(f[1], 128);
    EXPECT_EQ(GetBe32(f, 4), 0u);
    EXPECT_EQ(GetBe32(f, 8), mask);
    EXPECT_EQ(f[20], 0x80);
    EXPECT_EQ(GetBe32(f, 40), 0x2000063u);
    EXPECT_EQ(GetBe32(f, 56), 472u);
    EXPECT_EQ(Bytes(f.begin() + 60, f.end()), DefaultTable());
}

class ComcControl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new woxtest::TestRoot;
        root_->write_file("C:\\Jobs\\.keep", "");
        server_ = new JobServer(*root_, root_->host("C:\\Jobs"));
        base_ = new BaseProgram(*root_);
        module_ = std::make_unique<Module>(*root_);
    }
    static void TearDownTestSuite() {
        module_.reset();
        delete base_;
        delete server_;
        delete root_;
    }
    void SetUp() override { ASSERT_TRUE(server_->Running() && base_->Started() && module_->Connected()); }

    static bool Send(const Bytes& frame) { return module_->Send(3, frame); }
    static std::optional<Bytes> Next(int timeoutMs = 10000) {
        auto f = module_->Receive(0, timeoutMs);
        if (!f || f->payload.size() < 60) return std::nullopt;
        return f->payload;
    }
    // A request of module 1 and the next frame that comes back.
    static std::optional<Bytes> Ask(std::uint8_t destFlags, std::uint32_t code, const Bytes& payload = {}) {
        static std::uint32_t requestId = 0x100;
        if (!Send(Frame(128, destFlags, code, 1, ++requestId, payload))) return std::nullopt;
        return Next();
    }

    static woxtest::TestRoot* root_;
    static JobServer* server_;
    static BaseProgram* base_;
    static std::unique_ptr<Module> module_;
};
woxtest::TestRoot* ComcControl::root_ = nullptr;
JobServer* ComcControl::server_ = nullptr;
BaseProgram* ComcControl::base_ = nullptr;
std::unique_ptr<Module> ComcControl::module_;

TEST_F(ComcControl, TableAtEveryLinkUpAndOnTheModulesOwnRequest) {
    ExpectTableFrame(module_->LinkUpTable(), 1);
    // After the module's links failed and came back, the table comes again.
    // A module connects again a second after its links failed, as the module side's retry does.
    module_.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    module_ = std::make_unique<Module>(*root_);
    ASSERT_TRUE(module_->Connected());
    ExpectTableFrame(module_->LinkUpTable(), 1);

    // Module 3 asks: the table goes to module 3 only (it has no link here); module 1 then asks
    // and is the next to get it.
    ASSERT_TRUE(Send(Frame(130, 0x80, 0x2000063, 4, 1)));
    ASSERT_TRUE(Send(Frame(130, 0x80, 0x2000063, 1, 2)));
    const auto table = Next();
    ASSERT_TRUE(table);
    ExpectTableFrame(*table, 1);
    // The module's reply to the table is taken and nothing comes back for it.
    ASSERT_TRUE(Send(Frame(129, 0x80, 0x2000063, 1, 0)));
    EXPECT_FALSE(Next(500));
}

TEST_F(ComcControl, TableAtALinkUpThatFollowsTheDropAtOnce) {
    // The module connects again at once after dropping its links, before the base has finished
    // with the old connections: every new link-up still gets its table.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        module_.reset();
        module_ = std::make_unique<Module>(*root_);
        ASSERT_TRUE(module_->Connected());
        ExpectTableFrame(module_->LinkUpTable(), 1);
        if (HasFailure()) return;
    }
}

// A registration of the line (command 0x0022) with this station and the given others.
Bytes Registration(const std::vector<Bytes>& stations) {
    Bytes reg = {0x15, 0, 1, 1, 0x17, 0, 1, static_cast<std::uint8_t>(stations.size())};
    for (const Bytes& s : stations) {
        reg.insert(reg.end(), {0x30, 0, static_cast<std::uint8_t>(s.size()), 0});
        reg.insert(reg.end(), s.begin(), s.end());
    }
    return reg;
}
Bytes StationTags(std::uint32_t address, std::uint8_t kind, const Bytes& slots) {
    Bytes s = {0x31, 0, 4};
    Le32(s, address);
    s.insert(s.end(), {0x32, 0, 1, kind, 0x33, 0, static_cast<std::uint8_t>(slots.size())});
    s.insert(s.end(), slots.begin(), slots.end());
    return s;
}
constexpr std::uint32_t kOwn = 0x7F000001, kLow = 0x0A000001;

TEST_F(ComcControl, RegistrationIsCheckedAsALineTable) {
    struct Case {
        const char* label;
        std::vector<Bytes> stations;
        std::uint32_t result;
    };
    const Case cases[] = {
        {"own address absent", {StationTags(kLow, 2, {1, 1, 1, 1})}, 0x61DD},
        {"address twice", {StationTags(kOwn, 2, {1, 1, 1, 1}), StationTags(kOwn, 2, {1, 1, 1, 1})}, 0x61DC},
        {"own kind 1 on a kind-2 station", {StationTags(kOwn, 1, {1, 1})}, 0x61DE},
        {"kind 9", {StationTags(kOwn, 2, {1, 1, 1, 1}), StationTags(kLow, 9, {1, 1})}, 0x61DF},
        {"three slots for kind 2", {StationTags(kOwn, 2, {1, 1, 1})}, 0x61E0},
        {"own module 1 is single", {StationTags(kOwn, 2, {2, 0, 1, 1})}, 0x61E2},
        {"2, 1, 1, 0", {StationTags(kOwn, 2, {2, 1, 1, 0})}, 0x61E3},
        {"counted past the slots", {StationTags(kOwn, 2, {1, 1, 1, 2})}, 0x61E4},
        {"kind-5 neighbour", {StationTags(kLow, 2, {17, 0, 17, 0}), StationTags(kOwn, 2, {1, 1, 1, 1})}, 0},
    };
    // Group management takes a line only after a group start (the refused ones never reach it).
    for (auto f = Ask(0x80, 0x002E); f && (*f)[1] != 129;) f = Next(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::optional<Bytes> reply;
        for (auto f = Ask(0x80, 0x0022, Registration(c.stations)); f; f = Next(2000))
            if ((*f)[1] == 129) {
                reply = f;
                break;
            }
        ASSERT_TRUE(reply);
        EXPECT_EQ(GetBe32(*reply, 48), c.result);
    }
}

TEST_F(ComcControl, RelativeRoutesFollowTheRegisteredLine) {
    // Module 1 (single width) of a kind-2 station with no other module: its next module is
    // module 2 of this station, which has no link (not sent); it has no previous module while
    // this station is first, and the previous station's last module once a station precedes it,
    // which has no station link (no route).
    struct Case {
        const char* label;
        std::vector<Bytes> line;
        std::uint8_t flag;
        std::uint32_t result;
    };
    const Case cases[] = {
        {"next on this station", {StationTags(kOwn, 2, {1, 1, 1, 1})}, 0x20, 0x61C4},
        {"no previous on the first station", {StationTags(kOwn, 2, {1, 1, 1, 1})}, 0x40, 0x61C3},
        {"previous on the station before",
         {StationTags(kLow, 1, {1, 1}), StationTags(kOwn, 2, {1, 1, 1, 1})},
         0x40,
         0x61C2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (auto f = Ask(0x80, 0x0022, Registration(c.line)); f && (*f)[1] != 129;) f = Next(2000);
        // CTL stores the table after BIR's answer: ask until the route reflects it.
        std::uint32_t result = 0;
        for (int i = 0; i < 50 && result != c.result; ++i) {
            const auto reply = Ask(c.flag, 0x20000001, {1, 2, 3});
            ASSERT_TRUE(reply);
            result = GetBe32(*reply, 48);
        }
        EXPECT_EQ(result, c.result);
    }
}

}  // namespace
}  // namespace basejob

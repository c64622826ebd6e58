// Group management and maintenance of the real base, driven by a scripted module: the line
// handed over by the base information service, group commands from modules ('B' requests,
// members' answers) and from a requester naming the group ('A' requests, answered), and the
// maintenance information and trace write. The base's timers run four times faster.
#include "BaseHarness.h"
#include "JobServer.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <algorithm>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace basejob {
namespace {

struct Frame {
    std::uint8_t type;
    std::uint32_t destMask, code, result, sub;
    Bytes payload;
};

// Items of group commands.
Bytes Container(const Bytes& items) {
    Bytes c = {0x40, 1};
    Le16(c, static_cast<std::uint16_t>(items.size()));
    c.insert(c.end(), items.begin(), items.end());
    return c;
}
Bytes A(std::uint8_t g) { return {0x41, 0, 1, g}; }
Bytes B(std::uint8_t id) { return {0x42, 0, 1, id}; }
Bytes C(std::uint8_t command) { return {0x43, 0, 1, command}; }
Bytes C(std::uint8_t command, std::uint8_t sequence) { return {0x43, 0, 2, command, sequence}; }
Bytes D(const std::vector<std::tuple<std::uint8_t, std::uint32_t, std::uint32_t>>& blocks) {
    Bytes d = {0x44, 1};
    Le16(d, static_cast<std::uint16_t>(9 * blocks.size()));
    for (const auto& [id, code, sub] : blocks) {
        d.push_back(id);
        Le32(d, code);
        Le32(d, sub);
    }
    return d;
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr std::uint32_t kReserve = 0x40000C1, kCarry = 0x40000C3, kMembers = 0x40000C4, kRelease = 0x40000C5;
constexpr const char* kWorkFolder = "C:\\BaseWork";

class GroupsAndMaintenance : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("WOX_HOST_TIME_SCALE", "4", 1);
        root_ = new woxtest::TestRoot;
        root_->write_file("C:\\Jobs\\.keep", "");
        hostPort_ = woxtest::free_tcp_port();
        const std::string ini = std::string(woxtest::TestRoot::kInstall) + "\\Client\\Ini\\WoxBase.ini";
        root_->write_file(ini, root_->read_file(ini) + "\r\n[COMP]\r\nListenPorts=" + std::to_string(hostPort_) +
                                   "\r\nKeepAliveB=10000000\r\n");
        root_->write_file(std::string(kWorkFolder) + "\\TRS_SysLog.txt", "old log");
        root_->write_file(std::string(kWorkFolder) + "\\TRS_LogTrace.txt", "old trace");
        server_ = new JobServer(*root_, root_->host("C:\\Jobs"));
        // The base's console goes to a file while it starts (the child keeps it).
        std::fflush(stdout);
        const int saved = ::dup(1);
        const int console = ::open(ConsolePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(console, 1);
        base_ = new BaseProgram(*root_, kWorkFolder);
        ::dup2(saved, 1);
        ::close(console);
        ::close(saved);
        module_ = std::make_unique<Module>(*root_);
        ::unsetenv("WOX_HOST_TIME_SCALE");
        RegisterLine();
    }
    static void TearDownTestSuite() {
        module_.reset();
        delete base_;
        delete server_;
        delete root_;
    }
    void SetUp() override { ASSERT_TRUE(server_->Running() && base_->Started() && module_->Connected()); }

    static std::string ConsolePath() { return root_->path() + "/console.txt"; }
    static std::string Console() {
        std::ifstream f(ConsolePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    // A command from module 1: type 128 expects a reply, 130 does not.
    static bool Send(std::uint8_t type, std::uint32_t code, const Bytes& payload) {
        static std::uint32_t requestId = 0;
        Bytes f = {0x40, type, 0, 0, 0x80, 0, 0, 0};
        for (std::uint32_t w : {0u, 0u, 0u, 0u, 1u, 0u, 0u, 0u, code, ++requestId, 0u, 0u,
                                static_cast<std::uint32_t>(payload.size())})
            Be32(f, w);
        f.insert(f.end(), payload.begin(), payload.end());
        return module_->Send(3, f);
    }
    static std::optional<Frame> Next(int timeoutMs = 10000) {
        const auto f = module_->Receive(0, timeoutMs);
        if (!f || f->payload.size() < 60) return std::nullopt;
        const Bytes& p = f->payload;
        return Frame{p[1], GetBe32(p, 8), GetBe32(p, 40), GetBe32(p, 48), GetBe32(p, 52), Bytes(p.begin() + 60, p.end())};
    }
    // The next frame of the code (others on the way are skipped).
    static std::optional<Frame> NextOf(std::uint32_t code, int timeoutMs = 10000) {
        for (auto f = Next(timeoutMs); f; f = Next(timeoutMs))
            if (f->code == code) return f;
        return std::nullopt;
    }
    // A request that expects a reply, and its reply (the commands the members get on the way
    // are skipped).
    static std::optional<Frame> Ask(std::uint32_t code, const Bytes& payload) {
        if (!Send(128, code, payload)) return std::nullopt;
        for (auto f = NextOf(code); f; f = NextOf(code))
            if (f->type == 129) return f;
        return std::nullopt;
    }
    // An 'A' request's reply result (its code and sub code), or 0xFFFFFFFF for none.
    static std::uint32_t AskResult(std::uint32_t code, const Bytes& payload) {
        const auto f = Ask(code, payload);
        return f && f->type == 129 ? f->result : 0xFFFFFFFFu;
    }

    // This station (kind 2, four single slots, logical ids 1 to 4): group 1 is module 1 (the
    // scripted one), group 2 slots 2 and 3, group 3 slot 4 (no module in slots 2 to 4).
    // A step answered busy (the group manager holds its state, as while its task starts) is asked
    // again until answered otherwise, within a bound.
    static void RegisterLine() {
        const Bytes station = {0x31, 0, 4, 0x01, 0x00, 0x00, 0x7F, 0x32, 0, 1, 2, 0x33, 0, 4, 1, 1, 1, 1,
                               0x34, 0, 4, 1, 2, 2, 3};
        Bytes reg = {0x15, 0, 1, 1, 0x17, 0, 1, 1, 0x30, 0, static_cast<std::uint8_t>(station.size()), 0};
        reg.insert(reg.end(), station.begin(), station.end());
        constexpr std::uint32_t kBusy = 0x61A3;
        registration_.clear();
        for (std::uint32_t code : {0x002Eu, 0x0022u, 0x002Fu}) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            auto r = Ask(code, code == 0x0022 ? reg : Bytes{});
            while (r && r->result == kBusy && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                r = Ask(code, code == 0x0022 ? reg : Bytes{});
            }
            if (r && r->type == 129 && (r->result == 0 || r->result == 0x6100)) continue;
            char text[96];
            std::snprintf(text, sizeof text, "command 0x%04X: %s, result 0x%X", code, r ? "answered" : "no answer",
                          r ? r->result : 0);
            registration_ = std::string(text) + "\nthe base's console:\n" + Console();
            return;
        }
    }

    static woxtest::TestRoot* root_;
    static JobServer* server_;
    static BaseProgram* base_;
    static std::unique_ptr<Module> module_;
    static std::string registration_;  // empty when the line was registered
    static int hostPort_;
};
woxtest::TestRoot* GroupsAndMaintenance::root_ = nullptr;
JobServer* GroupsAndMaintenance::server_ = nullptr;
BaseProgram* GroupsAndMaintenance::base_ = nullptr;
std::unique_ptr<Module> GroupsAndMaintenance::module_;
std::string GroupsAndMaintenance::registration_ = "not asked";
int GroupsAndMaintenance::hostPort_ = 0;

TEST_F(GroupsAndMaintenance, AModuleReservesCarriesOutGetsTheResultAndReleases) {
    ASSERT_TRUE(registration_.empty()) << registration_;
    // Reserve: module 1, a member, gets the reserve with the requester's id.
    ASSERT_TRUE(Send(130, kReserve, Container(B(1))));
    auto f = NextOf(kReserve);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->type, 130);
    EXPECT_EQ(f->destMask, 1u);
    EXPECT_EQ(f->payload, Container(B(1)));

    // Carry out: the member gets the command with the requester, the command and sequence 1.
    ASSERT_TRUE(Send(130, kCarry, Container(B(1) + C(7))));
    f = NextOf(kMembers);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->payload, Container(B(1) + C(7, 1)));
    // An answer of another command or sequence is ignored; the member's answer with a fault
    // completes it: the requester gets the result listing it.
    ASSERT_TRUE(Send(130, kCarry, Container(C(7, 2) + D({{1, 5, 6}}))));
    ASSERT_TRUE(Send(130, kCarry, Container(C(7, 1) + D({{1, 0x1234, 0x56}}))));
    f = NextOf(kCarry);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->payload, Container(C(7) + D({{1, 0x1234, 0x56}})));

    // A second command answered with 0: the result message is empty.
    ASSERT_TRUE(Send(130, kCarry, Container(B(1) + C(8))));
    f = NextOf(kMembers);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->payload, Container(B(1) + C(8, 2)));
    ASSERT_TRUE(Send(130, kCarry, Container(C(8, 2) + D({{1, 0, 0}}))));
    f = NextOf(kCarry);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->payload.empty());

    // Release: the member gets the release without data; the group is free for an 'A' requester.
    ASSERT_TRUE(Send(130, kRelease, Container(B(1))));
    f = NextOf(kRelease);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->payload.empty());
    EXPECT_EQ(AskResult(kReserve, Container(A(1))), 0u);
    EXPECT_EQ(AskResult(kRelease, Container(A(1))), 0u);
}

TEST_F(GroupsAndMaintenance, ARequesterNamingTheGroupIsAnsweredAndTheSequenceWraps) {
    ASSERT_TRUE(registration_.empty()) << registration_;
    EXPECT_EQ(AskResult(kReserve, Container(A(1))), 0u);
    EXPECT_EQ(AskResult(kReserve, Container(A(1))), 0x61A7u) << "reserved already";
    // Commands until the sequence has gone 254, 255, 1; each answered by the member.
    std::vector<std::uint8_t> sequences;
    for (int i = 0; i < 258; ++i) {
        ASSERT_TRUE(Send(128, kCarry, Container(A(1) + C(3))));
        const auto member = NextOf(kMembers);
        ASSERT_TRUE(member);
        ASSERT_EQ(member->payload.size(), 13u);
        const std::uint8_t sequence = member->payload[12];
        if (!sequences.empty()) {
            EXPECT_EQ(sequence, sequences.back() == 255 ? 1 : sequences.back() + 1);
        }
        sequences.push_back(sequence);
        ASSERT_TRUE(Send(130, kCarry, Container(C(3, sequence) + D({{1, 0, 0}}))));
        const auto reply = NextOf(kCarry);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type, 129);
        EXPECT_EQ(reply->result, 0u);
        EXPECT_TRUE(reply->payload.empty());
    }
    const std::vector<std::uint8_t> wrap = {254, 255, 1};
    EXPECT_NE(std::search(sequences.begin(), sequences.end(), wrap.begin(), wrap.end()), sequences.end());
    EXPECT_EQ(AskResult(kRelease, Container(A(1))), 0u);
}

TEST_F(GroupsAndMaintenance, ForeignRequestersTimeOutsAndACancel) {
    ASSERT_TRUE(registration_.empty()) << registration_;
    // Group 2 reserved by module id 2; module id 3 (a member too) is not its requester and is
    // ignored; an 'A' requester gets 0x61AA.
    ASSERT_TRUE(Send(130, kReserve, Container(B(2))));
    EXPECT_EQ(AskResult(kCarry, Container(A(2) + C(1))), 0x61AAu);
    EXPECT_EQ(AskResult(kRelease, Container(A(2))), 0x61AAu);
    ASSERT_TRUE(Send(130, kCarry, Container(B(3) + C(1))));
    // Carry out by the requester, then its release while executing: a cancel. The members'
    // answers complete it and the group is released.
    ASSERT_TRUE(Send(130, kCarry, Container(B(2) + C(1))));
    ASSERT_TRUE(Send(130, kRelease, Container(B(2))));
    ASSERT_TRUE(Send(130, kCarry, Container(C(1, 1) + D({{2, 0, 0}}))));
    ASSERT_TRUE(Send(130, kCarry, Container(C(1, 1) + D({{3, 0, 0}}))));
    EXPECT_EQ(AskResult(kReserve, Container(A(2))), 0u) << "released after the cancel";

    // An 'A' command on absent members: the answer time-out lists both with 0x61AE.
    ASSERT_TRUE(Send(128, kCarry, Container(A(2) + C(9))));
    const auto result = NextOf(kCarry, 30000);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->type, 129);
    EXPECT_EQ(result->result, 0x61BFu);
    EXPECT_EQ(result->sub, 0u);
    EXPECT_EQ(result->payload, Container(A(2) + C(9) + D({{2, 0x61AE, 0x6100}, {3, 0x61AE, 0x6100}})));
    // Still reserved (the hold timer runs again) until the hold time-out releases it.
    EXPECT_EQ(AskResult(kReserve, Container(A(2))), 0x61A7u);
    std::uint32_t r = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((r = AskResult(kReserve, Container(A(2)))) == 0x61A7u && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(r, 0u) << "the hold time-out released the group";
    EXPECT_EQ(AskResult(kRelease, Container(A(2))), 0u);
}

TEST_F(GroupsAndMaintenance, AHostReservesCarriesOutAndReleasesAGroup) {
    ASSERT_TRUE(registration_.empty()) << registration_;
    Host host(0x7F000021, hostPort_);
    // Group 3 is slot 4, which has no module: the command's answer times out.
    EXPECT_EQ(host.Ask(kReserve, Container(A(3))), 0u);
    EXPECT_EQ(host.Ask(kReserve, Container(A(3))), 0x61A7u);
    Bytes result;
    EXPECT_EQ(host.Ask(kCarry, Container(A(3) + C(4)), &result), 0x61BFu);
    ASSERT_GE(result.size(), 60u);
    EXPECT_EQ(Bytes(result.begin() + 60, result.end()), Container(A(3) + C(4) + D({{4, 0x61AE, 0x6100}})));
    EXPECT_EQ(host.Ask(kRelease, Container(A(3))), 0u);
    EXPECT_EQ(host.Ask(kRelease, Container(A(3))), 0x61A7u);
}

TEST_F(GroupsAndMaintenance, RefusedCommandsAreAnsweredWithTheirCodes) {
    ASSERT_TRUE(registration_.empty()) << registration_;
    struct Case {
        const char* label;
        std::uint32_t code;
        Bytes payload;
        std::uint32_t result, sub;
    };
    Bytes tooLong = Container(A(1));
    tooLong.resize(2469, 0);
    const Case cases[] = {
        {"2469 bytes", kReserve, tooLong, 0x61A4, 0},
        {"container longer than its items", kReserve, Bytes{0x40, 0, 5, 0x41, 0, 1, 1, 0}, 0x61B1, 0},
        {"reserve with a command's items", kReserve, Container(A(1) + C(1)), 0x61B8, 0},
        {"answer items on a release", kRelease, Container(C(1) + D({{1, 0, 0}})), 0x61B8, 0},
        {"carry-out of an idle group", kCarry, Container(A(1) + C(1)), 0x61A7, 0x6100},
        {"module id of no group", kCarry, Container(B(9) + C(1)), 0x61BA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto f = Ask(c.code, c.payload);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->type, 129);
        EXPECT_EQ(f->result, c.result);
        EXPECT_EQ(f->sub, c.sub);
    }
}

TEST_F(GroupsAndMaintenance, MaintenanceInformationAndTraceWrite) {
    // An unknown code of the range is printed and not answered; the next command is served.
    ASSERT_TRUE(Send(128, 0x10000003, {1, 2, 3}));
    ASSERT_TRUE(Send(128, 0x10000001, Bytes(200, 7)));
    const auto info = Next();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->code, 0x10000001u);
    EXPECT_EQ(info->type, 129);
    EXPECT_EQ(info->result, 0u);
    const Bytes& p = info->payload;
    ASSERT_EQ(p.size(), 1932u);
    EXPECT_EQ(std::string(p.begin(), p.begin() + 16), std::string("1.16", 4) + std::string(12, '\0'));
    struct Word {
        std::size_t at;
        std::uint32_t value;
    };
    const Word words[] = {{16, 10},   {48, 1572864}, {56, 60},   {60, 40},    {96, 1800},  {228, 255},
                          {260, 300}, {264, 20},     {288, 100}, {428, 1048576}, {432, 1025}, {704, 10000000},
                          {708, 3},   {720, 20},     {724, 3},   {728, 200},  {732, 6000}, {740, 1100},
                          {748, 62000}, {760, 4000}, {776, 50}};
    for (const Word& w : words) EXPECT_EQ(GetLe32(p, w.at), w.value) << "offset " << w.at;
    const struct {
        std::size_t at;
        const char* text;
    } paths[] = {{100, "C:\\Qelt\\System\\Data\\Host\\UserServ.cfg"},
                 {292, "C:\\Qelt\\System\\Data\\Host\\BaseData.ini"},
                 {440, "C:\\Qelt\\User\\Moi\\NTPHOST.DAT"},
                 {568, "C:\\Qelt\\User\\Moi\\MOILOG"}};
    for (const auto& path : paths) {
        const std::string field(p.begin() + static_cast<long>(path.at), p.begin() + static_cast<long>(path.at) + 128);
        EXPECT_EQ(field, std::string(path.text) + std::string(128 - std::strlen(path.text), '\0'));
    }
    // Live status: blocks in use, timers in use, module 1's link entry, nothing behind the
    // host-channel words.
    EXPECT_GT(GetLe32(p, 780) + GetLe32(p, 788), 0u);
    EXPECT_GT(GetLe32(p, 800), 0u) << "timers in use";
    EXPECT_EQ(GetLe32(p, 1520), 1u);
    EXPECT_EQ(GetLe32(p, 1520 + 32), 2u);
    EXPECT_EQ(GetLe32(p, 1520 + 8) >> 16, 1u) << "module 1's port 0 sends";
    EXPECT_NE(Console().find("MNT:Invalid CommandCode[0x10000003]\r\n"), std::string::npos);

    // Trace write: answered; the TRS files start anew.
    const auto trace = Ask(0x10000002, {});
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->type, 129);
    EXPECT_EQ(trace->result, 0u) << "the writer gets the trace memory area's size";
    EXPECT_TRUE(trace->payload.empty());
    EXPECT_EQ(Console().find("Trace Write Error"), std::string::npos);
    for (const char* name : {"\\TRS_SysLog.txt", "\\TRS_LogTrace.txt"})
        EXPECT_EQ(root_->read_file(std::string(kWorkFolder) + name).find("old"), std::string::npos) << name;

    // The system log is on now: group management's refusals are logged there.
    ASSERT_TRUE(Send(130, 0x40000C2, Container(A(1))));
    const auto refused = Ask(kReserve, Bytes{0x40, 0, 5, 0x41, 0, 1, 1, 0});
    ASSERT_TRUE(refused);
    const std::string log = root_->read_file(std::string(kWorkFolder) + "\\TRS_SysLog.txt");
    EXPECT_NE(log.find("Command code invalid. (command code=0x040000c2)"), std::string::npos) << log;
    EXPECT_NE(log.find("Receive data format invalid. (main=0x000061b1, sub=0x00000000)"), std::string::npos) << log;
}

}  // namespace
}  // namespace basejob

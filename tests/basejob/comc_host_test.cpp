// Scripted hosts on the real base with a socket-package configuration: registration,
// subscription, the unit/id table set and read, MOI messages stamped and copied to their
// subscribers, the MOI log's rotation, the socket package's frame limits and its answer to a
// host's keep-alive. The base's keep-alive runs as it is set by default.
#include "BaseHarness.h"
#include "JobServer.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace basejob {
namespace {

// Builds the payloads of the host requests: each word goes in through Le32, while the fields of
// the 60-byte frame header are read with GetBe32. Keep the two apart: an id such as 1003 read with
// the wrong byte order is another number.
Bytes Words(std::initializer_list<std::uint32_t> words) {
    Bytes b;
    for (std::uint32_t w : words) Le32(b, w);
    return b;
}

constexpr std::uint32_t kRegister = 0x2000061, kSubscribe = 0x2000062, kTable = 0x2000063, kText = 0x2000065;

// One base, one module and one port serve all tests of the suite, so what a test leaves behind,
// such as a merged table, is there for the next one. The tests therefore connect from addresses of
// their own: a second connection from the same address closes the first.
class ComcHosts : public ::testing::Test {
protected:
    // The order matters: the ini names port_ and both link ports, so it is written before
    // BaseProgram is built, and everything else is built on root_.
    static void SetUpTestSuite() {
        root_ = new woxtest::TestRoot;
        port_ = woxtest::free_tcp_port();
        root_->write_file(std::string(woxtest::TestRoot::kInstall) + "\\Client\\Ini\\WoxBase.ini",
                          "[WOXBASE]\r\nPortNumber0=" + std::to_string(root_->link_port(0)) +
                              "\r\nPortNumber1=" + std::to_string(root_->link_port(1)) +
                              "\r\n[COMP]\r\nListenPorts=" + std::to_string(port_) + "\r\n");
        root_->write_file("C:\\Jobs\\.keep", "");
        server_ = new JobServer(*root_, root_->host("C:\\Jobs"));
        base_ = new BaseProgram(*root_);
        module_ = new Module(*root_);
    }
    // Deletes in the reverse order of construction, so root_ goes last, after the objects that
    // were built on it.
    static void TearDownTestSuite() {
        delete module_;
        delete base_;
        delete server_;
        delete root_;
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running against a base that did not start.
        ASSERT_TRUE(server_->Running() && base_->Started() && module_->Connected());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last test's hosts are gone
    }

    // The next table frame that module 1 receives.
    static std::optional<Bytes> ModuleTable() {
        // Frames of other codes are read and dropped. The size check comes first because the code
        // sits at offset 40 of a 60-byte header. The loop ends with nullopt once Receive gives no
        // frame.
        for (auto f = module_->Receive(0); f; f = module_->Receive(0))
            if (f->payload.size() >= 60 && GetBe32(f->payload, 40) == kTable) return f->payload;
        return std::nullopt;
    }

    static woxtest::TestRoot* root_;
    static int port_;
    static JobServer* server_;
    static BaseProgram* base_;
    static Module* module_;
};
woxtest::TestRoot* ComcHosts::root_ = nullptr;
int ComcHosts::port_ = 0;
JobServer* ComcHosts::server_ = nullptr;
BaseProgram* ComcHosts::base_ = nullptr;
Module* ComcHosts::module_ = nullptr;

TEST_F(ComcHosts, RegistrationSubscriptionAndTheTableText) {
    Host host(0x7F000011, port_);
    EXPECT_EQ(host.Ask(kSubscribe, Words({1, 1003})), 0x61CFu);  // not registered
    EXPECT_EQ(host.Ask(kSubscribe, Words({0})), 0u);             // a cancel is always done
    EXPECT_EQ(host.Ask(kText, {}), 0x61CFu);
    EXPECT_EQ(host.Ask(0x3000061, {}), 0x61C5u);

    // Four bytes of address word and four of name. The refusals around it mark the limits: 3 bytes
    // or 1030 bytes give 0x61C6, a zero word gives 0x61C7, while an empty payload is accepted.
    Bytes named = Words({0x7F000011});
    named.insert(named.end(), {'H', 'O', 'S', 'T'});
    EXPECT_EQ(host.Ask(kRegister, {1, 2, 3}), 0x61C6u);
    EXPECT_EQ(host.Ask(kRegister, Bytes(1030, 'x')), 0x61C6u);
    Bytes zero = Words({0});
    zero.push_back('H');
    EXPECT_EQ(host.Ask(kRegister, zero), 0x61C7u);
    EXPECT_EQ(host.Ask(kRegister, named), 0u);
    EXPECT_EQ(host.Ask(kRegister, {}), 0u);  // the same connection again

    Bytes reply;
    ASSERT_EQ(host.Ask(kText, {}, &reply), 0u);
    // 129 is the type of a reply; the text itself starts behind the 60 header bytes.
    EXPECT_EQ(reply[1], 129);
    const std::string text(reply.begin() + 60, reply.end());
    const std::string expected =
        "20\r\n01\t1\r\n02\t1\r\n03\t1\r\n04\t1\r\n05\t1\r\n06\t1\r\n07\t1\r\n08\t1\r\n09\t1\r\n10\t4\r\n"
        "11\t1\r\n12\t1\r\n13\t1\r\n14\t1\r\n15\t1\r\n16\t5\r\n17\t8\r\n20\t8\r\n21\t2\r\n29\t1\r\n13\r\n"
        "1001\t1002\t1003\t1004\t1005\t1006\t1007\t1008\t1009\t1010\t1011\t1012\t1013\r\n";
    // The length by hand: "20" with its line end is 4, twenty lines of 6 are 120, "13" with its
    // line end is 4, and thirteen ids of 4 characters with 12 tabs and a line end are 66, together
    // 194.
    EXPECT_EQ(expected.size(), 194u);
    EXPECT_EQ(text, expected);

    struct Case {
        const char* label;
        Bytes payload;
        std::uint32_t result;
    };
    // A subscription is a count word followed by exactly that many ids. The first case also
    // repeats 1001 but must give 0x61C8, so the count is judged before duplicates are.
    const Case subscriptions[] = {
        {"14 ids", Words({14, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1001}),
         0x61C8},
        {"id 1014", Words({1, 1014}), 0x61C9},
        {"id twice", Words({2, 1003, 1003}), 0x61CA},
        {"count beyond the ids", Words({2, 1003}), 0x61CE},
        {"ids beyond the count", Words({1, 1003, 1004}), 0x61CE},
        {"three bytes", {1, 0, 0}, 0x61CE},
        {"ids 1003 and 1001", Words({2, 1003, 1001}), 0},
    };
    for (const Case& c : subscriptions) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(host.Ask(kSubscribe, c.payload), c.result);
    }

    // A fifth connection finds no free registration entry.
    std::vector<std::unique_ptr<Host>> others;
    // With the first host still registered, 0x12, 0x13 and 0x14 take the remaining three of four
    // entries and 0x15 is refused.
    for (std::uint32_t a = 0x7F000012; a < 0x7F000016; ++a) {
        others.push_back(std::make_unique<Host>(a, port_));
        EXPECT_EQ(others.back()->Ask(kRegister, {}), a < 0x7F000015 ? 0u : 0x61D0u) << std::hex << a;
    }
    // A cancel frees the connection's entry; a closed connection loses its registration.
    EXPECT_EQ(others[0]->Ask(kSubscribe, Words({0})), 0u);
    // The connection refused above stays open and registers now, in the entry that the cancel of
    // others[0] freed.
    EXPECT_EQ(others[3]->Ask(kRegister, {}), 0u);
    others[1].reset();
    // Gives the base time to notice the closed connection; the late host needs the entry it held,
    // as the other three are taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Host late(0x7F000017, port_);
    EXPECT_EQ(late.Ask(kRegister, {}), 0u);
}

TEST_F(ComcHosts, TableIsCheckedMergedAndResetAndSentToModule1) {
    Host host(0x7F000021, port_);
    ASSERT_EQ(host.Ask(kRegister, {}), 0u);
    struct Case {
        const char* label;
        Bytes payload;
        std::uint32_t result;
    };
    // A table is a count word, then for each entry an id, a unit count and the units. The counts
    // are judged before the data behind them: 14 entries with nothing following give 0x61C8 and 21
    // units with none following give 0x61CB, not the 0x61CE of a truncated payload.
    const Case cases[] = {
        {"14 entries", Words({14}), 0x61C8},
        {"id 1000", Words({1, 1000, 1, 1}), 0x61C9},
        {"id twice", Words({2, 1001, 1, 1, 1001, 1, 2}), 0x61CA},
        {"21 units", Words({1, 1001, 21}), 0x61CB},
        {"unit 30", Words({1, 1005, 2, 2, 30}), 0x61CC},
        {"unit twice", Words({1, 1005, 2, 2, 2}), 0x61CD},
        {"truncated entry", Words({2, 1001, 1, 1, 1002}), 0x61CE},
        {"truncated units", Words({1, 1001, 3, 1, 2}), 0x61CE},
        {"bytes beyond the entries", Words({1, 1001, 1, 1, 7}), 0x61CE},
        {"no entries", Words({0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(host.Ask(kTable, c.payload), c.result);
    }

    // 1005 gains unit 5 behind its own units; module 1 gets the merged table.
    ASSERT_EQ(host.Ask(kTable, Words({1, 1005, 2, 2, 5})), 0u);
    // This has to be the first table frame since the test began: a table sent for one of the cases
    // above would be read here instead and fail the length check.
    auto table = ModuleTable();
    ASSERT_TRUE(table);
    // The word at 56 is the payload length. Of the requested units 2 and 5, 1005 has 2 already, so
    // only 5 is added: one word, 472 to 476 bytes.
    EXPECT_EQ(GetBe32(*table, 56), 472u + 4u);
    std::vector<std::uint32_t> units1005;
    // Entries start at 64, behind the header and the count word. Each takes 8 bytes plus 4 for
    // each unit, so the seven units of 1005 move the position on by 36.
    for (std::size_t at = 64; at + 8 <= table->size();) {
        const std::uint32_t id = GetLe32(*table, at), n = GetLe32(*table, at + 4);
        for (std::uint32_t u = 0; u < n && id == 1005; ++u) units1005.push_back(GetLe32(*table, at + 8 + 4 * u));
        at += 8 + 4 * n;
    }
    EXPECT_EQ(units1005, (std::vector<std::uint32_t>{1, 2, 3, 7, 8, 9, 5}));

    // An empty first entry resets the table, whatever follows.
    ASSERT_EQ(host.Ask(kTable, Words({2, 1001, 0, 1002, 1, 5})), 0u);
    table = ModuleTable();
    ASSERT_TRUE(table);
    // 60 header bytes and 472 of payload: unit 5 is gone again, and the entry for 1002 behind the
    // empty one added nothing.
    EXPECT_EQ(table->size(), 532u);
    EXPECT_EQ(GetBe32(*table, 56), 472u);
}

// An MOI message of module 1 with the payload.
Bytes Moi(const Bytes& payload) {
    Bytes f = {0x40, 130, 0, 0, 0x80, 0, 0, 0};
    // Eight leading bytes and thirteen words make the 60-byte header. The code 0x01000064 lands at
    // offset 40, the id 0x55 at 44 and the payload length at 56.
    for (std::uint32_t w : {0u, 0u, 0u, 0u, 1u, 0u, 0u, 0u, 0x01000064u, 0x55u, 0u, 0u,
                            static_cast<std::uint32_t>(payload.size())})
        Be32(f, w);
    f.resize(60);
    f[4] = 0x80;
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

TEST_F(ComcHosts, MoiMessagesAreStampedAndCopiedToTheirSubscribers) {
    Host a(0x7F000031, port_), b(0x7F000032, port_);
    ASSERT_EQ(a.Ask(kRegister, {}), 0u);
    ASSERT_EQ(b.Ask(kRegister, {}), 0u);
    Bytes sub;
    ASSERT_EQ(a.Ask(kSubscribe, Words({1, 1003}), &sub), 0u);
    // Kept because the copies sent to this host later carry the id of its subscription, not the
    // 0x55 of the module's message.
    const std::uint32_t subscribeId = GetBe32(sub, 44);
    ASSERT_EQ(b.Ask(kSubscribe, Words({1, 1001}), nullptr), 0u);

    Bytes payload(48, '.');
    // The first four characters select the subscribers, here those of 1003.
    std::memcpy(payload.data(), "1003\0", 5);
    ASSERT_TRUE(module_->Send(3, Moi(payload)));
    const auto copy = a.Receive();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), 60u + 48u);
    EXPECT_EQ(GetBe32(*copy, 44), subscribeId);
    EXPECT_EQ(GetBe32(*copy, 40), 0x01000064u);
    // The stamp fills the last 16 of the 48 payload bytes: 14 digits starting with the year, then
    // a line end.
    const std::string stamp(copy->begin() + 60 + 32, copy->begin() + 60 + 48);
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[i]))) << stamp;
    EXPECT_EQ(stamp.substr(14), "\r\n");
    const std::time_t now = std::time(nullptr);
    char year[8];
    // The year is taken in UTC, as the stamp is expected to be.
    std::strftime(year, sizeof year, "%Y", std::gmtime(&now));
    EXPECT_EQ(stamp.substr(0, 4), year);
    EXPECT_FALSE(b.Receive(300)) << "the subscriber of 1001 gets no copy";

    // A payload of 4 bytes is forwarded unstamped; a message without payload is not forwarded.
    ASSERT_TRUE(module_->Send(3, Moi({'1', '0', '0', '3'})));
    const auto shortCopy = a.Receive();
    ASSERT_TRUE(shortCopy);
    EXPECT_EQ(Bytes(shortCopy->begin() + 60, shortCopy->end()), (Bytes{'1', '0', '0', '3'}));
    ASSERT_TRUE(module_->Send(3, Moi({})));
    EXPECT_FALSE(a.Receive(300));
}

TEST_F(ComcHosts, MoiLogRotatesAtTenMillionBytes) {
    const std::string log = "C:\\Qelt\\User\\Moi\\MOILOG";
    root_->write_file(log + ".1", "one");
    root_->write_file(log + ".2", "two");
    root_->write_file(log + ".3", "three");
    const std::string path = root_->write_file(log, "");
    // One byte below the limit, so this message must leave the numbered files alone.
    std::filesystem::resize_file(path, 9999999);
    Bytes payload(48, ' ');
    payload[0] = '7';
    ASSERT_TRUE(module_->Send(3, Moi(payload)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(root_->read_file(log + ".3"), "three") << "below the size nothing moves";

    // Sets the size to exactly the limit, whatever the first message added to the log.
    std::filesystem::resize_file(path, 10000000);
    ASSERT_TRUE(module_->Send(3, Moi(payload)));
    // Waits for the rotation for at most 100 times 20 ms, two seconds, and goes on as soon as the
    // log is gone.
    for (int i = 0; i < 100 && root_->exists(log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(root_->exists(log));
    // The full log moves to .1 unchanged in size, .1 to .2 and .2 to .3; the old "three" is
    // dropped.
    EXPECT_EQ(std::filesystem::file_size(root_->host(log + ".1")), 10000000u);
    EXPECT_EQ(root_->read_file(log + ".2"), "one");
    EXPECT_EQ(root_->read_file(log + ".3"), "two");
}

TEST_F(ComcHosts, FramesBeyondTheLimitOrWithoutTheMarkCloseTheConnection) {
    {
        Host host(0x7F000041, port_);
        // 0xFFFC4 payload bytes and the 60 of the header make 0x100000, the largest frame
        // accepted. The register command then refuses the payload by its own limit, which shows
        // that the frame got through.
        Bytes largest = Command(kRegister, 1, Bytes(0xFFFC4, 'x'));
        ASSERT_TRUE(host.Send(largest));
        // Offset 51 is the low byte of the result word at 48. Without an answer, the zeroed
        // substitute makes the comparison fail instead of reading an empty optional.
        EXPECT_EQ(host.Receive().value_or(Bytes(60)).at(51), 0xC6) << "accepted and answered 0x61C6";
    }
    {
        Host host(0x7F000042, port_);
        // One more than the largest payload above, with no payload bytes handed over.
        ASSERT_TRUE(host.Send(Command(kRegister, 1, {}, 0xFFFC5)));
        EXPECT_TRUE(host.Closed());
    }
    {
        Host host(0x7F000043, port_);
        Bytes wrong = Command(kRegister, 1, {});
        // Frames start with 0x40; only this byte differs from a valid register command.
        wrong[0] = 0x41;
        ASSERT_TRUE(host.Send(wrong));
        EXPECT_TRUE(host.Closed());
    }
    {
        // A second connection from the same address closes the first.
        Host first(0x7F000044, port_);
        ASSERT_EQ(first.Ask(kRegister, {}), 0u);
        Host second(0x7F000044, port_);
        EXPECT_TRUE(first.Closed());
        EXPECT_EQ(second.Ask(kRegister, {}), 0u);
    }
}

// A host's keep-alive request is answered at once, whatever else the connection carries.
TEST_F(ComcHosts, AKeepAliveRequestIsAnsweredAtOnce) {
    Host host(0x7F000051, port_);
    Bytes request = Command(0, 0x51, {});
    // Turns the command into a keep-alive request of type 64; its answer has type 65, just as a
    // command of type 128 is answered with 129.
    request[1] = 64;
    ASSERT_TRUE(host.Send(request));
    const auto answer = host.Receive();
    ASSERT_TRUE(answer) << "no answer within the receive time";
    EXPECT_EQ(answer->at(1), 65);
    EXPECT_EQ(GetBe32(*answer, 44), 0x51u) << "the request's id comes back";
}

}  // namespace
}  // namespace basejob
